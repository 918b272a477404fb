#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallymere {

// A picture as the model keeps it: width x height pixels, row by row, each
// 0xAARRGGBB. An alpha of 0 is a pixel that is not drawn.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    // The part of the picture from column `left`, `width` columns wide.
    Image columns(int left, int width) const;
};

// Reads the XPM text images our glyphs and icon are kept in: the strings of a
// C array, the first giving width, height, colour count and characters per
// pixel, then one per colour ("<chars> c #RRGGBB" or "<chars> c None"), then
// one per row. An image that cannot be read comes back empty.
Image readXpm(std::string_view text);

}  // namespace tallymere
