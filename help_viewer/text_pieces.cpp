#include "help_viewer/text_pieces.h"

#include <cstdint>

namespace tallymere {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The code point that begins at `at` (a lead byte of well-formed UTF-8).
std::uint32_t codePointAt(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return c;
    const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    std::uint32_t code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < length && at + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return code;
}

// Marks that combine with the character before them, joiners, variation selectors and emoji
// modifiers: a cut before one would leave it without its character.
bool clingsToThePrevious(std::uint32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x200C && code <= 0x200D) ||
           (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE00 && code <= 0xFE0F) ||
           (code >= 0xFE20 && code <= 0xFE2F) || (code >= 0x1F3FB && code <= 0x1F3FF) ||
           (code >= 0xE0100 && code <= 0xE01EF);
}

bool goodCut(std::string_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return true;
    if (isContinuationByte(text[at])) return false;
    if (clingsToThePrevious(codePointAt(text, at))) return false;
    // Nor right after a joiner, which binds the characters on both sides.
    std::size_t before = at - 1;
    while (before > 0 && isContinuationByte(text[before])) --before;
    return codePointAt(text, before) != 0x200D;
}

}  // namespace

std::vector<std::string_view> textPieces(std::string_view text, std::size_t most) {
    std::vector<std::string_view> pieces;
    while (text.size() > most) {
        std::size_t cut = most;
        const std::size_t blank = text.rfind(' ', most - 1);
        if (blank != std::string_view::npos && blank >= most - most / 8) {
            cut = blank + 1;
        } else {
            while (cut > 0 && !goodCut(text, cut)) --cut;
            // A run of marks longer than a piece is cut between two code points all the same.
            if (cut == 0)
                for (cut = most; isContinuationByte(text[cut]);) --cut;
        }
        pieces.push_back(text.substr(0, cut));
        text.remove_prefix(cut);
    }
    pieces.push_back(text);
    return pieces;
}

}  // namespace tallymere
