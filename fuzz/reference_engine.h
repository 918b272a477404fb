#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/calculate.h"
#include "engine/stat_kind.h"
#include "fuzz/exact_decimal.h"

// A second engine for the fuzz target, written from the rules rather than from the engine's code:
// conversions with the standard library, quotients and digits in exact arithmetic, and the answer
// text built from strings. It is slow and shares no code with the engine but its types.
namespace tallymere::reference {

// The accepted integer texts: leading blanks, then a decimal number with an optional sign or a
// hexadecimal one after "$", "x", "X", "0x" or "0X" whose 32 bits are two's complement.
std::optional<std::int32_t> parseInteger(std::string_view text);

// The general text of a value with 15 significant digits.
std::string formatGeneral(double value, char separator);

// The status panel's text for a value, given by its digits: whole values of 0 and 1 (up to 18 for
// the pitcher statistics) with three decimals after "."; the "0" before the separator dropped for
// the three averages; a text of more than seven characters blanked from the eighth on when that
// hides only fraction digits, and otherwise written in exponent notation with as many digits as
// seven characters hold.
std::string resultText(StatKind kind, const Decimal& digits, char separator);

// The outcome kind of a calculation and, for an answer, the statistic's value.
struct Calculation {
    CalcOutcome::Kind kind = CalcOutcome::Kind::InputError;
    double value = 0;
};
Calculation calculate(StatKind kind, std::span<const std::string_view> texts);

}  // namespace tallymere::reference
