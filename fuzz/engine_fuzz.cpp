// libFuzzer target for the engine's text conversions and calculations. Every input is used three
// ways: its pieces (split at line feeds) are parsed and compared with a plainly written second
// parser, handed to Calculate and checked against a long double recomputation, and its first
// eight bytes are formatted as a double and read back.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculate.h"
#include "engine/extended_precision.h"
#include "engine/number_text.h"
#include "engine/result_text.h"

namespace {

using namespace tallymere;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "engine_fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

bool allOf(std::string_view text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
        return test(static_cast<unsigned char>(c)) != 0;
    });
}

// The same accepted form, written out with the standard library's conversions.
std::optional<std::int32_t> referenceParse(std::string_view text) {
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
        text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
        if (text.size() > 10) return std::nullopt;
        std::int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        if (negative) value = -value;
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (!allOf(hex, isxdigit)) return std::nullopt;
    hex.remove_prefix(std::min(hex.find_first_not_of('0'), hex.size() - 1));
    if (hex.size() > 8) return std::nullopt;
    std::uint32_t bits = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    return static_cast<std::int32_t>(bits);
}

// The statistic recomputed with the x87 long double, whose significand has 64 bits; nothing
// when a rule or the arithmetic fails.
std::optional<double> referenceValue(StatKind kind, const std::vector<std::int32_t>& n) {
    const auto divide = [](long double a, long double b) { return static_cast<double>(a / b); };
    switch (kind) {
        case StatKind::WL: {
            const std::int64_t decisions = std::int64_t{n[0]} + n[1];
            if ((n[0] <= 0 && n[1] <= 0) || decisions == 0 || decisions > INT32_MAX ||
                decisions < INT32_MIN) {
                return std::nullopt;
            }
            return divide(n[0], static_cast<long double>(decisions));
        }
        case StatKind::BA:
        case StatKind::OBA:
            if (n[0] < n[1] || n[0] == 0) return std::nullopt;
            return divide(n[1], n[0]);
        case StatKind::SP:
            if (n[0] == 0) return std::nullopt;
            return divide(n[1], n[0]);
        default: {
            const std::int64_t thirds = std::int64_t{n[0]} * 3 + n[1];
            const std::int64_t nineTimes = std::int64_t{n[2]} * 9;
            if (std::int64_t{n[0]} * 3 < INT32_MIN || std::int64_t{n[0]} * 3 > INT32_MAX ||
                thirds < INT32_MIN || thirds > INT32_MAX || thirds == 0 || nineTimes < INT32_MIN ||
                nineTimes > INT32_MAX) {
                return std::nullopt;
            }
            const long double innings = static_cast<long double>(thirds) / 3.0L;
            return divide(static_cast<long double>(nineTimes), innings);
        }
    }
}

void checkResultShape(const CalcOutcome& outcome) {
    if (outcome.kind != CalcOutcome::Kind::Answer) {
        check(outcome.text.empty(), "a failure carries a text");
        return;
    }
    const std::string& text = outcome.text;
    check(!text.empty() && text.size() <= 18, "answer length");
    check(text.find_first_not_of(' ', std::min<std::size_t>(text.size(), 7)) == std::string::npos,
          "a character other than a blank after the seventh");
}

void checkCalculate(StatKind kind, const std::vector<std::string_view>& pieces) {
    const CalcOutcome outcome = Calculate(kind, pieces);
    checkResultShape(outcome);
    const std::size_t wanted = isPitcherStat(kind) ? 3 : 2;
    std::vector<std::int32_t> numbers;
    for (const auto piece : pieces) {
        if (const auto number = ParseInteger(piece)) numbers.push_back(*number);
    }
    if (pieces.size() != wanted || numbers.size() != wanted) {
        check(outcome.kind == CalcOutcome::Kind::InputError, "unusable texts gave no InputError");
        return;
    }
    if (std::numeric_limits<long double>::digits != 64) return;
    if (const auto value = referenceValue(kind, numbers)) {
        check(outcome == CalcOutcome{CalcOutcome::Kind::Answer, MakeResultText(kind, *value)},
              "answer differs from the long double recomputation");
    } else {
        check(outcome.kind != CalcOutcome::Kind::Answer, "an answer where none is due");
    }
}

void checkFormat(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) return;
    setDecimalSeparator('.');
    const std::string text = FormatGeneral(value);
    check(!text.empty() && text.size() <= 22, "general text length");
    check(text != "-0", "negative zero written");
    // Read back wider than a double: the text of the largest double, rounded up in its 15th
    // digit, lies beyond the double range.
    const long double back = std::strtold(text.c_str(), nullptr);
    check(std::abs(back - value) <= std::abs(static_cast<long double>(value)) * 5.1e-15L,
          "general text does not read back");
    const double magnitude = std::abs(value);
    if (magnitude >= 1e-10 && magnitude < 1e17) {
        const int power = 17 - static_cast<int>(std::floor(std::log10(magnitude)));
        if (power >= 0 && power <= 27) {
            const ScaledProduct fast = scaleFast(magnitude, power);
            const ScaledProduct exact = scaleExact(magnitude, power);
            check(fast.fit == exact.fit && fast.integer == exact.integer,
                  "the two digit routes disagree");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\n', start);
        pieces.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos || pieces.size() == 4) break;
        start = end + 1;
    }
    for (const auto piece : pieces) {
        check(ParseInteger(piece) == referenceParse(piece), "ParseInteger differs from reference");
    }

    // The first byte also picks the statistic; the digits "0" to "7" pick each of the eight, so
    // an input such as "47\n0\n3" is an earned run average of 47 innings and 3 runs.
    const auto kind = static_cast<StatKind>(size > 0 ? data[0] % 8 : 0);
    setDecimalSeparator(size > 1 && (data[size - 1] & 1) != 0 ? ',' : '.');
    checkCalculate(kind, pieces);

    checkFormat(data, size);
    return 0;
}
