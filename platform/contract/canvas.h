#pragma once

// What the model paints with: a canvas over the native window being painted.

#include <string_view>

#include "platform/contract/graphics.h"
#include "platform/contract/image.h"

namespace tallymere {

// Flags for drawing and measuring text. A line break (CR LF, or a lone CR or
// LF) always starts a new line; without WordWrap nothing else does.
namespace TextFlags {
inline constexpr unsigned WordWrap = 1;  // break lines at blanks to fit the width
inline constexpr unsigned Mnemonic = 2;  // "&x" underlines x, "&&" shows "&"
}  // namespace TextFlags

struct TextExtent {
    int width = 0;
    int height = 0;
};

// Where the model paints, in the painted window's own pixels, top-left at 0,0.
class Canvas {
  public:
    virtual ~Canvas() = default;
    // The size of the window being painted.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Fills the rectangle with the colour.
    virtual void fillRect(int left, int top, int width, int height, TColor color) = 0;
    // A one-pixel line from the first point to the second, both drawn.
    virtual void drawLine(int x1, int y1, int x2, int y2, TColor color) = 0;
    // Text from the top-left corner of the box, in the font and colour, cut off at the box.
    virtual void drawText(int left, int top, int width, int height, std::string_view text,
                          const TFont& font, TColor color, unsigned flags) = 0;
    // The picture with its top-left corner at x, y; pixels with alpha 0 are skipped.
    virtual void drawImage(int x, int y, const Image& image) = 0;
    // Cuts everything drawn afterwards off at the rectangle.
    virtual void setClip(int left, int top, int width, int height) = 0;
};

}  // namespace tallymere
