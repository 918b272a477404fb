/*
 * Reads integers from input text and formats doubles for output. parseIntegerValue skips leading
 * spaces, picks the decimal or hexadecimal parser by prefix, and reports failure as kNotAnInteger,
 * which lies outside the 32-bit range and so cannot be mistaken for a parsed number; ParseInteger
 * turns that into an empty optional. FormatGeneral leaves digits and layout to decimalForm and
 * writeGeneral.
 */
#include "engine/number_text.h"

#include "engine/decimal_form.h"

namespace tallymere {
namespace {

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::int64_t parseDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) return kNotAnInteger;
    std::int64_t magnitude = 0;
    int significant = 0;
    for (const char c : digits) {
        if (!isDecimalDigit(c)) return kNotAnInteger;
        // Leading zeros do not count towards the limit, so a long run of them before 42 still
        // gives 42.
        if (significant == 0 && c == '0') continue;
        // Eleven significant digits are out of range whatever they are; stop accumulating.
        if (++significant > 10) return kNotAnInteger;
        magnitude = magnitude * 10 + (c - '0');
    }
    // The sign is applied before the range test, so -2147483648 is accepted while 2147483648 is
    // not.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return kNotAnInteger;
    return value;
}

std::int64_t parseHexadecimal(std::string_view digits) {
    if (digits.empty()) return kNotAnInteger;
    std::uint32_t bits = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return kNotAnInteger;
        if (significant == 0 && digit == 0) continue;
        // Eight hexadecimal digits fill the 32 bits; a ninth would push the first one out.
        if (++significant > 8) return kNotAnInteger;
        bits = (bits << 4) | static_cast<std::uint32_t>(digit);
    }
    // The 32 bits are a two's-complement number: "$FFFFFFFF" is -1.
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::int64_t parseIntegerValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::string_view rest = text.substr(i);
    if (rest.empty()) return kNotAnInteger;
    const char first = rest[0];
    if (first == '$' || first == 'x' || first == 'X') return parseHexadecimal(rest.substr(1));
    if (first == '0' && rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X')) {
        return parseHexadecimal(rest.substr(2));
    }
    // A sign leads only to the decimal parser, so "-$1F" fails at the "$".
    if (first == '+' || first == '-') return parseDecimal(rest.substr(1), first == '-');
    return parseDecimal(rest, false);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const std::int64_t value = parseIntegerValue(text);
    if (value == kNotAnInteger) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string FormatGeneral(double value, CalcOptions options) {
    char text[kMaxGeneralLength];
    const std::size_t length = writeGeneral(decimalForm(value), options.decimalSeparator, text);
    return std::string(text, length);
}

}  // namespace tallymere
