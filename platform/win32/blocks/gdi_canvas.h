#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "platform/win32/blocks/gdi.h"

namespace tallymere::win32 {

// Where code that draws a window itself paints it: the few operations a painted label, a panel
// or a button's content need, over a device context, in the window's own pixels with the
// top-left corner at 0,0. Texts are UTF-8, drawn in the program's shared fonts (sharedFont).
// The clip set last is taken away again when the canvas goes, leaving the one it found.
class GdiCanvas {
  public:
    GdiCanvas(HDC dc, int width, int height);
    ~GdiCanvas();
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void fillRect(int left, int top, int width, int height, COLORREF color);
    // A one-pixel line; both end points are drawn.
    void drawLine(int x1, int y1, int x2, int y2, COLORREF color);
    // Text from the top-left corner of the box, cut off at it: one line per line of the text,
    // or broken at blanks to fit the width (wordWrap); with mnemonic, "&x" underlines x and
    // "&&" shows "&".
    void drawText(int left, int top, int width, int height, std::string_view text,
                  const FontDescription& font, COLORREF color, bool wordWrap, bool mnemonic);
    // A picture of width × height pixels 0xAARRGGBB, row by row, with its top-left corner at
    // x, y; pixels with alpha 0 are not drawn.
    void drawImage(int x, int y, int width, int height, const std::uint32_t* pixels);
    // Cuts everything drawn afterwards off at the rectangle.
    void setClip(int left, int top, int width, int height);

  private:
    HDC dc_;
    int width_, height_;
    bool clipped_ = false;
    HRGN outerClip_ = nullptr;  // the clip the context had before the first setClip
};

}  // namespace tallymere::win32
