#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/contract/image.h"

namespace tallymere {

// The standard 16-colour palette in the order of its indices: black, maroon, green, olive, navy,
// purple, teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
extern const std::uint32_t kStandardPalette[16];

// The bytes of a Windows icon file (.ico) holding the image once, 4 bits per pixel in the
// standard palette, with an all-opaque mask (the image's alpha is not used). Every pixel must be
// one of the 16 colours and the size at most 256 × 256; otherwise throws IconError. Standard
// C++, so the build tool that makes the program's icon runs on the build machine.
class IconError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> writeSixteenColorIcon(const Image& image);

}  // namespace tallymere
