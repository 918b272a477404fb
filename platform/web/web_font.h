#pragma once

#include <string>

#include "platform/contract/graphics.h"

namespace tallymere::web {

// A layout's font as the page draws it: the face served with the page that stands in for a
// face the layouts name (their bitmap faces exist on no browser), and its size in CSS pixels.
struct WebFont {
    std::string face;
    int pixels = 0;
    bool bold = false;
};

WebFont webFont(const TFont& font);

// The line height layouts were measured with for a stood-in face, or 0 where the page's own
// measure holds.
int storedLineHeight(const TFont& font);

}  // namespace tallymere::web
