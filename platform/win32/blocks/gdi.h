#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tallymere::win32 {

// An RGB value as the layouts write it (0xRRGGBB) in the byte order of COLORREF (0x00BBGGRR).
constexpr COLORREF toColorRef(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}
constexpr std::uint32_t fromColorRef(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// The system colours the layouts name, read from the running system whenever they are asked for.
enum class SystemColor { Window, WindowText, BtnFace, BtnText, BtnHighlight, BtnShadow };
COLORREF systemColor(SystemColor color);

// A font as the layouts store it. A negative height is the character height in pixels without
// internal leading (LOGFONT's negative lfHeight), a positive one the cell height.
struct FontDescription {
    std::string name = "MS Sans Serif";  // UTF-8, as stored ("MS Sans Serif", "System")
    int height = -11;
    bool bold = false;
    int charset = DEFAULT_CHARSET;
};

LOGFONTW toLogFont(const FontDescription& description);

// Owns one GDI object (font, brush, bitmap) and deletes it.
template <typename Handle>
class GdiHandle {
  public:
    GdiHandle() = default;
    explicit GdiHandle(Handle handle) : handle_(handle) {}
    ~GdiHandle() { reset(); }
    GdiHandle(GdiHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    GdiHandle& operator=(GdiHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    Handle get() const { return handle_; }
    void reset() {
        if (handle_ != nullptr) DeleteObject(handle_);
        handle_ = nullptr;
    }

  private:
    Handle handle_ = nullptr;
};
using Font = GdiHandle<HFONT>;
using Brush = GdiHandle<HBRUSH>;

Font createFont(const FontDescription& description);

// The one font of the program for each distinct description, made when it is first asked for and
// kept until the program ends: windows, painting and measuring all share it, so a form of many
// controls in a few faces makes only those few fonts. Never delete it.
HFONT sharedFont(const FontDescription& description);

// A memory device context compatible with the screen, made once, for measuring text; select a
// font into it for the length of a scope (Selected).
HDC measuringContext();

// The format of a device-independent bitmap of 32-bit pixels (0xAARRGGBB), top row first.
inline BITMAPINFO topDownArgb(int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

// Selects a GDI object into a device context for the length of a scope.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The height of a line of text in this font (tmHeight), and the screen's pixels per inch; a
// form compares the two with those stored with its layout to scale it.
int textHeight(HFONT font);
int screenPixelsPerInch();

enum class Bevel { None, Raised, Lowered };

// Draws a bevel of `width` pixels just inside `rect` and moves `rect` in past it. A raised
// bevel is light at the top and left and dark at the bottom and right; a lowered one the other
// way round. Bevel::None leaves both alone.
void drawBevel(HDC dc, RECT& rect, Bevel bevel, int width);

// A panel's look: two bevels, the space between them, its colour and a caption.
struct PanelLook {
    Bevel outer = Bevel::Raised;
    Bevel inner = Bevel::None;
    int bevelWidth = 1;
    int borderWidth = 0;  // between the outer and the inner bevel, in the panel's colour
    COLORREF color = 0;
    std::wstring caption;
    HFONT font = nullptr;
    COLORREF textColor = 0;
};

// The top of a panel caption's line inside `inside`: centred on the height of a capital W.
int panelCaptionTop(HDC dc, const RECT& inside, HFONT font);

// Paints a whole panel into `rect`: face, bevels, and the caption on one line, left-aligned
// against the inside of the bevels, centred on the height of a capital W and cut off there.
void paintPanel(HDC dc, RECT rect, const PanelLook& look);

// A label's look. A transparent label leaves its background alone; the others fill it. A
// word-wrapped label breaks its text at blanks within the box; the others draw one line per
// line of the text. An ampersand underlines the next character unless showAccelChar is off.
struct LabelLook {
    std::wstring text;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    COLORREF background = 0;
    bool transparent = false;
    bool wordWrap = false;
    bool showAccelChar = true;
};

void paintLabel(HDC dc, const RECT& rect, const LabelLook& look);

// The size the label's text takes: its width on one line, or its height when wrapped within
// `wrapWidth` (for labels that size themselves to their text).
SIZE measureLabel(HDC dc, const LabelLook& look, int wrapWidth);

}  // namespace tallymere::win32
