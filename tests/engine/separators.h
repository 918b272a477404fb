#pragma once

#include "engine/calc_options.h"

namespace tallymere {

// The two separators the engine tests write with.
constexpr CalcOptions kFullStop{'.'};
constexpr CalcOptions kComma{','};

}  // namespace tallymere
