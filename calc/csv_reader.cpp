/*
 * Splits a byte stream into CSV records through one buffer of fixed size. Asking for the next
 * record scans the buffered bytes from the record's start; if its end is not there yet, the buffer
 * is refilled and the scan starts over. Only a complete scan moves the position and the line
 * number on, which makes repeating it harmless. Malformed records are still returned, with the
 * first problem noted. A record whose end does not show up in a full buffer goes to a callback as
 * raw bytes instead of being split. Fields are views that hold only until the next record is asked
 * for.
 */
#include "calc/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

// Marks a problem for the translation catalogs (po/): the program translates it when it tells it.
#define N_(text) text

namespace tallymere::calc {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";

// The bytes that end a run of unquoted field text.
constexpr std::array<bool, 256> kUnquotedStops = [] {
    std::array<bool, 256> stops{};
    for (unsigned char c : {',', '\n', '\r', '"'}) stops[c] = true;
    return stops;
}();

// Only line feeds count, so CR LF is one line and a lone CR none.
std::size_t countLines(const char* from, const char* to) {
    return static_cast<std::size_t>(std::count(from, to, '\n'));
}

// Finds where a record ends in a piece of it, carrying the quoting state from piece to piece
// the way CsvReader::scan reads it. Used only for records longer than the buffer, whose
// fields are never looked at.
class RecordEndFinder {
  public:
    // The length of the piece up to and with the record's final line feed, or npos when the
    // record goes on after the piece.
    std::size_t find(std::string_view piece) {
        // In "a""b" followed by a line feed, the quote at index 2 leads to QuoteSeen and the one
        // at 3 back to Quoted, so the line feed at 6 ends the record and 7 is returned. A line
        // feed met in Quoted is counted but ends nothing.
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char c = piece[i];
            if (c == '\n') ++lines_;
            switch (state_) {
                case State::FieldStart:
                case State::Unquoted:
                case State::QuoteSeen:
                    if (c == '\n') return i + 1;
                    if (c == ',')
                        state_ = State::FieldStart;
                    else if (c == '"' && state_ != State::Unquoted)
                        state_ = State::Quoted;
                    else
                        state_ = State::Unquoted;
                    break;
                case State::Quoted:
                    if (c == '"') state_ = State::QuoteSeen;
                    break;
            }
        }
        return std::string_view::npos;
    }
    std::size_t lines() const { return lines_; }

  private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
    State state_ = State::FieldStart;
    std::size_t lines_ = 0;
};

}  // namespace

// The minimum of 16 leaves room for the byte order mark whatever size is asked for. unquoted_ is
// as large as the buffer because undoubling quotes only shrinks text, so a record's fields fit
// without the storage moving under earlier views.
CsvReader::CsvReader(ByteSource& source, std::function<void(std::string_view)> passThrough,
                     std::size_t bufferSize)
    : source_(source),
      passThrough_(std::move(passThrough)),
      buffer_(std::max<std::size_t>(bufferSize, 16)),
      unquoted_(buffer_.size()) {}

