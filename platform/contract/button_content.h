#pragma once

// Where a bitmap button puts its glyph and caption inside its face, for a glyph to the left of
// the caption. Margin is the space between the face's left edge and the glyph, Spacing the space
// between the glyph and the caption, each -1 for "choose":
//   Margin -1, Spacing -1: the free space is split evenly before, between and after;
//   Margin -1, Spacing >= 0: glyph and caption are centred together;
//   Margin >= 0, Spacing -1: the caption is centred in the space right of the glyph;
//   Margin >= 0, Spacing >= 0: both as given.
// Both stand vertically centred, an odd pixel left over going above. A button without a glyph
// or without a caption has no spacing. Coordinates are relative to the face's top-left corner.
// Standard C++ only: the layer's buttons and the Win32 building blocks' lay out by it.

namespace tallymere {

struct ButtonContent {
    int faceWidth = 0, faceHeight = 0;
    int glyphWidth = 0, glyphHeight = 0;  // 0 x 0: no glyph
    int textWidth = 0, textHeight = 0;    // 0 x 0: no caption
    int margin = -1, spacing = 4;
};

struct ButtonLayout {
    int glyphLeft = 0, glyphTop = 0;
    int textLeft = 0, textTop = 0;
};

ButtonLayout layoutButton(const ButtonContent& content);

}  // namespace tallymere
