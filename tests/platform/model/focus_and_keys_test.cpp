/*
 * Drives a window with synthetic keys and clicks and checks which control events follow and in
 * what order. The window's handlers append one entry per event to its log, and a test compares the
 * whole log with the expected sequence, so a surplus event fails as surely as a missing one. The
 * fixture creates this window and a dialog, shows the window, waits until it is active and empties
 * the log before a test body runs. A test that moves the focus as mere preparation empties the log
 * again, or the events of that move would be counted.
 */
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/combo_box.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/menus.h"
#include "platform/model/panel.h"
#include "platform/model/screen.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

// A window with what the keyboard rules act on: two edit boxes that report
// entry and exit, a drop-down list, a default button, and a cancel button with
// an accelerator on a panel; its popup menu never shows but has a shortcut.
class TKeysForm : public TForm {
  public:
    // Loads the layout inside the constructor. The nullptr initialisers of the fields have run by
    // then, so they cannot wipe out the pointers that loading binds.
    explicit TKeysForm(TComponent* owner) : TForm(owner) {
        loadLayoutText(
            R"(
object KeysForm: TKeysForm
  Width = 408
  Height = 227
  PopupMenu = Menu1
  Font.Name = 'MS Sans Serif'
  Font.Height = -13
  object Edit1: TEdit
    Left = 10
    Top = 10
    Width = 60
    Height = 24
    TabOrder = 0
    OnEnter = EditEnter
    OnExit = EditExit
  end
  object Edit2: TEdit
    Left = 100
    Top = 10
    Width = 60
    Height = 24
    TabOrder = 1
    OnEnter = EditEnter
    OnExit = EditExit
  end
  object Combo1: TComboBox
    Left = 200
    Top = 10
    Width = 45
    Height = 24
    Style = csDropDownList
    Items.Strings = ('0' '1' '2')
    TabOrder = 2
  end
  object GoBtn: TBitBtn
    Left = 10
    Top = 60
    Width = 80
    Height = 30
    Caption = 'Go'
    Default = True
    TabOrder = 3
    OnClick = ButtonClick
  end
  object Panel1: TPanel
    Left = 0
    Top = 150
    Width = 400
    Height = 50
    TabOrder = 4
    object CloseBtn: TBitBtn
      Left = 300
      Top = 8
      Width = 80
      Height = 30
      Caption = '&Close'
      Cancel = True
      ModalResult = 6
      TabOrder = 0
      OnClick = ButtonClick
    end
  end
  object Menu1: TPopupMenu
    AutoPopup = False
    object Item1: TMenuItem
      Caption = 'Prediction'
      ShortCut = 41040
      OnClick = ItemClick
    end
  end
end
)",
            "TKeysForm",
            {field("Edit1", Edit1), field("Edit2", Edit2), field("Combo1", Combo1),
             field("GoBtn", GoBtn), field("Panel1", Panel1), field("CloseBtn", CloseBtn),
             field("Menu1", Menu1), field("Item1", Item1),
             handler("EditEnter", &TKeysForm::EditEnter), handler("EditExit", &TKeysForm::EditExit),
             handler("ButtonClick", &TKeysForm::ButtonClick),
             handler("ItemClick", &TKeysForm::ItemClick)});
    }

    void EditEnter(TObject* sender) { log.push_back("enter " + name(sender)); }
    void EditExit(TObject* sender) { log.push_back("exit " + name(sender)); }
    void ButtonClick(TObject* sender) { log.push_back("click " + name(sender)); }
    void ItemClick(TObject* sender) { log.push_back("item " + name(sender)); }
    // The cast to a reference throws std::bad_cast for a sender that is not a component, so a
    // wrong sender cannot slip into the log unnoticed.
    static std::string name(TObject* sender) { return dynamic_cast<TComponent&>(*sender).Name(); }

    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TComboBox* Combo1 = nullptr;
    TBitBtn* GoBtn = nullptr;
    TPanel* Panel1 = nullptr;
    TBitBtn* CloseBtn = nullptr;
    TPopupMenu* Menu1 = nullptr;
    TMenuItem* Item1 = nullptr;
    // Events in the order they happened. Combo1 and the buttons have no entry or exit handlers, so
    // moves to and from them leave gaps here.
    std::vector<std::string> log;
};

