#pragma once

namespace tallymere {

// The screen's resolution in pixels per inch, which layouts are scaled to.
int screenPixelsPerInch();
// Pretends the screen has this resolution (0 asks the system again); for tests
// of the scaling rule.
void overrideScreenPixelsPerInch(int pixelsPerInch);

// The size of the primary screen in pixels.
int screenWidth();
int screenHeight();

}  // namespace tallymere
