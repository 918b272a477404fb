#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "help_viewer/topic_loader.h"

namespace tallymere {

// The look of a page in rich text: the face and the body text's size in half points.
struct RtfLook {
    std::string face = "Tahoma";
    int bodyHalfPoints = 16;
};

// A page as rich text (RTF) for a rich edit control: the title bold and half again as large,
// headings bold and a fifth larger with space above, paragraphs with space below, list items
// behind a bullet with a hanging indent, so that their wrapped lines stand under the text.
// Every character of the page's texts is escaped (\, { and } quoted, everything beyond ASCII
// written as a Unicode escape), so nothing in a help file becomes a control word.
//
// A block longer than a piece (text_pieces.h) is written as several paragraphs with no space
// between them.
//
// A long page can be written in parts of about `mostBytes` of text each, the first with the
// title; each part is a document of its own, to be appended to what is there.
struct RtfPosition {
    std::size_t block = 0;
    std::size_t piece = 0;  // of the block's pieces
    friend bool operator==(const RtfPosition&, const RtfPosition&) = default;
};
struct RtfPart {
    std::string rtf;
    // The part's length in the control's characters (UTF-16 units, a paragraph's end one), and
    // where in it the paragraph ends are that join the pieces of one block.
    long length = 0;
    std::vector<long> joins;
    RtfPosition next;  // where the next part begins; its block is past the last at the end
};
RtfPart pageRtf(const HelpPage& page, const RtfLook& look, RtfPosition begin = {},
                std::size_t mostBytes = static_cast<std::size_t>(-1));

}  // namespace tallymere
