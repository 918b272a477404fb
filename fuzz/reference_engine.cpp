/*
 * Works out a baseball statistic from input texts and, separately, writes a value's digits as
 * panel text. calculate has parseInteger read each text, applies the rule and range checks in
 * 64-bit integers and only then divides through Natural and Extended, so the two division helpers
 * never get a zero divisor. resultText takes a Decimal rather than calculate's double, so a caller
 * makes the digits in between. The functions share nothing but constants.
 */
#include "fuzz/reference_engine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

#include "fuzz/exact_decimal.h"
#include "fuzz/exact_rational.h"

namespace tallymere::reference {
namespace {

// An empty text fails, which is how a lone sign or a bare "0x" is refused. The cast matters
// because isdigit and isxdigit are undefined for a negative char.
bool allOf(std::string_view text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
        return test(static_cast<unsigned char>(c)) != 0;
    });
}

bool fits32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

Natural magnitudeOf(std::int64_t value) {
    // Negating cannot overflow, as the callers pass values that fit in 32 bits.
    return Natural(static_cast<std::uint64_t>(value < 0 ? -value : value));
}

// dividend / divisor rounded to a 64-bit significand and then to a double; divisor is not zero.
double quotient(std::int64_t dividend, std::int64_t divisor) {
    // roundedExtended needs a non-zero numerator, so zero is answered here, without a sign even
    // for a negative divisor.
    if (dividend == 0) return 0.0;
    const double magnitude =
        nearestDouble(roundedExtended(magnitudeOf(dividend), magnitudeOf(divisor)));
    return (dividend < 0) != (divisor < 0) ? -magnitude : magnitude;
}

// 9 × count per nine innings: the innings, thirds / 3, rounded to a 64-bit significand first,
// then the count divided by them, rounded to 64 bits and then to a double; thirds is not zero.
double perNineInnings(std::int64_t nineTimesCount, std::int64_t thirds) {
    if (nineTimesCount == 0) return 0.0;
    const Extended innings = roundedExtended(magnitudeOf(thirds), Natural(3));
    Natural numerator = magnitudeOf(nineTimesCount);
    Natural denominator(innings.significand);
    // The innings' power of two moves to the side where it is a left shift, so both numbers stay
    // whole. With thirds = 3 the innings are 2^63 × 2^-63, and the numerator is shifted by 63.
    if (innings.exponent < 0) numerator.shiftLeft(-innings.exponent);
    if (innings.exponent > 0) denominator.shiftLeft(innings.exponent);
    const double magnitude = nearestDouble(roundedExtended(numerator, denominator));
    return (nineTimesCount < 0) != (thirds < 0) ? -magnitude : magnitude;
}

bool isAverage(StatKind kind) {
    return kind == StatKind::WL || kind == StatKind::BA || kind == StatKind::OBA;
}

// The texts "2" to "18": the whole values beyond 1 that a pitcher statistic shows with ".000".
bool isPitcherWholeText(std::string_view text) {
    for (int n = 2; n <= 18; ++n) {
        if (text == std::to_string(n)) return true;
    }
    return false;
}

Calculation answer(double value) { return {CalcOutcome::Kind::Answer, value}; }

const Calculation kInputError{CalcOutcome::Kind::InputError, 0};
const Calculation kRuleWarning{CalcOutcome::Kind::RuleWarning, 0};

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    std::string_view hex;
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
        hex = text.substr(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = text.substr(2);
    } else {
        const bool negative = !text.empty() && text[0] == '-';
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
        if (!allOf(text, isdigit)) return std::nullopt;
        // The last digit always stays, so "000" becomes "0", and leading zeros do not count
        // towards the ten digits allowed.
        text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
        // Ten digits fit in 64 bits, so from_chars cannot overflow and fits32 decides:
        // "-2147483648" passes, "2147483648" does not.
        if (text.size() > 10) return std::nullopt;
        std::int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        if (negative) value = -value;
        if (!fits32(value)) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (!allOf(hex, isxdigit)) return std::nullopt;
    hex.remove_prefix(std::min(hex.find_first_not_of('0'), hex.size() - 1));
    if (hex.size() > 8) return std::nullopt;
    std::uint32_t bits = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    // The bits are taken as two's complement, so "$FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(bits);
}

std::string formatGeneral(double value, char separator) {
    return generalText(fifteenDigits(value), separator);
}

std::string resultText(StatKind kind, const Decimal& decimal, char separator) {
    std::string text = generalText(decimal, separator).substr(0, 18);
    if (text == "0") return ".000";
    if (text == "1" || (isPitcherStat(kind) && isPitcherWholeText(text))) return text + ".000";
    if (isAverage(kind) && text.size() >= 2 && text[0] == '0' && text[1] == separator) {
        text.erase(0, 1);
    }
    if (text.size() <= 7) return text;

    // Blanking from the eighth character on may hide the separator and fraction digits, never a
    // digit before the separator nor any part of an exponent form.
    const std::size_t beforeSeparator = std::min(text.find(separator), text.size());
    // An average of ".333333333333333" becomes ".333333" and nine blanks, keeping its length.
    // Without a separator beforeSeparator is the whole length, above 7, so a long whole number
    // goes on to exponent form.
    if (text.find('E') == std::string::npos && beforeSeparator <= 7) {
        return text.substr(0, 7) + std::string(text.size() - 7, ' ');
    }
    // Each pass rounds the full digits again, not the last result, so rounding errors do not add
    // up. One digit is the floor, even if that text is longer than seven characters.
    for (std::size_t count = decimal.digits.size();; --count) {
        const std::string compact = exponentText(roundedToDigits(decimal, count), separator);
        if (compact.size() <= 7 || count == 1) return compact;
    }
}

Calculation calculate(StatKind kind, std::span<const std::string_view> texts) {
    if (texts.size() != (isPitcherStat(kind) ? 3u : 2u)) return kInputError;
    std::vector<std::int64_t> n;
    for (const std::string_view text : texts) {
        const auto number = parseInteger(text);
        if (!number) return kInputError;
        n.push_back(*number);
    }
    switch (kind) {
        case StatKind::WL: {  // wins, losses
            if (n[0] <= 0 && n[1] <= 0) return kRuleWarning;
            // Wins 5 and losses -5 pass the rule above but sum to 0, which is an input error.
            const std::int64_t decisions = n[0] + n[1];
            if (!fits32(decisions) || decisions == 0) return kInputError;
            return answer(quotient(n[0], decisions));
        }
        case StatKind::BA:   // at-bats, hits
        case StatKind::OBA:  // plate appearances, times reached base
            // The rule comes before the zero check: 0 and 1 give a warning, 0 and 0 an input
            // error.
            if (n[0] < n[1]) return kRuleWarning;
            if (n[0] == 0) return kInputError;
            return answer(quotient(n[1], n[0]));
        case StatKind::SP:  // at-bats, total bases
            if (n[0] == 0) return kInputError;
            return answer(quotient(n[1], n[0]));
        default: {  // full innings, thirds, count
            const std::int64_t fullThirds = n[0] * 3;
            const std::int64_t thirds = fullThirds + n[1];
            const std::int64_t nineTimesCount = n[2] * 9;
            // The products are formed in 64 bits, where they cannot overflow, and each must fit 32
            // bits by itself. For 6 innings, 2 thirds and a count of 3, thirds is 20 and
            // nineTimesCount 27, giving 4.05.
            if (!fits32(fullThirds) || !fits32(thirds) || !fits32(nineTimesCount) || thirds == 0) {
                return kInputError;
            }
            return answer(perNineInnings(nineTimesCount, thirds));
        }
    }
}

}  // namespace tallymere::reference
