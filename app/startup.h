#pragma once

#include "platform/application.h"

namespace tallymere {

// Start-up up to the message loop: the title, then the main window Form1 and
// the hidden prediction dialog Postf, in that order.
void startUp(TApplication& application);

// Gives the engine the system's decimal separator now and whenever the system
// reports changed regional settings.
void followDecimalSeparator(TApplication& application);

}  // namespace tallymere
