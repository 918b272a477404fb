#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calc_options.h"

namespace tallymere {

// Converts an input text to a 32-bit signed integer: leading blanks, then either a decimal number
// with an optional sign, or an unsigned hexadecimal one after "$", "x", "X", "0x" or "0X" whose
// 32 bits are read as two's complement; nothing may follow. Any other text, or a decimal number
// outside the 32-bit range, gives no value. Works in time linear in the text's length.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// ParseInteger for the engine's own loops, without an optional to pass back through memory:
// the value, or kNotAnInteger where ParseInteger gives none.
inline constexpr std::int64_t kNotAnInteger = INT64_MIN;
std::int64_t parseIntegerValue(std::string_view text);

// The general-format text of a finite value with 15 significant digits, in fixed notation for
// rounded magnitudes from 0.0001 up to 10^15 and in exponent notation ("1E-5", "1.5E15")
// otherwise, with the options' decimal separator.
std::string FormatGeneral(double value, CalcOptions options);

}  // namespace tallymere
