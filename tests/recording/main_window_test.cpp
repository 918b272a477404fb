// The calculator window on the recording backend: typing and calculating, and what the status
// panel paints and tells assistive tools, with the model alone doing the work. What a user
// meets in its dialogs is in the conformance cases, played on every backend.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "main_window/form1.h"
#include "platform/model/application.h"
#include "platform/contract/virtual_keys.h"
#include "tests/support/recording_backend.h"

namespace tallymere {
namespace {

using recording::Window;

class RecordedMainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recording::reset();
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setTitle("Tallymere");
        application_->CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        application_.reset();
        Form1 = nullptr;
    }

    Window& control(const char* name) { return *recording::findForm("Form1")->find(name); }
    std::string focusedName() {
        Window* w = recording::focused();
        return w != nullptr ? w->name : "(none)";
    }

    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argvStorage_[2] = {arg0_, nullptr};
    char** argv_ = argvStorage_;
    std::unique_ptr<TApplication> application_;
};

TEST_F(RecordedMainWindowTest, TypingAndCalculatingShowsTheAnswerInThePanel) {
    EXPECT_EQ(focusedName(), "WinsEdit");
    EXPECT_EQ(Form1->WinsEdit->Color(), clAqua) << "the box with the focus is highlighted";
    recording::type("1");
    recording::pressKey(vkTab);
    recording::type("2");
    recording::pressKey(vkTab);
    EXPECT_EQ(focusedName(), "WLBtn");
    recording::pressKey(vkSpace);
    EXPECT_EQ(Form1->Panel1->Caption().substr(0, 7), ".333333");
    const auto painted = recording::paintedTexts(control("Panel1"));
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front(), Form1->Panel1->Caption());
    EXPECT_EQ(control("Panel1").accessibleName, Form1->Panel1->Caption());
    EXPECT_EQ(Form1->WinsEdit->Color(), clWindow) << "the highlight left with the focus";
}

}  // namespace
}  // namespace tallymere
