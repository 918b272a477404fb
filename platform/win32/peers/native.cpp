// Screen, fonts, theme colours, sound, locale and clipboard as Windows reports them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/win32/blocks/gdi.h"
#include "platform/win32/blocks/system_settings.h"
#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/native_peer.h"

namespace tallymere::native {

namespace {

// The measuring device context with the font selected, for the length of a scope.
class ScreenText {
  public:
    explicit ScreenText(const TFont& font)
        : dc_(win32::measuringContext()),
          selected_(dc_, win32::sharedFont(win32::fontDescription(font))) {}
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;

    HDC dc() const { return dc_; }

  private:
    HDC dc_;
    win32::Selected selected_;
};

}  // namespace

int screenPixelsPerInch() { return win32::screenPixelsPerInch(); }
int screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }
// A desktop keeps the desktop layouts.
bool screenIsNarrow() { return false; }

int fontLineHeight(const TFont& font) {
    ScreenText text(font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(text.dc(), &metrics);
    // Where the system has no such face and draws another in its place (Wine draws Liberation
    // Sans for MS Sans Serif), the line keeps the height of the face the layouts were made
    // with, so that a form keeps its size: 16 pixels for a character height of 13.
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(text.dc(), LF_FACESIZE, face);
    const bool layoutFace = font.Name() == "MS Sans Serif" || font.Name() == "System";
    if (layoutFace && win32::toUtf8(face) != font.Name() && font.Height() < 0)
        return mulDiv(-font.Height(), 16, 13);
    return metrics.tmHeight;
}

TextExtent measureText(const TFont& font, std::string_view text, unsigned flags, int wrapWidth) {
    ScreenText screen(font);
    const std::wstring wide = win32::toWide(text);
    RECT box{0, 0, (flags & TextFlags::WordWrap) ? std::max(1, wrapWidth) : 0, 0};
    UINT format = DT_CALCRECT | DT_LEFT | DT_TOP | DT_EXPANDTABS;
    format |= (flags & TextFlags::WordWrap) ? DT_WORDBREAK : 0;
    format |= (flags & TextFlags::Mnemonic) ? 0 : DT_NOPREFIX;
    DrawTextW(screen.dc(), wide.c_str(), static_cast<int>(wide.size()), &box, format);
    return {box.right - box.left, box.bottom - box.top};
}

std::uint32_t themeColorRgb(TColor color) {
    switch (color) {
        case clWindow:
            return win32::fromColorRef(GetSysColor(COLOR_WINDOW));
        case clWindowText:
            return win32::fromColorRef(GetSysColor(COLOR_WINDOWTEXT));
        case clBtnFace:
            return win32::fromColorRef(GetSysColor(COLOR_BTNFACE));
        case clBtnText:
            return win32::fromColorRef(GetSysColor(COLOR_BTNTEXT));
        case clBtnHighlight:
            return win32::fromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
        case clBtnShadow:
            return win32::fromColorRef(GetSysColor(COLOR_BTNSHADOW));
        default:
            return win32::fromColorRef(GetSysColor(COLOR_BTNFACE));
    }
}

Image systemIcon(SystemIcon icon) {
    const wchar_t* name = IDI_EXCLAMATION;
    if (icon == SystemIcon::Error) name = IDI_HAND;
    if (icon == SystemIcon::Question) name = IDI_QUESTION;
    HICON handle = LoadIconW(nullptr, name);
    const int width = GetSystemMetrics(SM_CXICON);
    const int height = GetSystemMetrics(SM_CYICON);
    if (handle == nullptr || width <= 0 || height <= 0) return {};
    // Drawn once on black and once on white: where the two differ the picture lets its
    // background through, which gives each pixel's opacity whatever kind of mask it has.
    const BITMAPINFO format = win32::topDownArgb(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    const auto drawnOn = [&](DWORD background) {
        void* bits = nullptr;
        win32::GdiHandle<HBITMAP> bitmap(
            CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        std::vector<std::uint32_t> pixels;
        if (bitmap.get() == nullptr) return pixels;
        {
            win32::Selected selected(dc, bitmap.get());
            PatBlt(dc, 0, 0, width, height, background);
            DrawIconEx(dc, 0, 0, handle, width, height, 0, nullptr, DI_NORMAL);
            GdiFlush();
        }
        const auto* drawn = static_cast<const std::uint32_t*>(bits);
        pixels.assign(drawn, drawn + static_cast<std::size_t>(width) * height);
        return pixels;
    };
    const std::vector<std::uint32_t> black = drawnOn(BLACKNESS);
    const std::vector<std::uint32_t> white = drawnOn(WHITENESS);
    DeleteDC(dc);
    if (black.empty() || white.empty()) return {};
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(black.size());
    for (std::size_t i = 0; i < black.size(); ++i) {
        const auto channel = [](std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; };
        // On black a pixel shows colour x alpha; on white that plus 255 x (1 - alpha).
        const int through = std::clamp(
            static_cast<int>(channel(white[i], 8)) - static_cast<int>(channel(black[i], 8)), 0,
            255);
        const auto alpha = static_cast<std::uint32_t>(255 - through);
        std::uint32_t pixel = alpha << 24;
        if (alpha != 0)
            for (int shift : {16, 8, 0})
                pixel |= std::min<std::uint32_t>(
                             255u, (channel(black[i], shift) * 255u + alpha / 2) / alpha)
                         << shift;
        image.pixels[i] = pixel;
    }
    return image;
}

void beep() { win32::messageBeep(MB_OK); }

std::string decimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
    return win32::toUtf8(separator);
}

void setClipboardText(std::string_view text) {
    const std::wstring wide = win32::toWide(text);
    // The clipboard needs an owner window: opened without one, EmptyClipboard leaves it with
    // none and SetClipboardData fails. The key that asks for the copy went to the active one.
    if (!OpenClipboard(GetActiveWindow())) return;
    EmptyClipboard();
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* data = GlobalLock(memory)) {
            std::memcpy(data, wide.c_str(), bytes);
            GlobalUnlock(memory);
            // Once set, the memory is the system's.
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

}  // namespace tallymere::native