// Moves the unread bytes to the front and reads once into the space behind them, so positions and
// views taken earlier go stale. False means that the input has ended or that the buffer is full;
// only the first sets atEnd_, which is how next() tells them apart. A read error counts as the end
// here.
bool CsvReader::fill() {
    if (atEnd_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) return false;
    const std::size_t count = source_.read(buffer_.data() + end_, buffer_.size() - end_);
    if (count == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += count;
    return true;
}

bool CsvReader::next(CsvRecord& record) {
    if (!started_) {
        started_ = true;
        // A source may give one byte at a time, so this repeats until three are there or the input
        // ends.
        while (end_ - begin_ < kByteOrderMark.size() && fill()) {
        }
        const std::string_view start(buffer_.data() + begin_, end_ - begin_);
        if (start.starts_with(kByteOrderMark)) {
            begin_ += kByteOrderMark.size();
            byteOrderMark_ = true;
        }
    }
    for (;;) {
        if (begin_ == end_ && !fill()) return false;
        if (scan(record) == Scan::Complete) return true;
        // At the end of the input the loop scans once more: with atEnd_ set, scan takes what is
        // left as the last record and cannot ask for more.
        if (!fill() && !atEnd_) {
            passThroughLongRecord(record);
            return true;
        }
    }
}

CsvReader::Scan CsvReader::scan(CsvRecord& record) {
    const char* const b = buffer_.data();
    const std::size_t e = end_;
    std::size_t pos = begin_;
    std::size_t unquotedUsed = 0;
    std::size_t lines = 0;
    std::string_view problem;
    std::string_view ending;
    std::size_t contentEnd = e;  // where the record's text stops, before its ending
    record.fields.clear();

    const auto noteProblem = [&problem](std::string_view what) {
        if (problem.empty()) problem = what;
    };

    for (;;) {  // one field
        const std::size_t fieldStart = pos;
        bool quoted = false;
        std::string_view quotedContent;
        if (pos < e && b[pos] == '"') {
            quoted = true;
            ++pos;
            const std::size_t contentStart = pos;
            bool doubled = false;
            bool closed = true;
            for (;;) {
                const void* found = std::memchr(b + pos, '"', e - pos);
                if (found == nullptr) {
                    if (!atEnd_) return Scan::NeedMore;
                    noteProblem(N_("a quoted field is not closed"));
                    closed = false;
                    lines += countLines(b + pos, b + e);
                    pos = e;
                    break;
                }
                const std::size_t quote = static_cast<const char*>(found) - b;
                lines += countLines(b + pos, b + quote);
                pos = quote + 1;
                // The byte after this quote decides whether it closes the field or is half of a
                // pair, so it must be buffered or known not to exist.
                if (pos == e && !atEnd_) return Scan::NeedMore;
                if (pos < e && b[pos] == '"') {
                    doubled = true;
                    ++pos;
                    continue;
                }
                break;
            }
            const std::size_t contentStop = closed ? pos - 1 : e;  // before the closing quote
            if (doubled) {
                // Written behind the record's earlier undoubled fields, whose views still point
                // into unquoted_.
                char* out = unquoted_.data() + unquotedUsed;
                std::size_t length = 0;
                for (std::size_t i = contentStart; i < contentStop; ++i) {
                    out[length++] = b[i];
                    // Copies the first quote and skips its twin, so a""b becomes a"b.
                    if (b[i] == '"') ++i;  // the second quote of a pair
                }
                quotedContent = std::string_view(out, length);
                unquotedUsed += length;
            } else {
                quotedContent = std::string_view(b + contentStart, contentStop - contentStart);
            }
            // After the closing quote: a comma, the record's end, or (malformed) more text.
            if (pos == e) {
                record.fields.push_back(quotedContent);
                contentEnd = e;
                break;
            }
            const char c = b[pos];
            if (c == ',') {
                record.fields.push_back(quotedContent);
                ++pos;
                continue;
            }
            if (c == '\n') {
                record.fields.push_back(quotedContent);
                contentEnd = pos;
                ending = kLf;
                ++pos;
                break;
            }
            if (c == '\r') {
                // The line feed of a CR LF may still come with the next read.
                if (pos + 1 == e && !atEnd_) return Scan::NeedMore;
                const bool crLf = pos + 1 < e && b[pos + 1] == '\n';
                if (crLf || pos + 1 == e) {  // CR LF, or a CR that ends the input
                    record.fields.push_back(quotedContent);
                    contentEnd = pos;
                    ending = crLf ? kCrLf : kCr;
                    pos += ending.size();
                    break;
                }
            }
            // The stray text is left out of the field: "a"b,c gives the fields a and c, while raw
            // keeps the b.
            noteProblem(N_("text follows a closing quote"));
        }
        // Unquoted text, or what follows a closing quote in a malformed field: it runs to the
        // next comma or line ending.
        bool recordEnds = false;
        for (;;) {
            while (pos < e && !kUnquotedStops[static_cast<unsigned char>(b[pos])]) ++pos;
            if (pos == e) {
                if (!atEnd_) return Scan::NeedMore;
                contentEnd = e;
                recordEnds = true;
                break;
            }
            const char c = b[pos];
            if (c == ',') break;
            if (c == '\n') {
                contentEnd = pos;
                ending = kLf;
                recordEnds = true;
                break;
            }
            if (c == '\r') {
                if (pos + 1 == e && !atEnd_) return Scan::NeedMore;
                const bool crLf = pos + 1 < e && b[pos + 1] == '\n';
                if (crLf || pos + 1 == e) {  // CR LF, or a CR that ends the input
                    contentEnd = pos;
                    ending = crLf ? kCrLf : kCr;
                    recordEnds = true;
                    break;
                }
                ++pos;  // a carriage return inside a line is text
                continue;
            }
            noteProblem(N_("a quote stands inside an unquoted field"));
            ++pos;
        }
        const std::size_t fieldStop = recordEnds ? contentEnd : pos;
        record.fields.push_back(quoted ? quotedContent
                                       : std::string_view(b + fieldStart, fieldStop - fieldStart));
        // Steps over the comma or the whole ending. After a comma the loop reads another field
        // even at the end of the input, so "a," has two fields, the second empty.
        pos = fieldStop + (recordEnds ? ending.size() : 1);
        if (recordEnds) break;
    }

    record.line = line_;
    record.raw = std::string_view(b + begin_, contentEnd - begin_);
    record.ending = ending;
    record.problem = problem;
    record.passedThrough = false;
    line_ += lines + (ending.ends_with('\n') ? 1 : 0);
    begin_ = pos;
    return Scan::Complete;
}

// Entered with the buffer full and the record at its front, so the finder sees the record from its
// first byte. The callback gets the bytes in order, the final line feed included.
void CsvReader::passThroughLongRecord(CsvRecord& record) {
    record.fields.clear();
    record.line = line_;
    record.raw = {};
    record.ending = {};
    record.problem = N_("the record is longer than the reader's buffer");
    record.passedThrough = true;
    RecordEndFinder finder;
    for (;;) {
        const std::string_view piece(buffer_.data() + begin_, end_ - begin_);
        const std::size_t stop = finder.find(piece);
        if (stop != std::string_view::npos) {
            passThrough_(piece.substr(0, stop));
            begin_ += stop;
            break;
        }
        passThrough_(piece);
        // Gives up the whole piece to make room; otherwise fill would find the buffer full and
        // read nothing.
        begin_ = end_;
        if (!fill()) break;
    }
    line_ += finder.lines();
}

}  // namespace tallymere::calc
