// The calculator window on the recording backend: typing, calculating, the error dialog and
// the Close confirmation, as a user goes through them, with the model alone doing the work.
#include <gtest/gtest.h>

#include <memory>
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

TEST_F(RecordedMainWindowTest, EmptyBoxesAreToldInAnErrorDialogThatEnterCloses) {
    std::string caption, text;
    recording::whileModal([&](Window& dialog) {
        caption = dialog.text;
        text = dialog.find("MessageText")->accessibleName;
        recording::pressKey(vkReturn);
    });
    recording::click(control("BABtn"));
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(text, "Please enter values for At-bats\r\nand Hits before calculating.");
    EXPECT_EQ(recording::unansweredModalLoops(), 0);
    EXPECT_EQ(recording::activeWindow(), recording::findForm("Form1"));
}

TEST_F(RecordedMainWindowTest, EscapeAsksBeforeClosingNoKeepsTheWindowYesEndsIt) {
    std::string text;
    recording::whileModal([&](Window& dialog) {
        text = dialog.find("MessageText")->accessibleName;
        recording::pressKey('N');
    });
    recording::pressKey(vkEscape);
    EXPECT_EQ(text, "   Do you really want to\r\nclose \"Tallymere\"?");
    EXPECT_EQ(recording::beeps(), 1) << "a beep before the question";
    EXPECT_FALSE(application_->Terminated());
    EXPECT_TRUE(recording::findForm("Form1")->visible);

    recording::whileModal([](Window&) { recording::pressKey('Y'); });
    recording::pressKey(vkEscape);
    EXPECT_TRUE(application_->Terminated());
    EXPECT_EQ(recording::unansweredModalLoops(), 0);
}

}  // namespace
}  // namespace tallymere
