#include "platform/win32/blocks/gdi_canvas.h"

#include <vector>

#include "platform/win32/blocks/wide_text.h"

namespace tallymere::win32 {

GdiCanvas::GdiCanvas(HDC dc, int width, int height) : dc_(dc), width_(width), height_(height) {}

GdiCanvas::~GdiCanvas() {
    if (!clipped_) return;
    SelectClipRgn(dc_, outerClip_);  // null: none
    if (outerClip_ != nullptr) DeleteObject(outerClip_);
}

void GdiCanvas::fillRect(int left, int top, int width, int height, COLORREF color) {
    const RECT rect{left, top, left + width, top + height};
    const COLORREF previous = SetBkColor(dc_, color);
    ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc_, previous);
}

void GdiCanvas::drawLine(int x1, int y1, int x2, int y2, COLORREF color) {
    GdiHandle<HPEN> pen(CreatePen(PS_SOLID, 1, color));
    Selected selected(dc_, pen.get());
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);  // stops short of its end point
    SetPixelV(dc_, x2, y2, color);
}

void GdiCanvas::drawText(int left, int top, int width, int height, std::string_view text,
                         const FontDescription& description, COLORREF color, bool wordWrap,
                         bool mnemonic) {
    const std::wstring wide = toWide(text);
    RECT box{left, top, left + width, top + height};
    Selected selected(dc_, sharedFont(description));
    SetTextColor(dc_, color);
    SetBkMode(dc_, TRANSPARENT);
    UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS;
    format |= wordWrap ? DT_WORDBREAK : 0;
    format |= mnemonic ? 0 : DT_NOPREFIX;
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &box, format);
}

void GdiCanvas::drawImage(int x, int y, int width, int height, const std::uint32_t* pixels) {
    if (width <= 0 || height <= 0) return;
    const BITMAPINFO format = topDownArgb(width, height);
    void* bits = nullptr;
    GdiHandle<HBITMAP> bitmap(CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap.get() == nullptr) return;
    // GdiAlphaBlend takes colours multiplied by their alpha: a pixel of alpha 0 adds nothing.
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t alpha = p >> 24;
        const auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
        out[i] = (alpha << 24) | (scale((p >> 16) & 0xff) << 16) | (scale((p >> 8) & 0xff) << 8) |
                 scale(p & 0xff);
    }
    HDC source = CreateCompatibleDC(dc_);
    {
        Selected selected(source, bitmap.get());
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // GDI's own blend, which AlphaBlend is: no MSIMG32.DLL to load at every start.
        GdiAlphaBlend(dc_, x, y, width, height, source, 0, 0, width, height, blend);
    }
    DeleteDC(source);
}

void GdiCanvas::setClip(int left, int top, int width, int height) {
    // The canvas may stand for part of the context (a windowless child painted in its parent's
    // window, under a moved origin and a clip of its bounds): the clip stays inside that part.
    if (!clipped_) {
        outerClip_ = CreateRectRgn(0, 0, 0, 0);
        if (GetClipRgn(dc_, outerClip_) != 1) {
            DeleteObject(outerClip_);
            outerClip_ = nullptr;
        }
        clipped_ = true;
    }
    POINT origin{};
    GetViewportOrgEx(dc_, &origin);  // regions are in device pixels
    GdiHandle<HRGN> region(CreateRectRgn(origin.x + left, origin.y + top, origin.x + left + width,
                                         origin.y + top + height));
    if (outerClip_ != nullptr) CombineRgn(region.get(), region.get(), outerClip_, RGN_AND);
    SelectClipRgn(dc_, region.get());  // the device context keeps a copy
}

}  // namespace tallymere::win32
