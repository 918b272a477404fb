// The component model's keyboard and focus rules, modal forms, the message dialog and peer
// state, on the recording backend: what the model does, with no toolkit between it and the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/contract/virtual_keys.h"
#include "platform/model/bit_btn.h"
#include "platform/model/combo_box.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/message_dialog.h"
#include "platform/model/panel.h"
#include "tests/support/recording_backend.h"

namespace tallymere {
namespace {

using recording::Window;
using Log = std::vector<std::string>;

// Drives the component model on a backend that keeps what each window was told. One fixture builds
// a form in code and logs its events in order, another loads a form from layout text and counts
// the calls its windows receive; the tests press keys, click or set properties and compare the log
// or the recorded windows. Title-bar boxes and the dialog's keys are tables played by
// parameterised tests, with ask() opening the dialog and copying what it shows. The recording and
// the error hook are global, so windows are made after a reset and a replaced hook is put back.
class RecordedFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recording::reset();
        form_ = std::make_unique<TForm>(nullptr);
        form_->setName("Form");
        form_->setClientWidth(300);
        form_->setClientHeight(200);
        // The controls are created in the order Tab visits them, and the tests count on it: First,
        // Second, OK, Cancel.
        first_ = add<TEdit>("First", 10);
        second_ = add<TEdit>("Second", 40);
        ok_ = add<TBitBtn>("OK", 70);
        ok_->setCaption("OK");
        ok_->setDefault(true);
        cancel_ = add<TBitBtn>("Cancel", 100);
        cancel_->setCaption("&Cancel");
        cancel_->setCancel(true);
        label_ = add<TLabel>("Caption", 130);
        label_->setCaption("A &caption");
        // The label gets no handlers, as it is not in the tab cycle. Each lambda copies c, because
        // the loop variable is gone by the time an event fires.
        for (TControl* c : std::vector<TControl*>{first_, second_, ok_, cancel_}) {
            c->setOnEnter([this, c](TObject*) { log_.push_back("enter " + c->Name()); });
            c->setOnExit([this, c](TObject*) { log_.push_back("exit " + c->Name()); });
        }
        for (TBitBtn* b : {ok_, cancel_})
            b->setOnClick([this, b](TObject*) { log_.push_back("click " + b->Name()); });
        // Shown last, with the handlers already set, so the log a test starts with holds "enter
        // First".
        form_->Show();
    }

    template <class T>
    T* add(const char* name, int top) {
        // The form is passed as the owner and nothing here deletes the control, so the pointers
        // the fixture keeps are good only while form_ lives.
        auto* control = new T(form_.get());
        control->setName(name);
        control->setParent(form_.get());
        control->setBounds(10, top, 80, 24);
        return control;
    }

    // Neither lookup is checked before it is dereferenced, so the name must be that of a control
    // whose window has been made.
    Window& window(const char* name) { return *recording::findForm("Form")->find(name); }
    std::string focusedName() {
        Window* w = recording::focused();
        return w != nullptr ? w->name : "(none)";
    }

    std::unique_ptr<TForm> form_;
    TEdit *first_ = nullptr, *second_ = nullptr;
    TBitBtn *ok_ = nullptr, *cancel_ = nullptr;
    TLabel* label_ = nullptr;
    Log log_;
};

TEST_F(RecordedFormTest, ShowingEntersTheFirstControlOfTheTabCycle) {
    EXPECT_EQ(focusedName(), "First");
    EXPECT_EQ(log_, Log{"enter First"});
    // The label is a child of the form too, but Tab never stops at it, so it is missing from the
    // cycle.
    EXPECT_EQ(form_->tabCycle(), (std::vector<TControl*>{first_, second_, ok_, cancel_}));
}

TEST_F(RecordedFormTest, TabGoesRoundTheCycleBothWaysExitingBeforeEntering) {
    struct Step {
        int shift;
        const char* focused;
    };
    // The fourth step wraps from Cancel to First; the fifth, with Shift, wraps the other way from
    // First to Cancel.
    const Step steps[] = {{0, "Second"}, {0, "OK"},           {0, "Cancel"},
                          {0, "First"},  {scShift, "Cancel"}, {scShift, "OK"}};
    for (const Step& step : steps) {
        recording::pressKey(vkTab, step.shift);
        EXPECT_EQ(focusedName(), step.focused);
    }
    // Entry 0 is the "enter First" logged as the form was shown, so the events of the first Tab
    // start at 1.
    EXPECT_EQ(log_[1], "exit First");
    EXPECT_EQ(log_[2], "enter Second");
}

