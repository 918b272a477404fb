/*
 * Reads XPM text into pixels and cuts column ranges out of a picture. The reader collects the
 * quoted strings, takes four numbers from the first, builds a palette from the colour lines and
 * looks up each pixel key of the rows in it. The strings and palette keys are views into the
 * caller's text, which must stay alive during the call; the finished image holds its own pixels. A
 * failure at any step gives an empty image, not a partly filled one.
 */
#include "platform/contract/image.h"

#include <charconv>
#include <map>
#include <string>

namespace tallymere {

namespace {

// The quoted strings of the text, in order; comments and the C around them
// are skipped.
std::vector<std::string_view> quotedStrings(std::string_view text) {
    std::vector<std::string_view> strings;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            // An unclosed comment or string ends the scan; the strings found before it are still
            // returned.
            if (end == std::string_view::npos) break;
            at = end + 2;
        } else if (text[at] == '"') {
            const std::size_t end = text.find('"', at + 1);
            if (end == std::string_view::npos) break;
            strings.push_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            ++at;
        }
    }
    return strings;
}

// Takes the number off the front of `text`, so repeated calls walk along the header: "16 8 2 1"
// yields 16, then 8, 2 and 1.
bool readInt(std::string_view& text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// "#RRGGBB" or "None" after the colour's "c" key; false for anything else.
bool readColour(std::string_view entry, std::uint32_t& argb) {
    const std::size_t key = entry.find(" c ");
    if (key == std::string_view::npos) return false;
    std::string_view value = entry.substr(key + 3);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (value == "None") {
        argb = 0;
        return true;
    }
    if (value.size() != 7 || value.front() != '#') return false;
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(value.data() + 1, value.data() + 7, rgb, 16);
    // from_chars stops at the first character that is not a hex digit, so "#12G456" is caught only
    // by the test on `end`.
    if (error != std::errc() || end != value.data() + 7) return false;
    argb = 0xFF000000u | rgb;
    return true;
}

}  // namespace

Image Image::columns(int left, int count) const {
    Image part;
    // A range reaching outside the picture gives an empty part rather than a clipped one.
    if (left < 0 || count <= 0 || left + count > width) return part;
    part.width = count;
    part.height = height;
    part.pixels.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = left; x < left + count; ++x) part.pixels.push_back(pixel(x, y));
    return part;
}

Image readXpm(std::string_view text) {
    const std::vector<std::string_view> strings = quotedStrings(text);
    if (strings.empty()) return {};
    std::string_view header = strings.front();
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (!readInt(header, width) || !readInt(header, height) || !readInt(header, colours) ||
        !readInt(header, perPixel))
        return {};
    // Ensures that every index into `strings` below exists; strings beyond the last row are
    // ignored.
    if (width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0 ||
        strings.size() < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height))
        return {};

    const std::size_t chars = static_cast<std::size_t>(perPixel);
    std::map<std::string_view, std::uint32_t> palette;
    for (int i = 0; i < colours; ++i) {
        const std::string_view line = strings[1 + static_cast<std::size_t>(i)];
        std::uint32_t argb = 0;
        // Skips all but the last key character, so that " c " inside a longer key is not taken for
        // the colour marker: with two characters per pixel, "ab c #FF0000" is searched as "b c
        // #FF0000".
        if (line.size() < chars || !readColour(line.substr(chars - 1), argb)) return {};
        palette[line.substr(0, chars)] = argb;
    }

    Image image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows follow the header and the colours: with 2 colours, row 0 is strings[3].
        const std::string_view row = strings[1 + static_cast<std::size_t>(colours + y)];
        if (row.size() < chars * static_cast<std::size_t>(width)) return {};
        for (int x = 0; x < width; ++x) {
            // Keys are `chars` wide: with 2 per pixel, x = 3 reads characters 6 and 7.
            const auto found = palette.find(row.substr(static_cast<std::size_t>(x) * chars, chars));
            if (found == palette.end()) return {};
            image.pixels.push_back(found->second);
        }
    }
    return image;
}

}  // namespace tallymere
