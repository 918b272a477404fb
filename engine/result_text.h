#pragma once

#include <cstddef>

#include "engine/calc_options.h"
#include "engine/calculate.h"
#include "engine/stat_kind.h"

namespace tallymere {

// The status panel's text for a statistic's value, built from its FormatGeneral text: whole
// values of 0 and 1 (for the pitcher statistics every whole value up to 18) with three
// decimals, the "0" before the separator dropped for WL, BA and OBA (".333333"), and at most
// seven visible characters, later ones blanked. When seven characters cannot hold the integer
// digits or the exponent, the value is written instead in exponent notation with as many digits
// as fit ("6.442E9"). Uses the options' decimal separator; never fails.
ResultText MakeResultText(StatKind kind, double value, CalcOptions options);

// MakeResultText's text written to `out`, which has room for kMaxResultLength characters;
// returns its length.
std::size_t WriteResultText(StatKind kind, double value, CalcOptions options, char* out);

}  // namespace tallymere