// A second window, shown modally over the first.
class TDialogForm : public TForm {
  public:
    explicit TDialogForm(TComponent* owner) : TForm(owner) {
        loadLayoutText(R"(
object DialogForm: TDialogForm
  BorderStyle = bsDialog
  ClientWidth = 198
  ClientHeight = 127
  Position = poScreenCenter
  ActiveControl = OKButton
  object OKButton: TBitBtn
    Left = 59
    Top = 94
    Width = 77
    Height = 27
    Kind = bkOK
  end
end
)",
                       "TDialogForm", {field("OKButton", OKButton)});
    }
    TBitBtn* OKButton = nullptr;
};

using Log = std::vector<std::string>;

class FocusAndKeysTest : public ::testing::Test {
  protected:
    // Members are initialised in the order of their declaration, so argc_ and argv_ must stay
    // above application_, which takes them. The forms are created in the body, after form_ and
    // dialog_ have been set to nullptr.
    FocusAndKeysTest() : application_(argc_, argv_) {
        application_.setOnException([this](std::string_view m) { reports_.emplace_back(m); });
        application_.CreateForm(form_);
        application_.CreateForm(dialog_);
    }

    void SetUp() override {
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
        ASSERT_TRUE(form_->Edit1->Focused());
        // Drops the "enter Edit1" that the first activation logs, so that tests start from an
        // empty log with Edit1 focused.
        form_->log.clear();
    }

    // Looks up the focused widget anew at each call, so a run of presses follows the focus as the
    // earlier ones move it.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    int argc_ = 1;
    char arg0_[5] = "test";
    char* argv_[2] = {arg0_, nullptr};
    TApplication application_;
    TKeysForm* form_ = nullptr;
    TDialogForm* dialog_ = nullptr;
    std::vector<std::string> reports_;
};

// Does without the fixture, whose SetUp would already have cleared the entry that is checked here.
TEST(FocusAndKeysFirstShow, FirstControlIsEnteredWhenTheWindowFirstBecomesActive) {
    int argc = 1;
    char arg0[5] = "test";
    char* argv[2] = {arg0, nullptr};
    TApplication application(argc, argv);
    TKeysForm* form = nullptr;
    application.CreateForm(form);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form)));
    EXPECT_EQ(form->log, Log{"enter Edit1"});
}

// The focus goes Edit1, Edit2, Combo1 and back to Edit2. The stay in Combo1 logs nothing, which is
// why "exit Edit2" is followed directly by "enter Edit2".
TEST_F(FocusAndKeysTest, TabLeavesOneControlBeforeEnteringTheNext) {
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form_->log, (Log{"exit Edit1", "enter Edit2", "exit Edit2", "enter Edit2"}));
    EXPECT_TRUE(form_->Edit2->Focused());
}

TEST_F(FocusAndKeysTest, ProgramFocusMovesRaiseTheEventsAndSelectTheText) {
    form_->Edit2->setText("42");
    form_->Edit2->SetFocus();
    EXPECT_EQ(form_->log, (Log{"exit Edit1", "enter Edit2"}));
    EXPECT_EQ(form_->Edit2->SelLength(), 2);
}

// The order matters to handlers that check or store an edit's text on exit: that work is done
// before the click handler runs. GoBtn has no OnEnter, so its own entry is not logged.
TEST_F(FocusAndKeysTest, ClickOnAButtonLeavesTheEditBoxBeforeTheClick) {
    QTest::mouseClick(qt::widgetOf(form_->GoBtn), Qt::LeftButton);
    EXPECT_EQ(form_->log, (Log{"exit Edit1", "click GoBtn"}));
    EXPECT_TRUE(form_->GoBtn->Focused());
}

