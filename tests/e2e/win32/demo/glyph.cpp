#include "tests/e2e/win32/demo/glyph.h"

#include <algorithm>
#include <cstdint>

#include "platform/win32/blocks/window_class.h"

namespace tallymere::win32 {

Glyph::Glyph(const Image& image, int count)
    : width_(image.width / std::max(count, 1)), height_(image.height), count_(std::max(count, 1)) {
    if (image.empty()) return;  // an image that was not read draws nothing
    transparent_ = toColorRef(image.pixel(0, image.height - 1));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = image.width;
    format.bmiHeader.biHeight = -image.height;  // rows from the top, as the image keeps them
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return;
    // A 32-bit DIB pixel is 0x00RRGGBB in memory order blue, green, red: the image's value
    // without its alpha.
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) out[i] = image.pixels[i] & 0xFFFFFF;
    bitmap_ = GdiHandle<HBITMAP>(bitmap);
}

void Glyph::draw(HDC dc, int x, int y, int index) const {
    if (empty()) return;
    if (index < 0 || index >= count_) index = 0;
    HDC source = CreateCompatibleDC(dc);
    {
        Selected selected(source, bitmap_.get());
        TransparentBlt(dc, x, y, width_, height_, source, index * width_, 0, width_, height_,
                       transparent_);
    }
    DeleteDC(source);
}

std::string_view resourceText(const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(moduleInstance(), name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(moduleInstance(), found);
    if (loaded == nullptr) return {};
    const auto* data = static_cast<const char*>(LockResource(loaded));
    return {data, SizeofResource(moduleInstance(), found)};
}

}  // namespace tallymere::win32
