// The component model's keyboard and focus rules, modal forms and peer state, on the
// recording backend: what the model does, with no toolkit between it and the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/model/bit_btn.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/panel.h"
#include "platform/contract/virtual_keys.h"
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

}  // namespace
}  // namespace tallymere
