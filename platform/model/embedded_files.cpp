#include "platform/model/embedded_files.h"

#include <map>
#include <string>

namespace tallymere {

namespace {

// Made on first use, so that registrations from other files' static
// initialisers find it whatever order those run in.
std::map<std::string, std::string_view, std::less<>>& files() {
    static std::map<std::string, std::string_view, std::less<>> registered;
    return registered;
}

}  // namespace

void registerEmbeddedFile(std::string_view name, std::string_view bytes) {
    files()[std::string(name)] = bytes;
}

std::optional<std::string_view> embeddedFile(std::string_view name) {
    const auto found = files().find(name);
    if (found == files().end()) return std::nullopt;
    return found->second;
}

}  // namespace tallymere