TEST_F(RecordedFormTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    // The focus is in an edit box, so Enter clicks OK, the default button, and no exit is logged
    // because the focus stays where it is. Once the mouse has moved the focus to Cancel, Enter
    // clicks Cancel although OK is still the default.
    recording::pressKey(vkReturn);
    recording::click(window("Cancel"));
    recording::pressKey(vkReturn);
    recording::click(window("OK"));
    EXPECT_EQ(log_, (Log{"enter First", "click OK", "exit First", "enter Cancel", "click Cancel",
                         "click Cancel", "exit Cancel", "enter OK", "click OK"}));
}

TEST_F(RecordedFormTest, EscapeAndTheAcceleratorPressTheirButtons) {
    struct Case {
        const char* name;
        int key, shift;
        bool onButton;
        bool pressed;
    };
    // The rows share one form and nothing puts the focus back in an edit box, so those that need
    // one stand before the first row that clicks OK. A letter alone presses a button only when a
    // button has the focus; with Alt it does so from an edit box as well, but with Ctrl and Alt
    // together it does not, even on a button.
    const Case cases[] = {
        {"Escape", vkEscape, 0, false, true},
        {"Shift+Escape", vkEscape, scShift, false, false},
        {"Alt+C from an edit box", 'C', scAlt, false, true},
        {"C alone in an edit box types", 'C', 0, false, false},
        {"C alone on a button", 'C', 0, true, true},
        {"Ctrl+Alt+C", 'C', scCtrl | scAlt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "click Cancel" left by Escape would still be last in the log when
        // Shift+Escape is checked.
        log_.clear();
        if (c.onButton) {
            recording::click(window("OK"));
            log_.clear();
        }
        recording::pressKey(c.key, c.shift);
        // The test for an empty log comes first, since back() on an empty vector is undefined.
        EXPECT_EQ(!log_.empty() && log_.back() == "click Cancel", c.pressed);
    }
}

TEST_F(RecordedFormTest, LabelsArePaintedInTheirParentAndEveryWindowIsNamed) {
    EXPECT_EQ(window("Caption").kind, recording::Kind::PaintedInParent);
    // The "&" only marks the accelerator: the caption is painted with it still in the text, while
    // the name for assistive tools leaves it out.
    EXPECT_EQ(window("Caption").accessibleName, "A caption");
    EXPECT_EQ(window("Caption").role, AccessibleRole::StaticText);
    EXPECT_EQ(window("Cancel").text, "&Cancel") << "the caption, its accelerator marked";
    EXPECT_EQ(window("Cancel").accessibleName, "Cancel");
    EXPECT_EQ(recording::paintedTexts(window("Caption")), Log{"A &caption"});
}

TEST_F(RecordedFormTest, AModalFormEndsWithItsButtonsResultAndGivesTheFocusBack) {
    // The second box is chosen because showing a form enters the first by itself; finding the
    // focus in Second at the end proves it was given back and not merely set anew.
    second_->SetFocus();
    TForm dialog(nullptr);
    dialog.setName("Dialog");
    dialog.setBorderStyle(TFormBorderStyle::bsDialog);
    dialog.setPosition(TPosition::poScreenCenter);
    dialog.setClientWidth(100);
    dialog.setClientHeight(50);
    auto* yes = new TBitBtn(&dialog);
    yes->setName("Yes");
    yes->setParent(&dialog);
    // The button has no click handler. Its modal result alone ends the loop when it is pressed,
    // and becomes the value ShowModal returns.
    yes->setModalResult(mrYes);
    // Starts as true so that the check after the loop also fails if the callback never ran.
    bool otherFormModal = true;
    recording::whileModal([&](Window& modal) {
        EXPECT_EQ(modal.name, "Dialog");
        EXPECT_TRUE(modal.modal);
        EXPECT_EQ(recording::focused()->name, "Yes");
        otherFormModal = recording::findForm("Form")->modal;
        recording::pressKey(vkSpace);
    });
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    EXPECT_FALSE(otherFormModal);
    // Ending the loop hides the dialog but leaves its window recorded, as the form is a local that
    // still lives. That is why the same form can be shown modally a second time below.
    EXPECT_FALSE(recording::findForm("Dialog")->visible);
    EXPECT_EQ(recording::activeWindow(), recording::findForm("Form"));
    EXPECT_EQ(focusedName(), "Second");
    // Centred by the frame a dialog's layout assumes: 6 by 25 pixels.
    const Window& shown = *recording::findForm("Dialog");
    EXPECT_EQ(shown.centredAt[0], (recording::kScreenWidth - 106) / 2);
    EXPECT_EQ(shown.centredAt[1], (recording::kScreenHeight - 75) / 2);

    recording::whileModal([](Window& modal) { recording::closeByTitleBar(modal); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel) << "the title bar's close";
    // Both loops were ended from their callbacks, so the mrCancel above comes from
    // closeByTitleBar() and not from the backend closing a dialog nobody answered.
    EXPECT_EQ(recording::unansweredModalLoops(), 0);
}

// A form loaded from its layout and changed as a program changes it after loading: its windows
// are made as it is first shown, each told its state once, in their final z-order; afterwards only
// what changes reaches them.
class WindowsMadeWhenShownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recording::reset();
        form_ = std::make_unique<TForm>(nullptr);
        TEdit* box = nullptr;
        TLabel* caption = nullptr;
        TComboBox* list = nullptr;
        TPanel* panel = nullptr;
        TBitBtn* button = nullptr;
        // Each field() ties a name in the layout to the local pointer that loading fills in, so
        // the pointers are null before this call and may be used only after it.
        form_->loadLayoutText(
            R"(
object Form: TForm
  Caption = 'Form'
  ClientWidth = 300
  ClientHeight = 200
  object Box: TEdit
    Left = 90
    Top = 10
    Width = 80
    Height = 24
  end
  object Caption: TLabel
    Left = 10
    Top = 10
    Width = 70
    Height = 13
    Caption = 'A caption'
  end
  object List: TComboBox
    Left = 90
    Top = 40
    Width = 80
    Height = 24
    DropDownCount = 8
  end
  object Panel: TPanel
    Left = 0
    Top = 150
    Width = 300
    Height = 50
    object Button: TBitBtn
      Left = 10
      Top = 10
      Width = 80
      Height = 30
      Caption = 'OK'
    end
  end
end)",
            "TForm",
            {TForm::field("Box", box), TForm::field("Caption", caption), TForm::field("List", list),
             TForm::field("Panel", panel), TForm::field("Button", button)});
        box_ = box;
        list_ = list;
        // What a program does once its form is loaded: a caption for a box, a fixed size,
        // another colour, the list's items.
        caption->setFocusControl(box);
        // A minimum equal to the maximum in both directions makes the size fixed, which costs the
        // form its maximise box. The first test sees that as one call of setFrame.
        form_->Constraints().setMaxWidth(form_->Width());
        form_->Constraints().setMaxHeight(form_->Height());
        form_->Constraints().setMinWidth(form_->Width());
        form_->Constraints().setMinHeight(form_->Height());
        form_->setColor(clGreen);
        // The items go in before the index that picks one of them. Item 0 is the text "0", which
        // the list's window must show once it is made.
        list_->setItems({"0", "1", "2"});
        list_->setItemIndex(0);
    }

    Window& form() { return *recording::findForm("Form"); }
    Window& window(const char* name) { return *form().find(name); }

    std::unique_ptr<TForm> form_;
    TEdit* box_ = nullptr;
    TComboBox* list_ = nullptr;
};