TEST_F(FocusAndKeysTest, OtherWindowsTakingTheActivationRaiseNoEvents) {
    form_->Edit1->setText("123");
    form_->Edit1->SelectAll();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    qt::widgetOf(form_)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    EXPECT_TRUE(form_->Edit1->Focused());
    EXPECT_EQ(form_->Edit1->SelLength(), 3);
    // The message after << is evaluated only when the check fails, and then the log has a first
    // entry to show.
    EXPECT_TRUE(form_->log.empty()) << form_->log.front();
}

TEST_F(FocusAndKeysTest, ProgramFocusMoveWhileAnotherWindowIsActiveEntersWithTheWindow) {
    form_->Edit2->setText("42");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Edit2 is given the focus while its window is inactive, so the events and the selection are
    // checked only after the window is active again.
    form_->Edit2->SetFocus();
    qt::widgetOf(form_)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    EXPECT_TRUE(form_->Edit2->Focused());
    EXPECT_EQ(form_->Edit2->SelLength(), 2) << "an entry selects the whole text";
    EXPECT_EQ(form_->log, (Log{"exit Edit1", "enter Edit2"}));
}

TEST_F(FocusAndKeysTest, ModalFormReturnsItsButtonsResultAndGivesTheFocusBack) {
    form_->Edit2->SetFocus();
    form_->log.clear();
    bool modal = false;
    // ShowModal does not return until the dialog closes, so the steps that act on the dialog are
    // queued beforehand and run from the event loop while it is open. The flag carries the finding
    // out of the callback.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == qt::widgetOf(dialog_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(dialog_)));
        EXPECT_TRUE(dialog_->OKButton->Focused());
        QTest::mouseClick(qt::widgetOf(dialog_->OKButton), Qt::LeftButton);
    });
    EXPECT_EQ(dialog_->ShowModal(), mrOK);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(dialog_->Showing());
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    EXPECT_TRUE(form_->Edit2->Focused());
    EXPECT_TRUE(form_->log.empty()) << "the dialog took and gave back the focus without events";
}

TEST_F(FocusAndKeysTest, ModalFormClosedByItsTitleBarReturnsCancel) {
    // Close() is called with no button pressed, so the result cannot come from one: the form has
    // to supply mrCancel itself.
    QTimer::singleShot(0, [&] { dialog_->Close(); });
    EXPECT_EQ(dialog_->ShowModal(), mrCancel);
}

// Shows the same dialog twice. The first callback notes the centred position and moves the window
// to (10, 20); the second notes where it reappears, which must be that point and not the centre.
TEST_F(FocusAndKeysTest, ModalFormIsCentredFirstAndThenShownWhereItWasLeft) {
    QPoint first, second;
    QTimer::singleShot(0, [&] {
        first = qt::widgetOf(dialog_)->pos();
        qt::widgetOf(dialog_)->move(10, 20);
        dialog_->Close();
    });
    dialog_->ShowModal();
    QTimer::singleShot(0, [&] {
        second = qt::widgetOf(dialog_)->pos();
        dialog_->Close();
    });
    dialog_->ShowModal();
    // The dialog is centred by its outer size: the client area of 198 by 127 plus a frame of 6 by
    // 25 gives 204 by 152.
    EXPECT_EQ(first, QPoint((screenWidth() - 204) / 2, (screenHeight() - 152) / 2));
    EXPECT_EQ(second, QPoint(10, 20));
}

TEST_F(FocusAndKeysTest, EscapeWithoutModifiersPressesTheCancelButtonAndKeepsTheFocus) {
    press(Qt::Key_Escape, Qt::ShiftModifier);
    press(Qt::Key_Escape, Qt::ControlModifier);
    press(Qt::Key_Escape, Qt::AltModifier);
    EXPECT_TRUE(form_->log.empty());
    press(Qt::Key_Escape);
    EXPECT_EQ(form_->log, Log{"click CloseBtn"});
    // The form was opened with Show, not ShowModal, and still receives the 6 from CloseBtn's
    // ModalResult.
    EXPECT_EQ(form_->ModalResult(), 6) << "the button's result is stored in its form";
    EXPECT_TRUE(form_->Edit1->Focused());
}

