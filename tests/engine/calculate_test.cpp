/*
 * Runs Calculate on raw texts and compares the whole outcome, kind and text, with what is
 * expected. The local calculate turns owned strings into views and passes them on. One table of
 * rows serves twice: it is checked under two decimal separators, then replayed through
 * tableOutcomes while the floating-point flags and rounding mode are watched. Generated operands
 * are checked against long double division instead, with MakeResultText shaping the expected text,
 * so that part tests the number and not its layout. Odd and oversized texts close the tests.
 */
#include "engine/calculate.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result_text.h"
#include "tests/engine/separators.h"

namespace tallymere {

// Readable failure messages: the outcome's kind and its text in quotes.
void PrintTo(const CalcOutcome& outcome, std::ostream* out) {
    // The outcome's kind is used directly as an index, so the names must stand in the order of the
    // enumerators' values. A kind added without a name here would read past the end of the array.
    static const char* const kNames[] = {"Answer", "RuleWarning", "InputError"};
    *out << kNames[static_cast<int>(outcome.kind)] << " \"" << outcome.text << '"';
}

namespace {

using Kind = CalcOutcome::Kind;

// Spells trailing blanks as a count, since they cannot be counted by eye in a literal.
// withBlanks(".333333", 9) is 7 visible characters and 9 blanks, 16 in all, and a missing blank
// fails the comparison.
std::string withBlanks(const char* visible, int blanks) {
    return std::string(visible) + std::string(static_cast<std::size_t>(blanks), ' ');
}

CalcOutcome calculate(StatKind kind, const std::vector<std::string>& texts,
                      CalcOptions options = kFullStop) {
    // The views point into the strings of texts and copy nothing. A braced list at the call site
    // lives until the end of the full expression, which covers the call to Calculate.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return Calculate(kind, views, options);
}

CalcOutcome answer(std::string text) { return {Kind::Answer, std::move(text)}; }
// The table below copies these two constants while it is initialised. Objects in one source file
// are initialised in the order of their definitions, so both have to stay above the table.
const CalcOutcome kRuleWarning{Kind::RuleWarning, {}};
const CalcOutcome kInputError{Kind::InputError, {}};

// One row of the table: a kind, its input texts and the outcome expected under each separator.
struct CalculateCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    StatKind kind;
    // The order follows the kind, and the divisor is not always in the same place. For BA the
    // texts "3", "1" mean 1 / 3, while for WL the texts "1", "2" mean 1 / (1 + 2).
    std::vector<std::string> texts;
    CalcOutcome withFullStop;
    // Not simply the other text with a comma in it: 2.5 becomes 2,5, but .000, 1.000, 4.000 and
    // 18.000 keep their full stop under either separator.
    CalcOutcome withComma;

