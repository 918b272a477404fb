// The highlight of the edit box with the focus, and the Close button with its
// beep and confirmation, driven by keys and clicks in the running window.
#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "platform/contract/exceptions.h"
#include "tests/main_window/window_session.h"
#include "tests/support/qt_widget.h"

namespace tallymere::window_test {
namespace {

using Names = std::vector<std::string>;
const std::string kQuestion = "   Do you really want to\r\nclose \"Tallymere\"?";

class HighlightTest : public WindowSession {};

// Entering a box by program selects its text, but a click must not: it moves the highlight and
// leaves the selection empty. Pressing a calculator's button takes the highlight away altogether,
// since the focus is then on no edit box.
TEST_F(HighlightTest, ClicksMoveTheHighlightAndPlaceTheCaretWithoutSelecting) {
    form_->BAHitsEdit->setText("123");
    QTest::mouseClick(qt::widgetOf(form_->BAHitsEdit), Qt::LeftButton, {}, QPoint(4, 10));
    EXPECT_EQ(highlighted(), Names{"BAHitsEdit"});
    EXPECT_EQ(form_->BAHitsEdit->SelLength(), 0);
    form_->SPABEdit->setText("3");
    form_->TBEdit->setText("1");
    QTest::mouseClick(qt::widgetOf(form_->SPBtn), Qt::LeftButton);  // an answer, no dialog
    EXPECT_EQ(highlighted(), Names{});
    QTest::mouseClick(qt::widgetOf(form_->HsEdit), Qt::LeftButton);
    EXPECT_EQ(highlighted(), Names{"HsEdit"});
}

TEST_F(HighlightTest, AnotherWindowTakingTheActivationKeepsTheHighlight) {
    // The window starts with the focus in WinsEdit, so one Tab leads to LossesEdit.
    press(Qt::Key_Tab);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Checked while `other` is the active window: losing the activation must not count as leaving
    // the box.
    EXPECT_EQ(highlighted(), Names{"LossesEdit"});
    qt::widgetOf(form_)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    EXPECT_TRUE(form_->LossesEdit->Focused());
    EXPECT_EQ(highlighted(), Names{"LossesEdit"});
}

// The handlers are bound to edit boxes only; any other sender is refused
// with the platform's cast error, shown by the default error report.
TEST_F(HighlightTest, ASenderThatIsNoEditBoxRaisesTheCastErrorAndChangesNothing) {
    // Two handlers with two senders each make the four reports expected below. The calls go
    // through dispatchEvent, so an error ends up in reports_ and the loop carries on with the next
    // sender.
    for (const auto& handler : std::vector<std::function<void(TObject*)>>{
             [this](TObject* s) { form_->WinsEditEnter(s); },
             [this](TObject* s) { form_->WinsEditExit(s); }}) {
        dispatchEvent(handler, form_->ERATcb);
        dispatchEvent(handler, form_->WLBtn);
    }
    EXPECT_EQ(reports_, Names(4, "Invalid class typecast"));
    // The report's text is the error's message with a full stop added.
    EXPECT_EQ(errorReportText(reports_.front()), "Invalid class typecast.");
    EXPECT_EQ(form_->ERATcb->Color(), clWindow);
    EXPECT_EQ(form_->WLBtn->Color(), clBtnFace);
    EXPECT_EQ(highlighted(), Names{"WinsEdit"});
    reports_.clear();
}

// How the Close button is pressed, from which control, and where the focus
// and the highlight are while the question is open and after it is answered
// No.
struct PressCase {
    const char* name;
    const char* startFocus;
    std::function<void(WindowSession&, TForm1&)> pressClose;
    // Serves for two moments: the test compares it with the focus while the question is open and
    // again after No.
    const char* focusAfter;
    Names highlightWhileOpen;
};

class ClosePress : public WindowSession, public ::testing::WithParamInterface<PressCase> {};
// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of the bytes of the structure.
void PrintTo(const PressCase& row, std::ostream* out) { *out << row.name; }

TEST_P(ClosePress, BeepsThenAsksAndNoLeavesTheWindowAsItWas) {
    const PressCase& row = GetParam();
    form_->WinsEdit->setText("12");
    dynamic_cast<TControl*>(form_->FindComponent(row.startFocus))->SetFocus();
    MessageSeen seen;
    std::size_t beepsWhenAsked = 0;
    std::string focusWhileOpen;
    Names highlightWhileOpen;
    // The question is modal, so pressClose returns only after it has been answered. The watcher
    // must therefore exist before the press, and whatever is to be known about the open dialog has
    // to be stored inside this callback.
    ModalWatcher watcher([&](QWidget& dialog) {
        seen = readMessage(dialog);
        // Counted while the question is open, which is what proves the order; the total after the
        // press would be 1 either way.
        beepsWhenAsked = beeps_.size();
        focusWhileOpen = focusedName(*form_);
        highlightWhileOpen = highlighted();
        if (QPushButton* no = dialogButton(dialog, "NoButton"))
            QTest::mouseClick(no, Qt::LeftButton);
    });
    row.pressClose(*this, *form_);

    EXPECT_EQ(watcher.seen(), 1);
    EXPECT_EQ(beeps_, std::vector<unsigned>{0}) << "one plain beep";
    EXPECT_EQ(beepsWhenAsked, 1u) << "the beep comes before the question";
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_EQ(seen.text, kQuestion);
    EXPECT_EQ(seen.buttons, (Names{"YesButton", "NoButton"}));
    EXPECT_EQ(highlightWhileOpen, row.highlightWhileOpen);
    EXPECT_EQ(focusWhileOpen, row.focusAfter);

    EXPECT_TRUE(form_->Showing());
    EXPECT_FALSE(application_->Terminated());
    // The window becomes active again through events that follow the dialog's closing, so the
    // focus is read only after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    EXPECT_EQ(focusedName(*form_), row.focusAfter);
    EXPECT_EQ(highlighted(), row.highlightWhileOpen);
    EXPECT_EQ(form_->WinsEdit->Text(), "12");
}

// A real click moves the focus to the button before pressing it, so this way alone takes the focus
// and the highlight from the box it started in.
void clickClose(WindowSession&, TForm1& form) {
    QTest::mouseClick(qt::widgetOf(form.BitBtn1), Qt::LeftButton);
}
// The key and modifiers are captured by value because the returned function is stored in a table
// row and runs long after this call has ended.
auto key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    return [k, modifiers](WindowSession& session, TForm1&) { session.press(k, modifiers); };
}

// Escape and Alt+C work from wherever the focus is and leave it there. C without Alt presses the
// button only from a control that takes no text, so its row starts on WLBtn; CInABox below is the
// opposite case. The row names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ClosePress,
    ::testing::Values(
        PressCase{"ClickLeavesTheBoxFirst", "WinsEdit", clickClose, "BitBtn1", {}},
        PressCase{"EscapeFromABox", "WinsEdit", key(Qt::Key_Escape), "WinsEdit", {"WinsEdit"}},
        PressCase{"EscapeFromAList", "SOTcb", key(Qt::Key_Escape), "SOTcb", {}},
        PressCase{"AltCFromABox", "HsEdit", key(Qt::Key_C, Qt::AltModifier), "HsEdit", {"HsEdit"}},
        PressCase{"CAloneOnAButton", "WLBtn", key(Qt::Key_C), "WLBtn", {}},
        PressCase{"SpaceOnTheButton", "BitBtn1", key(Qt::Key_Space), "BitBtn1", {}},
        PressCase{"EnterOnTheButton", "BitBtn1", key(Qt::Key_Return), "BitBtn1", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoPressCase {
    const char* name;
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class CloseNotPressed : public WindowSession, public ::testing::WithParamInterface<NoPressCase> {};
void PrintTo(const NoPressCase& row, std::ostream* out) { *out << row.name; }

TEST_P(CloseNotPressed, NeitherBeepsNorAsks) {
    const NoPressCase& row = GetParam();
    dynamic_cast<TControl*>(form_->FindComponent(row.focus))->SetFocus();
    // Closes any dialog that does appear, so that a wrong press shows up as a failed count and
    // does not leave the test waiting in a modal dialog.
    ModalWatcher watcher([](QWidget& dialog) { dialog.close(); });
    press(row.key, row.modifiers);
    // Gives a question that is opened by a later event time to appear before the count is taken.
    QTest::qWait(20);
    EXPECT_EQ(watcher.seen(), 0);
    EXPECT_TRUE(beeps_.empty());
}

// CtrlAltC starts on a button, where C alone would press Close, so it is the added modifiers that
// must prevent it.
INSTANTIATE_TEST_SUITE_P(
    Keys, CloseNotPressed,
    ::testing::Values(NoPressCase{"ShiftEscape", "WinsEdit", Qt::Key_Escape, Qt::ShiftModifier},
                      NoPressCase{"CtrlEscape", "WinsEdit", Qt::Key_Escape, Qt::ControlModifier},
                      NoPressCase{"AltEscape", "WinsEdit", Qt::Key_Escape, Qt::AltModifier},
                      NoPressCase{"CInABox", "WinsEdit", Qt::Key_C, Qt::NoModifier},
                      NoPressCase{"CtrlAltC", "WLBtn", Qt::Key_C,
                                  Qt::ControlModifier | Qt::AltModifier}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlightTest, EscapeClosesAnOpenThirdsListWithoutTheQuestion) {
    form_->ERATcb->SetFocus();
    auto* list = static_cast<QComboBox*>(qt::widgetOf(form_->ERATcb));
    list->showPopup();
    // Escape must not be sent before the list is really open, since on a closed list it would
    // press Close, as EscapeFromAList shows.
    ASSERT_TRUE(waitUntil([&] { return form_->ERATcb->DroppedDown(); }));
    ModalWatcher watcher([](QWidget& dialog) { dialog.close(); });
    // The key goes to the widget that has the focus at that moment, as a key typed by the user
    // would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(watcher.seen(), 0);
    EXPECT_TRUE(beeps_.empty());
}

// How the question is answered, and whether that ends the program.
struct AnswerCase {
    const char* name;
    std::function<void(QWidget&)> answer;
    bool ends;
};

class CloseAnswer : public WindowSession, public ::testing::WithParamInterface<AnswerCase> {};
void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

// The click returns once the dialog has been answered, so the state can be checked directly after
// it. A single flag covers both results: the window hides and the application terminates together,
// or neither happens.
TEST_P(CloseAnswer, OnlyYesClosesTheMainWindowAndEndsTheApplication) {
    const AnswerCase& row = GetParam();
    ModalWatcher watcher([&](QWidget& dialog) { row.answer(dialog); });
    QTest::mouseClick(qt::widgetOf(form_->BitBtn1), Qt::LeftButton);
    EXPECT_EQ(watcher.seen(), 1);
    EXPECT_EQ(form_->Showing(), !row.ends);
    EXPECT_EQ(application_->Terminated(), row.ends);
}

// Enter is pressed without moving to a button first, so its row also shows that Yes is the
// default. Closing the dialog by its title bar gives neither answer and must count as a refusal.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseAnswer,
    ::testing::Values(
        AnswerCase{"EnterAtOnceIsYes", [](QWidget& d) { pressIn(d, Qt::Key_Return); }, true},
        AnswerCase{"YKeyIsYes", [](QWidget& d) { pressIn(d, Qt::Key_Y); }, true},
        AnswerCase{
            "ClickOnYes",
            [](QWidget& d) { QTest::mouseClick(dialogButton(d, "YesButton"), Qt::LeftButton); },
            true},
        AnswerCase{"EscapeIsNo", [](QWidget& d) { pressIn(d, Qt::Key_Escape); }, false},
        AnswerCase{"TitleBarCloseIsNotYes", [](QWidget& d) { d.close(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Closes the window itself and not through the Close button, so the text in the box is given up
// without a question.
TEST_F(HighlightTest, TitleBarCloseEndsAtOnceWithoutBeepOrQuestion) {
    form_->WinsEdit->setText("12");
    ModalWatcher watcher([](QWidget& dialog) { dialog.close(); });
    qt::widgetOf(form_)->close();
    QTest::qWait(20);
    EXPECT_EQ(watcher.seen(), 0);
    EXPECT_TRUE(beeps_.empty());
    EXPECT_FALSE(form_->Showing());
    EXPECT_TRUE(application_->Terminated());
}

}  // namespace
}  // namespace tallymere::window_test
