// The component model's keyboard and focus rules, modal forms and peer state, on the
// recording backend: what the model does, with no toolkit between it and the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/contract/virtual_keys.h"
#include "platform/model/bit_btn.h"
#include "platform/model/combo_box.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/panel.h"
#include "tests/support/recording_backend.h"

namespace tallymere {
namespace {

using recording::Window;
using Log = std::vector<std::string>;

class RecordedFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recording::reset();
        form_ = std::make_unique<TForm>(nullptr);
        form_->setName("Form");
        form_->setClientWidth(300);
        form_->setClientHeight(200);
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
        for (TControl* c : std::vector<TControl*>{first_, second_, ok_, cancel_}) {
            c->setOnEnter([this, c](TObject*) { log_.push_back("enter " + c->Name()); });
            c->setOnExit([this, c](TObject*) { log_.push_back("exit " + c->Name()); });
        }
        for (TBitBtn* b : {ok_, cancel_})
            b->setOnClick([this, b](TObject*) { log_.push_back("click " + b->Name()); });
        form_->Show();
    }

    template <class T>
    T* add(const char* name, int top) {
        auto* control = new T(form_.get());
        control->setName(name);
        control->setParent(form_.get());
        control->setBounds(10, top, 80, 24);
        return control;
    }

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
    EXPECT_EQ(form_->tabCycle(), (std::vector<TControl*>{first_, second_, ok_, cancel_}));
}

TEST_F(RecordedFormTest, TabGoesRoundTheCycleBothWaysExitingBeforeEntering) {
    struct Step {
        int shift;
        const char* focused;
    };
    const Step steps[] = {{0, "Second"}, {0, "OK"},           {0, "Cancel"},
                          {0, "First"},  {scShift, "Cancel"}, {scShift, "OK"}};
    for (const Step& step : steps) {
        recording::pressKey(vkTab, step.shift);
        EXPECT_EQ(focusedName(), step.focused);
    }
    EXPECT_EQ(log_[1], "exit First");
    EXPECT_EQ(log_[2], "enter Second");
}

TEST_F(RecordedFormTest, EnterPressesTheFocusedButtonElseTheDefaultOne) {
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
        log_.clear();
        if (c.onButton) {
            recording::click(window("OK"));
            log_.clear();
        }
        recording::pressKey(c.key, c.shift);
        EXPECT_EQ(!log_.empty() && log_.back() == "click Cancel", c.pressed);
    }
}

TEST_F(RecordedFormTest, LabelsArePaintedInTheirParentAndEveryWindowIsNamed) {
    EXPECT_EQ(window("Caption").kind, recording::Kind::PaintedInParent);
    EXPECT_EQ(window("Caption").accessibleName, "A caption");
    EXPECT_EQ(window("Caption").role, AccessibleRole::StaticText);
    EXPECT_EQ(window("Cancel").text, "&Cancel") << "the caption, its accelerator marked";
    EXPECT_EQ(window("Cancel").accessibleName, "Cancel");
    EXPECT_EQ(recording::paintedTexts(window("Caption")), Log{"A &caption"});
}

TEST_F(RecordedFormTest, AModalFormEndsWithItsButtonsResultAndGivesTheFocusBack) {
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
    yes->setModalResult(mrYes);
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
    EXPECT_FALSE(recording::findForm("Dialog")->visible);
    EXPECT_EQ(recording::activeWindow(), recording::findForm("Form"));
    EXPECT_EQ(focusedName(), "Second");
    // Centred by the frame a dialog's layout assumes: 6 by 25 pixels.
    const Window& shown = *recording::findForm("Dialog");
    EXPECT_EQ(shown.centredAt[0], (recording::kScreenWidth - 106) / 2);
    EXPECT_EQ(shown.centredAt[1], (recording::kScreenHeight - 75) / 2);

    recording::whileModal([](Window& modal) { recording::closeByTitleBar(modal); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel) << "the title bar's close";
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
        form_->Constraints().setMaxWidth(form_->Width());
        form_->Constraints().setMaxHeight(form_->Height());
        form_->Constraints().setMinWidth(form_->Width());
        form_->Constraints().setMinHeight(form_->Height());
        form_->setColor(clGreen);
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
    ASSERT_EQ(recording::windows().size(), 6u);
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
    EXPECT_EQ(order, (std::vector<std::string>{"Caption", "Box", "List", "Panel"}));
    EXPECT_EQ(window("Caption").labelFor, &window("Box"));
    EXPECT_EQ(window("List").text, "0");
}

TEST_F(WindowsMadeWhenShownTest, OnlyChangesReachTheWindows) {
    form_->Show();
    struct Case {
        const char* name;
        std::function<void()> same, changed;  // the value the window has; another
        const char* window;                   // "" for the form
        const char* setter;
    };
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
        const int before = w.calls[c.setter];
        c.same();
        EXPECT_EQ(w.calls[c.setter], before) << "told what it had";
        c.changed();
        EXPECT_EQ(w.calls[c.setter], before + 1);
        c.changed();
        EXPECT_EQ(w.calls[c.setter], before + 1) << "told the change again";
    }
}

}  // namespace
}  // namespace tallymere
