#pragma once

// What screen readers and other assistive tools learn of the peers' windows, through Microsoft
// Active Accessibility. Every peer's window answers WM_GETOBJECT for its client area with an
// IAccessible of its own over the system's standard object for the window: it gives the name,
// description and role the model set (an edit box named by its caption labels, the status
// panel a pane whose first child is the status bar, named by the answer alone, a dialog read
// as a dialog), a button's keyboard
// shortcut, and, as children besides the native windows, the labels the window paints for its
// windowless children (static text, named by their caption, with their place on the screen).
// The events tools listen for are raised here too: a new answer in a status bar, a dialog
// opening, an alert.
//
// Nothing of this is loaded until a tool asks: OLEACC, OLE32 and OLEAUT32 are loaded at the
// first WM_GETOBJECT, and a program no tool reads never loads them.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/contract/backend.h"

namespace tallymere::win32 {

// Makes the window answer WM_GETOBJECT, until it is destroyed.
void watchAccessible(HWND window);

void setAccessibleName(HWND window, std::string_view name);
void setAccessibleDescription(HWND window, std::string_view description);
void setAccessibleRole(HWND window, AccessibleRole role);
// A top-level window with a dialog frame reads as a dialog.
void setAccessibleDialog(HWND window, bool dialog);
// What a control of a system class is, for the standard objects that do not say it (Wine's say
// "client" of a button or a combo box). A combo box's value is the item it shows.
enum class ControlKind { PushButton, ComboBox };
void setAccessibleKind(HWND window, ControlKind kind);
// The keys that press the control ("Alt+C"); empty for none.
void setAccessibleShortcut(HWND window, std::string_view keys);

// Tells tools a dialog opened; an alert (a message dialog) is announced as one.
void announceDialog(HWND window, bool alert);

}  // namespace tallymere::win32
