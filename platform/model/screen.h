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

// The kinds of screen a form has a stored layout for: the desktop's, which every form has, and
// a narrow one (a phone's page), for which a form may have a layout in one column.
enum class ScreenClass { desktop, narrow };
ScreenClass screenClass();

}  // namespace tallymere
