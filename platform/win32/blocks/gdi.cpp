/*
 * Turns font descriptions, system colour names and the looks of panels and labels into GDI calls.
 * Painting goes from the background fill through the bevels to the text, with the rectangle
 * shrinking on the way so that the caption lands inside. Fonts are selected only for a scope,
 * while the text colour and background mode stay changed in the caller's context. The fonts of
 * sharedFont and the context of measuringContext are made on demand and live until the program
 * ends.
 */
#include "platform/win32/blocks/gdi.h"

#include <cwchar>
#include <map>
#include <tuple>

#include "platform/win32/blocks/wide_text.h"

namespace tallymere::win32 {

COLORREF systemColor(SystemColor color) {
    switch (color) {
        case SystemColor::Window:
            return GetSysColor(COLOR_WINDOW);
        case SystemColor::WindowText:
            return GetSysColor(COLOR_WINDOWTEXT);
        case SystemColor::BtnFace:
            return GetSysColor(COLOR_BTNFACE);
        case SystemColor::BtnText:
            return GetSysColor(COLOR_BTNTEXT);
        case SystemColor::BtnHighlight:
            return GetSysColor(COLOR_BTNHIGHLIGHT);
        case SystemColor::BtnShadow:
            return GetSysColor(COLOR_BTNSHADOW);
    }
    return 0;
}

LOGFONTW toLogFont(const FontDescription& description) {
    LOGFONTW font{};
    font.lfHeight = description.height;
    font.lfWeight = description.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = static_cast<BYTE>(description.charset);
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring name = toWide(description.name);
    // A face name holds 32 characters with its terminator. The structure starts zeroed and at most
    // 31 are copied, so a longer name is cut but still ends in a null.
    std::wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return font;
}

Font createFont(const FontDescription& description) {
    const LOGFONTW font = toLogFont(description);
    return Font(CreateFontIndirectW(&font));
}

HFONT sharedFont(const FontDescription& description) {
    // Kept on the heap and never destroyed: a window may still hold its font while the
    // program's statics are destroyed.
    static auto* fonts = new std::map<std::tuple<std::string, int, bool, int>, Font>;
    // The key has to cover every field that toLogFont reads. A field added to FontDescription but
    // not here would let two different descriptions share one font.
    const auto key = std::make_tuple(description.name, description.height, description.bold,
                                     description.charset);
    auto found = fonts->find(key);
    // The map takes the font over by move, so the temporary handle deletes nothing.
    if (found == fonts->end()) found = fonts->emplace(key, createFont(description)).first;
    return found->second.get();
}

HDC measuringContext() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

int textHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW metrics{};
    {
        Selected selected(dc, font);
        GetTextMetricsW(dc, &metrics);
    }
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

int screenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int perInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return perInch;
}

namespace {

void fillRect(HDC dc, const RECT& rect, COLORREF color) {
    const COLORREF previous = SetBkColor(dc, color);
    // With no text, ETO_OPAQUE just fills the rectangle with the background colour, so no brush
    // has to be made and deleted.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

}  // namespace

void drawBevel(HDC dc, RECT& rect, Bevel bevel, int width) {
    if (bevel == Bevel::None) return;
    const COLORREF light = systemColor(SystemColor::BtnHighlight);
    const COLORREF dark = systemColor(SystemColor::BtnShadow);
    const COLORREF topLeft = bevel == Bevel::Raised ? light : dark;
    const COLORREF bottomRight = bevel == Bevel::Raised ? dark : light;
    // Each pass draws one ring and moves in by a pixel: 10 by 6 with a width of 2 leaves 6 by 2. A
    // side of one pixel or less ends the loop early, so the rectangle never turns inside out.
    for (int i = 0; i < width && rect.right - rect.left > 1 && rect.bottom - rect.top > 1; ++i) {
        // The top and left strips stop a pixel short, which leaves the top right and bottom left
        // corners to the other colour.
        fillRect(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
        fillRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
        fillRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
        fillRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
        InflateRect(&rect, -1, -1);
    }
}

int panelCaptionTop(HDC dc, const RECT& inside, HFONT font) {
    Selected selected(dc, font);
    SIZE w{};
    GetTextExtentPoint32W(dc, L"W", 1, &w);
    return inside.top + (inside.bottom - inside.top - w.cy) / 2;
}

void paintPanel(HDC dc, RECT rect, const PanelLook& look) {
    fillRect(dc, rect, look.color);
    drawBevel(dc, rect, look.outer, look.bevelWidth);
    // Bevels of 1 and a border of 2 take 1 + 2 + 1 = 4 pixels from each side. A bevel of None
    // takes nothing.
    InflateRect(&rect, -look.borderWidth, -look.borderWidth);
    drawBevel(dc, rect, look.inner, look.bevelWidth);
    if (look.caption.empty() || look.font == nullptr) return;
    const int top = panelCaptionTop(dc, rect, look.font);
    Selected selected(dc, look.font);
    SetTextColor(dc, look.textColor);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, rect.left, top, ETO_CLIPPED, &rect, look.caption.c_str(),
                static_cast<UINT>(look.caption.size()), nullptr);
}

namespace {

UINT labelFormat(const LabelLook& look) {
    // Painting and measuring share these flags, so a label breaks its lines the same way in both.
    UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS;
    format |= look.wordWrap ? DT_WORDBREAK : 0;
    format |= look.showAccelChar ? 0 : DT_NOPREFIX;
    return format;
}

}  // namespace

void paintLabel(HDC dc, const RECT& rect, const LabelLook& look) {
    if (!look.transparent) fillRect(dc, rect, look.background);
    Selected selected(dc, look.font);
    SetTextColor(dc, look.textColor);
    SetBkMode(dc, TRANSPARENT);
    RECT box = rect;
    DrawTextW(dc, look.text.c_str(), static_cast<int>(look.text.size()), &box, labelFormat(look));
}

SIZE measureLabel(HDC dc, const LabelLook& look, int wrapWidth) {
    Selected selected(dc, look.font);
    // DT_CALCRECT draws nothing and resizes the box. When wrapping, the given width sets the line
    // breaks and the bottom moves down; otherwise the right edge moves out to the longest line, so
    // starting from 0 is enough.
    RECT box{0, 0, look.wordWrap ? wrapWidth : 0, 0};
    DrawTextW(dc, look.text.c_str(), static_cast<int>(look.text.size()), &box,
              labelFormat(look) | DT_CALCRECT);
    return {box.right - box.left, box.bottom - box.top};
}

}  // namespace tallymere::win32
