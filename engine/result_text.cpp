#include "engine/result_text.h"

#include <algorithm>
#include <string_view>

#include "engine/decimal_form.h"

namespace tallymere {
namespace {

constexpr std::size_t kMaxLength = 18;
constexpr std::size_t kVisible = 7;

// The averages that drop the "0" before their separator.
bool dropsLeadingZero(StatKind kind) {
    return kind == StatKind::WL || kind == StatKind::BA || kind == StatKind::OBA;
}

// True for the texts "1" to "18", the whole values a pitcher statistic shows with ".000".
bool isSmallWholeText(std::string_view text) {
    if (text.size() == 1) return text[0] >= '1' && text[0] <= '9';
    return text.size() == 2 && text[0] == '1' && text[1] >= '0' && text[1] <= '8';
}

// The value in exponent notation with the most significant digits for which it has at most
// seven characters; one digit always fits ("-5E-324").
ResultText compactExponentText(const DecimalForm& form, char separator) {
    char text[kMaxGeneralLength];
    for (int count = form.count; count > 1; --count) {
        const std::size_t length = writeExponent(roundedTo(form, count), separator, text);
        if (length <= kVisible) return ResultText(text, length);
    }
    return ResultText(text, writeExponent(roundedTo(form, 1), separator, text));
}

}  // namespace

ResultText MakeResultText(StatKind kind, double value, CalcOptions options) {
    const char separator = options.decimalSeparator;
    const DecimalForm form = decimalForm(value);
    char buffer[kMaxGeneralLength];
    std::string_view text(buffer, std::min(writeGeneral(form, separator, buffer), kMaxLength));

    // The whole-value texts always use ".", whatever the separator.
    if (text == "0") return ".000";
    if (isPitcherStat(kind) ? isSmallWholeText(text) : text == "1") {
        return ResultText(text) + ".000";
    }

    const bool exponentNotation = form.exponent < -3 || form.exponent > 15;
    // Characters before the separator (or the whole text of a whole value) in fixed notation.
    std::size_t integerPart = (form.negative ? 1 : 0) + std::max(form.exponent, 1);
    if (dropsLeadingZero(kind) && text.size() >= 2 && text[0] == '0' && text[1] == separator) {
        text.remove_prefix(1);
        --integerPart;
    }
    if (text.size() <= kVisible) return ResultText(text);
    // Blanking from the eighth character on may only hide fraction digits; when it would hide
    // integer digits or part of an exponent the value is written compactly instead.
    if (exponentNotation || integerPart > kVisible) return compactExponentText(form, separator);
    ResultText result(text);
    std::fill(result.begin() + kVisible, result.end(), ' ');
    return result;
}

}  // namespace tallymere