// CloseBtn is the cancel button, so an Escape that got past the open list would log "click
// CloseBtn". The empty log shows that the list used up the key.
TEST_F(FocusAndKeysTest, EscapeClosesAnOpenDropDownListFirst) {
    form_->Combo1->SetFocus();
    form_->log.clear();
    static_cast<QComboBox*>(qt::widgetOf(form_->Combo1))->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Combo1->DroppedDown(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form_->log.empty());
}

// With Edit1 focused, Enter goes to GoBtn, which has Default = True. Once CloseBtn has the focus
// it takes the key itself, ahead of the default button.
TEST_F(FocusAndKeysTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    press(Qt::Key_Return);
    EXPECT_EQ(form_->log, Log{"click GoBtn"});
    form_->CloseBtn->SetFocus();
    form_->log.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(form_->log, Log{"click CloseBtn"});
}

// The accelerator is the C marked in the caption '&Close'. The press clicks the button without
// moving the focus out of Edit1.
TEST_F(FocusAndKeysTest, AltAndTheAcceleratorPressTheButtonFromAnywhere) {
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(form_->log, Log{"click CloseBtn"});
    EXPECT_TRUE(form_->Edit1->Focused());
}

// In an edit box a plain C is text. With GoBtn focused there is nothing to type into, so the same
// key reaches CloseBtn, and the focus still stays on GoBtn.
TEST_F(FocusAndKeysTest, TheAcceleratorAloneWorksOnlyWhileAButtonHasTheFocus) {
    press(Qt::Key_C);
    EXPECT_EQ(form_->Edit1->Text(), "c");
    EXPECT_TRUE(form_->log.empty());
    form_->GoBtn->SetFocus();
    form_->log.clear();
    press(Qt::Key_C);
    EXPECT_EQ(form_->log, Log{"click CloseBtn"});
    EXPECT_TRUE(form_->GoBtn->Focused());
}

struct ShortcutCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool matches;
};

class PopupShortcut : public FocusAndKeysTest,
                      public ::testing::WithParamInterface<ShortcutCase> {};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShortcutCase; a failing case is then shown by its name.
void PrintTo(const ShortcutCase& row, std::ostream* out) { *out << row.name; }

// Tries the key from an edit box, a list and a button on the panel. The log is cleared after
// SetFocus because leaving Edit1 logs an exit.
TEST_P(PopupShortcut, MatchesOnlyItsOwnModifiers) {
    for (TControl* focus : std::vector<TControl*>{form_->Edit1, form_->Combo1, form_->CloseBtn}) {
        focus->SetFocus();
        form_->log.clear();
        press(Qt::Key_P, GetParam().modifiers);
        EXPECT_EQ(form_->log, GetParam().matches ? Log{"item Item1"} : Log{}) << focus->Name();
    }
}

// The shortcut 41040 answers to P with exactly Shift and Alt. One of the two is too little, and
// Ctrl on top of both is too much. The names become parts of test names, so they may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupShortcut,
    ::testing::Values(ShortcutCase{"ShiftAlt", Qt::ShiftModifier | Qt::AltModifier, true},
                      ShortcutCase{"Alt", Qt::AltModifier, false},
                      ShortcutCase{"Shift", Qt::ShiftModifier, false},
                      ShortcutCase{"CtrlShiftAlt",
                                   Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the "Shift" case above: the key is not merely ignored by the menu but still
// arrives in the edit box as text.
TEST_F(FocusAndKeysTest, ShiftPInAnEditBoxTypesACapital) {
    QTest::keyClick(QApplication::focusWidget(), 'P', Qt::ShiftModifier);
    EXPECT_EQ(form_->Edit1->Text(), "P");
}

// Uses the one combination that fires Item1 when it is enabled, so the empty log can only be due
// to the disabling.
TEST_F(FocusAndKeysTest, DisabledMenuItemTakesNoShortcut) {
    form_->Item1->setEnabled(false);
    press(Qt::Key_P, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(form_->log.empty());
}

}  // namespace
}  // namespace tallymere
