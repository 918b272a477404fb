/*
 * Fetches the regional decimal separator as text, from Windows or from the C library, and passes
 * it through separatorFrom, so that a failed query or an unusable separator both end as '.'.
 */
#include "system/regional_separator.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#endif

namespace tallymere {

char separatorFrom(std::string_view setting) {
    if (setting.size() != 1 || static_cast<unsigned char>(setting[0]) > 0x7F) return '.';
    return setting[0];
}

#ifdef _WIN32

char regionalDecimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 0) return '.';
    char utf8[32] = {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, separator, -1, utf8, sizeof utf8, nullptr, nullptr);
    // The length counts the closing zero.
    return length > 0 ? separatorFrom(std::string_view(utf8, length - 1)) : '.';
}

#else

char regionalDecimalSeparator() {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the string setlocale returns may be overwritten by the next call to it.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "") == nullptr) return '.';
    const std::lconv* conventions = std::localeconv();
    const char separator = separatorFrom(
        conventions != nullptr && conventions->decimal_point != nullptr ? conventions->decimal_point
                                                                        : "");
    // The numeric locale belongs to the whole process, so it is put back; the separator was taken
    // by value before, as this call may change what localeconv returned.
    std::setlocale(LC_NUMERIC, saved.c_str());
    return separator;
}

#endif

}  // namespace tallymere
