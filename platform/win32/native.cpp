// Screen, fonts, theme colours, sound and locale as Windows reports them.
#include "platform/backend.h"
#include "platform/win32/gdi.h"
#include "platform/win32/native_peer.h"
#include "platform/win32/system_settings.h"
#include "platform/win32/wide_text.h"

namespace tallymere::native {

namespace {

// A device context of the screen with the font selected, for the length of a scope.
class ScreenText {
  public:
    explicit ScreenText(const TFont& font)
        : dc_(GetDC(nullptr)), font_(win32::createFont(win32::fontSpec(font))),
          selected_(dc_, font_.get()) {}
    ~ScreenText() { ReleaseDC(nullptr, dc_); }
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;

    HDC dc() const { return dc_; }

  private:
    // Members are built in the order they are declared, so dc_ and font_ must stay above
    // selected_, whose constructor takes both.
    HDC dc_;
    win32::Font font_;
    win32::Selected selected_;
};

}  // namespace

int screenPixelsPerInch() { return win32::screenPixelsPerInch(); }
// Width and height are those of the primary monitor, in pixels; further monitors are not counted.
int screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int fontLineHeight(const TFont& font) {
    ScreenText text(font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(text.dc(), &metrics);
    // Ascent plus descent, without the external leading a font may ask for between lines.
    return metrics.tmHeight;
}

TextExtent measureText(const TFont& font, std::string_view text, unsigned flags, int wrapWidth) {
    ScreenText screen(font);
    const std::wstring wide = win32::toWide(text);
    // Wrapped text is measured in a box at least 1 wide, even for a zero or negative wrapWidth;
    // otherwise the box starts at 0 and DT_CALCRECT widens it to the text.
    RECT box{0, 0, (flags & TextFlags::WordWrap) ? std::max(1, wrapWidth) : 0, 0};
    UINT format = DT_CALCRECT | DT_LEFT | DT_TOP | DT_EXPANDTABS;
    format |= (flags & TextFlags::WordWrap) ? DT_WORDBREAK : 0;
    // Without DT_NOPREFIX an ampersand marks the letter after it, so "&Save" measures as "Save";
    // with it the ampersand counts as a character.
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
        // A colour without a case of its own gets the button face.
        default:
            return win32::fromColorRef(GetSysColor(COLOR_BTNFACE));
    }
}

void beep() { win32::messageBeep(MB_OK); }

std::string decimalSeparator() {
    wchar_t separator[8] = {};
    // The count returned includes the closing null: "," gives 2, an empty separator 1 and a failed
    // call 0, so the last two fall back to a point.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
    return win32::toUtf8(separator);
}

}  // namespace tallymere::native
