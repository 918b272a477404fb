#include "platform/contract/button_content.h"

#include <gtest/gtest.h>

namespace tallymere {
namespace {

TEST(ButtonContentTest, PlacesGlyphAndCaptionByMarginAndSpacing) {
    struct Case {
        const char* name;
        ButtonContent content;
        ButtonLayout expected;
    };
    const Case cases[] = {
        // Centred together, 4 pixels apart: the Close button; the odd pixel goes left and up.
        {"margin -1, spacing 4", {87, 27, 18, 18, 36, 16, -1, 4}, {15, 5, 37, 6}},
        // Glyph 2 in, caption centred right of it: the OK button.
        {"margin 2, spacing -1", {71, 21, 18, 18, 16, 13, 2, -1}, {2, 2, 37, 4}},
        {"margin -1, spacing -1", {90, 20, 18, 18, 30, 10, -1, -1}, {14, 1, 46, 5}},
        {"margin 3, spacing 5", {90, 20, 18, 18, 30, 10, 3, 5}, {3, 1, 26, 5}},
        // Without a glyph there is no spacing: the caption alone is centred, or at the margin.
        {"no glyph, centred", {80, 20, 0, 0, 30, 10, -1, 4}, {25, 10, 25, 5}},
        {"no glyph, at the margin", {80, 20, 0, 0, 30, 10, 6, 4}, {6, 10, 6, 5}},
        {"no caption, glyph centred", {80, 20, 18, 18, 0, 0, -1, 4}, {31, 1, 49, 10}},
        // Content wider than the face starts left of it rather than being squeezed.
        {"too wide", {40, 20, 18, 18, 40, 10, -1, 4}, {-10, 1, 12, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ButtonLayout layout = layoutButton(c.content);
        EXPECT_EQ(layout.glyphLeft, c.expected.glyphLeft);
        EXPECT_EQ(layout.glyphTop, c.expected.glyphTop);
        EXPECT_EQ(layout.textLeft, c.expected.textLeft);
        EXPECT_EQ(layout.textTop, c.expected.textTop);
    }
}

}  // namespace
}  // namespace tallymere
