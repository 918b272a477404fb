#include "calc/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallymere::calc {
namespace {

bool inPieces(std::FILE* file) {
    const int descriptor = fileno(file);
    if (descriptor < 0) return false;
#ifdef _WIN32
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
#else
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || S_ISCHR(status.st_mode);
#endif
}

}  // namespace

FileSource::FileSource(std::FILE* file) : file_(file), inPieces_(inPieces(file)) {}

std::size_t FileSource::read(char* buffer, std::size_t size) {
    if (!inPieces_) return std::fread(buffer, 1, size, file_);
    if (failed_) return 0;
    const int descriptor = fileno(file_);
    const unsigned int count = static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
#ifdef _WIN32
        const int got = _read(descriptor, buffer, count);
#else
        const ssize_t got = ::read(descriptor, buffer, count);
#endif
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        failed_ = true;
        return 0;
    }
}

bool FileSource::failed() const { return failed_ || std::ferror(file_) != 0; }

std::size_t TextSource::read(char* buffer, std::size_t size) {
    const std::size_t count = std::min({size, piece_, text_.size()});
    if (count > 0) std::memcpy(buffer, text_.data(), count);
    text_.remove_prefix(count);
    return count;
}

}  // namespace tallymere::calc
