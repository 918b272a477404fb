/*
 * Holds readXpm to exact results from both sides: stock glyph and icon texts must decode to known
 * sizes and sampled pixels, a small inline text must give an exact pixel list, and malformed texts
 * must raise XpmError. The stock cases pass through readSource, which loads a whole file from the
 * source tree; the inline cases need no file. Pixels are compared as plain 0xRRGGBB values without
 * an alpha byte.
 */
#include "platform/image/xpm_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tallymere {
namespace {

std::string readSource(const std::string& path) {
    // A file that cannot be opened gives an empty string, not an error here; readXpm then throws,
    // as it does for any text without strings.
    std::ifstream in(std::string(TALLYMERE_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(XpmImageTest, ReadsTheStockGlyphs) {
    struct Case {
        const char* path;
        int width, height;
        int x, y;
        std::uint32_t color;
    };
    const Case cases[] = {
        {"platform/glyphs/BBOK.xpm", 36, 18, 0, 17, 0x808000},     // olive corner
        {"platform/glyphs/BBOK.xpm", 36, 18, 14, 3, 0x00FF00},     // the check mark's edge
        {"platform/glyphs/BBCLOSE.xpm", 36, 18, 0, 17, 0x808000},  // olive corner
        {"app/MAINICON.xpm", 32, 32, 0, 0, 0xFF0000},              // red frame
        {"app/MAINICON.xpm", 32, 32, 1, 1, 0x00FF00},              // green square
        {"app/MAINICON.xpm", 32, 32, 21, 2, 0x0000FF},             // blue oval
        {"app/MAINICON.xpm", 32, 32, 1, 4, 0xFF00FF},              // magenta line on row 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        const XpmImage image = readXpm(readSource(c.path));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Has to hold before pixel() is called, so that the sample is not taken from a vector of
        // the wrong size.
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width * c.height));
        EXPECT_EQ(image.pixel(c.x, c.y), c.color);
    }
}

TEST(XpmImageTest, ReadsTwoCharactersPerPixelAndComments) {
    // The header reads 2 wide, 2 high, 2 colours, 2 characters per pixel, so the row "aab." splits
    // into "aa" and "b.", giving 0x010203 then 0xFFFFFF. The quotes inside the comment must not
    // open a string.
    const XpmImage image = readXpm(R"(/* XPM */ static char* x[] = {
        "2 2 2 2", /* a comment with "quotes" */
        "aa c #010203", "b. c #FFFFFF",
        "aab.",
        "b.aa"};)");
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x010203, 0xFFFFFF, 0xFFFFFF, 0x010203}));
}

TEST(XpmImageTest, RejectsMalformedText) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"no strings", "static char* x[] = {};"},
        {"bad width", R"("x 1 1 1", "a c #000000", "a")"},
        {"too few rows", R"("1 2 1 1", "a c #000000", "a")"},
        {"short row", R"("2 1 1 1", "a c #000000", "a")"},
        {"undefined colour", R"("1 1 1 1", "a c #000000", "b")"},
        {"named colour", R"("1 1 1 1", "a c red", "a")"},
        {"no colour key", R"("1 1 1 1", "a m #000000", "a")"},
        {"open string", R"("1 1 1 1)"},
        {"open comment", R"(/* "1 1 1 1")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(readXpm(c.text), XpmError);
    }
}

}  // namespace
}  // namespace tallymere
