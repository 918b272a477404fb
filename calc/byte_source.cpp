/*
 * Supplies bytes from a C stream or from memory. The stream's kind, found once at construction,
 * decides between fread and reading the descriptor directly.
 */
#include "calc/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "system/files.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tallymere::calc {

FileSource::FileSource(std::FILE* file) : file_(file), inPieces_(readsInPieces(file)) {}

std::size_t FileSource::read(char* buffer, std::size_t size) {
    if (!inPieces_) return std::fread(buffer, 1, size, file_);
    if (failed_) return 0;
    const int descriptor = fileno(file_);
    // _read takes an unsigned int and rejects counts above INT_MAX, so a larger request is
    // shortened; a short read is allowed.
    const unsigned int count = static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
#ifdef _WIN32
        const int got = _read(descriptor, buffer, count);
#else
        const ssize_t got = ::read(descriptor, buffer, count);
#endif
        if (got >= 0) return static_cast<std::size_t>(got);
        // A signal interrupted the call before any byte came, which is no failure.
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
