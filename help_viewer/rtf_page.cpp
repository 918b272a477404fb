#include "help_viewer/rtf_page.h"

#include "help_viewer/text_pieces.h"

#include <cstdint>

namespace tallymere {

namespace {

// Twips (1/1440 inch) of the space around blocks and of the list indent.
constexpr int kParagraphAfter = 120;
constexpr int kItemAfter = 60;
constexpr int kHeadingBefore = 210;
constexpr int kListIndent = 480;
constexpr int kBulletHang = 270;

// Appends the UTF-8 text as RTF characters. The text is well-formed UTF-8 (the help file
// reader refuses any other), holds no line breaks, and may hold tabs.
void appendEscaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
            } else {
                out += "\\u" + std::to_string(c) + '?';
            }
            continue;
        }
        const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        std::uint32_t code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        // \uN takes a signed 16-bit number; a character beyond them is its surrogate pair.
        auto unit = [&out](std::uint32_t value) {
            out += "\\u" + std::to_string(static_cast<std::int16_t>(value)) + '?';
        };
        if (code > 0xFFFF) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        } else {
            unit(code);
        }
    }
}

}  // namespace

namespace {

// The length of UTF-8 text in UTF-16 units.
long utf16Length(std::string_view text) {
    long units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

RtfPart pageRtf(const HelpPage& page, const RtfLook& look, RtfPosition begin,
                std::size_t mostBytes) {
    const std::string body = std::to_string(look.bodyHalfPoints);
    const std::string heading = std::to_string(look.bodyHalfPoints * 6 / 5);
    const std::string title = std::to_string(look.bodyHalfPoints * 3 / 2);
    RtfPart part;
    std::string& out = part.rtf;
    out = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
    appendEscaped(out, look.face);
    out += ";}}\\f0\n";
    if (begin == RtfPosition{}) {
        out += "\\pard\\sa" + std::to_string(kParagraphAfter) + "\\b\\fs" + title + ' ';
        appendEscaped(out, page.title);
        out += "\\b0\\par\n";
        part.length = utf16Length(page.title) + 1;
    }
    std::size_t bytes = 0;
    part.next = begin;
    for (std::size_t i = begin.block; i < page.blocks.size(); ++i) {
        const HelpBlock& block = page.blocks[i];
        const bool afterList = i > 0 && page.blocks[i - 1].kind == HelpBlock::Kind::ListItem;
        // Space above and below the block, its indent, and what its first line begins with.
        int above = 0;
        int below = kParagraphAfter;
        std::string indent;
        std::string chars = "\\fs" + body;
        std::string lead;
        std::string close;
        switch (block.kind) {
            case HelpBlock::Kind::Heading:
                above = kHeadingBefore;
                below = kItemAfter;
                chars = "\\b\\fs" + heading;
                close = "\\b0";
                break;
            case HelpBlock::Kind::Paragraph:
                // After a list, whose items stand closer together, a paragraph gets the rest
                // of its space above it.
                if (afterList) above = kParagraphAfter - kItemAfter;
                break;
            case HelpBlock::Kind::ListItem:
                below = kItemAfter;
                indent = "\\li" + std::to_string(kListIndent);
                lead = "\\fi-" + std::to_string(kBulletHang) + "\\tx" + std::to_string(kListIndent);
                break;
        }
        const std::vector<std::string_view> pieces = textPieces(block.text);
        for (std::size_t k = i == begin.block ? begin.piece : 0; k < pieces.size(); ++k) {
            if (bytes >= mostBytes) {
                part.next = {i, k};
                out += '}';
                return part;
            }
            bytes += pieces[k].size() + 16;
            const bool first = k == 0;
            const bool last = k + 1 == pieces.size();
            out += "\\pard" + indent + (first ? lead : std::string()) + "\\sb" +
                   std::to_string(first ? above : 0) + "\\sa" + std::to_string(last ? below : 0) +
                   chars + ' ';
            if (first && block.kind == HelpBlock::Kind::ListItem) {
                out += "\\u8226?\\tab ";
                part.length += 2;
            }
            appendEscaped(out, pieces[k]);
            out += close + "\\par\n";
            part.length += utf16Length(pieces[k]);
            if (!last) part.joins.push_back(part.length);
            ++part.length;
        }
    }
    part.next = {page.blocks.size(), 0};
    out += '}';
    return part;
}

}  // namespace tallymere
