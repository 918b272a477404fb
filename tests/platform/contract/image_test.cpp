// The XPM reader on the text of our images and on text it must refuse, in both builds.
#include "platform/contract/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tallymere {
namespace {

// The path is taken from TALLYMERE_SOURCE_DIR, not from the working directory, and binary mode
// hands the reader the file's bytes unchanged. A file that cannot be opened gives an empty string,
// which shows up only in the caller's size checks.
std::string readSource(const std::string& path) {
    std::ifstream in(std::filesystem::path(TALLYMERE_SOURCE_DIR) / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(XpmFiles, ReadTheStockGlyphsAndTheIconOpaque) {
    struct Case {
        const char* path;
        int width, height;
        int x, y;
        std::uint32_t argb;
    };
    // Coordinates count from 0 at the top left, so (0, 17) is the bottom left corner of an
    // 18-pixel-high glyph. Colours are alpha, red, green, blue: the leading FF means opaque.
    const Case cases[] = {
        {"platform/model/glyphs/BBOK.xpm", 36, 18, 0, 17, 0xFF808000},     // olive corner
        {"platform/model/glyphs/BBOK.xpm", 36, 18, 14, 3, 0xFF00FF00},     // the check mark's edge
        {"platform/model/glyphs/BBCLOSE.xpm", 36, 18, 0, 17, 0xFF808000},  // olive corner
        {"app/MAINICON.xpm", 32, 32, 0, 0, 0xFFFF0000},              // red frame
        {"app/MAINICON.xpm", 32, 32, 1, 1, 0xFF00FF00},              // green square
        {"app/MAINICON.xpm", 32, 32, 21, 2, 0xFF0000FF},             // blue oval
        {"app/MAINICON.xpm", 32, 32, 1, 4, 0xFFFF00FF},              // magenta line on row 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        const Image image = readXpm(readSource(c.path));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Stops the test on a wrong size, 36 * 18 = 648 pixels for a glyph, before a pixel is
        // looked up.
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width * c.height));
        EXPECT_EQ(image.pixel(c.x, c.y), c.argb);
    }
}

}  // namespace
}  // namespace tallymere

namespace tallymere {
namespace {

struct XpmCase {
    const char* name;
    const char* text;
    std::vector<std::uint32_t> pixels;  // empty: the text is not read
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of XpmCase;
// failures then show the case's name.
void PrintTo(const XpmCase& c, std::ostream* os) { *os << c.name; }

class XpmText : public ::testing::TestWithParam<XpmCase> {};

TEST_P(XpmText, GivesThePixelsOrNothing) {
    const Image image = readXpm(GetParam().text);
    EXPECT_EQ(image.pixels, GetParam().pixels);
    // A refused text must leave an image that is empty by its own account, with no pixels from the
    // rows read before the error.
    EXPECT_EQ(image.empty(), GetParam().pixels.empty());
}

// The header string gives width, height, number of colours and characters per pixel: "3 1 2 1" is
// one row of three pixels, and "a.a" becomes opaque, transparent, opaque. In the second case
// "abcd" splits into ab and cd, red then green, and the quoted word inside the comment must not be
// taken for the header. Each refused text breaks one rule, such as "2 1 1 1" followed by a row of
// a single character. The names become part of the test names, so they must be unique and free of
// spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Table, XpmText,
    ::testing::Values(
        XpmCase{"OneCharPerPixelWithNone",
                R"(/* XPM */ static char* x[] = { "3 1 2 1", "a c #102030", ". c None", "a.a" };)",
                {0xFF102030, 0x00000000, 0xFF102030}},
        XpmCase{"TwoCharsPerPixelAndComments",
                "/* XPM */\n/* a \"quoted\" comment */\n"
                "static char* x[] = {\"2 2 2 2\", \"ab c #FF0000\", \"cd c #00ff00\","
                " \"abcd\", \"cdab\"};",
                {0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000}},
        XpmCase{"RowTooShort", R"({ "2 1 1 1", "a c #000000", "a" })", {}},
        XpmCase{"UnknownPixel", R"({ "1 1 1 1", "a c #000000", "b" })", {}},
        XpmCase{"MissingRow", R"({ "1 2 1 1", "a c #000000", "a" })", {}},
        XpmCase{"NamedColour", R"({ "1 1 1 1", "a c red", "a" })", {}},
        XpmCase{"BadHeader", R"({ "one 1 1 1", "a c #000000", "a" })", {}},
        XpmCase{"NoStrings", "static char* x[] = {};", {}},
        XpmCase{"NoColourKey", R"({ "1 1 1 1", "a m #000000", "a" })", {}},
        XpmCase{"OpenString", R"({ "1 1 1 1)", {}},
        XpmCase{"OpenComment", R"(/* "1 1 1 1", "a c #000000", "a")", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallymere
