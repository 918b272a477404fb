#include "engine/extended_precision.h"

#include <array>
#include <cassert>
#include <type_traits>

#include "engine/big_unsigned.h"
#include "engine/uint128.h"

namespace tallymere {
namespace {

using U128 = UInt128;

// std::bit_cast, which not every standard library this builds with has yet (emscripten's libc++
// lacks it); the compilers' builtin does the same.
template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    return __builtin_bit_cast(To, from);
}

constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;
constexpr int kLargestFastPower = 27;  // 5^27 is the largest power of five in 64 bits

constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, kLargestFastPower + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= kLargestFastPower; ++i) powers[i] = powers[i - 1] * 5;
    return powers;
}();

// A positive finite double as significand × 2^exponent, the significand below 2^53.
struct BinaryParts {
    std::uint64_t significand;
    int exponent;
};

BinaryParts decompose(double magnitude) {
    const auto bits = bitCast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};  // subnormal
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// value / 2^drop rounded to nearest, ties to even; drop from 1 to 127.
U128 shiftRightRounded(U128 value, int drop) {
    const U128 kept = value >> drop;
    const U128 rest = value & ((U128{1} << drop) - 1);
    const U128 half = U128{1} << (drop - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) return kept + 1;
    return kept;
}

// (high × 2^64) / divisor and its remainder, for a high part below the divisor, so that the
// quotient fits 64 bits. x86-64 divides so in one instruction; elsewhere 128-bit arithmetic does.
struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

Division divideShifted(std::uint64_t high, std::uint64_t divisor) {
    assert(high < divisor);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    std::uint64_t quotient;
    std::uint64_t remainder;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : "a"(std::uint64_t{0}), "d"(high), [divisor] "rm"(divisor));
    return {quotient, remainder};
#else
    const U128 numerator = U128{high} << 64;
    return {static_cast<std::uint64_t>(numerator / divisor),
            static_cast<std::uint64_t>(numerator % divisor)};
#endif
}

// Rounds significand × 2^exponent (a 64-bit significand with its top bit set) to an integer and
// places it against the 18-digit range.
ScaledProduct fitInteger(std::uint64_t significand, int exponent) {
    if (exponent >= 0) return {ScaleFit::TooLarge, 0};   // at least 2^63
    if (exponent < -64) return {ScaleFit::TooSmall, 0};  // below one half
    const auto integer = static_cast<std::uint64_t>(shiftRightRounded(significand, -exponent));
    if (integer < kTenTo17) return {ScaleFit::TooSmall, 0};
    if (integer > kTenTo18) return {ScaleFit::TooLarge, 0};
    return {ScaleFit::Fits, integer};
}

}  // namespace

Extended Extended::fromInteger(std::int64_t value) {
    if (value == 0) return {};
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    return {negative, magnitude << shift, -shift};
}

