// libFuzzer target for the engine, checked against the reference model in this folder. An input
// is read as:
//   byte 1     the statistic, its value modulo 8 ("0" is WL ... "4" is ERA ... "7" is H);
//   byte 2     the decimal separator: "," when its bit 0 is set ("1"), "." otherwise ("0");
//              with bit 1 set ("2", "3") the double below keeps its full range; with bit 2 set
//              ("4" to "7") the texts are numbers at the 32-bit limits, made as told below;
//   the rest   the texts, split at line feeds (at most four pieces), whose first eight bytes are
//              also read as a double. Unless asked for the full range, its binary exponent is
//              folded into -31 to 34 (about 2.3e-10 to 1.7e10), the range of the statistics,
//              where the engine takes its common path; elsewhere it takes a slower one.
// So "40" followed by "7\n0\n3" is an earned run average of 7 innings and 3 runs with ".".
//
// Numbers at the limits: one text for each number the statistic takes, each made from two bytes
// of the rest (a missing byte reads as 0), a kind and an offset. Kind modulo 4: 0 the offset
// itself (-128 to 127); 1 INT32_MAX and 2 INT32_MIN, each plus the offset divided by 32 (-4 to
// 3); 3 the number that makes the statistic's sum or product of the numbers so far land on
// INT32_MAX (INT32_MIN with bit 2 of the kind set), plus the offset divided by 32: the second
// number of a winning percentage, the thirds after the full innings, and otherwise as near as a
// product of three or nine comes. Bit 3 of the kind writes the number in hexadecimal ("$"),
// where it fits 32 bits; bit 4 puts blanks before it. Random bytes thus land on the limits, and
// on sums and products at them, often enough to be found from an empty corpus.
//
// Every input checks ParseInteger on each piece; Calculate's outcome kind and answer text; and
// FormatGeneral, and MakeResultText for the statistic, with both separators, on the double read
// from the bytes, on the numbers of the pieces and on the statistic's value. All comparisons are
// exact.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculate.h"
#include "engine/number_text.h"
#include "engine/result_text.h"
#include "fuzz/exact_decimal.h"
#include "fuzz/reference_engine.h"

