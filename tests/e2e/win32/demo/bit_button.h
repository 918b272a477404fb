#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/blocks/button_face.h"
#include "tests/e2e/win32/demo/glyph.h"

namespace tallymere::win32 {

// How an owner-drawn push button (BUTTON with BS_OWNERDRAW) looks: caption, font, glyph and
// their layout (platform/contract/button_content.h). A default button, and the button with the
// focus, gets a black outer frame; the focused one also a dotted focus rectangle.
struct BitButtonLook {
    std::wstring caption;  // "&Close": the & underlines the C
    HFONT font = nullptr;
    COLORREF textColor = 0;
    const Glyph* glyph = nullptr;  // none when null or empty
    int margin = -1;
    int spacing = 4;
    bool isDefault = false;
};

// Creates the button control: a tab stop, owner-drawn, so its parent's WM_DRAWITEM paints it.
HWND createBitButton(HWND parent, int id, const RECT& bounds);

// Paints the whole button described by a WM_DRAWITEM message: face, glyph and caption.
void paintBitButton(const DRAWITEMSTRUCT& item, const BitButtonLook& look);

}  // namespace tallymere::win32
