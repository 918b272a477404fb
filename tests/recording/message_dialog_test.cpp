// The message dialog as a form of the layer, on the recording backend: its layout in exact
// pixels (text measured 6 pixels a character, 13 a line; icons 32 pixels square), its
// buttons, focus and keys.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/model/message_dialog.h"
#include "platform/contract/virtual_keys.h"
#include "tests/support/recording_backend.h"

namespace tallymere {
namespace {

using recording::Window;
using namespace DialogButton;

// Checks what MessageDlg shows, where it places each part and which keys end it, on a backend that
// records windows instead of drawing them. The cases but the last go through ask(), which hooks
// the modal loop, copies the open dialog into a Seen, lets the case press its keys and returns the
// dialog's result; child() then finds a control in that copy by name. The key rules are a table
// played by one parameterised test. The recording is global state, so it is reset before each
// dialog opens.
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
    // MessageDlg does not return until its modal loop ends, so the work on the open dialog is
    // registered first, as a callback the loop runs. The dialog is noted before act() is called,
    // because the keys act() presses may close it.
    recording::whileModal([&](Window& dialog) {
        if (seen != nullptr) {
            seen->caption = dialog.text;
            // Whole windows are copied, not pointers to them: the dialog's form is gone once
            // MessageDlg has returned, and the checks run after that.
            for (const Window* child : dialog.children) seen->children.push_back(*child);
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
    // Records the topic of each request for help; with a null helpAsked the requests are dropped.
    return MessageDlg(text, kind, buttons, helpContext, [helpAsked](int context) {
        if (helpAsked != nullptr) helpAsked->push_back(context);
    });
}

// The pointer leads into seen.children, so it is good only while that Seen lives and its vector is
// unchanged. An absent name gives null, which the callers assert on before they read.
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
    ASSERT_TRUE(icon && label && yes && no);
    EXPECT_EQ(icon->kind, recording::Kind::PaintedInParent);
    EXPECT_EQ(label->kind, recording::Kind::Painted) << "the text has a window of its own";
    EXPECT_EQ(label->number, 101);
    EXPECT_EQ(label->accessibleName, text) << "the text exactly as passed";
    // 16 around, 14 between icon and text, 16 above the buttons, 6 between them, 75 x 25 each.
    EXPECT_EQ((std::vector<int>{icon->left, icon->top, icon->width, icon->height}),
              (std::vector<int>{16, 16, 32, 32}));
    // 62 is 16 + 32 + 14, past the icon and the gap. 19 centres the 26-pixel text on the 32-pixel
    // icon: 16 + (32 - 26) / 2.
    EXPECT_EQ((std::vector<int>{label->left, label->top, label->width, label->height}),
              (std::vector<int>{62, 19, 144, 26}));
    EXPECT_EQ(seen.clientWidth, 16 + 32 + 14 + 144 + 16);
    EXPECT_EQ(seen.clientHeight, 16 + 32 + 16 + 25 + 16);
    // The client area is 222 wide and the row of buttons 156, so Yes starts at (222 - 156) / 2 =
    // 33 and No at 33 + 81 = 114. The row's top, 64, is 16 + 32 + 16, counted from the icon
    // because it is taller than the text.
    const int rowLeft = (seen.clientWidth - (75 + 6 + 75)) / 2;
    EXPECT_EQ((std::vector<int>{yes->left, yes->top, yes->width, yes->height}),
              (std::vector<int>{rowLeft, 64, 75, 25}));
    EXPECT_EQ(no->left, rowLeft + 81);
    EXPECT_EQ(yes->text, "&Yes");
    EXPECT_EQ(seen.focused, "YesButton");
    // The frame is centred, not the client area, and is taken as 6 pixels wider: 222 + 6 = 228.
    EXPECT_EQ(seen.centredAt[0], (recording::kScreenWidth - (seen.clientWidth + 6)) / 2);
}

TEST(RecordedMessageDialog, ALineWiderThanTheScreenBreaksAtBlanksWithinIt) {
    std::string text;
    // 60 times 5 characters at 6 pixels each would need 1800 pixels on one line.
    for (int i = 0; i < 60; ++i) text += "word ";
    Seen seen;
    ask(
        text, DialogKind::Warning, OK, 0, nullptr, [] { recording::pressKey(vkReturn); }, &seen);
    const Window* label = child(seen, "MessageText");
    ASSERT_NE(label, nullptr);
    EXPECT_LE(seen.clientWidth + 6, recording::kScreenWidth);
    EXPECT_GT(label->height, recording::kLineHeight) << "the text was not broken";
    EXPECT_LE(label->left + label->width, seen.clientWidth - 16);
}

struct KeyCase {
    const char* name;
    unsigned buttons;
    // 0 stands for no topic: F1 then asks for nothing.
    int helpContext;
    std::vector<std::pair<int, int>> keys;  // key and shift, in order
    std::optional<TModalResult> result;     // nullopt: left open
    std::vector<int> helpAsked;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class RecordedMessageDialogKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RecordedMessageDialogKeys, PressTheirButtonsOrLeaveItOpen) {
    const KeyCase& c = GetParam();
    std::vector<int> asked;
    const TModalResult result =
        ask("Text", DialogKind::Warning, c.buttons, c.helpContext, &asked, [&] {
            for (const auto& [key, shift] : c.keys) recording::pressKey(key, shift);
        });
    // When the keys do not end the loop, the backend closes the dialog by its title bar and counts
    // the loop as unanswered. The count is checked beside the result so that a dialog closed by a
    // key is told apart from one left open.
    if (c.result) {
        EXPECT_EQ(result, *c.result);
        EXPECT_EQ(recording::unansweredModalLoops(), 0);
    } else {
        EXPECT_EQ(result, mrCancel) << "closed by its title bar after the keys";
        EXPECT_EQ(recording::unansweredModalLoops(), 1);
    }
    EXPECT_EQ(asked, c.helpAsked);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RecordedMessageDialogKeys,
    ::testing::Values(
        KeyCase{"EnterPressesOk", OK | Help, 20, {{vkReturn, 0}}, mrOK, {}},
        KeyCase{"EnterPressesYesWithoutOk", Yes | No, 0, {{vkReturn, 0}}, mrYes, {}},
        KeyCase{"EnterOnTheFocusedNo", Yes | No, 0, {{vkTab, 0}, {vkReturn, 0}}, mrNo, {}},
        KeyCase{"ArrowGoesRoundTheRow", Yes | No, 0, {{vkLeft, 0}, {vkReturn, 0}}, mrNo, {}},
        KeyCase{"EscapePressesNo", Yes | No | OK, 0, {{vkEscape, 0}}, mrNo, {}},
        KeyCase{"EscapePressesOkWithoutNo", OK | Help, 0, {{vkEscape, 0}}, mrOK, {}},
        KeyCase{"EscapeWithoutNoOrOk", Yes | Help, 0, {{vkEscape, 0}}, std::nullopt, {}},
        KeyCase{"YAndAltN", Yes | No, 0, {{'N', scAlt}}, mrNo, {}},
        KeyCase{"CtrlNNothing", Yes | No, 0, {{'N', scCtrl}}, std::nullopt, {}},
        KeyCase{
            "HelpAsksAndStaysOpen", OK | Help, 20, {{'H', 0}, {vkF1, 0}}, std::nullopt, {20, 20}},
        KeyCase{"HelpThenOk", OK | Help, 20, {{'H', 0}, {vkReturn, 0}}, mrOK, {20}},
        KeyCase{"F1WithoutATopic", OK | Help, 0, {{vkF1, 0}}, std::nullopt, {}},
        KeyCase{"NoClosingButtonGetsOk", Help, 0, {{vkReturn, 0}}, mrOK, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The handler throws inside the modal loop, while 'H' is being handled. The same
// std::runtime_error must still reach the caller of MessageDlg, and by then no form named
// MessageDialog may be left behind.
TEST(RecordedMessageDialog, AnErrorOfTheHelpHandlerComesOutOnceTheDialogIsGone) {
    recording::reset();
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
