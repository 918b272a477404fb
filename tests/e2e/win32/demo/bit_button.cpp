/*
 * Creates push buttons that Windows leaves to their parent to paint, and paints them on request.
 * Creation settles the place and id, while caption, font, colour and glyph arrive in a
 * BitButtonLook with each paint. Painting draws the face, measures glyph and caption, has
 * layoutButton place the two, and then draws them, so the measuring must come before the layout.
 */
#include "tests/e2e/win32/demo/bit_button.h"

#include "platform/contract/button_content.h"
#include "platform/win32/blocks/window_class.h"

namespace tallymere::win32 {

HWND createBitButton(HWND parent, int id, const RECT& bounds) {
    WindowPlacement placement;
    placement.style = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    placement.left = bounds.left;
    placement.top = bounds.top;
    placement.width = bounds.right - bounds.left;
    placement.height = bounds.bottom - bounds.top;
    placement.parent = parent;
    placement.id = id;
    return createControl(L"BUTTON", L"", placement);
}

void paintBitButton(const DRAWITEMSTRUCT& item, const BitButtonLook& look) {
    HDC dc = item.hDC;
    const ButtonFace painted = paintButtonFace(item, look.isDefault);
    const RECT& face = painted.inside;
    const int shift = painted.shift;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;

    // Selected before measuring, so that the box from DT_CALCRECT, which draws nothing, fits the
    // text drawn later in the same font. Without a caption the box stays 0 by 0.
    Selected selected(dc, look.font);
    RECT textBox{0, 0, 0, 0};
    const int length = static_cast<int>(look.caption.size());
    if (length > 0)
        DrawTextW(dc, look.caption.c_str(), length, &textBox, DT_SINGLELINE | DT_CALCRECT);
    const bool hasGlyph = look.glyph != nullptr && !look.glyph->empty();
    ButtonContent content;
    content.faceWidth = face.right - face.left;
    content.faceHeight = face.bottom - face.top;
    content.glyphWidth = hasGlyph ? look.glyph->width() : 0;
    content.glyphHeight = hasGlyph ? look.glyph->height() : 0;
    content.textWidth = textBox.right;
    content.textHeight = textBox.bottom;
    content.margin = look.margin;
    content.spacing = look.spacing;
    const ButtonLayout layout = layoutButton(content);

    // The layout is relative to the face, hence the added corner; the shift moves glyph and
    // caption together. A disabled button asks for image 1, and Glyph::draw falls back to image 0
    // when there is just one.
    if (hasGlyph)
        look.glyph->draw(dc, face.left + layout.glyphLeft + shift,
                         face.top + layout.glyphTop + shift, disabled ? 1 : 0);
    if (length > 0) {
        SetBkMode(dc, TRANSPARENT);
        RECT box{face.left + layout.textLeft + shift, face.top + layout.textTop + shift, 0, 0};
        box.right = box.left + content.textWidth;
        box.bottom = box.top + content.textHeight;
        if (disabled) {
            // Engraved: a light copy one pixel down and right, the shadow colour over it.
            RECT light = box;
            OffsetRect(&light, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawTextW(dc, look.caption.c_str(), length, &light, DT_SINGLELINE | DT_NOCLIP);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        } else {
            SetTextColor(dc, look.textColor);
        }
        DrawTextW(dc, look.caption.c_str(), length, &box, DT_SINGLELINE | DT_NOCLIP);
    }
}

}  // namespace tallymere::win32
