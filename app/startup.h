#pragma once

#include "platform/application.h"

namespace tallymere {

// Start-up up to the message loop: the title, then the main window Form1 and
// the hidden prediction dialog Postf, in that order.
void startUp(TApplication& application);

}  // namespace tallymere
