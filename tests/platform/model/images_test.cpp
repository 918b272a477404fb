// The program icon and the button glyphs, read from the files built into the
// program as the program reads them, checked against what the pictures must
// show.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/embedded_files.h"
#include "platform/contract/image.h"

namespace tallymere {
namespace {

using Rgb = std::uint32_t;
using Colours = std::set<Rgb>;

// Colours here are 0xRRGGBB without alpha, so a pixel is masked with 0xFFFFFF before it is looked
// up.
const Colours kPalette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct Pixel {
    int x;
    int y;
    Rgb rgb;
};

struct ImageCase {
    const char* name;
    const char* resource;
    int width;
    int height;
    std::vector<Pixel> pixels;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

// Gathers the colours of the columns from fromX up to but not including toX, over the full height.
// On a 36 pixel wide glyph, 0 to 18 is the left picture and 18 to 36 the right one.
Colours colours(const Image& image, int fromX, int toX) {
    Colours found;
    for (int y = 0; y < image.height; ++y)
        for (int x = fromX; x < toX; ++x) found.insert(image.pixel(x, y) & 0xFFFFFF);
    return found;
}

// A name that is not built in gives an empty image, so tests check empty() before they look at
// pixels.
Image load(const char* name) {
    const auto text = embeddedFile(name);
    return text ? readXpm(*text) : Image{};
}

// Eight bytes hold exactly the "#", six digits and the closing null; the mask keeps alpha from
// adding digits. 0x80 becomes "#000080".
std::string hex(Rgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// Alpha is the top byte. An image without pixels passes, so the check for an empty image must come
// first.
bool opaque(const Image& image) {
    for (std::uint32_t pixel : image.pixels)
        if ((pixel >> 24) != 0xFF) return false;
    return true;
}

class ImageResource : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageResource, HasItsSizeOpaquePaletteColoursAndKeyPixels) {
    const ImageCase& c = GetParam();
    const Image image = load(c.resource);
    // Ends the test here, because the pixel reads below need an image.
    ASSERT_FALSE(image.empty()) << c.resource;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_TRUE(opaque(image)) << "no pixel may be transparent in the file itself";
    for (Rgb rgb : colours(image, 0, image.width))
        EXPECT_TRUE(kPalette.count(rgb) == 1) << hex(rgb);
    // Compares without alpha, which has been checked above for the whole image.
    for (const Pixel& p : c.pixels)
        EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFF, p.rgb)
            << "pixel " << p.x << "," << p.y << " is " << hex(image.pixel(p.x, p.y));
}

constexpr Rgb kRed = 0xFF0000, kLime = 0x00FF00, kBlue = 0x0000FF, kMagenta = 0xFF00FF,
              kOlive = 0x808000, kNavy = 0x000080, kGreen = 0x008000, kBlack = 0x000000;

// Many of the key pixels are neighbours on both sides of an edge, so a picture shifted by one
// pixel fails. In the icon, 16,10 is red and 16,11 lime, while 12,4 is magenta and 13,4 lime. A
// glyph's width of 36 covers two pictures of 18 side by side.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageResource,
    ::testing::Values(
        ImageCase{"MainIcon",
                  "icons/MAINICON.xpm",
                  32,
                  32,
                  {{0, 0, kRed},      {31, 0, kRed},      {0, 31, kRed},      {31, 31, kRed},
                   {1, 1, kLime},     {16, 1, kRed},      {16, 10, kRed},     {16, 11, kLime},
                   {28, 5, kRed},     {22, 1, kRed},      {22, 5, kBlue},     {20, 5, kRed},
                   {24, 5, kRed},     {1, 4, kMagenta},   {12, 4, kMagenta},  {13, 4, kLime},
                   {7, 24, kMagenta}, {7, 25, kLime},     {29, 24, kMagenta}, {14, 13, kMagenta},
                   {14, 12, kLime},   {29, 30, kMagenta}, {15, 25, kBlue},    {28, 30, kBlue}}},
        ImageCase{"CloseGlyph",
                  "glyphs/BBCLOSE.xpm",
                  36,
                  18,
                  {{0, 17, kOlive},
                   {0, 0, kOlive},
                   {8, 2, kLime},
                   {6, 2, kBlack},
                   {3, 8, kNavy},
                   {14, 8, kNavy},
                   {0, 14, kNavy},
                   {17, 14, kNavy}}},
        ImageCase{"OkGlyph", "glyphs/BBOK.xpm", 36, 18, {{0, 17, kOlive}, {0, 0, kOlive}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The disabled picture on the right uses grey and white only, on the olive
// background; the enabled check mark is green with a bright and a dark edge.
TEST(ButtonGlyphs, DisabledHalvesAreGreyAndWhiteAndTheCheckMarkHasItsEdges) {
    // The sets are compared for equality, so a colour that is absent fails just as a foreign one
    // does.
    const Colours disabledColours = {0x808080, 0xFFFFFF, kOlive};
    for (const char* resource : {"glyphs/BBCLOSE.xpm", "glyphs/BBOK.xpm"}) {
        const Image image = load(resource);
        ASSERT_FALSE(image.empty()) << resource;
        EXPECT_EQ(colours(image, 18, 36), disabledColours) << resource;
    }
    const Image ok = load("glyphs/BBOK.xpm");
    // Only the left, enabled picture is read; the order in the list does not matter, as both sides
    // are sets.
    EXPECT_EQ(colours(ok, 0, 18), Colours({kGreen, kLime, kNavy, kOlive}));
}

}  // namespace
}  // namespace tallymere
