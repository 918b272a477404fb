// The program's files on Linux and other POSIX systems.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "system/files.h"

namespace tallymere {

std::string runningProgramFolder() {
    // The kernel names the executable through /proc; the link's target has no ending zero.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length <= 0) return {};
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool readsInPieces(std::FILE* file) {
    const int descriptor = fileno(file);
    if (descriptor < 0) return false;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISCHR(status.st_mode);
}

}  // namespace tallymere
