/*
 * Checks how a form is built from layout text and how it then behaves: binding of fields and
 * handlers, errors, tab order, help contexts, size limits, frames, scaling, placing and closing.
 * The test form is constructed empty and loaded in a second step, which lets a test alter the text
 * or set a flag in between. Loading creates the components, binds them to the form's fields and
 * runs its creation handler. The fixture holds the application that owns the forms and collects
 * the messages of errors that escape from handlers.
 */
#include "platform/model/form.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/edit.h"
#include "platform/contract/exceptions.h"
#include "platform/model/label.h"
#include "platform/model/layout_reader.h"
#include "platform/model/menus.h"
#include "platform/model/panel.h"
#include "platform/model/screen.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

// A small form with a field of every kind the reader binds and two handlers.
class TTestForm : public TForm {
  public:
    // Leaves the form empty; until load() has run, the component fields are nullptr.
    explicit TTestForm(TComponent* owner) : TForm(owner) {}

    // Ties names in the layout to members of this object. The match must hold both ways: a
    // component without a field and a field without a component both make the load fail.
    std::vector<LayoutBinding> table() {
        return {field("Edit1", Edit1),
                field("Edit2", Edit2),
                field("Panel1", Panel1),
                field("Button1", Button1),
                field("Label1", Label1),
                field("Menu1", Menu1),
                field("Item1", Item1),
                handler("FormCreate", &TTestForm::FormCreate),
                handler("Button1Click", &TTestForm::Button1Click)};
    }
    // The class name passed here must equal the one in the layout's first line; the
    // "OtherFormClass" case shows the load failing when they differ.
    void load(const std::string& text) { loadLayoutText(text, "TTestForm", table()); }

    void FormCreate(TObject*) {
        // Counts before it may throw, so a failed creation is counted too.
        ++creations;
        if (failCreate) throw std::runtime_error("creation failed");
    }
    void Button1Click(TObject* sender) {
        // Stored before the throw, so that a test can check both the sender and the reported
        // error.
        clickSender = sender;
        throw ERangeError();
    }

    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TPanel* Panel1 = nullptr;
    TBitBtn* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TPopupMenu* Menu1 = nullptr;
    TMenuItem* Item1 = nullptr;
    int creations = 0;
    // Takes effect only if set between construction and load(), since the creation handler runs
    // during the load.
    bool failCreate = false;
    TObject* clickSender = nullptr;
};

// Edit2 comes before Edit1 in the tab cycle, and the panel's button last.
const std::string kLayout = R"(
object TestForm: TTestForm
  Width = 308
  Height = 227
  Caption = 'Test'
  HelpContext = 20
  PopupMenu = Menu1
  PixelsPerInch = 96
  TextHeight = 16
  Font.Name = 'MS Sans Serif'
  Font.Height = -13
  OnCreate = FormCreate
  object Label1: TLabel
    Left = 10
    Top = 10
    Caption = 'Name'
  end
  object Edit1: TEdit
    Left = 10
    Top = 30
    Width = 60
    Height = 24
    TabOrder = 1
  end
  object Edit2: TEdit
    Left = 100
    Top = 30
    Width = 60
    Height = 24
    TabOrder = 0
    HelpContext = 7
  end
  object Panel1: TPanel
    Left = 0
    Top = 150
    Width = 300
    Height = 50
    Align = alBottom
    TabOrder = 2
    object Button1: TBitBtn
      Left = 200
      Top = 8
      Width = 80
      Height = 30
      Caption = '&Go'
      OnClick = Button1Click
    end
  end
  object Menu1: TPopupMenu
    AutoPopup = False
    object Item1: TMenuItem
      Caption = 'Item'
      ShortCut = 41040
    end
  end
end
)";

class FormTest : public ::testing::Test {
  protected:
    FormTest() : application_(argc_, argv_) {
        application_.setOnException([this](std::string_view m) { reports_.emplace_back(m); });
    }
    // Runs after failed tests as well, so a resolution set by a scaling test does not carry over
    // into the next one.
    ~FormTest() override { overrideScreenPixelsPerInch(0); }

    // The application becomes the owner of the form. On return the layout is bound and the
    // creation handler has run; a LayoutError passes through to the caller.
    TTestForm* makeForm(const std::string& text = kLayout) {
        auto* form = new TTestForm(&application_);
        form->load(text);
        return form;
    }

