// Changes the user's decimal separator as the regional settings do: writes it to the user's
// international settings and tells every top-level window with WM_SETTINGCHANGE "intl".
//
//   setting_change.exe SEPARATOR
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: setting_change SEPARATOR\n");
        return 2;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0, KEY_SET_VALUE,
                      &key) != ERROR_SUCCESS) {
        std::fprintf(stderr, "setting_change: no international settings\n");
        return 1;
    }
    const DWORD bytes = static_cast<DWORD>((std::wcslen(argv[1]) + 1) * sizeof(wchar_t));
    const LONG written = RegSetValueExW(key, L"sDecimal", 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(argv[1]), bytes);
    RegCloseKey(key);
    if (written != ERROR_SUCCESS) return 1;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
}
