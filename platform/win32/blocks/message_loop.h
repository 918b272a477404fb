#pragma once

#include <windows.h>

#include <functional>

namespace tallymere::win32 {

// Sees every key message (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR, and their key-up
// messages) before it is translated and dispatched; returns true when it handled the key, which
// then goes no further. The form model does tab cycles, Escape, Enter, accelerators and
// shortcuts itself here: no IsDialogMessage is involved.
using KeyFilter = std::function<bool(const MSG&)>;

bool isKeyMessage(UINT message);

// Runs the program's message loop until WM_QUIT; returns the exit code that PostQuitMessage
// gave.
int runMessageLoop(const KeyFilter& keyFilter);

// Runs a nested loop for a modal window until `done` turns true. A WM_QUIT that arrives
// meanwhile ends the nested loop too and is posted again for the outer loop.
void runModalLoop(const bool& done, const KeyFilter& keyFilter);

// The Shift, Ctrl and Alt keys held while the message being handled was sent.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};
Modifiers heldModifiers();

}  // namespace tallymere::win32
