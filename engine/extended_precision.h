#pragma once

#include <cstdint>

namespace tallymere {

// The engine's extended-precision steps: numbers with a 64-bit significand, rounded to nearest
// with ties to even, as the quotients of the statistics and the digit product of FormatGeneral
// are defined. Everything here is integer arithmetic, so the results do not depend on the
// compiler, its flags, the width of long double or the floating-point unit's modes, and no
// floating-point exception flag is ever raised.

// A value of significand × 2^exponent with its sign. The significand has its top bit set unless
// the value is zero.
struct Extended {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;

    // Exact for every 64-bit integer.
    static Extended fromInteger(std::int64_t value);
    bool isZero() const { return significand == 0; }
};

// dividend / divisor rounded to a 64-bit significand. The divisor must not be zero.
Extended divideExtended(Extended dividend, Extended divisor);

// The nearest double, ties to even. The value must be zero or lie in the range of normal doubles,
// as every statistic does.
double roundToDouble(Extended value);

// How a scaled magnitude compares with the 18-digit range [10^17, 10^18].
enum class ScaleFit { TooSmall, Fits, TooLarge };

struct ScaledProduct {
    ScaleFit fit = ScaleFit::TooSmall;
    std::uint64_t integer = 0;  // meaningful when fit is Fits
};

// magnitude × 10^power, formed exactly, rounded to a 64-bit significand and then to an integer,
// ties to even at both steps; Fits when that integer lies in [10^17, 10^18]. The magnitude is a
// positive finite double. The fast route handles powers from 0 to 27, where 10^power is exact in
// 64 bits and the product fits 128-bit integers; the other route works for every power.
ScaledProduct scaleFast(double magnitude, int power);
ScaledProduct scaleExact(double magnitude, int power);

// The 18 significant digits of a positive finite magnitude: the integer of scaleFast/scaleExact
// for the power that gives 18 digits before the point, and the decimal exponent D such that the
// magnitude is about 0.integer × 10^D. A product that rounded up to 10^18 is returned as 10^17
// with D raised by one.
struct EighteenDigits {
    std::uint64_t integer = 0;
    int exponent = 0;
};
EighteenDigits eighteenDigits(double magnitude);

}  // namespace tallymere
