#pragma once

#include <windows.h>

namespace tallymere::win32 {

// The face of an owner-drawn button as paintButtonFace left it: the rectangle inside its frame,
// and how far its content moves right and down while the button is held down.
struct ButtonFace {
    RECT inside{};
    int shift = 0;
};

// Paints only the face: frame, face colour, the black frame of a default or focused button and
// the focus rectangle; the content is the caller's, painted over the returned rectangle.
ButtonFace paintButtonFace(const DRAWITEMSTRUCT& item, bool isDefault);

}  // namespace tallymere::win32
