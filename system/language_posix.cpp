// The user's languages on Linux: the environment.
#include <cstdlib>

#include "system/language.h"

namespace tallymere {

std::vector<std::string> userLanguages() {
    return languagesFromEnvironment([](const char* name) { return std::getenv(name); });
}

// The desktop shows nothing of the language but the program's own texts, and takes the user's
// languages as it starts.
void showUserLanguage(const std::string&) {}
void watchUserLanguages(std::function<void()>) {}

}  // namespace tallymere
