#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tallymere {

// A block's text is laid out in pieces of at most this many bytes, each a paragraph of its own
// in the window (the window joins them again when the text is copied): text controls take a
// time to lay out one paragraph that grows faster than its length when a word in it is longer
// than a line, so a block as long as a help file would hold the window for minutes.
constexpr std::size_t kPieceBytes = 1024;

// The text cut into pieces of at most `most` bytes that together are the text: each ends after
// a blank found in its last eighth, or else between two characters, never inside one's UTF-8
// bytes and never before a combining mark or joiner that belongs to the character before it.
std::vector<std::string_view> textPieces(std::string_view text, std::size_t most = kPieceBytes);

}  // namespace tallymere
