#include "engine/calculate.h"

#include <cstdint>
#include <optional>

#include "engine/extended_precision.h"
#include "engine/number_text.h"
#include "engine/result_text.h"

namespace tallymere {
namespace {

using Outcome = CalcOutcomeInPlace;

Outcome inputError() { return {CalcOutcome::Kind::InputError}; }
Outcome ruleWarning() { return {CalcOutcome::Kind::RuleWarning}; }

// A 64-bit result of 32-bit operands, kept only when it fits 32 bits again.
std::optional<std::int32_t> checked32(std::int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// dividend / divisor with a 64-bit significand, then rounded to a double. The divisor is not
// zero.
double quotient(Extended dividend, Extended divisor) {
    return roundToDouble(divideExtended(dividend, divisor));
}

double quotient(std::int32_t dividend, std::int32_t divisor) {
    return quotient(Extended::fromInteger(dividend), Extended::fromInteger(divisor));
}

Outcome answer(StatKind kind, double value, CalcOptions options) {
    Outcome outcome{CalcOutcome::Kind::Answer};
    outcome.length = WriteResultText(kind, value, options, outcome.characters);
    return outcome;
}

// A player statistic from its two numbers in the window's order.
Outcome playerOutcome(StatKind kind, std::int32_t first, std::int32_t second, CalcOptions options) {
    switch (kind) {
        case StatKind::WL: {  // wins, losses
            if (first <= 0 && second <= 0) return ruleWarning();
            const auto decisions = checked32(std::int64_t{first} + second);
            if (!decisions || *decisions == 0) return inputError();
            return answer(kind, quotient(first, *decisions), options);
        }
        case StatKind::BA:   // at-bats, hits
        case StatKind::OBA:  // plate appearances, times reached base
            if (first < second) return ruleWarning();
            [[fallthrough]];
        case StatKind::SP:  // at-bats, total bases; no rule
            if (first == 0) return inputError();
            return answer(kind, quotient(second, first), options);
        default:
            return inputError();
    }
}

// A count per nine innings, the innings given as full innings and thirds.
Outcome pitcherOutcome(StatKind kind, std::int32_t fullInnings, std::int32_t thirds,
                       std::int32_t count, CalcOptions options) {
    const auto fullThirds = checked32(std::int64_t{fullInnings} * 3);
    if (!fullThirds) return inputError();
    const auto inningsThirds = checked32(std::int64_t{*fullThirds} + thirds);
    const auto nineTimesCount = checked32(std::int64_t{count} * 9);
    if (!inningsThirds || !nineTimesCount || *inningsThirds == 0) return inputError();
    const Extended innings =
        divideExtended(Extended::fromInteger(*inningsThirds), Extended::fromInteger(3));
    return answer(kind, quotient(Extended::fromInteger(*nineTimesCount), innings), options);
}

}  // namespace

CalcOutcome Calculate(StatKind kind, std::span<const std::string_view> texts, CalcOptions options) {
    const CalcOutcomeInPlace outcome = CalculateInPlace(kind, texts, options);
    return {outcome.kind, ResultText(outcome.text())};
}

CalcOutcomeInPlace CalculateInPlace(StatKind kind, std::span<const std::string_view> texts,
                                    CalcOptions options) {
    const bool pitcher = isPitcherStat(kind);
    if (texts.size() != (pitcher ? 3u : 2u)) return inputError();
    // Every text is converted before any rule or arithmetic: a text that does not convert
    // always gives InputError, never RuleWarning.
    std::int32_t numbers[3] = {};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::int64_t number = parseIntegerValue(texts[i]);
        if (number == kNotAnInteger) return inputError();
        numbers[i] = static_cast<std::int32_t>(number);
    }
    return pitcher ? pitcherOutcome(kind, numbers[0], numbers[1], numbers[2], options)
                   : playerOutcome(kind, numbers[0], numbers[1], options);
}

}  // namespace tallymere
