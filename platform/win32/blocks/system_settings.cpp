/*
 * Thin wrappers over Windows calls that keep no state, so each answer is worked out afresh.
 */
#include "platform/win32/blocks/system_settings.h"

#include <cwchar>

namespace tallymere::win32 {

void messageBeep(UINT type) { MessageBeep(type); }

char userDecimalSeparator() {
    wchar_t separator[8] = {};
    // A comma gives length 2 and is returned; a single character from 0x80 up, a longer separator
    // or a failed call (length 0) ends in '.'.
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // The length counts the terminating null: 2 is one character.
    if (length == 2 && separator[0] > 0 && separator[0] < 0x80)
        return static_cast<char>(separator[0]);
    return '.';
}

bool isRegionalSettingsChange(UINT message, LPARAM lParam) {
    if (message != WM_SETTINGCHANGE || lParam == 0) return false;
    return std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0;
}

bool runningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace tallymere::win32
