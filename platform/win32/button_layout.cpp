/*
 * Places a button's glyph and caption side by side, each centred vertically; a negative margin or
 * spacing is worked out from the width left over.
 */
#include "platform/win32/button_layout.h"

namespace tallymere {

ButtonLayout layoutButton(const ButtonContent& c) {
    ButtonLayout layout;
    layout.glyphTop = (c.faceHeight - c.glyphHeight) / 2;
    layout.textTop = (c.faceHeight - c.textHeight) / 2;
    const bool hasGlyph = c.glyphWidth > 0 && c.glyphHeight > 0;
    if (!hasGlyph) {
        layout.textLeft = c.margin >= 0 ? c.margin : (c.faceWidth - c.textWidth) / 2;
        return layout;
    }
    int margin = c.margin;
    int spacing = c.spacing;
    if (margin < 0 && spacing < 0) {
        // Face 100, glyph 16 and text 40 leave 44, so the gap is 14: glyph at 14, text at 44.
        const int gap = (c.faceWidth - c.glyphWidth - c.textWidth) / 3;
        margin = gap;
        spacing = gap;
    } else if (margin < 0) {
        margin = (c.faceWidth - (c.glyphWidth + spacing + c.textWidth)) / 2;
    } else if (spacing < 0) {
        spacing = (c.faceWidth - margin - c.glyphWidth - c.textWidth) / 2;
    }
    layout.glyphLeft = margin;
    layout.textLeft = margin + c.glyphWidth + spacing;
    return layout;
}

}  // namespace tallymere
