#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace tallymere::calc {

// Writes a CSV field through `put` (called with each character): as it stands, or in double
// quotes with its quotes doubled when it holds a comma, a quote or a line break.
inline bool needsQuotes(std::string_view text) {
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

template <class Put>
void writeCsvField(std::string_view text, Put&& put) {
    if (!needsQuotes(text)) {
        for (const char c : text) put(c);
        return;
    }
    put('"');
    for (const char c : text) {
        if (c == '"') put('"');
        put(c);
    }
    put('"');
}

// Buffered writing to a C stream in pieces of a fixed size, so that output costs one system
// call per buffer whatever the number of records, and memory does not grow with them.
class Output {
  public:
    explicit Output(std::FILE* file, std::size_t bufferSize = std::size_t{1} << 16);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(std::string_view text);
    void write(char c) {
        if (used_ == buffer_.size()) flush();
        buffer_[used_++] = c;
    }
    // A CSV field (writeCsvField).
    void writeField(std::string_view text);
    // False once a write has failed.
    bool flush();
    // The errno of the failed write, once one has failed.
    int error() const { return error_; }

  private:
    void fail();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace tallymere::calc
