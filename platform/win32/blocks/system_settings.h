#pragma once

#include <windows.h>

namespace tallymere::win32 {

// Plays one of the system's sounds (MB_OK, MB_ICONEXCLAMATION, ...); its result is not looked at.
void messageBeep(UINT type);

// The decimal separator of the user's regional settings when that is a single character that
// fits in one byte of UTF-8, else '.'.
char userDecimalSeparator();

// True for the WM_SETTINGCHANGE that reports changed regional settings (its text is "intl").
bool isRegionalSettingsChange(UINT message, LPARAM lParam);

// True when the program runs under Wine rather than on Windows: Wine's ntdll exports
// wine_get_version.
bool runningUnderWine();

}  // namespace tallymere::win32
