#pragma once

#include <string_view>

#include "engine/stat_kind.h"

namespace tallymere {

// The texts are English, the program's own language; the window shows each in the user's
// language, from the catalogs of po/ where the English text is the key.

// What a statistic's warning says when its numbers break its rule: two lines joined by CR LF.
// Empty for the statistics that have no rule (SP and the pitcher statistics).
std::string_view ruleWarningText(StatKind kind);

// What a statistic's error says when its input cannot be used: two lines joined by CR LF. The
// same text whatever the cause (a box that holds no whole number, an overflow, a division by
// zero).
std::string_view inputErrorText(StatKind kind);

}  // namespace tallymere
