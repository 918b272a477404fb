#pragma once

// The contract between the component model and a window system, by subject in the headers
// below. The model (components, forms, keyboard and focus rules, painting of the controls it
// draws, the message dialog, laid out as a form) knows only these; a backend (platform/qt/,
// platform/win32/, platform/web/) implements the peer classes for its native windows and
// defines their free functions. Which backend a program gets is decided when it is linked
// (TALLYMERE_BACKEND in platform/CMakeLists.txt).
//
// State. A component keeps every property in its own fields, in the layouts'
// units (pixels at 96 per inch, negative font heights, colour constants,
// texts). When the native window is made, the component pushes its whole state
// through the peer's setters in one place; after that, each change goes
// through the component's setter, which updates the field and calls the peer.
// A peer never calls back about what the program set.
//
// Live state. What the user changes inside a native control (an edit box's
// text and selection, a combo box's item index, whether its list is dropped
// down) lives in the native control while the peer exists. The component asks
// the peer for it (text(), selStart(), itemIndex(), ...), copies it into its
// fields just before the peer is destroyed, and uses its own fields while
// there is no peer; peers do not report such changes.
//
// Events. A peer reports to the component that owns it, through the events
// object it was made with, only: a key going down, the focus coming in (with
// its reason), a button pressed, a request to close a window, a paint where
// the model draws; the application reports changed regional settings and a
// request to end the program. Everything else (tab cycle, Escape and Enter,
// accelerators, shortcuts, F1, entry and exit events, AutoSelect, modal
// results) is the model's work on top of these. Events come on the one user
// interface thread, from the backend's message handling; the model lets no
// exception escape them.

#include "platform/contract/canvas.h"        // the canvas the model paints on
#include "platform/contract/help_process.h"  // the help viewer's process
#include "platform/contract/native.h"        // screen, fonts, theme, sound, locale, clipboard
#include "platform/contract/peers.h"         // the native windows and their events
