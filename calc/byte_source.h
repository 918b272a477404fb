#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace tallymere::calc {

// Where the CSV reader takes its bytes from: a file, standard input or a text in memory.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `buffer`; 0 at the end of the input or on a read error.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // True once a read has failed (the end of the input is no failure).
    virtual bool failed() const { return false; }
};

// An open C stream, read in binary; the caller keeps it open and closes it. A stream whose
// bytes arrive in pieces (a pipe, a terminal) is read from its descriptor, so that a read
// returns what has come rather than waiting until the buffer is full.
class FileSource : public ByteSource {
  public:
    explicit FileSource(std::FILE* file);
    std::size_t read(char* buffer, std::size_t size) override;
    bool failed() const override;
    bool arrivesInPieces() const { return inPieces_; }

  private:
    std::FILE* file_;
    bool inPieces_;
    bool failed_ = false;
};

// A text in memory, handed out in pieces of at most `piece` bytes so that tests and the fuzz
// target cross the reader's buffer boundaries anywhere.
class TextSource : public ByteSource {
  public:
    explicit TextSource(std::string_view text, std::size_t piece = static_cast<std::size_t>(-1))
        : text_(text), piece_(piece) {}
    std::size_t read(char* buffer, std::size_t size) override;

  private:
    std::string_view text_;
    std::size_t piece_;
};

}  // namespace tallymere::calc
