/*
 * Tests arithmetic on numbers with a 64-bit significand, done in software, together with the
 * scaling of doubles to decimal integers. A quotient goes through divideExtended, which rounds to
 * 64 bits, and then roundToDouble, which rounds again; many checks exist to keep those two steps
 * apart. Results are compared with fixed values worked out beforehand and, where long double has
 * the same significand, with the processor's own arithmetic over generated operands. The scaling
 * routes must agree with each other as well as with that reference.
 */
#include "engine/extended_precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "tests/engine/sequence.h"

namespace tallymere {
namespace {

// False where long double is as narrow as double or wider than 64 bits. The comparisons with long
// double are then skipped and the fixed values alone remain.
constexpr bool kLongDoubleIsExtended = std::numeric_limits<long double>::digits == 64;

// The path of a plain quotient: two exact conversions, one rounding to 64 bits, one to double.
double divide(std::int64_t dividend, std::int64_t divisor) {
    return roundToDouble(
        divideExtended(Extended::fromInteger(dividend), Extended::fromInteger(divisor)));
}

// The value is significand × 2^exponent with the sign kept apart. The conversion is exact only if
// long double holds 64 significant bits, so callers check kLongDoubleIsExtended first.
long double toLongDouble(const Extended& value) {
    const long double magnitude =
        std::ldexp(static_cast<long double>(value.significand), value.exponent);
    return value.negative ? -magnitude : magnitude;
}

TEST(ExtendedTest, HoldsEverySixtyFourBitIntegerExactly) {
    // The magnitude 2^63 does not fit a signed 64-bit integer, so negating the argument before
    // widening it to unsigned would overflow.
    const Extended smallest = Extended::fromInteger(INT64_MIN);
    EXPECT_TRUE(smallest.negative);
    EXPECT_EQ(smallest.significand, std::uint64_t{1} << 63);
    EXPECT_EQ(smallest.exponent, 0);

    const Extended three = Extended::fromInteger(3);
    EXPECT_FALSE(three.negative);
    // A nonzero significand is shifted until its top bit is set, and the exponent makes up for it:
    // 3 × 2^62 × 2^-62 is 3.
    EXPECT_EQ(three.significand, std::uint64_t{3} << 62);
    EXPECT_EQ(three.exponent, -62);

    EXPECT_TRUE(Extended::fromInteger(0).isZero());
}

TEST(DivideExtendedTest, RoundsTheQuotientToSixtyFourBits) {
    // 1/3 = 0.010101...b: 64 bits from the first one, the next bits 1010... round it up.
    const Extended third = divideExtended(Extended::fromInteger(1), Extended::fromInteger(3));
    EXPECT_EQ(third.significand, 0xAAAAAAAAAAAAAAABu);
    EXPECT_EQ(third.exponent, -65);
    // (1 - 2^-64) / (1 + 2^-63) = (2^64 - 3 + 6 / (2^64 + 2)) × 2^-64: the small remainder
    // leaves the last bit alone.
    const Extended almostOne{false, ~std::uint64_t{0}, -64};
    const Extended justAboveOne{false, (std::uint64_t{1} << 63) | 1, -63};
    const Extended quotient = divideExtended(almostOne, justAboveOne);
    EXPECT_EQ(quotient.significand, 0xFFFFFFFFFFFFFFFDu);
    EXPECT_EQ(quotient.exponent, -64);
    // The sign is negative only when the operands' signs differ.
    EXPECT_TRUE(divideExtended(Extended::fromInteger(-7), Extended::fromInteger(2)).negative);
    EXPECT_FALSE(divideExtended(Extended::fromInteger(-7), Extended::fromInteger(-2)).negative);
}

struct QuotientCase {
    const char* name;
    std::int64_t dividend;
    std::int64_t divisor;
    // Compared for equality, with no tolerance, because an error of one last bit is what these
    // rows look for. Equality does not tell 0.0 from -0.0.
    double value;

