#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tallymere {

// An image read from the XPM text in which the program keeps its glyphs and its icon: every
// pixel an opaque RGB value 0xRRGGBB, rows from the top. Only what those files use is read:
// one or more characters per pixel and colours given as "c #RRGGBB" (or "c None", read as
// transparent black, which none of them has). Knows no toolkit, so every backend can use it.
struct XpmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width × height, row by row

    std::uint32_t pixel(int x, int y) const { return pixels[y * width + x]; }
};

class XpmError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the text of an XPM file (the C array with its quoted strings). Throws XpmError, saying
// what is wrong, for text that is not such an image.
XpmImage readXpm(std::string_view text);

}  // namespace tallymere
