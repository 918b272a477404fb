/*
 * Asks the platform for the user's decimal separator: the Windows locale functions, or the C
 * library's numeric locale, which is switched for the query and then put back. On both paths,
 * anything but one ASCII character gives '.'.
 */
#include "calc/regional_separator.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#include <string>
#endif

namespace tallymere::calc {

char separatorFrom(std::string_view setting) {
    if (setting.size() != 1 || static_cast<unsigned char>(setting[0]) > 0x7F) return '.';
    return setting[0];
}

#ifdef _WIN32

char regionalDecimalSeparator() {
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // The length counts the closing zero; one character is all the engine takes.
    if (length != 2 || separator[0] > 0x7F) return '.';
    return static_cast<char>(separator[0]);
}

#else

char regionalDecimalSeparator() {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string that previous points to.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "") == nullptr) return '.';
    const std::lconv* conventions = std::localeconv();
    // Taken before the locale is restored, since that call may change what conventions points to.
    const char separator = separatorFrom(
        conventions != nullptr && conventions->decimal_point != nullptr ? conventions->decimal_point
                                                                        : "");
    std::setlocale(LC_NUMERIC, saved.c_str());
    return separator;
}

#endif

}  // namespace tallymere::calc
