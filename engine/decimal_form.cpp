/*
 * Turns a finite double into at most 15 decimal digits with an exponent, and writes those digits
 * as text. decimalForm takes 18 digits from eighteenDigits and rounds them to 15, roundedTo can
 * shorten the form further, and writeGeneral and writeExponent lay it out. The writers return a
 * length and add no terminating null, so the caller's buffer must have room for the longest text.
 */
#include "engine/decimal_form.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/extended_precision.h"

namespace tallymere {
namespace {

constexpr std::uint64_t kTenTo14 = 100'000'000'000'000;
constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000;

// "00" to "99".
constexpr auto kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (int i = 0; i < 100; ++i) {
        digits[2 * i] = static_cast<char>('0' + i / 10);
        digits[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

void writeTwoDigits(std::uint32_t value, char* out) {
    out[0] = kTwoDigits[2 * value];
    out[1] = kTwoDigits[2 * value + 1];
}

void dropTrailingZeros(DecimalForm& form) {
    while (form.count > 0 && form.digits[form.count - 1] == '0') --form.count;
}

char* writeExponentTail(int decimalExponent, char* out) {
    *out++ = 'E';
    // The form reads 0.d1d2..., while the text puts d1 before the separator, so the power is one
    // lower: exponent 10 is written as E9, exponent -4 as E-5.
    int power = decimalExponent - 1;
    if (power < 0) {
        *out++ = '-';
        power = -power;
    }
    char reversed[4];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + power % 10);
        power /= 10;
    } while (power != 0);
    while (n > 0) *out++ = reversed[--n];
    return out;
}

}  // namespace

DecimalForm decimalForm(double value) {
    DecimalForm form;
    // Zero leaves here because eighteenDigits takes only positive magnitudes; negative zero also
    // compares equal to 0 and so loses its sign.
    if (value == 0) return form;
    form.negative = value < 0;
    const EighteenDigits scaled = eighteenDigits(form.negative ? -value : value);
    std::uint64_t top = scaled.integer / 1000;
    form.exponent = scaled.exponent;
    // Fifteen digits, rounded by the sixteenth alone.
    if ((scaled.integer / 100) % 10 >= 5 && ++top == kTenTo15) {
        // Fifteen nines rounded up would need a sixteenth digit, so 0.999... × 10^0 becomes 0.1 ×
        // 10^1 and the digit count stays at 15.
        top = kTenTo14;
        ++form.exponent;
    }
    // The last eight digits and the first seven, each in 32 bits and neither waiting for the
    // other, two digits at a time.
    auto low = static_cast<std::uint32_t>(top % 100'000'000);
    auto high = static_cast<std::uint32_t>(top / 100'000'000);
    for (int i = 13; i >= 7; i -= 2) {
        writeTwoDigits(low % 100, form.digits + i);
        low /= 100;
    }
    for (int i = 5; i >= 1; i -= 2) {
        writeTwoDigits(high % 100, form.digits + i);
        high /= 100;
    }
    form.digits[0] = static_cast<char>('0' + high);
    form.count = 15;
    dropTrailingZeros(form);
    return form;
}

DecimalForm roundedTo(const DecimalForm& form, int count) {
    if (count >= form.count) return form;
    DecimalForm result = form;
    result.count = count;
    if (form.digits[count] >= '5') {
        int i = count - 1;
        while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
        if (i >= 0) {
            ++result.digits[i];
        } else {
            // Every kept digit was 9: 9996 cut to three digits becomes the single digit 1 with the
            // exponent one higher. A count of 0 also lands here when the first digit is 5 or more.
            result.digits[0] = '1';
            result.count = 1;
            ++result.exponent;
        }
    }
    dropTrailingZeros(result);
    return result;
}

std::size_t writeGeneral(const DecimalForm& form, char separator, char* out) {
    if (form.exponent < -3 || form.exponent > 15) return writeExponent(form, separator, out);
    char* const start = out;
    if (form.count == 0) {
        *out++ = '0';
        return 1;
    }
    if (form.negative) *out++ = '-';
    const int point = form.exponent;
    if (point <= 0) {
        *out++ = '0';
        *out++ = separator;
        // With the digit 5 and exponent -1, one zero follows the separator and the text is 0.05.
        out = std::fill_n(out, -point, '0');
        out = std::copy_n(form.digits, form.count, out);
    } else if (form.count <= point) {
        out = std::copy_n(form.digits, form.count, out);
        // Digits 15 with exponent 4 are padded by two zeros to 1500.
        out = std::fill_n(out, point - form.count, '0');
    } else {
        out = std::copy_n(form.digits, point, out);
        *out++ = separator;
        out = std::copy_n(form.digits + point, form.count - point, out);
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t writeExponent(const DecimalForm& form, char separator, char* out) {
    char* const start = out;
    if (form.count == 0) {
        *out++ = '0';
        return 1;
    }
    if (form.negative) *out++ = '-';
    *out++ = form.digits[0];
    if (form.count > 1) {
        *out++ = separator;
        out = std::copy_n(form.digits + 1, form.count - 1, out);
    }
    out = writeExponentTail(form.exponent, out);
    return static_cast<std::size_t>(out - start);
}

}  // namespace tallymere
