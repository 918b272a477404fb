#pragma once

#include "platform/model/application.h"

namespace tallymere {

// Start-up up to the message loop: the title, then the main window Form1 and
// the hidden prediction dialog Postf, in that order.
void startUp(TApplication& application);

// Starts up and runs the message loop: the program's exit status, 1 (after saying why on the
// error output) when a stored layout does not load, which only a broken build does. A window
// the window system refuses (std::exception) goes on to the caller.
int startUpAndRun(TApplication& application);

}  // namespace tallymere
