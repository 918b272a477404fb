/*
 * Hands a calculation to the engine with the command line's settings, and strips the padding from
 * its answer.
 */
#include "calc/calculation.h"

#include "engine/calc_options.h"

namespace tallymere::calc {

CalcOutcomeInPlace calculate(StatKind kind, std::span<const std::string_view> texts,
                             const CalcSettings& settings) {
    return CalculateInPlace(kind, texts, CalcOptions{settings.decimalSeparator});
}

std::string_view shownAnswer(const CalcOutcomeInPlace& outcome) {
    // Only trailing blanks go; an answer of nothing but blanks becomes empty.
    std::string_view text = outcome.text();
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace tallymere::calc