    // Shows the form and waits until it has the focus.
    static void showAndActivate(TForm& form) {
        form.Show();
        // A failed ASSERT returns from this helper only; the calling test goes on and is marked as
        // failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form)));
    }

    int argc_ = 1;
    char arg0_[5] = "test";
    char* argv_[2] = {arg0_, nullptr};
    TApplication application_;
    std::vector<std::string> reports_;
};

TEST_F(FormTest, LoadBindsFieldsAndHandlersAndRunsOnCreateOnce) {
    TTestForm* form = makeForm();
    EXPECT_EQ(form->Name(), "TestForm");
    ASSERT_NE(form->Edit1, nullptr);
    EXPECT_EQ(form->Edit1->Name(), "Edit1");
    EXPECT_EQ(form->Button1->Parent(), form->Panel1);
    EXPECT_EQ(form->Panel1->Parent(), form);
    ASSERT_EQ(form->Menu1->Items().size(), 1u);
    EXPECT_EQ(form->Menu1->Items()[0], form->Item1);
    EXPECT_EQ(form->PopupMenu(), form->Menu1);
    EXPECT_EQ(form->Item1->ShortCut(), 41040);
    EXPECT_EQ(form->creations, 1);
    // Label1, both edits, Panel1, Button1, Menu1 and Item1. Components nested in the panel or the
    // menu count as the form's own, although their parent is another one.
    EXPECT_EQ(form->Components().size(), 7u);
    // The bottom-aligned panel spans the client width against the bottom edge.
    EXPECT_EQ(form->ClientWidth(), 300);
    // Width and Height in the layout include the frame: 308 - 8 = 300 and 227 - 27 = 200. The
    // panel, 50 high, therefore starts at 200 - 50 = 150.
    EXPECT_EQ(form->ClientHeight(), 200);
    EXPECT_EQ(form->Panel1->Top(), 150);
    EXPECT_EQ(form->Panel1->Width(), 300);
}

// One way to spoil the layout: the first occurrence of from in kLayout is replaced by to. The text
// in from must therefore be long enough to hit the intended spot first.
struct BadName {
    const char* name;
    const char* from;
    const char* to;
    const char* expected;  // part of the error message
};

class FormBadLayout : public FormTest, public ::testing::WithParamInterface<BadName> {};
void PrintTo(const BadName& row, std::ostream* out) { *out << row.name; }

// The form is constructed outside the try block, so it outlives the failed load and can be asked
// whether its creation handler ran. It must not have run on a half-bound form.
TEST_P(FormBadLayout, FailsLoudly) {
    std::string text = kLayout;
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    auto* form = new TTestForm(&application_);
    try {
        form->load(text);
        FAIL() << "loaded";
    } catch (const LayoutError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expected), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(form->creations, 0);
    delete form;
}

