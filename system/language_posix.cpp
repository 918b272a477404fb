// The user's languages on Linux: the environment.
#include <cstdlib>

#include "system/language.h"

namespace tallymere {

std::vector<std::string> userLanguages() {
    return languagesFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace tallymere