    friend void PrintTo(const QuotientCase& row, std::ostream* out) { *out << row.name; }
};

class QuotientTest : public testing::TestWithParam<QuotientCase> {};

TEST_P(QuotientTest, RoundsToSixtyFourBitsThenToDouble) {
    EXPECT_EQ(divide(GetParam().dividend, GetParam().divisor), GetParam().value);
}

// The "twice" rows are quotients whose direct rounding to a double differs from rounding first
// to 64 bits; their values were worked out in exact rational arithmetic.
const QuotientCase kQuotientCases[] = {
    {"ExactHalf", 1, 2, 0.5},
    {"OneThird", 1, 3, 1.0 / 3},
    {"NegativeOverPositive", -1, 3, -1.0 / 3},
    {"NegativeOverNegative", -5, -1, 5.0},
    {"ZeroDividend", 0, 5, 0.0},
    {"ReciprocalOfLargest", 1, 2147483647, 1.0 / 2147483647},
    {"LargestStatistic", 2147483646, 1, 2147483646.0},
    {"RoundedTwiceDown", 251238, 373432, 0.6727811221320079},
    {"RoundedTwiceUp", 1427807, 1129829, 1.263737255814818},
    {"RoundedTwiceAgain", 766877, 900863, 0.8512692828987316},
};

INSTANTIATE_TEST_SUITE_P(Quotients, QuotientTest, testing::ValuesIn(kQuotientCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shows that the rows chosen for double rounding do their work: if plain double division gave the
// same values, they could not detect a missing 64-bit step.
TEST(QuotientTest, DiffersFromDirectRoundingWhereRoundingTwiceDoes) {
    EXPECT_NE(divide(251238, 373432), 251238.0 / 373432.0);
    EXPECT_NE(divide(1427807, 1129829), 1427807.0 / 1129829.0);
}

// 2347 thirds are 782 innings and one third. The innings stay an Extended between the two
// divisions, since passing them through double would add a third rounding.
TEST(QuotientTest, PerNineInningsRoundsTheInningsFirst) {
    // 9 × 112 / (2347 / 3) and 9 × 286 / (1715 / 3), innings rounded to 64 bits first.
    const Extended innings2347 =
        divideExtended(Extended::fromInteger(2347), Extended::fromInteger(3));
    EXPECT_EQ(roundToDouble(divideExtended(Extended::fromInteger(1008), innings2347)),
              1.2884533446953559);
    const Extended innings1715 =
        divideExtended(Extended::fromInteger(1715), Extended::fromInteger(3));
    EXPECT_EQ(roundToDouble(divideExtended(Extended::fromInteger(2574), innings1715)),
              4.502623906705539);
}

TEST(RoundToDoubleTest, BreaksTiesToEven) {
    const int exponent = -63;  // significands here are 1.xxx
    // The top bit stands for 1.0 and low counts units of 2^-63 above it. A double keeps 53 of the
    // 64 bits, so the low 11 are dropped: 0x800 is one unit of the double and 0x400 exactly half
    // of one.
    const auto extended = [&](std::uint64_t low) {
        return Extended{false, (std::uint64_t{1} << 63) | low, exponent};
    };
    EXPECT_EQ(roundToDouble(extended(0x400)), 1.0);                  // tie, even kept
    EXPECT_EQ(roundToDouble(extended(0xC00)), 1.0 + 0x1p-51);        // tie, odd rounds up
    EXPECT_EQ(roundToDouble(extended(0x401)), 1.0 + 0x1p-52);        // above the tie
    EXPECT_EQ(roundToDouble(extended(0x3FF)), 1.0);                  // below the tie
    // All 64 bits are set, so rounding up carries out of the significand, and the exponent has to
    // grow by one.
    EXPECT_EQ(roundToDouble({false, ~std::uint64_t{0}, -64}), 1.0);  // carries into a power
    EXPECT_EQ(roundToDouble({true, std::uint64_t{1} << 63, -63}), -1.0);
    EXPECT_EQ(roundToDouble({}), 0.0);
}

// On x86 the long double is the 64-bit-significand type these steps are defined by, so its
// arithmetic is an independent check on many operands.
TEST(DivideExtendedTest, AgreesWithLongDoubleArithmetic) {
    if (!kLongDoubleIsExtended) GTEST_SKIP() << "long double has no 64-bit significand here";
    Sequence sequence;
    for (int i = 0; i < 200000; ++i) {
        // Operands of 1 to 63 bits, so that both short and full-width significands occur.
        const auto dividend = static_cast<std::int64_t>(sequence.next() >> (1 + i % 63));
        // This shift moves on only after the dividend's has gone through its 63 values, so each
        // pair of widths occurs: 63 × 63 is 3969 pairs, about 50 rounds in 200000 steps.
        auto divisor = static_cast<std::int64_t>(sequence.next() >> (1 + (i / 63) % 63));
        // A shift by 63 leaves a single bit, which is often zero.
        if (divisor == 0) divisor = 1;
        if (i % 2 == 1) divisor = -divisor;
        // Both operands fit 64 bits and convert exactly, so the division is the only rounding.
        const long double expected = static_cast<long double>(dividend) / divisor;
        const Extended quotient =
            divideExtended(Extended::fromInteger(dividend), Extended::fromInteger(divisor));
        // The 64-bit quotient is compared before its double, because the second rounding can hide
        // an error in the last bits.
        ASSERT_EQ(toLongDouble(quotient), expected) << dividend << " / " << divisor;
        ASSERT_EQ(roundToDouble(quotient), static_cast<double>(expected))
            << dividend << " / " << divisor;
    }
}

// The x87 oracle: the product formed in long double (10^power is exact there up to 10^27),
// then rounded to an integer.
ScaledProduct longDoubleScale(double magnitude, int power) {
    long double scale = 1;
    // 10^27 is 5^27 × 2^27, and 5^27, about 7.45e18, still fits 64 bits; 5^28 does not. Each
    // product up to that power is therefore exact.
    for (int i = 0; i < power; ++i) scale *= 10;
    const long double integer = std::nearbyint(static_cast<long double>(magnitude) * scale);
    // The limits are tested on the rounded integer and both belong to the range, so a product that
    // rounds up to 10^17 fits. Returning early also keeps huge products away from the cast to 64
    // bits, which they would overflow.
    if (integer < 1e17L) return {ScaleFit::TooSmall, 0};
    if (integer > 1e18L) return {ScaleFit::TooLarge, 0};
    return {ScaleFit::Fits, static_cast<std::uint64_t>(integer)};
}

TEST(ScaleTest, BothRoutesAgreeWithLongDoubleArithmetic) {
    if (!kLongDoubleIsExtended) GTEST_SKIP() << "long double has no 64-bit significand here";
    Sequence sequence;
    for (int i = 0; i < 4000; ++i) {
        // Magnitudes from about 1e-11 to 1e17, the span the fast route serves.
        const double magnitude =
            std::ldexp(1.0 + static_cast<double>(sequence.next() >> 12) * 0x1p-52,
                       static_cast<int>(sequence.next() % 94) - 37);
        // Few powers suit any one magnitude: 1.5 fits only at 17. The others check that too small
        // and too large are reported alike.
        for (int power = 0; power <= 27; ++power) {
            const ScaledProduct expected = longDoubleScale(magnitude, power);
            const ScaledProduct fast = scaleFast(magnitude, power);
            const ScaledProduct exact = scaleExact(magnitude, power);
            ASSERT_EQ(fast.fit, expected.fit) << magnitude << " at " << power;
            ASSERT_EQ(exact.fit, expected.fit) << magnitude << " at " << power;
            // Compared even when the product does not fit, so both routes must then return 0 as
            // the integer.
            ASSERT_EQ(fast.integer, expected.integer) << magnitude << " at " << power;
            ASSERT_EQ(exact.integer, expected.integer) << magnitude << " at " << power;
        }
    }
}

// Expected digits of one double: its value is about integer × 10^(exponent - 18).
struct DigitsCase {
    const char* name;
    double magnitude;
    // Runs from 10^17 to just under 10^18. The double nearest to 1e-11 lies slightly below it, so
    // its digits are 999999999999999940 and not a one with zeros.
    std::uint64_t integer;
    // Counts the digits before the decimal point when positive: 1.0 has 1 and 6442450938 has 10.
    int exponent;

    friend void PrintTo(const DigitsCase& row, std::ostream* out) { *out << row.name; }
};

class EighteenDigitsTest : public testing::TestWithParam<DigitsCase> {};

TEST_P(EighteenDigitsTest, ScalesToEighteenDigits) {
    const EighteenDigits digits = eighteenDigits(GetParam().magnitude);
    EXPECT_EQ(digits.integer, GetParam().integer);
    EXPECT_EQ(digits.exponent, GetParam().exponent);
}

// Worked out in exact rational arithmetic; most lie outside the fast route's powers.
const DigitsCase kDigitsCases[] = {
    {"One", 1.0, 100000000000000000u, 1},
    {"ReciprocalOfLargest", 4.6566128752457969e-10, 465661287524579692u, -9},
    {"LargestStatistic", 6442450938.0, 644245093800000000u, 10},
    {"JustBelowTenToTheMinusEleven", 1e-11, 999999999999999940u, -11},
    {"NotQuiteWhole", 1.23456789e-12, 123456788999999997u, -11},
    {"TenToTheMinusThreeHundred", 1e-300, 100000000000000003u, -299},
    {"SmallestSubnormal", 5e-324, 494065645841246544u, -323},
    {"SmallestNormal", 2.2250738585072014e-308, 222507385850720138u, -307},
    {"EighteenDigitsBeforeThePoint", 1.2345678901234568e17, 123456789012345680u, 18},
    {"TenToTheEighteen", 1e18, 100000000000000000u, 19},
    {"LargeNotWhole", 9.87654321e25, 987654320999999968u, 26},
    {"LargestDouble", 1.7976931348623157e308, 179769313486231571u, 309},
};

INSTANTIATE_TEST_SUITE_P(Magnitudes, EighteenDigitsTest, testing::ValuesIn(kDigitsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallymere
