/*
 * Fixes how the engine reads integers and writes general numbers as text. ParseInteger is given
 * accepted and refused spellings, then texts of a million characters. FormatGeneral is checked
 * against exact texts under two separators, and after that on generated values which are read back
 * with strtod and compared with the original. The tables hold the edge cases, while the loops look
 * for slips between them.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "tests/engine/separators.h"

namespace tallymere {
namespace {

using std::string_literals::operator""s;

// Options left at their default give a full stop. The semicolon shows that the given character is
// written as it is, not chosen from a fixed pair.
TEST(DecimalSeparatorTest, IsFullStopUnlessTheOptionsNameAnother) {
    EXPECT_EQ(FormatGeneral(0.5, CalcOptions{}), "0.5");
    EXPECT_EQ(FormatGeneral(0.5, CalcOptions{';'}), "0;5");
}

struct ParseCase {
    const char* name;
    // A std::string and not a C string, because one row holds a NUL in the middle that must reach
    // the parser.
    std::string text;
    // Empty when the text must be refused. A number followed by anything else is refused as a
    // whole, not read up to the odd character.
    std::optional<std::int32_t> value;

    friend void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.name; }
};

class ParseIntegerTest : public testing::TestWithParam<ParseCase> {};

// The text is printed in quotes, since many rows differ only in blanks.
TEST_P(ParseIntegerTest, ConvertsOrFails) {
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

constexpr std::nullopt_t kFails = std::nullopt;

// Spaces may lead but not follow, and a tab is refused in both places. A sign is allowed only
// before decimal digits, so -$1F fails. Hexadecimal takes up to eight digits after leading zeros
// and is read as a 32-bit pattern: $FFFFFFFF is -1 and $80000000 the smallest integer. Some
// literals are split in two because an escape would otherwise swallow the digits after it, as \xA0
// would take the 42.
const ParseCase kParseCases[] = {
    {"Plain", "42", 42},
    {"PlusSign", "+42", 42},
    {"LeadingZero", "042", 42},
    {"LeadingBlanks", "   42", 42},
    {"Negative", "-42", -42},
    {"NegativeZero", "-0", 0},
    {"Zero", "0", 0},
    {"Zeros", "000", 0},
    {"Seven", "007", 7},
    {"Largest", "2147483647", 2147483647},
    {"Smallest", "-2147483648", INT32_MIN},
    {"LargestWithLeadingZeros", "000002147483647", 2147483647},
    {"OneAboveLargest", "2147483648", kFails},
    {"OneBelowSmallest", "-2147483649", kFails},
    {"ElevenDigits", "10000000000", kFails},
    {"HexDollar", "$1F", 31},
    {"HexDollarLowerCase", "$1f", 31},
    {"HexX", "x1F", 31},
    {"HexCapitalX", "X1f", 31},
    {"HexZeroX", "0x1F", 31},
    {"HexZeroCapitalX", "0X1F", 31},
    {"HexSixteen", "x10", 16},
    {"HexLargestPositive", "$7FFFFFFF", 2147483647},
    {"HexSignBit", "$80000000", INT32_MIN},
    {"HexAllOnes", "$FFFFFFFF", -1},
    {"HexLeadingZeros", "$000000010", 16},
    {"HexEightDigitsAfterZeros", "0x00000000FFFFFFFE", -2},
    {"HexAfterBlanks", "  $A", 10},
    {"HexNineDigits", "$100000000", kFails},
    {"Empty", "", kFails},
    {"BlanksOnly", "   ", kFails},
    {"MinusOnly", "-", kFails},
    {"PlusOnly", "+", kFails},
    {"DollarOnly", "$", kFails},
    {"XOnly", "x", kFails},
    {"ZeroXOnly", "0x", kFails},
    {"TrailingBlank", "42 ", kFails},
    {"TrailingTab", "42\t", kFails},
    {"LeadingTab", "\t42", kFails},
    {"BlankAfterSign", "- 42", kFails},
    {"DoubleMinus", "--42", kFails},
    {"PlusMinus", "+-42", kFails},
    {"BlankInside", "4 2", kFails},
    {"MinusDollar", "-$1F", kFails},
    {"MinusDollarTen", "-$10", kFails},
    {"MinusZeroX", "-0x1F", kFails},
    {"MinusZeroXTen", "-0x10", kFails},
    {"PlusX", "+x1F", kFails},
    {"DoubleZeroX", "00x1", kFails},
    {"DecimalPoint", "3.0", kFails},
    {"GroupSeparator", "1,000", kFails},
    {"ExponentForm", "1e3", kFails},
    {"HexLetterWithoutPrefix", "12a", kFails},
    {"HexLetterNotADigit", "$1G", kFails},
    {"EmbeddedNul",
     "4\0"s
     "2",
     kFails},
    {"HighByte", "4\xB2", kFails},
    {"NonBreakingSpaceBefore",
     "\xA0"
     "42",
     kFails},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseIntegerLongTextTest, ReadsAMegabyteOfCharacters) {
    // Leading zeros must not count towards any limit on digits, in decimal or in hexadecimal.
    const std::string zeros(1 << 20, '0');
    EXPECT_EQ(ParseInteger(zeros + "7"), 7);
    EXPECT_EQ(ParseInteger("$" + zeros + "FFFFFFFF"), -1);
    EXPECT_EQ(ParseInteger(std::string(1 << 20, ' ') + "-12"), -12);
    // Too large by far: the parser has to refuse it and not return a value that wrapped around.
    EXPECT_EQ(ParseInteger(std::string(1 << 20, '9')), std::nullopt);
    // The bad character comes last, after more than a million good ones.
    EXPECT_EQ(ParseInteger(zeros + "7x"), std::nullopt);
}

struct FormatCase {
    const char* name;
    double value;
    const char* withFullStop;
    const char* withComma;

    friend void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }
};

class FormatGeneralTest : public testing::TestWithParam<FormatCase> {};

// Each value is formatted under both separators; only the separator may differ, so whole numbers
// have the same text twice.
TEST_P(FormatGeneralTest, WritesTheGeneralText) {
    EXPECT_EQ(FormatGeneral(GetParam().value, kFullStop), GetParam().withFullStop);
    EXPECT_EQ(FormatGeneral(GetParam().value, kComma), GetParam().withComma);
}

// At most 15 significant digits are written, without trailing zeros. Rounding comes before the
// choice of form: 999999999999999.9 rounds to 10^15 and is written 1E15, and the double just below
// 0.0001 rounds up to it and stays fixed. Zeros after the point are not significant, so 1 / 3000
// shows three of them and then fifteen threes.
const FormatCase kFormatCases[] = {
    {"Zero", 0.0, "0", "0"},
    {"NegativeZero", -0.0, "0", "0"},
    {"One", 1.0, "1", "1"},
    {"Eighteen", 18.0, "18", "18"},
    {"Half", 0.5, "0.5", "0,5"},
    {"NegativeHalf", -0.5, "-0.5", "-0,5"},
    {"TwoAndAHalf", 2.5, "2.5", "2,5"},
    {"TwoHundredFifty", 250.0, "250", "250"},
    {"OneThird", 1.0 / 3, "0.333333333333333", "0,333333333333333"},
    {"TwoThirds", 2.0 / 3, "0.666666666666667", "0,666666666666667"},
    {"TwentySevenSevenths", 27.0 / 7, "3.85714285714286", "3,85714285714286"},
    {"OneEightyNineNineteenths", 189.0 / 19, "9.94736842105263", "9,94736842105263"},
    {"OneThreeThousandth", 1.0 / 3000, "0.000333333333333333", "0,000333333333333333"},
    {"SmallestFixed", 0.0001, "0.0001", "0,0001"},
    {"LargestExponentBelowFixed", 0.00001, "1E-5", "1E-5"},
    {"OneAndAHalfHundredThousandths", 0.000015, "1.5E-5", "1,5E-5"},
    {"NegativeExponentForm", -0.000015, "-1.5E-5", "-1,5E-5"},
    {"ReciprocalOfLargest", 1.0 / 2147483647, "4.6566128752458E-10", "4,6566128752458E-10"},
    {"OneThreeMillionth", 1.0 / 3000000, "3.33333333333333E-7", "3,33333333333333E-7"},
    {"LargestStatistic", 6442450938.0, "6442450938", "6442450938"},
    {"TenToTheFourteen", 1e14, "100000000000000", "100000000000000"},
    {"LargestFixed", 999999999999999.0, "999999999999999", "999999999999999"},
    {"TenToTheFifteen", 1e15, "1E15", "1E15"},
    {"RoundsUpToTenToTheFifteen", 999999999999999.9, "1E15", "1E15"},
    {"RoundsUpToOne", 0.9999999999999999, "1", "1"},
    {"RoundsUpIntoFixedRange", std::nextafter(0.0001, 0.0), "0.0001", "0,0001"},
    {"OneTenthPlusTwoTenths", 0.1 + 0.2, "0.3", "0,3"},
    {"SixteenthDigitFiveRoundsUp", 1.0000000000000051, "1.00000000000001", "1,00000000000001"},
    {"SixteenthDigitFourDropped", 1.0000000000000049, "1", "1"},
    // Exactly 1.84058114393062499658...: its 18 digits end in 500, so it rounds up.
    {"SixteenthDigitAloneDecides", 1.840581143930625, "1.84058114393063", "1,84058114393063"},
    {"SixteenthDigitAloneDecidesBelowOne", 0.09335927187910395, "0.093359271879104",
     "0,093359271879104"},
    {"TenToTheThreeHundred", 1e300, "1E300", "1E300"},
    {"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232E308",
     "1,79769313486232E308"},
    {"SmallestNormal", std::numeric_limits<double>::min(), "2.2250738585072E-308",
     "2,2250738585072E-308"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324",
     "4,94065645841247E-324"},
};

INSTANTIATE_TEST_SUITE_P(Values, FormatGeneralTest, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Round trip over a wide spread of magnitudes: the text reads back within the precision of 15
// digits, and its shape follows the fixed/exponent rule.
TEST(FormatGeneralRoundTripTest, ReadsBackWithinFifteenDigits) {
    // A fixed start, so that each run formats the same values.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits divided by 2^53 give an exact fraction from 0 up to but not including 1,
        // which is then scaled by 2^-100 to 2^99.
        const double value = std::ldexp(static_cast<double>(state >> 11) / 9007199254740992.0,
                                        static_cast<int>(state % 200) - 100);
        const std::string text = FormatGeneral(value, kFullStop);
        const double back = std::strtod(text.c_str(), nullptr);
        // Rounding to 15 digits is off by at most half a unit of the last one, relatively worst
        // when the number starts with 1: 5e-15. The extra 0.1e-15 leaves room for the rounding in
        // strtod.
        ASSERT_LE(std::abs(back - value), std::abs(value) * 5.1e-15) << text;
        const bool exponent = text.find('E') != std::string::npos;
        // The bounds are tested on the unrounded value; values that rounding carries over a bound
        // have their own rows in the table.
        ASSERT_EQ(exponent, value != 0 && (value < 0.0001 || value >= 1e15)) << text;
        // The longest fixed form is 0.000 followed by 15 digits, 20 characters; a minus sign would
        // make it 21.
        ASSERT_LE(text.size(), 21u);
    }
}

}  // namespace
}  // namespace tallymere