// Cases that need an extra property put it in place of the form's Caption line, which the layout
// can do without. "WrongValueType" spans two lines because Left = 10 alone would hit Label1 first;
// together with Top = 30 it picks Edit1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormBadLayout,
    ::testing::Values(
        BadName{"UnknownClass", "Edit1: TEdit", "Edit1: TMemo", "unknown class TMemo"},
        BadName{"UnknownProperty", "    TabOrder = 1", "    TabIndex = 1",
                "unknown property TabIndex"},
        BadName{"UnknownField", "object Label1: TLabel", "object Label9: TLabel",
                "no field Label9"},
        BadName{"FieldOfOtherClass", "object Edit2: TEdit", "object Edit2: TLabel",
                "not of class TLabel"},
        BadName{"UnknownHandler", "OnClick = Button1Click", "OnClick = Button2Click",
                "unknown handler Button2Click"},
        BadName{"UnknownReference", "PopupMenu = Menu1", "PopupMenu = Menu2",
                "unknown component Menu2"},
        BadName{"OtherFormClass", "TestForm: TTestForm", "TestForm: TOtherForm", "TOtherForm"},
        BadName{"UnknownColour", "Caption = 'Test'", "Color = clPink", "unknown colour clPink"},
        BadName{"WrongValueType", "    Left = 10\n    Top = 30", "    Left = 'ten'\n    Top = 30",
                "Left needs a number"},
        // Settings the model has only one behaviour for: the menu never pops up of itself, and
        // OnCreate runs inside the form's construction.
        BadName{"MenuThatPopsUp", "AutoPopup = False", "AutoPopup = True",
                "AutoPopup must be False"},
        BadName{"NewCreationOrder", "Caption = 'Test'", "OldCreateOrder = False",
                "OldCreateOrder must be True"},
        // A form never scrolls.
        BadName{"ScrollingForm", "Caption = 'Test'", "AutoScroll = True",
                "AutoScroll must be False"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reverse of the "UnknownField" case: cutting from Label1 up to Edit1 removes the whole label,
// while the table still lists a field for it.
TEST_F(FormTest, FieldWithoutComponentFailsLoudly) {
    std::string text = kLayout;
    const std::size_t start = text.find("  object Label1");
    const std::size_t end = text.find("  object Edit1");
    text.erase(start, end - start);
    auto* form = new TTestForm(&application_);
    EXPECT_THROW(form->load(text), LayoutError);
    delete form;
}

TEST_F(FormTest, WindowedControlsStandAboveLabelsListedAfterThem) {
    std::string text = kLayout;
    const std::size_t start = text.find("  object Label1");
    const std::size_t end = text.find("  object Edit1");
    const std::string label = text.substr(start, end - start);
    text.erase(start, end - start);
    // Puts the label behind Panel1 and its button. The place is searched for after the erase,
    // because erasing moves all later text forward.
    text.insert(text.find("  object Menu1"), label);
    TTestForm* form = makeForm(text);
    // Qt keeps child widgets in stacking order, so a smaller index means further down. The label
    // was listed last of the controls and must still lie below the edit and the panel.
    const QObjectList& stack = qt::widgetOf(form)->children();  // bottom to top
    EXPECT_LT(stack.indexOf(qt::widgetOf(form->Label1)), stack.indexOf(qt::widgetOf(form->Edit1)));
    EXPECT_LT(stack.indexOf(qt::widgetOf(form->Label1)), stack.indexOf(qt::widgetOf(form->Panel1)));
}

// Setting the value a form already has is accepted, so code that states it explicitly keeps
// working; asking for scrolling raises an error instead of being ignored.
TEST_F(FormTest, AutoScrollCanBeTurnedOffButNotOn) {
    TTestForm* form = makeForm();
    EXPECT_NO_THROW(form->setAutoScroll(false));
    try {
        form->setAutoScroll(true);
        FAIL() << "a form was let scroll";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "A form has no scroll bars");
    }
}

TEST_F(FormTest, ErrorEscapingAHandlerIsReportedOnce) {
    TTestForm* form = makeForm();
    QTest::mouseClick(qt::widgetOf(form->Button1), Qt::LeftButton);
    EXPECT_EQ(form->clickSender, form->Button1);
    // Comparing the whole vector checks the text and also that there is exactly one report.
    EXPECT_EQ(reports_, std::vector<std::string>{"Range check error"});
}

// Does not use makeForm(), which would load before failCreate could be set. The handler throws a
// std::runtime_error, so reporting is not limited to the model's own exception classes, and load()
// returns normally.
TEST_F(FormTest, ErrorInTheCreationEventIsReportedAndTheFormStillMade) {
    auto* form = new TTestForm(&application_);
    form->failCreate = true;
    form->load(kLayout);
    EXPECT_EQ(reports_, std::vector<std::string>{"creation failed"});
    EXPECT_NE(form->Edit1, nullptr);
}

// Only the last character decides, by its code. The full stop is 0x2E: 'r', '5' and '/' (0x2F) lie
// above it and get one added, while '!', ')' and '-' (0x2D) lie below it and do not. A text that
// ends in a full stop gets no second one, and an empty text stays empty.
TEST(ErrorReportText, AddsAFullStopAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(errorReportText("Range check error"), "Range check error.");
    EXPECT_EQ(errorReportText("Invalid value 5"), "Invalid value 5.");
    EXPECT_EQ(errorReportText("Done."), "Done.");
    EXPECT_EQ(errorReportText("Really!"), "Really!");
    EXPECT_EQ(errorReportText("(see above)"), "(see above)");
    EXPECT_EQ(errorReportText("a-b-"), "a-b-");
    EXPECT_EQ(errorReportText("path/"), "path/.");
    EXPECT_EQ(errorReportText(""), "");
}

TEST_F(FormTest, TabCycleFollowsTabOrderIntoPanelsAndWraps) {
    TTestForm* form = makeForm();
    // By TabOrder: Edit2 has 0, Edit1 has 1 and Panel1 has 2. The panel is replaced by the button
    // inside it, and the label does not appear.
    const std::vector<TControl*> expected{form->Edit2, form->Edit1, form->Button1};
    EXPECT_EQ(form->tabCycle(), expected);

    showAndActivate(*form);
    EXPECT_TRUE(form->Edit2->Focused()) << "the first control of the cycle starts with the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Edit1->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Button1->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Edit2->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(form->Button1->Focused());
}

// Hiding Panel1 also takes out Button1, which is still visible by its own setting, so Edit2 is all
// that remains.
TEST_F(FormTest, TabCycleSkipsHiddenAndDisabledControls) {
    TTestForm* form = makeForm();
    form->Edit1->setEnabled(false);
    form->Panel1->setVisible(false);
    EXPECT_EQ(form->tabCycle(), std::vector<TControl*>{form->Edit2});
}

// Edit2 has a context of its own, 7. Edit1 has none, so the search goes on to the form and finds
// 20. When the form's is 0 too, the result is 0.
TEST_F(FormTest, HelpContextIsFoundFromTheFocusUpThroughTheParents) {
    TTestForm* form = makeForm();
    showAndActivate(*form);
    form->Edit2->SetFocus();
    EXPECT_EQ(form->focusedHelpContext(), 7);
    form->Edit1->SetFocus();
    EXPECT_EQ(form->focusedHelpContext(), 20);
    form->Button1->SetFocus();
    EXPECT_EQ(form->focusedHelpContext(), 20) << "through Panel1, which has none, to the form";
    form->setHelpContext(0);
    EXPECT_EQ(form->focusedHelpContext(), 0);
}

TEST_F(FormTest, EqualMinimumAndMaximumFixTheWindowSize) {
    TTestForm* form = makeForm();
    form->Constraints().setMaxWidth(form->Width());
    form->Constraints().setMaxHeight(form->Height());
    form->Constraints().setMinWidth(form->Width());
    form->Constraints().setMinHeight(form->Height());
    showAndActivate(*form);
    QWidget& window = *qt::widgetOf(form);
    // The constraints are given in outer sizes, 308 by 227, but Qt's limits apply to the area
    // inside the frame, hence 300 by 200. With both limits equal, the later resize to 500 by 400
    // has no effect.
    EXPECT_EQ(window.minimumSize(), QSize(300, 200));
    EXPECT_EQ(window.maximumSize(), QSize(300, 200));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    window.resize(500, 400);
    EXPECT_EQ(window.size(), QSize(300, 200));
}

// A dialog frame shows no picture in its title bar; an ordinary window shows
// the application's icon.
TEST_F(FormTest, OnlyDialogFramesGoWithoutTheApplicationsIcon) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(red));
    // Counts the pixels that are not fully transparent. An icon without a picture gives an empty
    // image, so the loops do not run and the count is 0.
    const auto opaquePixels = [](const TForm& form) {
        const QImage image = qt::widgetOf(form)->windowIcon().pixmap(16, 16).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) != 0;
        return count;
    };
    TTestForm* window = makeForm();
    TTestForm* dialog = makeForm();
    dialog->setBorderStyle(TFormBorderStyle::bsDialog);
    EXPECT_EQ(opaquePixels(*window), 16 * 16);
    // Qt falls back on the application's icon for a window that has none set, so a dialog simply
    // left without one would count 256 here as well.
    EXPECT_EQ(opaquePixels(*dialog), 0);
    // The icon belongs to the whole application and is taken out again. The checks above are
    // EXPECTs, so a failure does not skip this line.
    QApplication::setWindowIcon(QIcon());
}

