#include "calc/calculation.h"

#include "engine/calc_options.h"

namespace tallymere::calc {

CalcOutcome calculate(StatKind kind, std::span<const std::string_view> texts,
                      const CalcSettings& settings) {
    return Calculate(kind, texts, CalcOptions{settings.decimalSeparator});
}

}  // namespace tallymere::calc
