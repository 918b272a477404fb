/*
 * Checks how textPieces cuts a UTF-8 text into pieces of at most a given number of bytes. A table
 * pairs texts with the exact pieces expected, and a second test holds long, awkward texts to the
 * general rules. Both join the pieces again, since a cut may neither drop nor repeat a byte.
 */
#include "help_viewer/text_pieces.h"

#include <string>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

std::string joined(const std::vector<std::string_view>& pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

struct Cut {
    // Becomes part of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits or underscores.
    const char* name;
    std::string text;
    // Counted in bytes, not characters: 14 letters and the three-byte \xE2\x82\xAC make 17, so
    // with a limit of 16 the cut falls after the letters.
    std::size_t most;
    std::vector<std::string> pieces;
};
// GoogleTest finds this by the namespace of Cut, and prints the name instead of the row's raw
// bytes when a test fails.
void PrintTo(const Cut& row, std::ostream* out) { *out << row.name; }

class TextPieces : public ::testing::TestWithParam<Cut> {};

TEST_P(TextPieces, CutWhereTheTextAllows) {
    const std::vector<std::string_view> pieces = textPieces(GetParam().text, GetParam().most);
    EXPECT_EQ(joined(pieces), GetParam().text);
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Table, TextPieces,
                         ::testing::Values(Cut{"ShortTextIsOnePiece", "a b", 16, {"a b"}},
                                           Cut{"AfterABlankNearTheEnd",
                                               "abcdefghijklmn opqrstuvwxyz",
                                               16,
                                               {"abcdefghijklmn ", "opqrstuvwxyz"}},
                                           Cut{"ABlankFarBackIsPassedOver",
                                               "ab cdefghijklmnopqrst",
                                               16,
                                               {"ab cdefghijklmno", "pqrst"}},
                                           Cut{"NeverInsideACharacter",
                                               "abcdefghijklmn\xE2\x82\xAC"
                                               "x",
                                               16,
                                               {"abcdefghijklmn",
                                                "\xE2\x82\xAC"
                                                "x"}},
                                           Cut{"NeverBeforeACombiningMark",
                                               "abcdefghijklmno"
                                               "e\xCC\x81"
                                               "x",
                                               16,
                                               {"abcdefghijklmno",
                                                "e\xCC\x81"
                                                "x"}},
                                           Cut{"NeverAfterAJoiner",
                                               "abcdefghijklm\xE2\x80\x8D"
                                               "x",
                                               16,
                                               {"abcdefghijkl",
                                                "m\xE2\x80\x8D"
                                                "x"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The marks text is one letter with 30 two-byte marks, 61 bytes with no place to cut except before
// a mark. There the limit wins over keeping marks with their letter, but a piece still may not
// start with a continuation byte (10xxxxxx).
TEST(TextPieces, EveryPieceWithinTheLimitAndWholeCharacters) {
    std::string marks = "e";
    for (int i = 0; i < 30; ++i) marks += "\xCC\x81";
    for (const std::string& text : {std::string(5000, 'w'), marks, std::string(3000, ' ')}) {
        const std::vector<std::string_view> pieces = textPieces(text, 16);
        EXPECT_EQ(joined(pieces), text);
        for (std::string_view piece : pieces) {
            EXPECT_LE(piece.size(), 16u);
            EXPECT_FALSE(piece.empty());
            EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80);
        }
    }
}

}  // namespace
}  // namespace tallymere