// A dialog frame offers the close box only: the window manager is told of no
// minimise or maximise button. (Qt adds the window menu to any close box.)
TEST_F(FormTest, DialogFrameOffersTheCloseBoxOnly) {
    TTestForm* dialog = makeForm();
    dialog->setBorderStyle(TFormBorderStyle::bsDialog);
    const Qt::WindowFlags flags = qt::widgetOf(dialog)->windowFlags();
    // The window type is a value within a mask and not a single flag, so it is compared after
    // masking; testing the bits alone could also match other types.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (const Qt::WindowType hint :
         {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << "lacks " << std::hex << hint;
    for (const Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(hint)) << "offers " << std::hex << hint;
}

TEST_F(FormTest, NegativeConstraintRaisesRangeErrorAndChangesNothing) {
    TTestForm* form = makeForm();
    // Sets a valid limit first, so that an unchanged value can be told from one that was reset.
    form->Constraints().setMaxWidth(400);
    EXPECT_THROW(form->Constraints().setMaxWidth(-1), ERangeError);
    EXPECT_EQ(form->Constraints().MaxWidth(), 400);
}

TEST_F(FormTest, LayoutIsScaledToTheScreensTextHeight) {
    // Must come before makeForm(), because the scaling is done while the layout loads.
    overrideScreenPixelsPerInch(120);
    TTestForm* form = makeForm();
    // -13 at 120 pixels per inch is -16, whose line is 20 high against the
    // stored 16: everything grows by 20 / 16.
    EXPECT_EQ(form->Font().Height(), -16);
    // 300 * 20 / 16 = 375 and 200 * 20 / 16 = 250.
    EXPECT_EQ(form->ClientWidth(), 375);
    EXPECT_EQ(form->ClientHeight(), 250);
    // 10 * 20 / 16 = 12.5, which is rounded up to 13; the width of 60 gives exactly 75.
    EXPECT_EQ(form->Edit1->Left(), 13);
    EXPECT_EQ(form->Edit1->Width(), 75);
    EXPECT_EQ(form->Edit1->Font().Height(), -16) << "follows the form's font";
    EXPECT_EQ(form->Button1->Font().Height(), -16);
    // Stated through the panel's actual height, since 50 * 20 / 16 = 62.5 is not whole. What
    // counts is that the panel still touches the bottom edge.
    EXPECT_EQ(form->Panel1->Top(), 250 - form->Panel1->Height());
}

// 96 equals the PixelsPerInch stored in the layout, so the font height stays at -13 and the sizes
// are taken as written.
TEST_F(FormTest, LayoutIsNotScaledAtTheDesignResolution) {
    overrideScreenPixelsPerInch(96);
    TTestForm* form = makeForm();
    EXPECT_EQ(form->Font().Height(), -13);
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->Edit1->Width(), 60);
}

