// Build tool: writes an XPM picture as a PNG of the given size, each pixel repeated (the page's
// icons). PNG's deflate stream is written with stored blocks: the icons are small.
//   icon_png INPUT.xpm SIZE OUTPUT.png
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/contract/image.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Table-driven CRC-32, lowest bit first. The complement on entry undoes the one on return, so
// passing an earlier result as crc continues that checksum over further bytes.
std::uint32_t crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG uses for its numbers and zlib for its checksum: 48
// becomes 0, 0, 0, 48.
void put32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers the type as well, so the two are
// joined before crc32 runs. The type must have at least four characters.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32(typed.data(), typed.size()));
}

Bytes zlibStored(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        // Reducing at every step keeps both sums below 65536, so they fit side by side in the
        // 32-bit checksum at the end.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t at = 0;
    // A stored block's length has 16 bits, so longer input is split: an icon of size 128 gives 128
    // * (1 + 128 * 4) = 65664 bytes, written as blocks of 65535 and 129. The body runs once even
    // for empty input, since the stream needs a block marked as last.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        out.push_back(at + n == raw.size() ? 1 : 0);
        out.push_back(n & 0xFF);
        out.push_back(n >> 8);
        // The length is repeated with its bits inverted, low byte first like the length itself; a
        // decoder rejects the block if the two disagree.
        out.push_back(~n & 0xFF);
        out.push_back((~n >> 8) & 0xFF);
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    put32(out, (b << 16) | a);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon_png INPUT.xpm SIZE OUTPUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const tallymere::Image image = tallymere::readXpm(text);
    const int size = std::stoi(argv[2]);
    if (image.empty() || size <= 0) {
        std::fprintf(stderr, "icon_png: cannot read %s\n", argv[1]);
        return 1;
    }
    Bytes raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < size; ++x) {
            // Integer division picks the source pixel and stays inside the picture because x and y
            // are below size. From 32 pixels to 48, columns 0 and 1 read pixel 0, column 2 reads
            // pixel 1 and column 47 reads pixel 31. The shifts below move alpha from the top byte
            // to the end, giving red, green, blue, alpha.
            const std::uint32_t p = image.pixel(x * image.width / size, y * image.height / size);
            raw.insert(raw.end(),
                       {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                        static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
        }
    }
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(size));
    put32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", {});
    // Binary mode keeps Windows from expanding the line-feed bytes, which would break the
    // signature and the chunk lengths.
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return out ? 0 : 1;
}
