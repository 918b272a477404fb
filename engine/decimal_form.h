#pragma once

#include <cstddef>

namespace tallymere {

// A value rounded to at most 15 significant digits: magnitude 0.d1 d2 ... dcount × 10^exponent,
// with d1 and the last digit never '0'. Zero has no digits, exponent 0 and is never negative.
struct DecimalForm {
    bool negative = false;
    int count = 0;
    char digits[15] = {};
    int exponent = 0;
};

// The digits FormatGeneral writes for a finite value: its 18 significant digits rounded to 15 by
// the 16th digit alone, trailing zeros dropped.
DecimalForm decimalForm(double value);

// The form cut to its first `count` digits, rounded by the first dropped digit (5 or more rounds
// up, carrying; a carry out of the first digit raises the exponent), trailing zeros dropped.
DecimalForm roundedTo(const DecimalForm& form, int count);

// Longest text the writers below produce: "-1.23456789012345E-324" or "-0.000123456789012345".
inline constexpr std::size_t kMaxGeneralLength = 22;

// Writes the form in fixed notation for exponents from -3 to 15 and in exponent notation
// otherwise; returns the length written (at most kMaxGeneralLength).
std::size_t writeGeneral(const DecimalForm& form, char separator, char* out);

// Writes the form in exponent notation whatever its exponent ("6.442E9"); returns the length.
std::size_t writeExponent(const DecimalForm& form, char separator, char* out);

}  // namespace tallymere
