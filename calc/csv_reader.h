#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "calc/byte_source.h"

namespace tallymere::calc {

// One record of a CSV file as the reader found it. The views point into the reader's buffers
// and hold until the next call of CsvReader::next.
struct CsvRecord {
    std::size_t line = 0;                  // the line on which the record starts, counting from 1
    std::string_view raw;                  // the record's bytes as read, without its line ending
    // "\r\n" or "\n"; for the last record also "\r" (a CR that ends the input) or empty
    std::string_view ending;
    std::vector<std::string_view> fields;  // the fields' contents, quotes undone
    std::string_view problem;  // why the record is malformed; empty when it is well formed
    // A record too long for the buffer: its bytes, ending included, have already gone to the
    // reader's pass-through sink, and raw, ending and fields are empty.
    bool passedThrough = false;
};

// Reads CSV as RFC 4180 writes it, one record at a time, in memory that does not grow with the
// input: fields separated by commas, records ended by CR LF or LF (or by a CR that ends the
// input, as some editors save a last line), fields in double quotes
// holding commas, line breaks and doubled quotes, and a UTF-8 byte-order mark at the start
// skipped. What it cannot read as such it still returns, record by record, with a problem
// named: a quote inside an unquoted field, text after a closing quote, a quoted field that the
// input ends in. A record longer than the buffer is streamed to the sink unread.
class CsvReader {
  public:
    static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 18;

    CsvReader(ByteSource& source, std::function<void(std::string_view)> passThrough,
              std::size_t bufferSize = kDefaultBufferSize);

    // The next record; false at the end of the input.
    bool next(CsvRecord& record);

    // True when the input began with a UTF-8 byte-order mark (known after the first next()).
    bool hadByteOrderMark() const { return byteOrderMark_; }
    std::size_t bufferSize() const { return buffer_.size(); }

  private:
    enum class Scan { Complete, NeedMore };

    bool fill();
    Scan scan(CsvRecord& record);
    void passThroughLongRecord(CsvRecord& record);

    ByteSource& source_;
    std::function<void(std::string_view)> passThrough_;
    std::vector<char> buffer_;
    std::vector<char> unquoted_;  // fields with doubled quotes, undone; never reallocated
    std::size_t begin_ = 0;       // the first byte not yet returned
    std::size_t end_ = 0;         // the end of the bytes read
    std::size_t line_ = 1;
    bool atEnd_ = false;
    bool started_ = false;
    bool byteOrderMark_ = false;
};

}  // namespace tallymere::calc
