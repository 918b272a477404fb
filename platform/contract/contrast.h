#pragma once

#include <cstdint>

#include "platform/contract/graphics.h"

namespace tallymere {

// Layouts mix fixed colours (a maroon caption) with theme colours (the button
// face it stands on). Under a light theme they meet as the layout intended;
// under a dark one the fixed text can all but vanish. These decide, in one
// place, what a control paints its text on.

// The contrast ratio of two RGB values (0xRRGGBB) by their relative luminance,
// from 1 (the same) to 21 (black on white).
double contrastRatio(std::uint32_t rgb1, std::uint32_t rgb2);

// The smallest contrast at which text counts as readable.
inline constexpr double kReadableContrast = 4.5;

// The value a theme colour has under the light default theme (clBtnFace
// #F0F0F0, clWindow #FFFFFF, ...); a fixed colour's own value.
std::uint32_t lightDefaultRgb(TColor color);

// What a control of colour `background` showing text of colour `text` is
// painted on: its own colour, unless that is a theme colour which the text,
// itself a fixed colour, meets below the readable contrast; then the theme
// colour's light default, on which the layout's fixed colours were chosen.
TColor readableBackground(TColor background, TColor text);

}  // namespace tallymere