    // googletest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const CalculateCase& row, std::ostream* out) { *out << row.name; }
};

class CalculateTest : public testing::TestWithParam<CalculateCase> {};

// Both separators are checked with EXPECT, so a mismatch under the first still lets the second
// report.
TEST_P(CalculateTest, GivesTheOutcome) {
    EXPECT_EQ(calculate(GetParam().kind, GetParam().texts, kFullStop), GetParam().withFullStop);
    EXPECT_EQ(calculate(GetParam().kind, GetParam().texts, kComma), GetParam().withComma);
}

// Several rows sit on the edge of 32-bit integers. For pitchers the innings become thirds:
// 715827882 × 3 + 1 is 2147483647 and still gives an answer, while 2 thirds overflow. The count is
// multiplied by nine: 238609294 × 9 is 2147483646 and fits, while 238609295 does not. Other rows
// fix the order of checks: "-2147483648", "-1" gives the rule warning although the sum would
// overflow, and "-1", "abc" gives the input error because conversion comes before the rule.
const CalculateCase kCalculateCases[] = {
    // Winning percentage: wins, losses.
    {"WinsNoDecisions", StatKind::WL, {"0", "0"}, kRuleWarning, kRuleWarning},
    {"WinsBothNegative", StatKind::WL, {"-2", "-3"}, kRuleWarning, kRuleWarning},
    {"WinsRuleBeforeOverflow", StatKind::WL, {"-2147483648", "-1"}, kRuleWarning, kRuleWarning},
    {"WinsNone", StatKind::WL, {"0", "5"}, answer(".000"), answer(".000")},
    {"WinsAll", StatKind::WL, {"5", "0"}, answer("1.000"), answer("1.000")},
    {"WinsOneInThree",
     StatKind::WL,
     {"1", "2"},
     answer(withBlanks(".333333", 9)),
     answer(withBlanks(",333333", 9))},
    {"WinsNegativeValue", StatKind::WL, {"-1", "3"}, answer("-0.5"), answer("-0,5")},
    {"WinsValueAboveTwo", StatKind::WL, {"5", "-3"}, answer("2.5"), answer("2,5")},
    {"WinsOneInHundredThousand", StatKind::WL, {"1", "99999"}, answer("1E-5"), answer("1E-5")},
    {"WinsOneInLargest", StatKind::WL, {"1", "2147483646"}, answer("4.7E-10"), answer("4,7E-10")},
    {"WinsDecisionsCancel", StatKind::WL, {"3", "-3"}, kInputError, kInputError},
    {"WinsNegativeDecisionsCancel", StatKind::WL, {"-3", "3"}, kInputError, kInputError},
    {"WinsSumOverflows", StatKind::WL, {"2147483647", "1"}, kInputError, kInputError},
    {"WinsNotANumber", StatKind::WL, {"abc", "5"}, kInputError, kInputError},
    {"WinsLossesEmpty", StatKind::WL, {"0", ""}, kInputError, kInputError},
    {"WinsUnconvertibleBeatsRule", StatKind::WL, {"-1", "abc"}, kInputError, kInputError},
    // Batting average: at-bats, hits.
    {"BattingOneInThree",
     StatKind::BA,
     {"3", "1"},
     answer(withBlanks(".333333", 9)),
     answer(withBlanks(",333333", 9))},
    {"BattingMoreHitsThanAtBats", StatKind::BA, {"2", "3"}, kRuleWarning, kRuleWarning},
    {"BattingZeroOverZero", StatKind::BA, {"0", "0"}, kInputError, kInputError},
    {"BattingNoAtBats", StatKind::BA, {"0", "-1"}, kInputError, kInputError},
    {"BattingWholeValue", StatKind::BA, {"-1", "-5"}, answer("5"), answer("5")},
    {"BattingOneInThreeThousand",
     StatKind::BA,
     {"3000", "1"},
     answer(withBlanks(".000333", 10)),
     answer(withBlanks(",000333", 10))},
    {"BattingUnconvertibleBeatsRule", StatKind::BA, {"2", "3 "}, kInputError, kInputError},
    // On-base average: plate appearances, times reached base.
    {"OnBaseTwoInFive", StatKind::OBA, {"10", "4"}, answer(".4"), answer(",4")},
    {"OnBaseMoreThanAppearances", StatKind::OBA, {"3", "4"}, kRuleWarning, kRuleWarning},
    {"OnBaseNoAppearances", StatKind::OBA, {"0", "0"}, kInputError, kInputError},
    // Slugging percentage: at-bats, total bases.
    {"SluggingOneAndAHalf", StatKind::SP, {"2", "3"}, answer("1.5"), answer("1,5")},
    {"SluggingOneThird",
     StatKind::SP,
     {"3", "1"},
     answer(withBlanks("0.33333", 10)),
     answer(withBlanks("0,33333", 10))},
    {"SluggingNoBases", StatKind::SP, {"5", "0"}, answer(".000"), answer(".000")},
    {"SluggingNoAtBats", StatKind::SP, {"0", "5"}, kInputError, kInputError},
    {"SluggingZeroOverZero", StatKind::SP, {"0", "0"}, kInputError, kInputError},
    {"SluggingOneInThreeMillion",
     StatKind::SP,
     {"3000000", "1"},
     answer("3.33E-7"),
     answer("3,33E-7")},
    {"SluggingSevenCharacters",
     StatKind::SP,
     {"100000", "314159"},
     answer("3.14159"),
     answer("3,14159")},
    {"SluggingEightCharacters",
     StatKind::SP,
     {"1000000", "3141592"},
     answer(withBlanks("3.14159", 1)),
     answer(withBlanks("3,14159", 1))},
    // Pitchers: full innings, thirds, count.
    {"EarnedRunsSevenInnings",
     StatKind::ERA,
     {"7", "0", "3"},
     answer(withBlanks("3.85714", 9)),
     answer(withBlanks("3,85714", 9))},
    {"EarnedRunsThirdsRounded",
     StatKind::ERA,
     {"2", "1", "1"},
     answer(withBlanks("3.85714", 9)),
     answer(withBlanks("3,85714", 9))},
    {"EarnedRunsEightThirds", StatKind::ERA, {"2", "2", "1"}, answer("3.375"), answer("3,375")},
    {"EarnedRunsWholeFour", StatKind::ERA, {"9", "0", "4"}, answer("4.000"), answer("4.000")},
    {"EarnedRunsWholeEighteen", StatKind::ERA, {"1", "0", "2"}, answer("18.000"), answer("18.000")},
    {"EarnedRunsWholeTwentySeven", StatKind::ERA, {"1", "0", "3"}, answer("27"), answer("27")},
    {"EarnedRunsNone", StatKind::ERA, {"0", "1", "0"}, answer(".000"), answer(".000")},
    {"EarnedRunsNoInningsNoRuns", StatKind::ERA, {"0", "0", "0"}, kInputError, kInputError},
    {"EarnedRunsNoInnings", StatKind::ERA, {"0", "0", "5"}, kInputError, kInputError},
    {"EarnedRunsThirdsCancelInnings", StatKind::ERA, {"1", "-3", "1"}, kInputError, kInputError},
    {"EarnedRunsNegativeInnings", StatKind::ERA, {"-1", "2", "1"}, answer("-27"), answer("-27")},
    {"EarnedRunsFullInningsOverflow",
     StatKind::ERA,
     {"715827883", "0", "1"},
     kInputError,
     kInputError},
    {"EarnedRunsThirdsOverflow", StatKind::ERA, {"715827882", "2", "1"}, kInputError, kInputError},
    {"EarnedRunsCountOverflow", StatKind::ERA, {"1", "0", "238609295"}, kInputError, kInputError},
    {"EarnedRunsLargest",
     StatKind::ERA,
     {"0", "1", "238609294"},
     answer("6.442E9"),
     answer("6,442E9")},
    {"EarnedRunsLargestInnings",
     StatKind::ERA,
     {"715827882", "1", "1"},
     answer("1.26E-8"),
     answer("1,26E-8")},
    {"EarnedRunsSmallestInnings",
     StatKind::ERA,
     {"-715827882", "-2", "1"},
     answer("-1.3E-8"),
     answer("-1,3E-8")},
    {"EarnedRunsMillionInnings",
     StatKind::ERA,
     {"1000000", "0", "1"},
     answer("9E-6"),
     answer("9E-6")},
    {"EarnedRunsThirdsEmpty", StatKind::ERA, {"1", "", "1"}, kInputError, kInputError},
    {"EarnedRunsHexadecimalAndBlanks",
     StatKind::ERA,
     {"  $9", "0", "x4"},
     answer("4.000"),
     answer("4.000")},
    {"StrikeoutsNineteenThirds",
     StatKind::SO,
     {"6", "1", "7"},
     answer(withBlanks("9.94736", 9)),
     answer(withBlanks("9,94736", 9))},
    {"WalksOneInning", StatKind::BB, {"1", "0", "1"}, answer("9.000"), answer("9.000")},
    {"HitsThreeInnings", StatKind::H, {"3", "0", "2"}, answer("6.000"), answer("6.000")},
};

// The row's name replaces the default index, so a failure reads
// Inputs/CalculateTest.GivesTheOutcome/WinsNone and can be picked out with a filter.
INSTANTIATE_TEST_SUITE_P(Inputs, CalculateTest, testing::ValuesIn(kCalculateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalculateTextCountTest, WrongNumberOfTextsIsAnInputError) {
    // The first two texts alone would be a valid 1 / 3, so the surplus text must be noticed and
    // not dropped.
    EXPECT_EQ(calculate(StatKind::WL, {"1", "2", "0"}), kInputError);
    EXPECT_EQ(calculate(StatKind::BA, {"3"}), kInputError);
    // Two texts suit the batting kinds, but a pitcher's kind needs its thirds as well.
    EXPECT_EQ(calculate(StatKind::ERA, {"7", "3"}), kInputError);
    EXPECT_EQ(calculate(StatKind::H, {}), kInputError);
}

// Calculate against the two-step division written out in x87 long double arithmetic, for
// inputs over the whole 32-bit range: the operands, their order and both roundings must match.
TEST(CalculateExactnessTest, MatchesLongDoubleDivision) {
    // Where long double has another width, its quotient is rounded at a different bit and would be
    // no reference for the 64-bit step.
    if (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double has no 64-bit significand here";
    }
    // A fixed start makes each run test the same operands, so a failure can be repeated.
    std::uint64_t state = 99;
    const auto next = [&state](int bits) {
        // A linear congruential step, reduced modulo 2^64 by unsigned wrap-around. Its low bits
        // repeat after short periods, which is why the operands are cut from the high bits.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The shift by 33 leaves 31 bits and the second shift keeps the top ones of the wanted
        // width. The subtraction moves a quarter of the range below zero: 2 bits give -1 to 2, and
        // 31 bits give -536870912 to 1610612735.
        return static_cast<std::int32_t>(static_cast<std::int64_t>(state >> 33) >> (31 - bits)) -
               (std::int32_t{1} << (bits - 1)) / 2;
    };
    for (int i = 0; i < 20000; ++i) {
        // Widths run from 2 to 31 bits, so small operands come up as often as large ones.
        const int bits = 2 + i % 30;
        const std::int32_t first = next(bits);
        const std::int32_t second = next(bits);
        const std::string a = std::to_string(first);
        const std::string b = std::to_string(second);

        // Zero at-bats give an input error, not a quotient; the table covers that.
        if (first != 0) {
            // The cast of one operand makes the division happen in long double. The quotient is
            // rounded to 64 bits there, and a second time by the cast to double.
            const double slugging = static_cast<double>(static_cast<long double>(second) / first);
            ASSERT_EQ(calculate(StatKind::SP, {a, b}),
                      answer(MakeResultText(StatKind::SP, slugging, kFullStop)))
                << a << ", " << b;
        }

        // Dividing by 3 here and by 9 for the count leaves room to multiply back: inningsThirds
        // and count * 9 both stay within 32 bits.
        const std::int32_t fullInnings = first / 3;
        const std::int32_t thirds = static_cast<std::int32_t>(state % 3);
        const std::int32_t count = second / 9;
        const std::int32_t inningsThirds = fullInnings * 3 + thirds;
        // Thirds lie between 0 and 2, so the sum is zero only when both parts are, and that input
        // has no answer.
        if (inningsThirds == 0) continue;
        // The innings are rounded to 64 bits before they divide. Computing count * 27 /
        // inningsThirds would round once less and could end in another last digit.
        const long double innings = static_cast<long double>(inningsThirds) / 3.0L;
        const double perNine = static_cast<double>(static_cast<long double>(count * 9) / innings);
        // i and the operand width have the same parity, so ERA gets the even widths and H the odd
        // ones.
        const StatKind kind = i % 2 == 0 ? StatKind::ERA : StatKind::H;
        ASSERT_EQ(calculate(kind, {std::to_string(fullInnings), std::to_string(thirds),
                                   std::to_string(count)}),
                  answer(MakeResultText(kind, perNine, kFullStop)))
            << fullInnings << ", " << thirds << ", " << count;
    }
}

// Every outcome of the table, computed in the current floating-point environment.
std::vector<CalcOutcome> tableOutcomes() {
    std::vector<CalcOutcome> outcomes;
    for (const CalculateCase& row : kCalculateCases) {
        // Outcomes keep the order of the rows, which lets two runs be compared as whole vectors.
        outcomes.push_back(calculate(row.kind, row.texts));
    }
    return outcomes;
}

// The engine works in integers: it raises no floating-point exception flag, and the rounding
// mode of the floating-point unit changes none of its answers.
TEST(CalculateFloatingPointTest, IgnoresAndKeepsTheFloatingPointEnvironment) {
    const std::vector<CalcOutcome> expected = tableOutcomes();

    // Flags stay set until cleared, so those raised by earlier code must go before the run being
    // measured.
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::vector<CalcOutcome> again = tableOutcomes();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(again, expected);

    const int savedMode = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // ASSERT ends the test if the mode cannot be set, since the comparison would then prove
        // nothing.
        ASSERT_EQ(std::fesetround(mode), 0);
        const std::vector<CalcOutcome> rounded = tableOutcomes();
        // The mode is restored before the comparison, so that neither googletest's reporting nor a
        // later test runs under it.
        std::fesetround(savedMode);
        EXPECT_EQ(rounded, expected) << "rounding mode " << mode;
    }
    // The result of restoring the mode is not checked inside the loop; this catches a failure to
    // do so.
    EXPECT_EQ(std::fegetround(), savedMode);
}

// Texts of any kind give one of the three outcomes, never more than 18 characters of answer.
TEST(CalculateAnyTextTest, NeverFailsOnOddTexts) {
    const std::string megabyte(1 << 20, '7');
    // The one-character string holding NUL is built by count, because a "\0" literal converted to
    // std::string would end at the NUL and be empty.
    const std::vector<std::string> odd = {"",       " ", "\t", "\xFF\xFE", std::string(1, '\0'),
                                          megabyte, "$", "-0", "  +1",     "x7fffffff"};
    // Each text meets each other and itself in both positions, so a bad first text is also tried
    // with a good second one.
    for (const auto& first : odd) {
        for (const auto& second : odd) {
            for (const StatKind kind : {StatKind::WL, StatKind::OBA, StatKind::SP}) {
                EXPECT_LE(calculate(kind, {first, second}).text.size(), 18u);
            }
            EXPECT_LE(calculate(StatKind::SO, {first, "1", second}).text.size(), 18u);
        }
    }
    EXPECT_EQ(calculate(StatKind::BA, {megabyte, "1"}), kInputError);
    // Both odd spellings are valid here: hexadecimal 7fffffff is 2147483647, and leading blanks
    // and a plus are accepted, so the value is 1 / 2147483647.
    EXPECT_EQ(calculate(StatKind::OBA, {"x7fffffff", "  +1"}), answer("4.7E-10"));
}

}  // namespace
}  // namespace tallymere