TEST_F(WindowsMadeWhenShownTest, NoWindowUntilShownThenEachToldItsStateOnce) {
    EXPECT_TRUE(recording::windows().empty()) << "windows made as the form was loaded";
    form_->Show();
    // The form and its five controls, counting the button inside the panel.
    ASSERT_EQ(recording::windows().size(), 6u);
    // SetUp changed the colour, the size limits and the list after loading, so a count of 1 shows
    // that a window is told its final state and not each change on the way. No call of
    // bringToFront may appear at all: the windows are made in their final order and none has to be
    // raised afterwards.
    for (const Window* w : recording::windows()) {
        for (const auto& [setter, count] : w->calls)
            EXPECT_EQ(count, 1) << w->name << " told " << setter << " " << count << " times";
        EXPECT_EQ(w->calls.count("bringToFront"), 0u) << w->name;
    }
    EXPECT_EQ(form().calls.count("setFrame"), 1u) << "a fixed size takes the maximise button";
    EXPECT_EQ(form().color, clGreen);
    EXPECT_EQ(form().width, 300);
    // The painted label stands lowest, the windowed controls above it in their layout's order.
    std::vector<std::string> order;
    for (const Window* child : form().children) order.push_back(child->name);
    // Button is not listed, as it is a child of the panel and not of the form.
    EXPECT_EQ(order, (std::vector<std::string>{"Caption", "Box", "List", "Panel"}));
    EXPECT_EQ(window("Caption").labelFor, &window("Box"));
    EXPECT_EQ(window("List").text, "0");
}

