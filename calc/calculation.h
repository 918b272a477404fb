#pragma once

#include <string_view>

#include "engine/calculate.h"

namespace tallymere::calc {

// An answer as the command line gives it: the window's text without the blanks that pad it.
std::string_view shownAnswer(const CalcOutcomeInPlace& outcome);

}  // namespace tallymere::calc
