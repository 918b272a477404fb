#pragma once

#include <span>
#include <string_view>

#include "engine/calculate.h"

namespace tallymere::calc {

// What the command line asks of every calculation besides its numbers.
struct CalcSettings {
    char decimalSeparator = '.';
};

// The engine's Calculate under the command line's settings. The one place that knows how the
// settings reach the engine.
CalcOutcomeInPlace calculate(StatKind kind, std::span<const std::string_view> texts,
                             const CalcSettings& settings);

// An answer as the command line gives it: the window's text without the blanks that pad it.
std::string_view shownAnswer(const CalcOutcomeInPlace& outcome);

}  // namespace tallymere::calc
