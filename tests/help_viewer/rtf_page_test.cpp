#include "help_viewer/rtf_page.h"

#include "help_viewer/text_pieces.h"

#include <string>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

using Kind = HelpBlock::Kind;

HelpPage page(std::vector<HelpBlock> blocks) {
    return HelpPage{"Tallymere Help: T", "T", std::move(blocks), true};
}

// Nothing a help file holds becomes a control word or a group: backslashes and braces are
// quoted, every character beyond ASCII is a Unicode escape (a pair of them beyond 16 bits).
TEST(RtfPage, EveryCharacterIsEscaped) {
    const std::string rtf =
        pageRtf(page({{Kind::Paragraph, "a\\par}{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}}"},
                      {Kind::Paragraph, "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\tx"}}),
                {"Tahoma", 16})
            .rtf;
    EXPECT_NE(rtf.find("a\\\\par\\}\\{\\\\rtf1\\{\\\\field\\{\\\\*\\\\fldinst HYPERLINK x\\}\\}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\u233? \\u8364? \\u-10179?\\u-8704?\\tab x"), std::string::npos) << rtf;
    // The only groups are the document, the font table and its one font.
    int depth = 0;
    int groups = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++groups, ++depth;
        if (rtf[i] == '}') --depth;
        EXPECT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(groups, 3);
}

TEST(RtfPage, TitleAndHeadingsBoldAndLargerItemsBehindAHangingBullet) {
    const HelpPage p =
        page({{Kind::Heading, "Keys"}, {Kind::ListItem, "F1"}, {Kind::Paragraph, "After"}});
    const RtfPart part = pageRtf(p, {"Face {1}", 20});
    const std::string& rtf = part.rtf;
    EXPECT_EQ(rtf,
              "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Face \\{1\\};}}\\f0\n"
              "\\pard\\sa120\\b\\fs30 T\\b0\\par\n"
              "\\pard\\sb210\\sa60\\b\\fs24 Keys\\b0\\par\n"
              "\\pard\\li480\\fi-270\\tx480\\sb0\\sa60\\fs20 \\u8226?\\tab F1\\par\n"
              "\\pard\\sb60\\sa120\\fs20 After\\par\n"
              "}");
    // A later part is a document of its own without the title, spaced as if it followed on.
    EXPECT_EQ(part.length, 2 + 5 + 5 + 6);  // "T", "Keys", bullet, tab, "F1", "After", ends
    EXPECT_TRUE(part.joins.empty());
    EXPECT_EQ(pageRtf(p, {"F", 20}, {2, 0}).rtf,
              "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 F;}}\\f0\n"
              "\\pard\\sb60\\sa120\\fs20 After\\par\n"
              "}");
}

// A block longer than a piece goes in as paragraphs without space between them, whose joins
// are told in the control's characters so that copying can take them out again.
TEST(RtfPage, LongBlockIsWrittenInPiecesWithItsJoins) {
    const std::string word(kPieceBytes + 10, 'w');
    const RtfPart part = pageRtf(page({{Kind::ListItem, "\xF0\x9F\x98\x80" + word}}), {"F", 20});
    EXPECT_NE(part.rtf.find("\\pard\\li480\\fi-270\\tx480\\sb0\\sa0\\fs20 \\u8226?\\tab "
                            "\\u-10179?\\u-8704?www"),
              std::string::npos)
        << part.rtf;
    EXPECT_NE(part.rtf.find("\\par\n\\pard\\li480\\sb0\\sa60\\fs20 wwwwwwwwwwwwww\\par\n}"),
              std::string::npos)
        << part.rtf;
    // "T" and its end, the bullet and tab, the emoji's two units and the first piece's words.
    const long firstEnd = 2 + 2 + 2 + static_cast<long>(kPieceBytes - 4);
    EXPECT_EQ(part.joins, std::vector<long>{firstEnd});
    EXPECT_EQ(part.length, firstEnd + 1 + 14 + 1);
}

// Written in parts of a few kilobytes, also within one long block, a page is the same as
// written whole: the parts' bodies, joins and lengths add up to the whole's.
TEST(RtfPage, PartsAddUpToTheWhole) {
    std::string words;
    for (int i = 0; i < 3000; ++i) words += "word" + std::to_string(i) + ' ';
    const HelpPage p = page({{Kind::Paragraph, "first"},
                             {Kind::ListItem, words},
                             {Kind::Heading, std::string(5000, 'w')},
                             {Kind::Paragraph, "last"}});
    const auto body = [](const std::string& rtf) {
        const std::size_t start = rtf.find("\\f0\n") + 4;
        return rtf.substr(start, rtf.size() - 1 - start);
    };
    const RtfPart whole = pageRtf(p, {"F", 20});
    std::string bodies;
    long length = 0;
    std::vector<long> joins;
    int parts = 0;
    for (RtfPosition at{}; at.block < p.blocks.size(); ++parts) {
        const RtfPart part = pageRtf(p, {"F", 20}, at, 4096);
        bodies += body(part.rtf);
        for (const long join : part.joins) joins.push_back(length + join);
        length += part.length;
        ASSERT_NE(part.next, at);
        at = part.next;
    }
    EXPECT_GT(parts, 6);
    EXPECT_EQ(bodies, body(whole.rtf));
    EXPECT_EQ(length, whole.length);
    EXPECT_EQ(joins, whole.joins);
}

}  // namespace
}  // namespace tallymere
