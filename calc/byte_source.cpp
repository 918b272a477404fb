/*
 * Supplies the CSV reader's bytes from a C stream or a text in memory; a short read is normal, and
 * only 0 ends the input.
 */
#include "calc/byte_source.h"

#include <algorithm>
#include <cstring>

namespace tallymere::calc {

std::size_t FileSource::read(char* buffer, std::size_t size) {
    return std::fread(buffer, 1, size, file_);
}

bool FileSource::failed() const { return std::ferror(file_) != 0; }

std::size_t TextSource::read(char* buffer, std::size_t size) {
    // With pieces of 4 and 10 bytes left, successive reads give 4, 4, 2 and 0.
    const std::size_t count = std::min({size, piece_, text_.size()});
    if (count > 0) std::memcpy(buffer, text_.data(), count);
    text_.remove_prefix(count);
    return count;
}

}  // namespace tallymere::calc