Extended divideExtended(Extended dividend, Extended divisor) {
    assert(!divisor.isZero());
    if (dividend.isZero()) return {};
    // Both significands lie in [2^63, 2^64), so the quotient of dividend × 2^64 by the divisor
    // has 64 or 65 bits: 65 when the dividend's significand is at least the divisor's, its top
    // bit then standing for the divisor taken once from the dividend before dividing.
    const std::uint64_t divisorBits = divisor.significand;
    const bool longer = dividend.significand >= divisorBits;
    const Division division = divideShifted(
        longer ? dividend.significand - divisorBits : dividend.significand, divisorBits);
    const std::uint64_t remainder = division.remainder;
    int exponent = dividend.exponent - divisor.exponent - 64;

    std::uint64_t kept;
    bool roundBit;
    bool sticky;
    if (longer) {
        kept = (std::uint64_t{1} << 63) | (division.quotient >> 1);
        roundBit = (division.quotient & 1) != 0;
        sticky = remainder != 0;
        ++exponent;
    } else {
        // One more quotient bit comes from comparing twice the remainder with the divisor.
        kept = division.quotient;
        const U128 twice = U128{remainder} << 1;
        roundBit = twice >= divisorBits;
        sticky = roundBit ? twice != divisorBits : remainder != 0;
    }
    if (roundBit && (sticky || (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) {
            kept = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {dividend.negative != divisor.negative, kept, exponent};
}

double roundToDouble(Extended value) {
    if (value.isZero()) return 0.0;
    std::uint64_t kept = value.significand >> 11;
    const std::uint64_t rest = value.significand & 0x7ff;
    int exponent = value.exponent + 11;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {
        ++kept;
        if (kept == std::uint64_t{1} << 53) {
            kept >>= 1;
            ++exponent;
        }
    }
    // kept lies in [2^52, 2^53): the value is 1.fraction × 2^(exponent + 52).
    const int biased = exponent + 52 + 1023;
    assert(biased >= 1 && biased <= 2046);
    const std::uint64_t bits = (std::uint64_t{value.negative} << 63) |
                               (static_cast<std::uint64_t>(biased) << 52) |
                               (kept & ((std::uint64_t{1} << 52) - 1));
    return bitCast<double>(bits);
}

ScaledProduct scaleFast(double magnitude, int power) {
    assert(power >= 0 && power <= kLargestFastPower);
    const BinaryParts parts = decompose(magnitude);
    // magnitude × 10^power = (significand × 5^power) × 2^(exponent + power), exact in 117 bits.
    const U128 product = U128{parts.significand} * kPowersOfFive[power];
    int exponent = parts.exponent + power;
    const int length = bitWidth(product);
    U128 rounded;
    if (length > 64) {
        rounded = shiftRightRounded(product, length - 64);
        exponent += length - 64;
        if ((rounded >> 64) != 0) {
            rounded >>= 1;
            ++exponent;
        }
    } else {
        rounded = product << (64 - length);
        exponent -= 64 - length;
    }
    return fitInteger(static_cast<std::uint64_t>(rounded), exponent);
}

ScaledProduct scaleExact(double magnitude, int power) {
    const BinaryParts parts = decompose(magnitude);
    // The product as the fraction numerator / denominator of integers.
    BigUnsigned numerator(parts.significand);
    BigUnsigned denominator(1);
    if (power >= 0) {
        numerator.multiplyByPowerOfFive(power);
    } else {
        denominator.multiplyByPowerOfFive(-power);
    }
    const int twos = parts.exponent + power;
    if (twos >= 0) {
        numerator.shiftLeft(twos);
    } else {
        denominator.shiftLeft(-twos);
    }

    // The binary exponent b with 2^b <= product < 2^(b+1); only 56 to 59 can give 18 digits.
    int binaryExponent = numerator.bitLength() - denominator.bitLength();
    if (binaryExponent > 60) return {ScaleFit::TooLarge, 0};
    if (binaryExponent < 56) return {ScaleFit::TooSmall, 0};
    BigUnsigned bound = denominator;
    bound.shiftLeft(binaryExponent);
    if (compare(numerator, bound) < 0) --binaryExponent;
    if (binaryExponent >= 60) return {ScaleFit::TooLarge, 0};
    if (binaryExponent < 56) return {ScaleFit::TooSmall, 0};

    // Long division for the 64 leading bits of the product, then round by the remainder.
    numerator.shiftLeft(63 - binaryExponent);
    BigUnsigned step = denominator;
    step.shiftLeft(64);
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        step.shiftRightOne();
        if (compare(numerator, step) >= 0) {
            numerator.subtract(step);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    int exponent = binaryExponent - 63;
    numerator.shiftLeft(1);
    const int half = compare(numerator, denominator);
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) {
        ++quotient;
        if (quotient == 0) {
            quotient = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return fitInteger(quotient, exponent);
}

EighteenDigits eighteenDigits(double magnitude) {
    const BinaryParts parts = decompose(magnitude);
    const int width = std::bit_width(parts.significand);
    const int binaryLog = parts.exponent + width - 1;
    // The binary logarithm with twelve bits of fraction, the significand's leading bits after
    // its top one standing in for log2 of 1.fraction (never above it, nor by more than 0.09);
    // times 1233 / 4096, just below log10(2), that gives the power of ten a first guess that
    // is seldom one too small, corrected below.
    const std::uint64_t leading = parts.significand << (64 - width);
    const std::int64_t fixedLog =
        std::int64_t{binaryLog} * 4096 + static_cast<std::int64_t>((leading >> 51) & 0xfff);
    int power = 17 - static_cast<int>((fixedLog * 1233) >> 24);
    // Rounding is monotonic and 10^17 and 10^18 are exact, so a product found too small is
    // never too large at the next power up, and the other way round: the loop ends.
    for (;;) {
        const ScaledProduct product = power >= 0 && power <= kLargestFastPower
                                          ? scaleFast(magnitude, power)
                                          : scaleExact(magnitude, power);
        if (product.fit == ScaleFit::TooSmall) {
            ++power;
        } else if (product.fit == ScaleFit::TooLarge) {
            --power;
        } else if (product.integer == kTenTo18) {
            return {kTenTo17, 19 - power};
        } else {
            return {product.integer, 18 - power};
        }
    }
}

}  // namespace tallymere
