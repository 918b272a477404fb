#include "platform/contract/contrast.h"

#include <algorithm>
#include <cmath>

namespace tallymere {

namespace {

// One sRGB channel (0 to 255) as linear light.
double linearChannel(std::uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(std::uint32_t rgb) {
    return 0.2126 * linearChannel(rgb >> 16) + 0.7152 * linearChannel(rgb >> 8) +
           0.0722 * linearChannel(rgb);
}

bool isThemeColor(TColor color) { return (color & clThemeFlag) != 0; }

}  // namespace

double contrastRatio(std::uint32_t rgb1, std::uint32_t rgb2) {
    const double l1 = relativeLuminance(rgb1);
    const double l2 = relativeLuminance(rgb2);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

std::uint32_t lightDefaultRgb(TColor color) {
    switch (color) {
        case clWindow:
        case clBtnHighlight:
            return 0xFFFFFF;
        case clWindowText:
        case clBtnText:
            return 0x000000;
        case clBtnFace:
            return 0xF0F0F0;
        case clBtnShadow:
            return 0xA0A0A0;
        default:
            return color & 0xFFFFFF;
    }
}

TColor readableBackground(TColor background, TColor text) {
    // Theme text on a theme background is the theme's own pairing, and a
    // fixed background is what the layout chose: both stay as they are.
    if (!isThemeColor(background) || isThemeColor(text)) return background;
    if (contrastRatio(colorToRgb(text), colorToRgb(background)) >= kReadableContrast)
        return background;
    return lightDefaultRgb(background);
}

}  // namespace tallymere
