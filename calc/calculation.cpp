#include "calc/calculation.h"

#include "engine/calc_options.h"

namespace tallymere::calc {

CalcOutcome calculate(StatKind kind, std::span<const std::string_view> texts,
                      const CalcSettings& settings) {
    return Calculate(kind, texts, CalcOptions{settings.decimalSeparator});
}

std::string_view shownAnswer(const CalcOutcome& outcome) {
    std::string_view text = outcome.text;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace tallymere::calc
