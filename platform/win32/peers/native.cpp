// Screen, fonts, theme colours, sound, locale and clipboard as Windows reports them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/contract/backend.h"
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

// How far right the ink of `text` reaches, drawn as DrawText draws it with `format`, in pixels
// from its left edge: a glyph may stand out past its advance width, and smoothing spreads its
// edges, so this can be more than the width DrawText measures. 0 for no ink.
static int inkRight(HDC measuring, const std::wstring& text, UINT format, const RECT& measured) {
    const int width = measured.right + measured.bottom + 8;
    const int height = measured.bottom;
    if (width <= 0 || height <= 0) return 0;
    HDC dc = CreateCompatibleDC(measuring);
    const BITMAPINFO bitmapFormat = win32::topDownArgb(width, height);
    void* bits = nullptr;
    win32::GdiHandle<HBITMAP> bitmap(
        CreateDIBSection(dc, &bitmapFormat, DIB_RGB_COLORS, &bits, nullptr, 0));
    int right = 0;
    if (bitmap.get() != nullptr) {
        win32::Selected selectedBitmap(dc, bitmap.get());
        win32::Selected selectedFont(dc, GetCurrentObject(measuring, OBJ_FONT));
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT box{0, 0, width, height};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  format & ~static_cast<UINT>(DT_CALCRECT));
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = width - 1; x >= right; --x)
                if ((pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                    right = x + 1;
                    break;
                }
    }
    DeleteDC(dc);
    return right;
}

TextExtent measureText(const TFont& font, std::string_view text, unsigned flags, int wrapWidth) {
    ScreenText screen(font);
    const std::wstring wide = win32::toWide(text);
    RECT box{0, 0, (flags & TextFlags::WordWrap) ? std::max(1, wrapWidth) : 0, 0};
    UINT format = DT_CALCRECT | DT_LEFT | DT_TOP | DT_EXPANDTABS;
    format |= (flags & TextFlags::WordWrap) ? DT_WORDBREAK : 0;
    format |= (flags & TextFlags::Mnemonic) ? 0 : DT_NOPREFIX;
    DrawTextW(screen.dc(), wide.c_str(), static_cast<int>(wide.size()), &box, format);
    // A text laid out on its own lines takes the room its ink needs as well, and a column clear
    // of it, so that no glyph touches the edge of a window as wide as the text; a wrapped one
    // keeps the width it is given.
    const int advance = box.right - box.left;
    const int width = (flags & TextFlags::WordWrap)
                          ? advance
                          : std::max(advance, inkRight(screen.dc(), wide, format, box) + 1);
    return {width, box.bottom - box.top};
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

bool formWindowsMadeAtLoad() { return false; }

void startPause() {}

std::string decimalSeparator() {
    // The user's own setting is read where the regional settings write it, each time: Wine's
    // GetLocaleInfoW keeps what it read first for the life of the process, so a change told by
    // WM_SETTINGCHANGE "intl" would not be seen. Without that setting, the locale's.
    wchar_t separator[8] = {};
    DWORD bytes = sizeof separator;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal",
                     RRF_RT_REG_SZ, nullptr, separator, &bytes) == ERROR_SUCCESS &&
        separator[0] != L'\0')
        return win32::toUtf8(separator);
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
