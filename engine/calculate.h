#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/calc_options.h"
#include "engine/stat_kind.h"

namespace tallymere {

// The answer as the status panel shows it: at most 18 characters, of which only
// the first seven can be other than blanks. Trailing blanks belong to it.
using ResultText = std::string;
inline constexpr std::size_t kMaxResultLength = 18;

// What one calculation yields. Only an Answer carries a text.
struct CalcOutcome {
    enum class Kind { Answer, RuleWarning, InputError };
    Kind kind = Kind::InputError;
    ResultText text;

    bool operator==(const CalcOutcome&) const = default;
};

// Converts the input texts of one statistic (two for WL, BA, OBA and SP; three,
// full innings, thirds and count, for ERA, SO, BB and H, in tab order), tests
// the statistic's rule and builds the answer text with the options' decimal
// separator. Never throws; any failure, a wrong number of texts included,
// comes back as InputError.
CalcOutcome Calculate(StatKind kind, std::span<const std::string_view> texts, CalcOptions options);

// Calculate's outcome with the answer's text held in place, for callers that calculate in bulk
// and copy the text on, so that no answer costs an allocation.
struct CalcOutcomeInPlace {
    CalcOutcome::Kind kind = CalcOutcome::Kind::InputError;
    std::size_t length = 0;
    char characters[kMaxResultLength] = {};

    std::string_view text() const { return {characters, length}; }
};

// Calculate, the answer's text written into the outcome.
CalcOutcomeInPlace CalculateInPlace(StatKind kind, std::span<const std::string_view> texts,
                                    CalcOptions options);

}  // namespace tallymere
