#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace tallymere::win32 {

enum class MessageKind { Warning, Error, Confirmation };

// Buttons of a message dialog, combined with |. They always stand in the order Yes, No, OK,
// Help, whatever order they are named in.
namespace MessageButton {
inline constexpr unsigned Yes = 1;
inline constexpr unsigned No = 2;
inline constexpr unsigned OK = 4;
inline constexpr unsigned Help = 8;
}  // namespace MessageButton

// The results a message dialog returns.
inline constexpr int kResultOK = 1;
inline constexpr int kResultCancel = 2;  // closed by its title bar
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

struct MessageRequest {
    MessageKind kind = MessageKind::Warning;
    std::string text;  // UTF-8, shown exactly: CR LF breaks lines, leading blanks stay
    unsigned buttons = MessageButton::OK;
    int helpContext = 0;  // 0: F1 does nothing
    std::function<void(int context)> onHelp;
    std::string caption;  // empty: the kind's own, "Warning", "Error" or "Confirm"
};

// Shows a modal dialog made for one question, of our own window and the system's BUTTON and
// STATIC controls, and returns the result of the button that closed it. The system's message box
// is not used, because the buttons' order must be fixed and Help must not close the dialog.
//
// The kind gives the caption and the system's exclamation, stop or question icon. The Help
// button, and F1 when helpContext is not 0, call onHelp(helpContext) and close nothing. Enter
// presses the focused button, which at first is OK when present, else Yes; Escape presses No
// when present, else OK; Y, N and H, with or without Alt, press their buttons; Tab, Shift+Tab and
// the arrow keys move between the buttons. A set with none of Yes, No and OK gets an OK button.
// While it is open every other window of the thread is disabled; it is centred on the work
// area, plays no sound, and is destroyed when the call returns. An exception thrown by onHelp
// is kept until the dialog closes and rethrown from here, never through the system's code.
int showMessageDialog(const MessageRequest& request);

}  // namespace tallymere::win32
