#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tallymere {

// The languages the user asked for in the platform's settings, most wanted first: on Linux the
// environment as gettext reads it (languagesFromEnvironment), on Windows the user's interface
// languages, in the page the browser's languages (navigator.languages).
std::vector<std::string> userLanguages();

// The environment's languages as gettext reads them: the locale of messages is LC_ALL, else
// LC_MESSAGES, else LANG; when it is set and not "C" or "POSIX", LANGUAGE's list (separated by
// ":") comes first and the locale after it. `variable` gives a variable's value or null.
std::vector<std::string> languagesFromEnvironment(
    const std::function<const char*(const char*)>& variable);

// Shows the program's texts in the first of the user's languages it has (chooseLanguage), tells
// the platform (showUserLanguage), and gives its code, "" for English.
std::string useUserLanguage();

// Tells the platform the language the program shows now: in the page, the document's language,
// its manifest and the texts the page shows around the program; nothing on the desktop.
void showUserLanguage(const std::string& code);

// Calls `changed` whenever the user's languages change while the program runs: in the page when
// the browser's change (its languagechange event); the desktop programs take them at start.
void watchUserLanguages(std::function<void()> changed);

}  // namespace tallymere
