#pragma once

#include <string_view>

namespace tallymere::calc {

// The decimal separator a regional setting names, when it is one ASCII character; '.' for any
// other text (none, several characters, or one outside ASCII, which UTF-8 spells in several
// bytes), as the window takes it.
char separatorFrom(std::string_view setting);

// The decimal separator of the user's regional settings, read as the window reads them: on
// Linux the numeric category of the C library's locale (LC_ALL, LC_NUMERIC, LANG), on Windows
// the user's locale (GetLocaleInfo, LOCALE_SDECIMAL).
char regionalDecimalSeparator();

}  // namespace tallymere::calc
