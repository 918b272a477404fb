#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/blocks/gdi.h"

namespace tallymere::win32 {

// A memory device context over a 32-bit bitmap whose pixels a test reads: what GDI code paints
// into a window, caught where the test can look at it.
class MemoryCanvas {
  public:
    MemoryCanvas(int width, int height, std::uint32_t fill) : width_(width), height_(height) {
        const BITMAPINFO format = topDownArgb(width, height);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        dc_ = CreateCompatibleDC(nullptr);
        previous_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < width * height; ++i) bits_[i] = fill;
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    ~MemoryCanvas() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    std::uint32_t pixel(int x, int y) const {
        GdiFlush();
        return bits_[y * width_ + x] & 0xFFFFFF;
    }
    // How many pixels of the rectangle have this colour.
    int count(std::uint32_t color, RECT area) const {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) n += pixel(x, y) == color ? 1 : 0;
        return n;
    }
    RECT all() const { return {0, 0, width_, height_}; }

  private:
    int width_, height_;
    HBITMAP bitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace tallymere::win32
