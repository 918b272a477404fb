#include "system/language.h"

#include <algorithm>
#include <string_view>

#include "system/translation.h"

namespace tallymere {

std::vector<std::string> languagesFromEnvironment(
    const std::function<const char*(const char*)>& variable) {
    const auto value = [&](const char* name) {
        const char* v = variable(name);
        return std::string(v != nullptr ? v : "");
    };
    std::string locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    // The C locale is English whatever LANGUAGE says, as with gettext; C.UTF-8 is a locale of
    // its own, which LANGUAGE's list goes before.
    if (locale.empty() || locale == "C" || locale == "POSIX") return {"C"};
    std::vector<std::string> languages;
    const std::string list = value("LANGUAGE");
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) languages.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    languages.push_back(locale);
    return languages;
}

std::string useUserLanguage() {
    setLanguage(chooseLanguage(userLanguages()));
    showUserLanguage(currentLanguage());
    return currentLanguage();
}

}  // namespace tallymere
