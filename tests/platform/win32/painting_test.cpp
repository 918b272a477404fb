/*
 * Paints panels, labels, glyphs, buttons and canvas primitives into a MemoryCanvas and checks the
 * pixels they leave, so no window is needed. The bitmap is filled beforehand with a known colour,
 * which tells an untouched pixel from a painted one. Expected colours are written 0xRRGGBB, as
 * MemoryCanvas::pixel returns them, and pass through toColorRef on their way to GDI, whose
 * COLORREF keeps red in the low byte. The looks hold raw font handles, so each Font stays in a
 * local that outlives the painting.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/win32/demo/bit_button.h"
#include "tests/e2e/win32/demo/glyph.h"
#include "platform/win32/blocks/gdi.h"
#include "platform/win32/blocks/gdi_canvas.h"
#include "tests/platform/win32/memory_canvas.h"

namespace tallymere::win32 {
namespace {

// The path is taken from the source tree's root, so the test does not depend on its working
// directory. A file that cannot be opened gives readXpm an empty string rather than an error here.
Image readSourceImage(const std::string& path) {
    std::ifstream in(std::string(TALLYMERE_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return readXpm(text.str());
}

constexpr std::uint32_t kFace = 0xC86432;  // in no palette, so every pixel of it is the face
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kOlive = 0x808000;
constexpr std::uint32_t kNavy = 0x000080;

// Brings a system colour into the 0xRRGGBB order of MemoryCanvas::pixel, so the two compare
// directly whatever colours the desktop uses.
std::uint32_t sys(SystemColor color) { return fromColorRef(systemColor(color)); }

// Two bevels of 2 pixels take 4 pixels from each side of the 120 by 40 panel, leaving x 4 to 115
// and y 4 to 35 for the caption. Ten wide bold letters at this size do not fit in those 112
// pixels, so the clip has to cut them.
TEST(PaintingTest, PanelBevelsFrameTheFaceAndClipTheCaption) {
    MemoryCanvas canvas(120, 40, 0xFFFFFF);
    Font font = createFont({"MS Sans Serif", -32, true});
    PanelLook look;
    look.outer = Bevel::Raised;
    look.inner = Bevel::Lowered;
    look.bevelWidth = 2;
    look.color = toColorRef(kFace);
    look.caption = L"WWWWWWWWWW";
    look.font = font.get();
    look.textColor = kBlack;
    paintPanel(canvas.dc(), canvas.all(), look);

    const std::uint32_t light = sys(SystemColor::BtnHighlight), dark = sys(SystemColor::BtnShadow);
    struct Case {
        int x, y;
        std::uint32_t color;
    };
    // The raised outer bevel is light at the left and top and dark at the right and bottom; the
    // lowered inner one is the reverse. So x = 1 is still light, x = 2 and 3 are dark, and on the
    // far side 117 is light while 118 is dark.
    for (const Case& c :
         {Case{0, 0, light}, Case{1, 20, light}, Case{119, 39, dark}, Case{118, 20, dark},
          Case{2, 2, dark}, Case{3, 20, dark}, Case{117, 37, light}, Case{60, 36, light}}) {
        EXPECT_EQ(canvas.pixel(c.x, c.y), c.color) << c.x << "," << c.y;
    }
    // The caption starts at the inside of the bevels and goes no further out.
    EXPECT_GT(canvas.count(kBlack, {4, 4, 116, 36}), 0);
    // The four strips together cover the whole border. They contain the bevels too, so the counts
    // can be zero only while neither bevel colour is black.
    EXPECT_EQ(canvas.count(kBlack, {0, 0, 4, 40}), 0);
    EXPECT_EQ(canvas.count(kBlack, {0, 0, 120, 4}), 0);
    EXPECT_EQ(canvas.count(kBlack, {0, 36, 120, 40}), 0);
    EXPECT_EQ(canvas.count(kBlack, {116, 0, 120, 40}), 0);
}

TEST(PaintingTest, GlyphLeavesItsTransparentColorUndrawn) {
    const Image image = readSourceImage("platform/model/glyphs/BBOK.xpm");
    const Glyph glyph(image, 2);
    // The loops below rely on this size: two images of 18 pixels side by side, the second starting
    // at column 18 of the source.
    ASSERT_EQ(glyph.width(), 18);
    ASSERT_EQ(glyph.height(), 18);
    EXPECT_EQ(glyph.transparentColor(), toColorRef(kOlive));
    for (int index : {0, 1}) {
        SCOPED_TRACE(index == 0 ? "enabled image" : "disabled image");
        MemoryCanvas canvas(18, 18, kFace);
        glyph.draw(canvas.dc(), 0, 0, index);
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 18; ++x) {
                // For index 1 and x = 3 the source column is 1 * 18 + 3 = 21. The mask drops the
                // top byte, as MemoryCanvas::pixel does, so both sides compare as plain RGB.
                const std::uint32_t source = image.pixel(index * 18 + x, y) & 0xFFFFFF;
                ASSERT_EQ(canvas.pixel(x, y), source == kOlive ? kFace : source) << x << "," << y;
            }
        }
    }
}

TEST(PaintingTest, GlyphOfAnImageNotReadIsEmptyAndDrawsNothing) {
    const Glyph glyph(readXpm("not an image"), 2);
    EXPECT_TRUE(glyph.empty());
    MemoryCanvas canvas(4, 4, kFace);
    glyph.draw(canvas.dc(), 0, 0, 0);
    // All 4 * 4 = 16 pixels must still show the fill.
    EXPECT_EQ(canvas.count(kFace, {0, 0, 4, 4}), 16);
}

TEST(PaintingTest, LabelsWrapWithinTheirWidthOnlyWhenAsked) {
    // Lends its device context for measuring; nothing is painted, so its size does not matter.
    MemoryCanvas canvas(10, 10, 0);
    Font font = createFont({"MS Sans Serif", -13, true});
    LabelLook look;
    look.text =
        L"Enter the appropriate numbers in the boxes and then select the corresponding "
        L"\"Calculate\" button.";
    look.font = font.get();
    const SIZE line = measureLabel(canvas.dc(), look, 0);
    look.wordWrap = true;
    const SIZE wrapped = measureLabel(canvas.dc(), look, 200);
    // Without this the wrapping checks would prove nothing: a text that fits in 200 pixels on one
    // line would pass the width check unwrapped.
    EXPECT_GT(line.cx, 200);
    EXPECT_LE(wrapped.cx, 200);
    EXPECT_GE(wrapped.cy, 2 * line.cy);
}

TEST(PaintingTest, LabelFillsItsBoxUnlessTransparent) {
    Font font = createFont({"MS Sans Serif", -13, true});
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        MemoryCanvas canvas(60, 20, kFace);
        LabelLook look{L"Wins", font.get(), toColorRef(0xFFFFFF), toColorRef(0x008000),
                       transparent};
        paintLabel(canvas.dc(), {0, 0, 60, 20}, look);
        EXPECT_GT(canvas.count(0xFFFFFF, canvas.all()), 0);
        // The bottom right corner lies beyond the short caption, so it shows either the label's
        // own fill or the untouched face behind it.
        EXPECT_EQ(canvas.pixel(59, 19), transparent ? kFace : 0x008000u);
    }
}

TEST(PaintingTest, BitButtonDrawsItsGlyphAndAFrameForTheFocus) {
    const Glyph glyph(readSourceImage("platform/model/glyphs/BBCLOSE.xpm"), 2);
    Font font = createFont({"MS Sans Serif", -13, true});
    for (UINT state : {UINT{0}, UINT{ODS_FOCUS}}) {
        SCOPED_TRACE(state == 0 ? "unfocused" : "focused");
        MemoryCanvas canvas(93, 33, 0xFFFFFF);
        // Filled by hand with what Windows would pass in WM_DRAWITEM. There is no button window
        // behind it, so hwndItem stays null.
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hDC = canvas.dc();
        item.rcItem = {0, 0, 93, 33};
        paintBitButton(item, {L"&Close", font.get(), toColorRef(kNavy), &glyph, -1, 4});
        EXPECT_GT(canvas.count(kNavy, canvas.all()), 0);  // the door frame and the caption
        // Olive is the colour the glyph images use for transparency; one such pixel here would
        // mean the glyph was copied whole.
        EXPECT_EQ(canvas.count(kOlive, canvas.all()), 0);
        // Comparing two truth values checks both directions at once: black at the corner and the
        // middle of the top edge with the focus, and not black without it.
        EXPECT_EQ(canvas.pixel(0, 0) == kBlack, state == ODS_FOCUS);
        EXPECT_EQ(canvas.pixel(46, 0) == kBlack, state == ODS_FOCUS);
        // Nothing is drawn left of the centred glyph's place.
        EXPECT_EQ(canvas.count(kNavy, {0, 0, 10, 33}), 0);
    }
}

TEST(GdiCanvasTest, FillsDrawsLinesToBothEndsAndClips) {
    MemoryCanvas canvas(40, 20, kFace);
    {
        // The inner scope destroys the GdiCanvas first, so the checks see the bitmap as its
        // destructor leaves it.
        GdiCanvas gdi(canvas.dc(), 40, 20);
        gdi.fillRect(0, 0, 10, 10, toColorRef(0x00FF00));
        // GDI's own LineTo leaves out the end point, so a plain call would miss x = 39, which is
        // checked below.
        gdi.drawLine(0, 15, 39, 15, toColorRef(0x0000FF));
        gdi.setClip(20, 0, 5, 20);
        // Asks for x 10 to 39, but the clip lets through x 20 to 24 over 20 rows, 100 pixels. The
        // green square ends at x = 9 and both line ends lie outside the clip, so the earlier
        // drawing can still be checked.
        gdi.fillRect(10, 0, 30, 20, toColorRef(0xFF0000));
    }
    EXPECT_EQ(canvas.count(0x00FF00, canvas.all()), 100);
    EXPECT_EQ(canvas.pixel(0, 15), 0x0000FFu);
    EXPECT_EQ(canvas.pixel(39, 15), 0x0000FFu);
    EXPECT_EQ(canvas.count(0xFF0000, canvas.all()), 5 * 20);  // only inside the clip
    EXPECT_EQ(canvas.pixel(19, 5), kFace);
}

TEST(GdiCanvasTest, DrawsPicturesWithoutTheirTransparentPixels) {
    // The clear pixel is white under a zero alpha byte, so a drawing that ignored alpha would
    // leave white where the face is expected.
    const std::uint32_t clear = 0x00FFFFFF, red = 0xFFFF0000, navy = 0xFF000080;
    // Two rows of three, top row first: index 3 is the pixel at (0, 1). The rows differ, so a
    // picture drawn upside down would fail.
    const std::uint32_t picture[6] = {clear, red, navy, red, clear, navy};
    MemoryCanvas canvas(3, 2, kFace);
    {
        GdiCanvas gdi(canvas.dc(), 3, 2);
        gdi.drawImage(0, 0, 3, 2, picture);
    }
    EXPECT_EQ(canvas.pixel(0, 0), kFace);
    EXPECT_EQ(canvas.pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(2, 0), 0x000080u);
    EXPECT_EQ(canvas.pixel(0, 1), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(1, 1), kFace);
    EXPECT_EQ(canvas.pixel(2, 1), 0x000080u);
}

TEST(GdiCanvasTest, MnemonicsUnderlineInsteadOfShowingTheAmpersand) {
    const FontDescription font{"MS Sans Serif", -13, true};
    // The ink of each text: "&&" is one ampersand with mnemonics, two without.
    auto ink = [&](std::string_view text, bool mnemonic) {
        // A fresh canvas for each call keeps the ink of one text out of the next count.
        MemoryCanvas canvas(100, 20, kFace);
        GdiCanvas gdi(canvas.dc(), 100, 20);
        gdi.drawText(0, 0, 100, 20, text, font, kBlack, false, mnemonic);
        return canvas.count(kBlack, canvas.all());
    };
    // With mnemonics "&&" must collapse to the same single glyph, pixel for pixel in number, that
    // a plain "&" gives without them.
    EXPECT_EQ(ink("&&", true), ink("&", false));
    EXPECT_GT(ink("&&", false), ink("&&", true));
    EXPECT_GT(ink("&C", true), ink("C", true));  // the underline
}

}  // namespace
}  // namespace tallymere::win32
