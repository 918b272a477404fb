/*
 * Turns XPM text into a flat array of colours in two passes: the quoted strings are cut out first,
 * then read by their position. The first string is the header, the next ones define one colour
 * each, and the pixel rows follow. Strings, words and palette keys are all views into the caller's
 * text, which must stay in place during the call; the returned image holds only numbers. Bad input
 * leaves through XpmError, so no half-filled image is returned.
 */
#include "platform/image/xpm_image.h"

#include <charconv>
#include <map>
#include <string>

namespace tallymere {
namespace {

// The quoted strings of the C array, in order, with comments skipped.
std::vector<std::string_view> quotedStrings(std::string_view text) {
    std::vector<std::string_view> strings;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) throw XpmError("unterminated comment");
            i = end + 2;
        } else if (text[i] == '"') {
            // A string runs to the very next quote; a backslash has no special meaning here.
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) throw XpmError("unterminated string");
            strings.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return strings;
}

// The next whitespace-separated word of `line` from `pos`, which moves past it.
std::string_view nextWord(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    // At the end of the line this is an empty word, which readNumber and readColor both refuse.
    return line.substr(start, pos - start);
}

int readNumber(std::string_view word, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "12x" is refused although 12 was read. Zero and negative
    // numbers are refused too, so the sizes and counts below are at least 1.
    if (error != std::errc() || end != word.data() + word.size() || value <= 0)
        throw XpmError(std::string("bad ") + what + " in the header");
    return value;
}

// "#RRGGBB" as 0xRRGGBB; "None" as 0.
std::uint32_t readColor(std::string_view spec) {
    if (spec == "None") return 0;
    std::uint32_t value = 0;
    if (spec.size() == 7 && spec[0] == '#') {
        // Parsing must reach the seventh character: "#12G456" stops at the G and is refused.
        const auto [end, error] = std::from_chars(spec.data() + 1, spec.data() + 7, value, 16);
        if (error == std::errc() && end == spec.data() + 7) return value;
    }
    throw XpmError("unsupported colour '" + std::string(spec) + "'");
}

}  // namespace

XpmImage readXpm(std::string_view text) {
    const std::vector<std::string_view> strings = quotedStrings(text);
    if (strings.empty()) throw XpmError("no header");
    std::size_t pos = 0;
    XpmImage image;
    image.width = readNumber(nextWord(strings[0], pos), "width");
    image.height = readNumber(nextWord(strings[0], pos), "height");
    const int colors = readNumber(nextWord(strings[0], pos), "colour count");
    const int perPixel = readNumber(nextWord(strings[0], pos), "characters per pixel");
    // Three colours and two rows need 1 + 3 + 2 = 6 strings. The indexing below relies on this;
    // strings beyond the rows are ignored.
    if (strings.size() < 1 + static_cast<std::size_t>(colors) + image.height)
        throw XpmError("fewer lines than the header announces");

    std::map<std::string_view, std::uint32_t> palette;
    for (int c = 0; c < colors; ++c) {
        const std::string_view line = strings[1 + c];
        if (line.size() < static_cast<std::size_t>(perPixel)) throw XpmError("short colour line");
        // The key is cut by length, not read as a word, because a blank can be a key: "  c
        // #FFFFFF" with one character per pixel defines " ".
        const std::string_view key = line.substr(0, perPixel);
        std::size_t at = perPixel;
        if (nextWord(line, at) != "c") throw XpmError("colour line without a 'c' colour");
        // A key defined twice keeps its last colour.
        palette[key] = readColor(nextWord(line, at));
    }

    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const std::string_view row = strings[1 + colors + y];
        // With width 3 and two characters per pixel a row has 6 characters, and x = 1 reads those
        // at 2 and 3.
        if (row.size() != static_cast<std::size_t>(image.width) * perPixel)
            throw XpmError("row " + std::to_string(y) + " has the wrong length");
        for (int x = 0; x < image.width; ++x) {
            const auto found = palette.find(row.substr(x * perPixel, perPixel));
            if (found == palette.end())
                throw XpmError("row " + std::to_string(y) + " uses an undefined colour");
            image.pixels.push_back(found->second);
        }
    }
    return image;
}

}  // namespace tallymere
