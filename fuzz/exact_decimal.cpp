/*
 * Turns a finite double into decimal digits, and those into text. The value is held as an exact
 * ratio of two big integers, scaled until its integer part has 18 digits, rounded to an integer
 * and then shortened as a digit string. From there on only sign, digits and exponent are passed
 * along, and the text functions merely place the separator, zeros and exponent.
 */
#include "fuzz/exact_decimal.h"

#include <cmath>
#include <cstdint>

#include "fuzz/exact_rational.h"

namespace tallymere::reference {
namespace {

constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// A positive value as an exact fraction.
struct Fraction {
    Natural numerator;
    Natural denominator{1};

    // significand × 2^twos × 5^fives.
    Fraction(std::uint64_t significand, int twos, int fives) : numerator(significand) {
        // The twos of a power of ten merge with the double's binary exponent, so only its fives
        // need multiplying. Negative powers go into the denominator, which keeps both integers
        // whole and the fraction exact.
        multiplyByPowerOfFive(fives >= 0 ? numerator : denominator, fives >= 0 ? fives : -fives);
        if (twos > 0) numerator.shiftLeft(twos);
        if (twos < 0) denominator.shiftLeft(-twos);
    }

    static void multiplyByPowerOfFive(Natural& value, int power) {
        // 5^27 is the largest power of five that fits in 64 bits.
        constexpr std::uint64_t kFiveTo27 = 7'450'580'596'923'828'125;
        for (; power >= 27; power -= 27) value.multiply(kFiveTo27);
        for (; power > 0; --power) value.multiply(5);
    }

    std::strong_ordering operator<=>(std::uint64_t bound) const {
        // Scaling the denominator by the bound avoids a division, so the comparison is exact.
        Natural scaled = denominator;
        scaled.multiply(bound);
        return numerator <=> scaled;
    }
};

}  // namespace

Decimal fifteenDigits(double value) {
    if (value == 0) return {};
    const double magnitude = std::fabs(value);
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binaryExponent -= 53;

    // The exact product with the power of ten that gives it 18 digits before the point: the
    // logarithm's guess, corrected by a factor of ten at a time.
    int power = 17 - static_cast<int>(std::floor(std::log10(magnitude)));
    // For 250 the guess is 17 - 2 = 15 and the product 2.5 × 10^17 is in range. Just below 1000
    // the logarithm can round up to 3; power 14 then leaves the product under 10^17, and the loop
    // multiplies by ten.
    Fraction product(significand, binaryExponent + power, power);
    for (;;) {
        if (product < kTenTo17) {
            product.numerator.multiply(10);
            ++power;
        } else if (product >= kTenTo18) {
            product.denominator.multiply(10);
            --power;
        } else {
            break;
        }
    }
    const Extended extended = roundedExtended(product.numerator, product.denominator);

    // The 64-bit product is below 2^60, so at least four of its bits lie after the point.
    const int dropped = -extended.exponent;
    Unsigned128 integer = extended.significand >> dropped;
    const Unsigned128 rest = extended.significand - (integer << dropped);
    const Unsigned128 half = Unsigned128{1} << (dropped - 1);
    if (rest > half || (rest == half && (integer & 1) != 0)) ++integer;

    // 18 digits, or 19 when the product rounded up to 10^18.
    const std::string digits = std::to_string(static_cast<std::uint64_t>(integer));
    // For 250 this is 18 - 15 = 3, meaning 0.25 × 10^3. Using the actual size keeps it right for
    // 19 digits too.
    const Decimal eighteen{value < 0, digits, static_cast<int>(digits.size()) - power};
    return roundedToDigits(eighteen, 15);
}

Decimal roundedToDigits(const Decimal& decimal, std::size_t count) {
    Decimal result = decimal;
    if (result.digits.size() > count) {
        const bool up = result.digits[count] >= '5';
        result.digits.resize(count);
        if (up) {
            std::size_t i = count;
            while (i > 0 && result.digits[i - 1] == '9') result.digits[--i] = '0';
            if (i > 0) {
                ++result.digits[i - 1];
            } else {
                // All kept digits were 9: 999999999999999.9 becomes 0.1 × 10^16, which generalText
                // writes as 1E15.
                result.digits = "1";
                ++result.exponent;
            }
        }
    }
    while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
    return result;
}

std::string generalText(const Decimal& decimal, char separator) {
    if (decimal.exponent < -3 || decimal.exponent > 15) return exponentText(decimal, separator);
    if (decimal.digits.empty()) return "0";
    std::string text = decimal.negative ? "-" : "";
    const int point = decimal.exponent;
    if (point <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-point), '0');
        text += decimal.digits;
        return text;
    }
    std::string whole = decimal.digits.substr(0, static_cast<std::size_t>(point));
    // Restores zeros dropped from the digits: "25" with exponent 3 becomes "250".
    whole.resize(static_cast<std::size_t>(point), '0');
    text += whole;
    if (decimal.digits.size() > whole.size()) {
        text += separator;
        text += decimal.digits.substr(whole.size());
    }
    return text;
}

std::string exponentText(const Decimal& decimal, char separator) {
    if (decimal.digits.empty()) return "0";
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits[0];
    if (decimal.digits.size() > 1) {
        text += separator;
        text += decimal.digits.substr(1);
    }
    // One less, because a digit now stands before the separator: 0.15 × 10^16 is 1.5E15.
    return text + "E" + std::to_string(decimal.exponent - 1);
}

}  // namespace tallymere::reference
