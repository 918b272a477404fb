#include "engine/result_text.h"

#include <algorithm>
#include <string_view>

#include "engine/decimal_form.h"

namespace tallymere {
namespace {

constexpr std::size_t kMaxLength = kMaxResultLength;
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

// Copies `text` to `out`; returns its length.
std::size_t copied(std::string_view text, char* out) {
    std::copy(text.begin(), text.end(), out);
    return text.size();
}

// The value in exponent notation with the most significant digits for which it has at most
// seven characters, written to `out`; one digit always fits ("-5E-324"). Returns its length.
std::size_t compactExponentText(const DecimalForm& form, char separator, char* out) {
    // Each digit left out shortens the text by one character, the last but one by two (the
    // separator goes with it), which gives the most digits that fit unless rounding to them
    // carries into the exponent. A rounding to more digits that fits has no more digits than
    // that (its dropped digits rounded to zeros) and is the same number, so that one rounding
    // is the answer whenever it fits.
    char text[kMaxGeneralLength];
    int count = form.count;
    std::size_t length = writeExponent(form, separator, text);
    while (count > 1 && length > kVisible) {
        --count;
        length -= count == 1 ? 2 : 1;
    }
    length = writeExponent(roundedTo(form, count), separator, text);
    // A carry that lengthened the exponent ("9.99E99" to "1E100"): fewer digits, one by one.
    while (length > kVisible && count > 1) {
        --count;
        length = writeExponent(roundedTo(form, count), separator, text);
    }
    return copied(std::string_view(text, std::min(length, kMaxLength)), out);
}

}  // namespace

std::size_t WriteResultText(StatKind kind, double value, CalcOptions options, char* out) {
    const char separator = options.decimalSeparator;
    const DecimalForm form = decimalForm(value);
    char buffer[kMaxGeneralLength];
    std::string_view text(buffer, std::min(writeGeneral(form, separator, buffer), kMaxLength));

    // The whole-value texts always use ".", whatever the separator.
    if (text == "0") return copied(".000", out);
    if (isPitcherStat(kind) ? isSmallWholeText(text) : text == "1") {
        const std::size_t length = copied(text, out);
        return length + copied(".000", out + length);
    }

    const bool exponentNotation = form.exponent < -3 || form.exponent > 15;
    // Characters before the separator (or the whole text of a whole value) in fixed notation.
    std::size_t integerPart = (form.negative ? 1 : 0) + std::max(form.exponent, 1);
    if (dropsLeadingZero(kind) && text.size() >= 2 && text[0] == '0' && text[1] == separator) {
        text.remove_prefix(1);
        --integerPart;
    }
    if (text.size() <= kVisible) return copied(text, out);
    // Blanking from the eighth character on may only hide fraction digits; when it would hide
    // integer digits or part of an exponent the value is written compactly instead.
    if (exponentNotation || integerPart > kVisible)
        return compactExponentText(form, separator, out);
    copied(text.substr(0, kVisible), out);
    std::fill(out + kVisible, out + text.size(), ' ');
    return text.size();
}

ResultText MakeResultText(StatKind kind, double value, CalcOptions options) {
    char text[kMaxResultLength];
    return ResultText(text, WriteResultText(kind, value, options, text));
}

}  // namespace tallymere
