#include "platform/web/web_font.h"

#include <algorithm>
#include <cstdlib>

namespace tallymere::web {

namespace {

// The faces the layouts name, each replaced by Liberation Sans (the page's web font, of similar
// widths); the replaced face's lines are taller for their character height, and that line
// height is what layouts were measured with.
struct StandIn {
    const char* replaced;
    int lineHeight;       // line height of the replaced face ...
    int characterHeight;  // ... for this character height
};
constexpr StandIn kStandIns[] = {{"MS Sans Serif", 16, 13}, {"System", 16, 13}};
constexpr const char* kPageFace = "Liberation Sans";

const StandIn* standInFor(const std::string& name) {
    for (const StandIn& s : kStandIns)
        if (name == s.replaced) return &s;
    return nullptr;
}

}  // namespace

WebFont webFont(const TFont& font) {
    const StandIn* standIn = standInFor(font.Name());
    // A negative height is the character height, a scalable face's pixel size; a positive one
    // is the whole line.
    int pixels = std::abs(font.Height());
    if (font.Height() > 0 && standIn)
        pixels = mulDiv(pixels, standIn->characterHeight, standIn->lineHeight);
    return {standIn ? kPageFace : font.Name(), std::max(1, pixels), font.Bold()};
}

int storedLineHeight(const TFont& font) {
    const StandIn* standIn = standInFor(font.Name());
    if (standIn == nullptr) return 0;
    if (font.Height() < 0)
        return mulDiv(-font.Height(), standIn->lineHeight, standIn->characterHeight);
    return font.Height();
}

}  // namespace tallymere::web
