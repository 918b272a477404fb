/*
 * Gathers text in a fixed buffer and passes it to a C stream when the buffer fills or is flushed.
 * The first failure sticks: later flushes drop their bytes, so callers may write on and check at
 * the end.
 */
#include "calc/output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tallymere::calc {

Output::Output(std::FILE* file, std::size_t bufferSize) : file_(file), buffer_(bufferSize) {}

Output::~Output() { flush(); }

void Output::write(std::string_view text) {
    while (!text.empty()) {
        if (used_ == buffer_.size()) flush();
        const std::size_t count = std::min(text.size(), buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, text.data(), count);
        used_ += count;
        text.remove_prefix(count);
    }
}

void Output::writeField(std::string_view text) {
    if (!needsQuotes(text)) {
        write(text);  // the usual case, in one copy
        return;
    }
    writeCsvField(text, [this](char c) { write(c); });
}

void Output::fail() {
    failed_ = true;
    // EIO stands in when the stream set no errno, so error() is not 0 after a failure.
    error_ = errno != 0 ? errno : EIO;
}

bool Output::flush() {
    if (used_ > 0 && !failed_) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) fail();
    }
    // Emptied even after a failure, because write loops until flush has made room.
    used_ = 0;
    if (!failed_) {
        errno = 0;
        if (std::fflush(file_) != 0) fail();
    }
    return !failed_;
}

}  // namespace tallymere::calc