namespace {

using namespace tallymere;

constexpr StatKind kKinds[] = {StatKind::WL,  StatKind::BA, StatKind::OBA, StatKind::SP,
                               StatKind::ERA, StatKind::SO, StatKind::BB,  StatKind::H};
constexpr const char* kKindNames[] = {"WL", "BA", "OBA", "SP", "ERA", "SO", "BB", "H"};
constexpr const char* kOutcomeNames[] = {"Answer", "RuleWarning", "InputError"};

const char* nameOf(StatKind kind) { return kKindNames[static_cast<int>(kind)]; }
const char* nameOf(CalcOutcome::Kind kind) { return kOutcomeNames[static_cast<int>(kind)]; }

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "engine_fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

// Compares a text of the engine with the model's, and on a difference says what was asked.
void checkText(const std::string& engine, const std::string& model, const char* what,
               const char* context, double value, char separator) {
    if (engine == model) return;
    std::fprintf(stderr, "%s, value %.17g (%a), separator '%c'\n  engine \"%s\"\n  model  \"%s\"\n",
                 context, value, value, separator, engine.c_str(), model.c_str());
    fail(what);
}

// FormatGeneral and the statistic's MakeResultText for one value, with both separators.
void checkFormatting(StatKind kind, double value) {
    if (!std::isfinite(value)) return;
    const reference::Decimal digits = reference::fifteenDigits(value);
    for (const char separator : {'.', ','}) {
        const CalcOptions options{separator};
        checkText(FormatGeneral(value, options), reference::generalText(digits, separator),
                  "FormatGeneral differs from the model", "general", value, separator);
        checkText(MakeResultText(kind, value, options),
                  reference::resultText(kind, digits, separator),
                  "MakeResultText differs from the model", nameOf(kind), value, separator);
    }
    // The model's own text reads back as the value: its 15 digits are the value's. Read wider
    // than a double, since the largest double rounded up in its 15th digit lies beyond it.
    const std::string text = reference::generalText(digits, '.');
    const long double back = std::strtold(text.c_str(), nullptr);
    check(std::abs(back - value) <= std::abs(static_cast<long double>(value)) * 5.1e-15L,
          "the model's general text does not read back");
}

// Calculate's outcome against the model's, kind and text exactly; an answer's value is then
// formatted and checked like any other.
void checkCalculate(StatKind kind, char separator, const std::vector<std::string_view>& texts) {
    const CalcOutcome outcome = Calculate(kind, texts, CalcOptions{separator});
    const reference::Calculation model = reference::calculate(kind, texts);
    if (outcome.kind != model.kind) {
        std::fprintf(stderr, "%s of %zu texts: engine %s, model %s\n", nameOf(kind), texts.size(),
                     nameOf(outcome.kind), nameOf(model.kind));
        fail("Calculate gives another outcome kind");
    }
    if (model.kind != CalcOutcome::Kind::Answer) {
        check(outcome.text.empty(), "a warning or an error carries a text");
        return;
    }
    checkText(outcome.text,
              reference::resultText(kind, reference::fifteenDigits(model.value), separator),
              "Calculate's answer differs from the model", nameOf(kind), model.value, separator);
    checkFormatting(kind, model.value);
}

// Worked values the model must give before it judges the engine.
void checkModel() {
    struct Row {
        StatKind kind;
        double value;
        char separator;
        const char* general;
        const char* result;
    };
    const Row rows[] = {
        {StatKind::WL, 1.0 / 3, '.', "0.333333333333333", ".333333         "},
        {StatKind::WL, -0.5, ',', "-0,5", "-0,5"},
        {StatKind::WL, 1.0 / 2147483647, ',', "4,6566128752458E-10", "4,7E-10"},
        {StatKind::BA, 1.0 / 3000, '.', "0.000333333333333333", ".000333          "},
        {StatKind::SP, 1.0, ',', "1", "1.000"},
        {StatKind::SP, 3.141592, '.', "3.141592", "3.14159 "},
        {StatKind::SP, 1234567.5, '.', "1234567.5", "1234567  "},
        {StatKind::SP, 9.96e-10, '.', "9.96E-10", "1E-9"},
        {StatKind::ERA, 18.0, ',', "18", "18.000"},
        {StatKind::ERA, 19.0, '.', "19", "19"},
        {StatKind::ERA, 6442450938.0, '.', "6442450938", "6.442E9"},
        {StatKind::H, 999999999999999.9, '.', "1E15", "1E15"},
        {StatKind::H, 0.0001, '.', "0.0001", "0.0001"},
        {StatKind::H, 0.00001, '.', "1E-5", "1E-5"},
        {StatKind::H, -0.0, '.', "0", ".000"},
    };
    for (const Row& row : rows) {
        const reference::Decimal digits = reference::fifteenDigits(row.value);
        const std::string general = reference::generalText(digits, row.separator);
        const std::string result = reference::resultText(row.kind, digits, row.separator);
        if (general == row.general && result == row.result) continue;
        std::fprintf(stderr, "%s, value %.17g: model \"%s\" and \"%s\", worked \"%s\" and \"%s\"\n",
                     nameOf(row.kind), row.value, general.c_str(), result.c_str(), row.general,
                     row.result);
        fail("the model does not give a worked value");
    }
}

// The texts of numbers at the 32-bit limits, as the comment at the top tells.
std::vector<std::string> limitTexts(StatKind kind, std::string_view bytes) {
    const bool pitcher = isPitcherStat(kind);
    const std::size_t count = pitcher ? 3 : 2;
    const auto byteAt = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : std::uint8_t{0};
    };
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t how = byteAt(2 * i);
        const auto offset = static_cast<std::int8_t>(byteAt(2 * i + 1));
        const std::int64_t small = offset / 32;
        const std::int64_t limit = (how & 4) != 0 ? INT32_MIN : INT32_MAX;
        std::int64_t number = 0;
        switch (how % 4) {
            case 0:
                number = offset;
                break;
            case 1:
                number = std::int64_t{INT32_MAX} + small;
                break;
            case 2:
                number = std::int64_t{INT32_MIN} + small;
                break;
            default:
                if (pitcher && i == 1)
                    number = limit - 3 * numbers[0];  // full innings' thirds plus these
                else if (pitcher)
                    number = limit / (i == 0 ? 3 : 9);  // three times innings, nine times count
                else if (i == 1)
                    number = limit - numbers[0];  // wins plus losses
                else
                    number = limit / 2;
                number += small;
        }
        numbers.push_back(number);
        char text[32];
        if ((how & 8) != 0 && number >= INT32_MIN && number <= INT32_MAX)
            std::snprintf(text, sizeof text, "$%08X",
                          static_cast<unsigned>(static_cast<std::uint32_t>(number)));
        else
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
        texts.push_back(((how & 16) != 0 ? "  " : "") + std::string(text));
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    checkModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const StatKind kind = kKinds[size > 0 ? data[0] % 8 : 0];
    const char separator = size > 1 && (data[1] & 1) != 0 ? ',' : '.';
    const std::size_t head = std::min<std::size_t>(size, 2);
    const std::string_view input(reinterpret_cast<const char*>(data) + head, size - head);

    const bool atLimits = size > 1 && (data[1] & 4) != 0;
    const std::vector<std::string> made =
        atLimits ? limitTexts(kind, input) : std::vector<std::string>();
    std::vector<std::string_view> texts(made.begin(), made.end());
    for (std::size_t start = 0; !atLimits;) {
        const std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos || texts.size() == 3) {
            texts.push_back(input.substr(start));
            break;
        }
        texts.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    for (const auto text : texts) {
        const auto number = reference::parseInteger(text);
        check(ParseInteger(text) == number, "ParseInteger differs from the model");
        if (number) checkFormatting(kind, *number);
    }
    checkCalculate(kind, separator, texts);

    if (input.size() >= 8) {
        double value;
        std::memcpy(&value, input.data(), sizeof value);
        const bool fullRange = (data[1] & 2) != 0;
        if (!fullRange && std::isfinite(value) && value != 0) {
            int exponent = 0;
            const double fraction = std::frexp(value, &exponent);
            value = std::ldexp(fraction, (exponent % 66 + 66) % 66 - 31);
        }
        checkFormatting(kind, value);
    }
    return 0;
}
