#pragma once

#include <string_view>

namespace tallymere {

// The decimal separator a regional setting names, when it is one ASCII character; '.' for any
// other text (none, several characters, or one outside ASCII, which UTF-8 spells in several
// bytes). The window and tallymere-calc both take the setting by this rule.
char separatorFrom(std::string_view setting);

// The decimal separator of the user's regional settings, read by the C library and the system
// as the window's backends read them: on Linux the numeric category of the C library's locale
// (LC_ALL, LC_NUMERIC, LANG), on Windows the user's locale (GetLocaleInfo, LOCALE_SDECIMAL).
char regionalDecimalSeparator();

}  // namespace tallymere
