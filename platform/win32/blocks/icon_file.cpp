#include "platform/win32/blocks/icon_file.h"

#include <string>

namespace tallymere {

const std::uint32_t kStandardPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

// Little-endian writers, as every field of the format is stored.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

int paletteIndex(std::uint32_t rgb) {
    for (int i = 0; i < 16; ++i)
        if (kStandardPalette[i] == rgb) return i;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> writeSixteenColorIcon(const Image& image) {
    if (image.width < 1 || image.height < 1 || image.width > 256 || image.height > 256)
        throw IconError("an icon is 1 to 256 pixels wide and high");
    // Rows of both bitmaps are padded to whole 32-bit words and stored from the bottom up.
    const std::uint32_t colorRow = ((image.width * 4 + 31) / 32) * 4;
    const std::uint32_t maskRow = ((image.width + 31) / 32) * 4;
    const std::uint32_t headerSize = 40, paletteSize = 16 * 4;
    const std::uint32_t imageSize =
        headerSize + paletteSize + (colorRow + maskRow) * static_cast<std::uint32_t>(image.height);

    std::vector<std::uint8_t> out;
    // The directory: reserved, type 1 (icon), one image.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    // Its one entry; a width or height of 256 is written as 0.
    out.push_back(static_cast<std::uint8_t>(image.width & 0xff));
    out.push_back(static_cast<std::uint8_t>(image.height & 0xff));
    out.push_back(16);  // colours in the palette
    out.push_back(0);
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, imageSize);
    put32(out, 6 + 16);  // the image follows the directory and its entry

    // The image: a bitmap header whose height counts the colour bitmap and the mask.
    put32(out, headerSize);
    put32(out, static_cast<std::uint32_t>(image.width));
    put32(out, static_cast<std::uint32_t>(image.height) * 2);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);  // no compression
    put32(out, (colorRow + maskRow) * static_cast<std::uint32_t>(image.height));
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);  // colours used
    put32(out, 0);
    for (std::uint32_t rgb : kStandardPalette) {  // blue, green, red, reserved
        out.push_back(static_cast<std::uint8_t>(rgb));
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));
        out.push_back(static_cast<std::uint8_t>(rgb >> 16));
        out.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colorRow, 0);
        for (int x = 0; x < image.width; ++x) {
            const int index = paletteIndex(image.pixel(x, y) & 0xFFFFFF);
            if (index < 0)
                throw IconError("pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " is not a colour of the standard palette");
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    out.insert(out.end(), maskRow * static_cast<std::size_t>(image.height), 0);  // all opaque
    return out;
}

}  // namespace tallymere
