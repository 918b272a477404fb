#pragma once

#include <windows.h>

#include <string_view>

#include "platform/contract/image.h"
#include "platform/win32/blocks/gdi.h"

namespace tallymere::win32 {

// A button glyph: one bitmap holding `count` images of equal width side by side (the first for
// the enabled button, the second, where there is one, for the disabled button). The colour of
// the bitmap's bottom-left pixel is transparent: it is never drawn. The image's alpha is not
// used.
class Glyph {
  public:
    Glyph() = default;
    Glyph(const Image& image, int count);

    bool empty() const { return bitmap_.get() == nullptr; }
    int width() const { return width_; }  // of one image
    int height() const { return height_; }
    int count() const { return count_; }
    COLORREF transparentColor() const { return transparent_; }

    // Draws image `index` (0 when there is no such image) with its top-left corner at x, y.
    void draw(HDC dc, int x, int y, int index) const;

  private:
    GdiHandle<HBITMAP> bitmap_;
    int width_ = 0, height_ = 0, count_ = 0;
    COLORREF transparent_ = 0;
};

// The text of a resource of the program (an XPM image kept as RCDATA); empty when there is
// none.
std::string_view resourceText(const wchar_t* name, const wchar_t* type = RT_RCDATA);

}  // namespace tallymere::win32