TEST_F(WindowsMadeWhenShownTest, OnlyChangesReachTheWindows) {
    form_->Show();
    struct Case {
        const char* name;
        // The first sets what the window already has and must send nothing. The second sets
        // another value and is run twice: one call for the change, none for the repeat.
        std::function<void()> same, changed;  // the value the window has; another
        const char* window;                   // "" for the form
        const char* setter;
    };
    // The rows run on one form and are not undone, so each starts from what the ones before it
    // left. The minimum width, for example, is already 0 when the last row narrows the client area
    // to 280.
    const Case cases[] = {
        {"place", [&] { box_->setBounds(90, 10, 80, 24); }, [&] { box_->setLeft(95); }, "Box",
         "setBounds"},
        {"visibility", [&] { box_->setVisible(true); }, [&] { box_->setVisible(false); }, "Box",
         "setVisible"},
        {"enabled", [&] { box_->setEnabled(true); }, [&] { box_->setEnabled(false); }, "Box",
         "setEnabled"},
        {"font", [&] { box_->Font().setBold(false); }, [&] { box_->Font().setBold(true); }, "Box",
         "setFont"},
        {"colour", [&] { box_->setColor(clWindow); }, [&] { box_->setColor(clYellow); }, "Box",
         "setColor"},
        {"list length", [&] { list_->setDropDownCount(8); }, [&] { list_->setDropDownCount(4); },
         "List", "setDropDownCount"},
        {"caption", [&] { form_->setCaption("Form"); }, [&] { form_->setCaption("Other"); }, "",
         "setCaption"},
        {"size limits", [&] { form_->Constraints().setMinWidth(form_->Width()); },
         [&] { form_->Constraints().setMinWidth(0); }, "", "setSizeLimits"},
        {"client size", [&] { form_->setClientWidth(300); }, [&] { form_->setClientWidth(280); },
         "", "setClientSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window& w = *c.window == '\0' ? form() : window(c.window);
        // A setter that was never called has no entry yet; indexing adds one with a count of 0, so
        // the comparison holds either way.
        const int before = w.calls[c.setter];
        c.same();
        EXPECT_EQ(w.calls[c.setter], before) << "told what it had";
        c.changed();
        EXPECT_EQ(w.calls[c.setter], before + 1);
        c.changed();
        EXPECT_EQ(w.calls[c.setter], before + 1) << "told the change again";
    }
}

// The title-bar boxes a form asks its window for, from its layout's BorderStyle, BorderIcons and
// size limits.
struct BoxesCase {
    const char* name;
    // Whole property lines, each with its own newline, which the test puts between the client size
    // and the closing "end". An empty string leaves the defaults in force.
    const char* properties;
    TitleBarBoxes boxes;
};
// Lets GoogleTest print the case's name in a failure instead of the raw struct.
void PrintTo(const BoxesCase& c, std::ostream* out) { *out << c.name; }

class RecordedTitleBarBoxes : public ::testing::TestWithParam<BoxesCase> {};

TEST_P(RecordedTitleBarBoxes, FollowTheLayout) {
    recording::reset();
    TForm form(nullptr);
    // The field list is empty because the layout has no controls to tie to pointers; only the
    // form's own properties matter here.
    form.loadLayoutText(std::string("object Boxes: TBoxes\n  ClientWidth = 100\n"
                                    "  ClientHeight = 50\n") +
                            GetParam().properties + "end\n",
                        "TBoxes", {});
    form.Show();
    const TitleBarBoxes& asked = recording::findForm("Boxes")->boxes;
    const TitleBarBoxes& expected = GetParam().boxes;
    // Compared one by one, so that a failure tells which box is wrong.
    EXPECT_EQ(asked.close, expected.close);
    EXPECT_EQ(asked.minimize, expected.minimize);
    EXPECT_EQ(asked.maximize, expected.maximize);
}

// Without biSystemMenu no box is left, even when minimise and maximise are both named. A dialog
// keeps the close box alone, and loses that too when its icons are empty. Equal minimum and
// maximum sizes take away only the maximise box.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RecordedTitleBarBoxes,
    ::testing::Values(
        BoxesCase{"AllByDefault", "", {true, true, true}},
        BoxesCase{"FixedSizeWithoutMaximise",
                  "  Constraints.MinWidth = 200\n  Constraints.MaxWidth = 200\n"
                  "  Constraints.MinHeight = 100\n  Constraints.MaxHeight = 100\n",
                  {true, true, false}},
        BoxesCase{"SystemMenuAlone", "  BorderIcons = [biSystemMenu]\n", {true, false, false}},
        BoxesCase{"MinimiseWithoutMaximise",
                  "  BorderIcons = [biSystemMenu, biMinimize]\n",
                  {true, true, false}},
        BoxesCase{"NoneWithoutTheSystemMenu",
                  "  BorderIcons = [biMinimize, biMaximize]\n",
                  {false, false, false}},
        BoxesCase{"DialogClosesOnly", "  BorderStyle = bsDialog\n", {true, false, false}},
        BoxesCase{"DialogWithoutTheSystemMenu",
                  "  BorderStyle = bsDialog\n  BorderIcons = []\n",
                  {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The message dialog as a form of the layer: its layout in exact pixels (text measured 6
// pixels a character, 13 a line; icons 32 pixels square), and its rules for keys.
using namespace DialogButton;

// A snapshot that outlives its dialog: the form is gone when MessageDlg returns, so the children
// are held as copies and the focused control by its name.
struct Seen {
    std::string caption;
    std::vector<Window> children;  // as they stood, in the order they were made
    std::string focused;
    int clientWidth = 0, clientHeight = 0;
    AccessibleRole role = AccessibleRole::Default;
    bool dialogFrame = false;
    int centredAt[2] = {-1, -1};
};

// Asks MessageDlg, acting on the open dialog with `act` after noting what it shows.
TModalResult ask(std::string_view text, DialogKind kind, unsigned buttons, int helpContext,
                 std::vector<int>* helpAsked, const std::function<void()>& act,
                 Seen* seen = nullptr) {
    recording::reset();
    // The callback has to be in place before MessageDlg is called, as that call blocks until the
    // loop ends. It takes the snapshot first, since act() may close the dialog.
    recording::whileModal([&](Window& dialog) {
        if (seen != nullptr) {
            seen->caption = dialog.text;
            for (const Window* child : dialog.children) seen->children.push_back(*child);
            // If nothing has the focus, an empty name is noted and no null pointer is followed.
            seen->focused = recording::focused() != nullptr ? recording::focused()->name : "";
            seen->clientWidth = dialog.width;
            seen->clientHeight = dialog.height;
            seen->role = dialog.role;
            seen->dialogFrame = dialog.dialogFrame;
            seen->centredAt[0] = dialog.centredAt[0];
            seen->centredAt[1] = dialog.centredAt[1];
        }
        act();
    });
    // The handler keeps the caller's pointer, so the vector must live until MessageDlg returns;
    // when it is null, requests for help go unrecorded.
    return MessageDlg(text, kind, buttons, helpContext, [helpAsked](int context) {
        if (helpAsked != nullptr) helpAsked->push_back(context);
    });
}

// Returns null for a name the dialog did not have. A found pointer leads into the Seen passed in
// and must not be used after it.
const Window* child(const Seen& seen, const std::string& name) {
    for (const Window& w : seen.children)
        if (w.name == name) return &w;
    return nullptr;
}

TEST(RecordedMessageDialog, IsLaidOutWithItsMetrics) {
    Seen seen;
    // Two lines, the first 24 characters wide: 144 x 26 pixels of text beside a 32-pixel icon.
    const std::string text = "   Do you really want to\r\nclose \"Tallymere\"?";
    ask(
        text, DialogKind::Confirmation, Yes | No, 0, nullptr, [] { recording::pressKey('N'); },
        &seen);
    EXPECT_EQ(seen.caption, "Confirm");
    EXPECT_EQ(seen.role, AccessibleRole::Alert);
    EXPECT_TRUE(seen.dialogFrame);
    const Window* icon = child(seen, "MessageIcon");
    const Window* label = child(seen, "MessageText");
    const Window* yes = child(seen, "YesButton");
    const Window* no = child(seen, "NoButton");
    // Ends the test here if a control is missing, because each of the four pointers is
    // dereferenced below.
    ASSERT_TRUE(icon && label && yes && no);
    EXPECT_EQ(icon->kind, recording::Kind::PaintedInParent);
    EXPECT_EQ(label->kind, recording::Kind::Painted) << "the text has a window of its own";
    EXPECT_EQ(label->number, 101);
    EXPECT_EQ(label->accessibleName, text) << "the text exactly as passed";
    // 16 around, 14 between icon and text, 16 above the buttons, 6 between them, 75 x 25 each.
    EXPECT_EQ((std::vector<int>{icon->left, icon->top, icon->width, icon->height}),
              (std::vector<int>{16, 16, 32, 32}));
    // The text starts at 16 + 32 + 14 = 62. It is 6 pixels lower in height than the icon, so it is
    // moved down by half of that, from 16 to 19.
    EXPECT_EQ((std::vector<int>{label->left, label->top, label->width, label->height}),
              (std::vector<int>{62, 19, 144, 26}));
    EXPECT_EQ(seen.clientWidth, 16 + 32 + 14 + 144 + 16);
    // 105 in all. The icon's 32 pixels count here and not the text's 26, because the taller of the
    // two decides where the buttons go.
    EXPECT_EQ(seen.clientHeight, 16 + 32 + 16 + 25 + 16);
    // The two buttons and their gap take 156 of the 222 pixels, which leaves 33 on each side.
    const int rowLeft = (seen.clientWidth - (75 + 6 + 75)) / 2;
    EXPECT_EQ((std::vector<int>{yes->left, yes->top, yes->width, yes->height}),
              (std::vector<int>{rowLeft, 64, 75, 25}));
    EXPECT_EQ(no->left, rowLeft + 81);
    EXPECT_EQ(yes->text, "&Yes");
    EXPECT_EQ(seen.focused, "YesButton");
    // The dialog is centred with its frame, 6 pixels wider than the client area, so 228 is what is
    // taken from the screen's width.
    EXPECT_EQ(seen.centredAt[0], (recording::kScreenWidth - (seen.clientWidth + 6)) / 2);
}

TEST(RecordedMessageDialog, ALineWiderThanTheScreenBreaksAtBlanksWithinIt) {
    std::string text;
    // 300 characters, or 1800 pixels if they stayed on one line, with a blank after each word
    // where the line may break.
    for (int i = 0; i < 60; ++i) text += "word ";
    Seen seen;
    ask(
        text, DialogKind::Warning, OK, 0, nullptr, [] { recording::pressKey(vkReturn); }, &seen);
    const Window* label = child(seen, "MessageText");
    ASSERT_NE(label, nullptr);
    // The frame has to fit on the screen as well, so its 6 pixels are added to the client width.
    EXPECT_LE(seen.clientWidth + 6, recording::kScreenWidth);
    EXPECT_GT(label->height, recording::kLineHeight) << "the text was not broken";
    EXPECT_LE(label->left + label->width, seen.clientWidth - 16);
}

struct KeyCase {
    const char* name;
    unsigned buttons;
    // With 0 there is no topic, and F1 does nothing; any other value used here is what the help
    // handler receives.
    int helpContext;
    std::vector<std::pair<int, int>> keys;  // key and shift, in order
    std::optional<TModalResult> result;     // nullopt: left open
    std::vector<int> helpAsked;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class RecordedMessageDialogRules : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RecordedMessageDialogRules, PressTheirButtonsOrLeaveItOpen) {
    const KeyCase& c = GetParam();
    std::vector<int> asked;
    const TModalResult result =
        ask("Text", DialogKind::Warning, c.buttons, c.helpContext, &asked, [&] {
            // The keys go to the same open dialog one after another, which lets a case ask for
            // help twice, with 'H' and then F1, and find two requests.
            for (const auto& [key, shift] : c.keys) recording::pressKey(key, shift);
        });
    // A row without a result expects its keys to leave the dialog open. The backend then ends the
    // loop by the title bar, giving mrCancel and one unanswered loop; a row with a result must
    // leave that count at 0.
    if (c.result) {
        EXPECT_EQ(result, *c.result);
        EXPECT_EQ(recording::unansweredModalLoops(), 0);
    } else {
        EXPECT_EQ(result, mrCancel) << "closed by its title bar after the keys";
        EXPECT_EQ(recording::unansweredModalLoops(), 1);
    }
    EXPECT_EQ(asked, c.helpAsked);
}

// Which button a key presses for the sets of buttons the calculator's own dialogs never ask for;
// the sets they do ask for are played on every backend by the conformance cases.
INSTANTIATE_TEST_SUITE_P(
    Keys, RecordedMessageDialogRules,
    ::testing::Values(
        KeyCase{"EnterPrefersOkToYes", Yes | No | OK, 0, {{vkReturn, 0}}, mrOK, {}},
        KeyCase{"EscapePrefersNoToOk", Yes | No | OK, 0, {{vkEscape, 0}}, mrNo, {}},
        KeyCase{"EscapeWithoutNoOrOk", Yes | Help, 0, {{vkEscape, 0}}, std::nullopt, {}},
        KeyCase{"HelpTwiceAsksTwice", OK | Help, 20, {{'H', 0}, {vkF1, 0}}, std::nullopt, {20, 20}},
        KeyCase{"F1WithoutATopic", OK | Help, 0, {{vkF1, 0}}, std::nullopt, {}},
        KeyCase{"NoClosingButtonGetsOk", Help, 0, {{vkReturn, 0}}, mrOK, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a handler throws goes to the error hook, a standard exception by its message and anything
// else as an unknown error; a hook that fails itself leaves the report to standard error.
TEST(RecordedDispatch, AFailingHandlerIsReportedThroughTheHookAndNothingEscapes) {
    std::vector<std::string> reports;
    // The hook writes to the local vector above, so it must not stay installed after this test;
    // the earlier hook is kept to be put back at the end.
    const ErrorHook previous = setErrorHook([&](std::string_view m) { reports.emplace_back(m); });
    dispatchEvent([](TObject*) { throw std::runtime_error("Range check error"); }, nullptr);
    // An int is no std::exception and has no message to pass on, so a fixed text is reported in
    // its place.
    dispatchEvent([](TObject*) { throw 42; }, nullptr);
    // A handler that returns normally adds no report, which is why three events are expected to
    // give two.
    dispatchEvent([](TObject*) {}, nullptr);
    const std::vector<std::string> expected{"Range check error", "An unknown error occurred"};
    EXPECT_EQ(reports, expected);

    setErrorHook([](std::string_view) { throw std::runtime_error("the report failed"); });
    // The capture has to start before the event. What is printed is the handler's own message with
    // a full stop and a newline added, not the "the report failed" that the hook throws.
    testing::internal::CaptureStderr();
    dispatchEvent([](TObject*) { throw std::runtime_error("Invalid value"); }, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid value.\n");
    setErrorHook(previous);
}

TEST(RecordedMessageDialog, AnErrorOfTheHelpHandlerComesOutOnceTheDialogIsGone) {
    recording::reset();
    // 'H' makes the help handler throw while the loop is running, and Return is pressed after it
    // to press OK. The error has to come out of MessageDlg with its type kept, and the form must
    // be destroyed by the time it does.
    recording::whileModal([](Window&) {
        recording::pressKey('H');
        recording::pressKey(vkReturn);
    });
    EXPECT_THROW(MessageDlg("Text", DialogKind::Error, OK | Help, 20,
                            [](int) { throw std::runtime_error("no viewer"); }),
                 std::runtime_error);
    EXPECT_EQ(recording::findForm("MessageDialog"), nullptr);
}

}  // namespace
}  // namespace tallymere
