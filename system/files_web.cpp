// The program's files in the page: those of the page's own file system, served from its root.
#include <filesystem>
#include <string>
#include <system_error>

#include "system/files.h"

namespace tallymere {

std::string runningProgramFolder() { return "/"; }

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace tallymere
