/*
 * Checks the sixteen-colour icon writer by reading its bytes back at fixed offsets and, on
 * Windows, by letting the system build an icon from them. The program's XPM picture is the input,
 * and it also supplies the pixels for the comparison on Windows. The two offset constants describe
 * the file's layout, and the helpers and tests count from them, so a change in layout has to start
 * there.
 */
#include "platform/win32/blocks/icon_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tallymere {
namespace {

Image mainIcon() {
    std::ifstream in(std::string(TALLYMERE_SOURCE_DIR) + "/app/MAINICON.xpm", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return readXpm(text.str());
}

unsigned read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The low byte comes first, as icon files store it. Neither reader checks the range, so the
    // size of the data has to be established beforehand.
    return bytes[at] | (bytes[at + 1] << 8);
}
std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return read16(bytes, at) | (static_cast<std::uint32_t>(read16(bytes, at + 2)) << 16);
}

constexpr std::size_t kImageOffset = 6 + 16;
// The pixels follow the 40-byte bitmap header and 16 palette entries of 4 bytes each: 22 + 40 + 64
// = 126.
constexpr std::size_t kPixelsOffset = kImageOffset + 40 + 16 * 4;

// The palette index of pixel (x, y) of a 32-pixel-wide icon, read from the bottom-up rows.
int storedIndex(const std::vector<std::uint8_t>& bytes, int x, int y) {
    // Two pixels share a byte, so a row takes 16 bytes, and the bottom row comes first. Pixel (21,
    // 2) is in byte 126 + 29 * 16 + 10 = 600, in the low half because 21 is odd.
    const std::uint8_t pair = bytes[kPixelsOffset + (31 - y) * 16 + x / 2];
    return x % 2 == 0 ? pair >> 4 : pair & 0x0f;
}

TEST(IconFileTest, WritesTheProgramIconAsOneSixteenColorImage) {
    const std::vector<std::uint8_t> bytes = writeSixteenColorIcon(mainIcon());
    // 126 bytes of headers and palette, 512 of pixels and 128 of mask make 766. The check is fatal
    // because the reads below rely on that length.
    ASSERT_EQ(bytes.size(), kPixelsOffset + 32 * 16 + 32 * 4);
    EXPECT_EQ(read16(bytes, 2), 1u);  // an icon
    EXPECT_EQ(read16(bytes, 4), 1u);  // one image
    EXPECT_EQ(bytes[6], 32);
    EXPECT_EQ(bytes[7], 32);
    EXPECT_EQ(bytes[8], 16);
    EXPECT_EQ(read16(bytes, 12), 4u);
    EXPECT_EQ(read32(bytes, 14), bytes.size() - kImageOffset);
    EXPECT_EQ(read32(bytes, 18), kImageOffset);
    // The bitmap header gives twice the icon's height, 2 * 32, because it counts the mask's rows
    // too.
    EXPECT_EQ(read32(bytes, kImageOffset + 8), 64u);  // colour bitmap and mask
    // Palette entry 9, bright red, stored blue, green, red.
    EXPECT_EQ(read32(bytes, kImageOffset + 40 + 9 * 4), 0x00FF0000u);

    struct Case {
        int x, y, index;
    };
    // Even and odd columns are both sampled, so each half of a byte is read at least once.
    for (const Case& c : {Case{0, 0, 9}, Case{1, 1, 10}, Case{21, 2, 12}, Case{1, 4, 13},
                          Case{31, 31, 9}, Case{15, 25, 12}}) {
        EXPECT_EQ(storedIndex(bytes, c.x, c.y), c.index) << c.x << "," << c.y;
    }
    // A zero mask bit means the picture's pixel is drawn, so the icon is opaque throughout.
    for (std::size_t i = kPixelsOffset + 32 * 16; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], 0) << "mask byte " << i;
}

TEST(IconFileTest, RefusesColorsOutsideThePalette) {
    Image image = mainIcon();
    // A single pixel of another colour is enough for refusal; the writer must not pick a near
    // match.
    image.pixels[5] = 0xFF123456;
    EXPECT_THROW(writeSixteenColorIcon(image), IconError);
    EXPECT_THROW(writeSixteenColorIcon(Image{}), IconError);
}

#if defined(_WIN32)
// The system reads the written image back with the same pixels.
TEST(IconFileTest, LoadsAsAWindowsIconWithTheSamePixels) {
    const Image image = mainIcon();
    std::vector<std::uint8_t> bytes = writeSixteenColorIcon(image);
    // The call expects the image data without the file's directory, so the first 22 bytes are
    // skipped.
    HICON icon = CreateIconFromResourceEx(bytes.data() + kImageOffset,
                                          static_cast<DWORD>(bytes.size() - kImageOffset), TRUE,
                                          0x00030000, 32, 32, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    HDC screen = GetDC(nullptr);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = 32;
    format.bmiHeader.biHeight = -32;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(32 * 32);
    ASSERT_EQ(GetDIBits(screen, info.hbmColor, 0, 32, pixels.data(), &format, DIB_RGB_COLORS), 32);
    ReleaseDC(nullptr, screen);
    // The top byte is masked off on both sides, so only the colour is compared and not the alpha.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(pixels[y * 32 + x] & 0xFFFFFF, image.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    // GetIconInfo hands out copies of both bitmaps that belong to the caller, so they are deleted
    // apart from the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}
#endif

}  // namespace
}  // namespace tallymere
