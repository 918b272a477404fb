/*
 * Turns the sizes of face, glyph and caption into their top-left corners, settling margin and
 * spacing first.
 */
#include "platform/contract/button_content.h"

namespace tallymere {

ButtonLayout layoutButton(const ButtonContent& c) {
    const bool noGlyph = c.glyphWidth <= 0 || c.glyphHeight <= 0;
    const bool noText = c.textWidth <= 0 || c.textHeight <= 0;
    const int glyphWidth = noGlyph ? 0 : c.glyphWidth;
    int margin = c.margin;
    // This also replaces a spacing of -1, so a lone glyph or caption with margin -1 is centred,
    // not set at a third.
    int spacing = noGlyph || noText ? 0 : c.spacing;
    if (margin == -1) {
        if (spacing == -1) {
            spacing = (c.faceWidth - glyphWidth - c.textWidth) / 3;
            margin = spacing;
        } else {
            // Face 100, glyph 16, spacing 4 and text 40 give margin 20 and text at 40.
            margin = (c.faceWidth - (glyphWidth + spacing + c.textWidth) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (c.faceWidth - margin - glyphWidth - c.textWidth) / 2;
    }
    ButtonLayout layout;
    layout.glyphLeft = margin;
    layout.glyphTop = (c.faceHeight - (noGlyph ? 0 : c.glyphHeight) + 1) / 2;
    layout.textLeft = margin + glyphWidth + spacing;
    layout.textTop = (c.faceHeight - c.textHeight + 1) / 2;
    return layout;
}

}  // namespace tallymere
