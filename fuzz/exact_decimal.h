#pragma once

#include <string>

// A second, slow and plainly written general-number formatter for the engine's fuzz target. It
// shares no code with the engine: every step is exact arithmetic on integers of any size or on
// digit strings, so that the two can be compared text for text.
namespace tallymere::reference {

// A value as the digits of 0.digits × 10^exponent: at most 15 digits, the first and last never
// '0', and the sign. Zero has no digits, exponent 0 and is not negative.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The 15 significant digits the general text of a finite value carries: the magnitude scaled by
// the power of ten that gives it 18 digits before the point, that product rounded to a 64-bit
// significand and then to an integer (ties to even both times), those 18 digits rounded to 15 by
// the 16th digit alone, trailing zeros dropped.
Decimal fifteenDigits(double value);

// The first `count` digits, rounded half up by the next one, carrying; trailing zeros dropped.
Decimal roundedToDigits(const Decimal& decimal, std::size_t count);

// Fixed notation for exponents from -3 to 15 ("0.0001", "250", "3.5"), exponent notation
// otherwise ("1E-5", "1.5E15").
std::string generalText(const Decimal& decimal, char separator);

// Exponent notation whatever the exponent.
std::string exponentText(const Decimal& decimal, char separator);

}  // namespace tallymere::reference
