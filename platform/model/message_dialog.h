#pragma once

#include <functional>
#include <string_view>

#include "platform/contract/modal_result.h"

namespace tallymere {

enum class DialogKind { Warning, Error, Confirmation };

// Buttons of a message dialog, combined with |. They always stand in the order
// Yes, No, OK, Help, whatever order they are named in.
namespace DialogButton {
inline constexpr unsigned Yes = 1;
inline constexpr unsigned No = 2;
inline constexpr unsigned OK = 4;
inline constexpr unsigned Help = 8;
}  // namespace DialogButton

using HelpHandler = std::function<void(int context)>;

// Shows a modal dialog made for one question and returns the result of the
// button that closed it (mrYes, mrNo, mrOK; mrCancel for the title bar's close).
// The dialog is a form of the layer: the system's icon for the kind (from the
// backend) beside a label with the text, over one centred row of 75 x 25
// buttons; 16 pixels around, 14 between icon and text, 16 above the buttons,
// 6 between them. The text takes the width it needs in the face it is drawn
// in, and breaks at blanks where the screen is too narrow for it. The form's
// keyboard rules answer the keys.
// The text is shown exactly as passed: CR LF breaks lines, leading blanks stay.
// The Help button, and F1 when helpContext is not 0, call onHelp(helpContext)
// and close nothing. The caption is the kind's own ("Warning", "Error",
// "Confirm") unless one is given.
//
// Enter presses OK when present, else Yes (a focused button takes Enter
// itself); Escape presses No when present, else OK; Y, N and H, with or
// without Alt, press their buttons; Tab and the arrow keys go round the row. A set with none of Yes, No and OK gets an
// OK button. The dialog is application-modal, centred on the screen, and gone
// when the call returns. An exception thrown by onHelp is kept until the
// dialog closes and then rethrown from here, never through the backend's event
// code. The buttons are named "YesButton", "NoButton", "OKButton" and
// "HelpButton" for assistive tools and tests, and numbered from 1 where the
// window system numbers controls; the text's label is "MessageText", 101.
TModalResult MessageDlg(std::string_view text, DialogKind kind, unsigned buttons, int helpContext,
                        const HelpHandler& onHelp, std::string_view caption = {});

}  // namespace tallymere
