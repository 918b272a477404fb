#include "calc/calculation.h"

#include "engine/number_text.h"

namespace tallymere::calc {

CalcOutcome calculate(StatKind kind, std::span<const std::string_view> texts,
                      const CalcSettings& settings) {
    // The engine keeps its separator for the process; this program has one thread and one
    // separator for its whole run, so setting it before each call costs a store.
    setDecimalSeparator(settings.decimalSeparator);
    return Calculate(kind, texts);
}

}  // namespace tallymere::calc
