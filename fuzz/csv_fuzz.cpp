// libFuzzer target for tallymere-calc's CSV reader. The first byte of an input chooses how
// the rest is handed to the reader (pieces of 1 to 16 bytes) and how small its buffer is (16
// to 136 bytes, so that records longer than it arise); the rest is the CSV. Whatever the
// bytes, the records' texts, line endings and passed-through bytes put together give the input
// back, each record starts on the line it says, a record too long for the small buffer is
// exactly the one a large buffer reads there, and a well-formed record's fields written out
// as CSV read back as the same fields. An independent reader (reference_csv.h) must find the
// same records, fields and malformed records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/byte_source.h"
#include "calc/csv_reader.h"
#include "calc/output.h"
#include "fuzz/reference_csv.h"

namespace {

using namespace tallymere::calc;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "csv_fuzz: %s\n", what);
    std::abort();
}

struct Read {
    std::string text;  // raw and ending, or the bytes passed through
    std::vector<std::string> fields;
    std::string problem;
    std::size_t line;
    bool passedThrough;
};

std::vector<Read> readAll(std::string_view csv, std::size_t piece, std::size_t bufferSize,
                          bool& byteOrderMark) {
    std::vector<Read> records;
    std::string passed;
    TextSource source(csv, piece);
    CsvReader reader(
        source, [&passed](std::string_view bytes) { passed += bytes; }, bufferSize);
    CsvRecord record;
    while (reader.next(record)) {
        Read r{record.passedThrough ? passed : std::string(record.raw) + std::string(record.ending),
               {},
               std::string(record.problem),
               record.line,
               record.passedThrough};
        check(record.passedThrough || passed.empty(), "bytes passed through for a record read");
        for (const auto field : record.fields) r.fields.emplace_back(field);
        records.push_back(std::move(r));
        passed.clear();
    }
    byteOrderMark = reader.hadByteOrderMark();
    return records;
}

// Larger than any input the runs give (-max_len), so that no record is too long for it.
constexpr std::size_t kLargeBuffer = 1 << 13;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size >= kLargeBuffer) return 0;
    const std::size_t piece = (data[0] & 15) + 1;
    const std::size_t bufferSize = 16 + (data[0] >> 4) * 8;
    const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);

    bool smallMark = false, largeMark = false;
    const std::vector<Read> small = readAll(csv, piece, bufferSize, smallMark);
    const std::vector<Read> large =
        readAll(csv, static_cast<std::size_t>(-1), kLargeBuffer, largeMark);
    check(smallMark == largeMark, "the byte-order mark depends on the buffer");
    check(small.size() == large.size(), "the record count depends on the buffer");

    std::string whole = smallMark ? "\xEF\xBB\xBF" : "";
    std::size_t lines = 1;
    for (std::size_t i = 0; i < small.size(); ++i) {
        const Read& s = small[i];
        const Read& l = large[i];
        check(s.text == l.text, "a record's bytes depend on the buffer");
        check(s.line == lines, "a record starts on another line than it says");
        check(!l.passedThrough, "a short record passed through the large buffer");
        if (!s.passedThrough) {
            check(s.fields == l.fields && s.problem == l.problem,
                  "a record's fields depend on the buffer");
        }
        const bool ends = s.text.ends_with('\n');
        check(ends || i + 1 == small.size(), "a record without a line ending before the last");
        for (const char c : s.text) lines += c == '\n' ? 1 : 0;
        whole += s.text;

        if (!l.problem.empty()) continue;
        // Written out as CSV, the fields read back the same.
        std::string written;
        for (std::size_t f = 0; f < l.fields.size(); ++f) {
            if (f > 0) written += ',';
            writeCsvField(l.fields[f], [&written](char c) { written += c; });
        }
        written += "\r\n";
        bool mark = false;
        const std::vector<Read> again =
            readAll(written, static_cast<std::size_t>(-1), 2 * kLargeBuffer + 8, mark);
        // A lone first field that starts with the mark reads back without it; nothing else may
        // change.
        if (l.fields.front().starts_with("\xEF\xBB\xBF")) continue;
        check(again.size() == 1 && again[0].problem.empty() && again[0].fields == l.fields,
              "fields written as CSV read back otherwise");
    }
    check(whole == csv, "the records do not give the input back");

    const std::vector<tallymere::fuzz::ReferenceRecord> reference =
        tallymere::fuzz::readReferenceCsv(csv);
    check(reference.size() == large.size(), "the reference reader finds another number of records");
    for (std::size_t i = 0; i < large.size(); ++i) {
        check(reference[i].malformed == !large[i].problem.empty(),
              reference[i].malformed ? "a malformed record is not flagged"
                                     : "a well-formed record is flagged malformed");
        check(reference[i].fields == large[i].fields,
              "the reference reader finds other fields in a record");
    }
    return 0;
}