TEST_F(FormTest, ShowCentresAScreenCentredFormOnlyTheFirstTime) {
    TTestForm* form = makeForm();
    form->setPosition(TPosition::poScreenCenter);
    showAndActivate(*form);
    EXPECT_EQ(form->Left(), (screenWidth() - form->Width()) / 2);
    EXPECT_EQ(form->Top(), (screenHeight() - form->Height()) / 2);
    EXPECT_EQ(qt::widgetOf(form)->pos(), QPoint(form->Left(), form->Top()));
    form->Hide();
    // Moves the hidden window away from the centre; if the second Show centred it again, it would
    // not be found at (5, 6).
    qt::widgetOf(form)->move(5, 6);
    form->Show();
    EXPECT_EQ(qt::widgetOf(form)->pos(), QPoint(5, 6));
}

// The form created first becomes the main form. Closing the other one merely hides it, and the
// application runs on until the main form is closed.
TEST_F(FormTest, ClosingTheMainFormEndsTheApplication) {
    TTestForm* main = nullptr;
    application_.CreateForm(main);
    main->load(kLayout);
    TTestForm* other = nullptr;
    application_.CreateForm(other);
    other->load(kLayout);
    EXPECT_EQ(application_.MainForm(), main);
    other->Show();
    other->Close();
    EXPECT_FALSE(application_.Terminated());
    EXPECT_FALSE(other->Showing());
    main->Show();
    main->Close();
    EXPECT_TRUE(application_.Terminated());
}

}  // namespace
}  // namespace tallymere
