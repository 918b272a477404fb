/*
 * Checks MakeResultText from two sides: a table of exact texts, and a sweep of pseudo-random
 * values that tests only general rules. Each table row is one test, which formats the same value
 * under both separators and compares the whole string, trailing blanks included. The sweep steps a
 * fixed generator, takes the eight kinds in turn and reads each text back with strtod. It writes
 * with the full stop only, since strtod expects that separator in the C locale a program starts
 * in.
 */
#include "engine/result_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/engine/separators.h"

namespace tallymere {
namespace {

// A visible text followed by `blanks` blanks.
std::string withBlanks(const char* visible, int blanks) {
    // The count must not be negative: the cast would turn -1 into the largest size and the string
    // constructor would throw.
    return std::string(visible) + std::string(static_cast<std::size_t>(blanks), ' ');
}

struct ResultCase {
    const char* name;
    StatKind kind;
    double value;
    std::string withFullStop;
    std::string withComma;

    // GoogleTest finds this through the argument's type and prints a failing row by its name
    // instead of dumping its contents.
    friend void PrintTo(const ResultCase& row, std::ostream* out) { *out << row.name; }
};

class MakeResultTextTest : public testing::TestWithParam<ResultCase> {};

TEST_P(MakeResultTextTest, ShowsTheValueAsThePanelDoes) {
    EXPECT_EQ(MakeResultText(GetParam().kind, GetParam().value, kFullStop),
              GetParam().withFullStop);
    EXPECT_EQ(MakeResultText(GetParam().kind, GetParam().value, kComma), GetParam().withComma);
}

// A text longer than seven characters keeps its length, with blanks in place of what follows the
// seventh. One third has 7 + 10 = 17 characters under SP, as 0.333333333333333 does, and 16 under
// WL, one fewer for the dropped zero. This cut does not round, so two thirds ends in 6. Texts
// compacted to an exponent do round: 9.96E-10 has eight characters, and one decimal fewer would
// make 10.0E-10, hence 1E-9.
const ResultCase kResultCases[] = {
    // Averages drop the "0" before the separator, and only that.
    {"WinningOneThird", StatKind::WL, 1.0 / 3, withBlanks(".333333", 9), withBlanks(",333333", 9)},
    {"WinningTwoThirds", StatKind::WL, 2.0 / 3, withBlanks(".666666", 9), withBlanks(",666666", 9)},
    {"WinningHalf", StatKind::WL, 0.5, ".5", ",5"},
    {"WinningOne", StatKind::WL, 1.0, "1.000", "1.000"},
    {"WinningZero", StatKind::WL, 0.0, ".000", ".000"},
    {"WinningNegativeKeepsSignAndZero", StatKind::WL, -0.5, "-0.5", "-0,5"},
    {"WinningNegativeLongIsBlanked", StatKind::WL, -1.0 / 3, withBlanks("-0.3333", 11),
     withBlanks("-0,3333", 11)},
    {"WinningAboveTwoKeepsIntegerDigit", StatKind::WL, 2.5, "2.5", "2,5"},
    {"WinningExponentFormKeepsFirstDigit", StatKind::WL, 0.00001, "1E-5", "1E-5"},
    {"WinningTinyIsCompacted", StatKind::WL, 1.0 / 2147483647, "4.7E-10", "4,7E-10"},
    {"WinningLargeWholeIsCompacted", StatKind::WL, 2147483646.0, "2.147E9", "2,147E9"},
    {"BattingQuarter", StatKind::BA, 0.25, ".25", ",25"},
    {"BattingOneThreeThousandth", StatKind::BA, 1.0 / 3000, withBlanks(".000333", 10),
     withBlanks(",000333", 10)},
    {"BattingWholeFiveKeepsItsDigit", StatKind::BA, 5.0, "5", "5"},
    {"BattingWholeNine", StatKind::BA, 9.0, "9", "9"},
    {"OnBaseTwoFifths", StatKind::OBA, 0.4, ".4", ",4"},
    // Slugging keeps its "0" and has only 0 and 1 as whole-value texts.
    {"SluggingOneThird", StatKind::SP, 1.0 / 3, withBlanks("0.33333", 10),
     withBlanks("0,33333", 10)},
    {"SluggingOneAndAHalf", StatKind::SP, 1.5, "1.5", "1,5"},
    {"SluggingTwoStaysBare", StatKind::SP, 2.0, "2", "2"},
    {"SluggingOne", StatKind::SP, 1.0, "1.000", "1.000"},
    {"SluggingZero", StatKind::SP, 0.0, ".000", ".000"},
    {"SluggingSevenCharacters", StatKind::SP, 3.14159, "3.14159", "3,14159"},
    {"SluggingEightCharacters", StatKind::SP, 3.141592, withBlanks("3.14159", 1),
     withBlanks("3,14159", 1)},
    {"SluggingOneThreeMillionthIsCompacted", StatKind::SP, 1.0 / 3000000, "3.33E-7", "3,33E-7"},
    {"SluggingNegativeTinyKeepsOneDigit", StatKind::SP, -1.0 / 2147483647, "-5E-10", "-5E-10"},
    {"SluggingCompactionCarriesIntoExponent", StatKind::SP, 9.96e-10, "1E-9", "1E-9"},
    {"SluggingEightIntegerDigitsIsCompacted", StatKind::SP, 12345678.5, "1.235E7", "1,235E7"},
    {"SluggingSevenIntegerDigitsHidesOnlyTheFraction", StatKind::SP, 1234567.5,
     withBlanks("1234567", 2), withBlanks("1234567", 2)},
    // Pitchers show every whole value from 1 to 18 with three decimals.
    {"EarnedRunsTwentySevenSevenths", StatKind::ERA, 27.0 / 7, withBlanks("3.85714", 9),
     withBlanks("3,85714", 9)},
    {"EarnedRunsFour", StatKind::ERA, 4.0, "4.000", "4.000"},
    {"EarnedRunsEighteen", StatKind::ERA, 18.0, "18.000", "18.000"},
    {"EarnedRunsNineteenStaysBare", StatKind::ERA, 19.0, "19", "19"},
    {"EarnedRunsTwentySeven", StatKind::ERA, 27.0, "27", "27"},
    {"EarnedRunsZero", StatKind::ERA, 0.0, ".000", ".000"},
    {"EarnedRunsTwentySevenEighths", StatKind::ERA, 27.0 / 8, "3.375", "3,375"},
    {"EarnedRunsNegativeWhole", StatKind::ERA, -27.0, "-27", "-27"},
    {"EarnedRunsNegativeOneStaysBare", StatKind::ERA, -1.0, "-1", "-1"},
    {"EarnedRunsLargestIsCompacted", StatKind::ERA, 6442450938.0, "6.442E9", "6,442E9"},
    {"EarnedRunsNineMillionths", StatKind::ERA, 0.000009, "9E-6", "9E-6"},
    {"StrikeoutsOneEightyNineNineteenths", StatKind::SO, 189.0 / 19, withBlanks("9.94736", 9),
     withBlanks("9,94736", 9)},
    {"WalksTen", StatKind::BB, 10.0, "10.000", "10.000"},
    {"HitsOne", StatKind::H, 1.0, "1.000", "1.000"},
    {"HitsSevenWholeDigits", StatKind::H, 1234567.0, "1234567", "1234567"},
};

// The row's name becomes part of the test's name, so a new row needs a unique one made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Values, MakeResultTextTest, testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever the value, the text is never empty, holds at most 18 characters and nothing but
// blanks after its seventh; and its visible part reads back as the value to within one unit of
// the last digit it shows.
TEST(MakeResultTextShapeTest, HoldsForValuesOfEveryMagnitude) {
    std::uint64_t state = 12345;
    const StatKind kinds[] = {StatKind::WL,  StatKind::BA, StatKind::OBA, StatKind::SP,
                              StatKind::ERA, StatKind::SO, StatKind::BB,  StatKind::H};
    for (int i = 0; i < 40000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits give a fraction from 0 up to, but not including, 1, which a double holds
        // exactly. The exponent runs from -40 to 39, so magnitudes stay below 2^39.
        double value = std::ldexp(static_cast<double>(state >> 11) * 0x1p-53,
                                  static_cast<int>(state % 80) - 40);
        // Three and eight share no factor, so every kind meets negative as well as positive
        // values.
        if (i % 3 == 0) value = -value;
        const StatKind kind = kinds[i % 8];
        const std::string text = MakeResultText(kind, value, kFullStop);
        ASSERT_FALSE(text.empty()) << value;
        ASSERT_LE(text.size(), 18u) << value;
        const std::size_t visible = std::min<std::size_t>(text.size(), 7);
        ASSERT_EQ(text.find_first_not_of(' ', visible), std::string::npos) << value;
        ASSERT_NE(text[0], ' ') << value;

        // The first character is known not to be a blank, so something is left after trimming.
        // Without an E, find returns npos and the mantissa is the whole text.
        const std::string shown = text.substr(0, text.find_last_not_of(' ') + 1);
        const std::string mantissa = shown.substr(0, shown.find('E'));
        const std::size_t firstSignificant = mantissa.find_first_of("123456789");
        // A text without a nonzero digit is accepted for an exact zero only. Leaving the round
        // here also keeps zero from the strict comparison below, whose bound would be 0.
        if (firstSignificant == std::string::npos) {
            ASSERT_EQ(value, 0.0) << shown;
            continue;
        }
        int significantDigits = 0;
        // Zeros count only after the first nonzero digit: .000333 has three significant digits,
        // 1.000 has four.
        for (std::size_t j = firstSignificant; j < mantissa.size(); ++j) {
            if (mantissa[j] >= '0' && mantissa[j] <= '9') ++significantDigits;
        }
        const double back = std::strtod(shown.c_str(), nullptr);
        // The allowance is relative to the value: 3.14159 shows six digits, so the difference must
        // stay below 3.14159 * 10^-5.
        ASSERT_LT(std::abs(back - value), std::abs(value) * std::pow(10.0, 1 - significantDigits))
            << value << " shown as " << shown;
    }
}

}  // namespace
}  // namespace tallymere
