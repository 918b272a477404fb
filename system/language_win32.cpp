// The user's languages on Windows: the interface languages of the user's settings, as locale
// names ("ja-JP"), most wanted first.
#include <windows.h>

#include "system/language.h"

namespace tallymere {
namespace {

std::string narrow(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::vector<std::string> userLanguages() {
    std::vector<std::string> languages;
    ULONG count = 0;
    ULONG length = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) && length > 0) {
        std::wstring names(length, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length)) {
            // The names follow each other, each ended by a zero, the list by a second one.
            for (const wchar_t* name = names.c_str(); *name != L'\0'; name += wcslen(name) + 1)
                languages.push_back(narrow(name));
        }
    }
    if (languages.empty()) {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                             LOCALE_NAME_MAX_LENGTH, 0) > 0)
            languages.push_back(narrow(name));
    }
    return languages;
}

// The desktop shows nothing of the language but the program's own texts, and takes the user's
// languages as it starts.
void showUserLanguage(const std::string&) {}
void watchUserLanguages(std::function<void()>) {}

}  // namespace tallymere
