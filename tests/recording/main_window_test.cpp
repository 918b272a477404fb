// The calculator window on the recording backend: typing and calculating, and what the status
// panel paints and tells assistive tools, with the model alone doing the work; its narrow
// layout, taken on a narrow screen. What a user meets in its dialogs is in the conformance
// cases, played on every backend.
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
        // The recording state is shared between tests, so it is cleared before the application
        // creates its first window.
        recording::reset();
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setTitle("Tallymere");
        application_->CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        application_.reset();
        // Form1 is a global that outlives the application, so it is cleared once the application
        // is gone and the next test starts without an old pointer.
        Form1 = nullptr;
    }

    // Both lookups are dereferenced unchecked: the form must be open and the name must belong to
    // one of its controls.
    Window& control(const char* name) { return *recording::findForm("Form1")->find(name); }
    std::string focusedName() {
        Window* w = recording::focused();
        return w != nullptr ? w->name : "(none)";
    }

    int argc_ = 1;
    // Nine letters and the terminating zero fill the array exactly. The arguments are members, so
    // they stay valid as long as the application does.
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
    // One win and two losses give 1 / (1 + 2). The first seven characters are compared, the point
    // and six digits.
    EXPECT_EQ(Form1->Panel1->Caption().substr(0, 7), ".333333");
    const auto painted = recording::paintedTexts(control("Panel1"));
    ASSERT_FALSE(painted.empty());
    // The caption, the text painted and the accessible name are separate records, so all three are
    // compared.
    EXPECT_EQ(painted.front(), Form1->Panel1->Caption());
    EXPECT_EQ(control("Panel1").accessibleName, Form1->Panel1->Caption());
    EXPECT_EQ(Form1->WinsEdit->Color(), clWindow) << "the highlight left with the focus";
}

// Where a control stands and its size.
struct Place {
    std::string name;
    int left, top, width, height;
    bool operator==(const Place&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << p.name << " " << p.left << "," << p.top << " " << p.width << "x" << p.height;
}

// The window's two stored layouts: on a narrow screen the one column, every box, list and
// button big enough for a finger and inside the window's width; the same controls in the same
// tab order, with what was typed, the focus and the answer kept; and back on a wide screen the
// desktop layout exactly as before.
TEST_F(RecordedMainWindowTest, ANarrowScreenLaysTheWindowOutInOneColumnAndBackAgain) {
    const auto places = [] {
        std::vector<Place> all;
        for (TComponent* c : Form1->Components())
            if (auto* control = dynamic_cast<TControl*>(c))
                all.push_back({c->Name(), control->Left(), control->Top(), control->Width(),
                               control->Height()});
        return all;
    };
    const auto tabOrder = [] {
        std::vector<std::string> names;
        for (TControl* c : Form1->tabCycle()) names.push_back(c->Name());
        return names;
    };
    const std::vector<Place> desktop = places();
    const std::vector<std::string> order = tabOrder();
    const int desktopWidth = Form1->Width();
    recording::type("9");
    recording::pressKey(vkTab);
    recording::type("3");
    recording::click(control("WLBtn"));
    const std::string answer = Form1->Panel1->Caption();
    recording::click(control("ERAFIEdit"));

    recording::setNarrowScreen(true);
    followScreenClassInEveryForm();
    EXPECT_EQ(Form1->Width(), 320);
    for (TControl* c : Form1->tabCycle()) {
        if (dynamic_cast<TLabel*>(c) != nullptr) continue;
        EXPECT_GE(c->Width(), 44) << c->Name();
        EXPECT_GE(c->Height(), 44) << c->Name();
        EXPECT_EQ(control(c->Name().c_str()).height, c->Height()) << c->Name();
        const TControl* outer = c->Parent();
        EXPECT_LE(c->Left() + c->Width() + (outer != Form1 ? outer->Left() : 0),
                  Form1->ClientWidth())
            << c->Name() << " reaches past the window's edge";
    }
    // One column: each calculator's boxes below the one before.
    EXPECT_GT(Form1->ERAFIEdit->Top(), Form1->SPABEdit->Top() + Form1->SPABEdit->Height());
    EXPECT_GT(Form1->SPABEdit->Top(), Form1->PAEdit->Top());
    EXPECT_EQ(Form1->Panel1->Top() + Form1->Panel1->Height(), Form1->ClientHeight());
    EXPECT_EQ(tabOrder(), order);
    EXPECT_EQ(Form1->WinsEdit->Text(), "9");
    EXPECT_EQ(Form1->Panel1->Caption(), answer);
    EXPECT_EQ(focusedName(), "ERAFIEdit");

    recording::setNarrowScreen(false);
    followScreenClassInEveryForm();
    EXPECT_EQ(places(), desktop);
    EXPECT_EQ(Form1->Width(), desktopWidth);
    EXPECT_EQ(Form1->Constraints().MaxWidth(), desktopWidth) << "the size is fixed again";
    EXPECT_EQ(Form1->Constraints().MinHeight(), Form1->Height());
}

// A window made on a narrow screen starts in its narrow layout.
TEST_F(RecordedMainWindowTest, WindowsMadeOnANarrowScreenStartNarrow) {
    application_.reset();
    Form1 = nullptr;
    recording::setNarrowScreen(true);
    application_ = std::make_unique<TApplication>(argc_, argv_);
    application_->CreateForm(Form1);
    Form1->Show();
    EXPECT_EQ(Form1->Width(), 320);
    EXPECT_EQ(Form1->WinsEdit->Height(), 44);
    EXPECT_EQ(focusedName(), "WinsEdit");
    recording::type("4");
    EXPECT_EQ(Form1->WinsEdit->Text(), "4");
    // The error dialog's buttons too are big enough for a finger.
    int okHeight = 0, helpHeight = 0;
    recording::whileModal([&](Window& dialog) {
        okHeight = dialog.find("OKButton")->height;
        helpHeight = dialog.find("HelpButton")->height;
        recording::pressKey(vkReturn);
    });
    recording::click(control("BABtn"));
    EXPECT_EQ(okHeight, 44);
    EXPECT_EQ(helpHeight, 44);
}

}  // namespace
}  // namespace tallymere
