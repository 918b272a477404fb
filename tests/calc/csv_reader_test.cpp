// The roster reader: RFC 4180 records read in pieces of every size, what it reports for input
// that is not CSV, and records longer than its buffer.
#include "calc/csv_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tallymere::calc {
namespace {

// Drives CsvReader over text held in memory and compares every record it yields with hand-written
// expectations. readAll feeds the text through a TextSource in pieces of a chosen size, copies
// each CsvRecord into an owning Read, and gathers whatever the reader hands to its sink in
// ReadAll. The table in cases() is run at five piece sizes by the parameterized test; the plain
// tests after it cover empty input and records that outgrow a 64-byte buffer.
struct Read {
    std::size_t line;
    std::string raw;
    std::string ending;
    std::vector<std::string> fields;
    std::string problem;
    bool passedThrough;

    // Being defaulted, equality takes in every member, so a wrong line number or ending fails a
    // test as surely as a wrong field.
    bool operator==(const Read&) const = default;
};

// GoogleTest prints a Read through this operator. The ending appears as a size because its bytes
// would break the message's line: 2 for CR LF, 1 for LF or a lone CR, 0 for none.
std::ostream& operator<<(std::ostream& out, const Read& r) {
    out << "line " << r.line << " raw [" << r.raw << "] ending size " << r.ending.size()
        << " fields";
    for (const auto& f : r.fields) out << " [" << f << "]";
    return out << " problem [" << r.problem << "]" << (r.passedThrough ? " passed through" : "");
}

struct ReadAll {
    std::vector<Read> records;
    std::string passedThrough;
    bool byteOrderMark = false;
};

ReadAll readAll(std::string_view text, std::size_t piece, std::size_t bufferSize = 1 << 12) {
    ReadAll result;
    TextSource source(text, piece);
    // The sink holds result by reference and appends, so several calls for one long record join up
    // into its full text.
    CsvReader reader(
        source, [&](std::string_view bytes) { result.passedThrough += bytes; }, bufferSize);
    CsvRecord record;
    while (reader.next(record)) {
        Read r{record.line, std::string(record.raw),     std::string(record.ending),
               {},          std::string(record.problem), record.passedThrough};
        // The same CsvRecord goes into each call of next, so its contents are copied out as
        // strings before the loop comes round again.
        for (auto f : record.fields) r.fields.emplace_back(f);
        result.records.push_back(r);
    }
    // Asked only after the loop, when next has run at least once; input that is a mark and nothing
    // else yields no record but still sets this.
    result.byteOrderMark = reader.hadByteOrderMark();
    return result;
}

struct Case {
    const char* name;
    std::string input;
    std::vector<Read> expected;
};

// A case shows as its name and input in test listings and failures.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name << ": " << testing::PrintToString(c.input);
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"PlainLf",
         "a,b\n1,2\n",
         {{1, "a,b", "\n", {"a", "b"}, "", false}, {2, "1,2", "\n", {"1", "2"}, "", false}}},
        {"CrLfAndNoEndingAtTheEnd",
         "a,b\r\n1,2",
         {{1, "a,b", "\r\n", {"a", "b"}, "", false}, {2, "1,2", "", {"1", "2"}, "", false}}},
        {"QuotedCommaQuoteAndLineBreaks",
         "\"x, y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nnext\n",
         {{1,
           "\"x, y\",\"say \"\"hi\"\"\",\"two\r\nlines\"",
           "\r\n",
           {"x, y", "say \"hi\"", "two\r\nlines"},
           "",
           false},
          {3, "next", "\n", {"next"}, "", false}}},
        {"EmptyFieldsAndEmptyQuoted", ",\"\",\n", {{1, ",\"\",", "\n", {"", "", ""}, "", false}}},
        {"BlankLineIsOneEmptyField",
         "a\n\nb\n",
         {{1, "a", "\n", {"a"}, "", false},
          {2, "", "\n", {""}, "", false},
          {3, "b", "\n", {"b"}, "", false}}},
        {"LoneCarriageReturnIsText", "a\rb,c\n", {{1, "a\rb,c", "\n", {"a\rb", "c"}, "", false}}},
        {"LeadingBlanksKept", "  42, 7 \n", {{1, "  42, 7 ", "\n", {"  42", " 7 "}, "", false}}},
        {"QuoteInsideUnquotedField",
         "ab\"c,d\nok\n",
         {{1, "ab\"c,d", "\n", {"ab\"c", "d"}, "a quote stands inside an unquoted field", false},
          {2, "ok", "\n", {"ok"}, "", false}}},
        {"TextAfterClosingQuote",
         "\"a\"b,c\r\nok\r\n",
         {{1, "\"a\"b,c", "\r\n", {"a", "c"}, "text follows a closing quote", false},
          {2, "ok", "\r\n", {"ok"}, "", false}}},
        {"QuotedFieldNotClosed",
         "ok\n\"open,\nrest\n",
         {{1, "ok", "\n", {"ok"}, "", false},
          {2, "\"open,\nrest\n", "", {"open,\nrest\n"}, "a quoted field is not closed", false}}},
        {"CrThatEndsTheInputEndsTheLine",
         "at_bats,hits\n10,3\r",
         {{1, "at_bats,hits", "\n", {"at_bats", "hits"}, "", false},
          {2, "10,3", "\r", {"10", "3"}, "", false}}},
        {"ClosingQuoteThenCrAtTheEnd", "\"a\"\r", {{1, "\"a\"", "\r", {"a"}, "", false}}},
        {"ClosingQuoteThenCrInsideALine",
         "\"a\"\rb\n",
         {{1, "\"a\"\rb", "\n", {"a"}, "text follows a closing quote", false}}},
        {"ByteOrderMarkOnlyAtTheStart",
         "\xEF\xBB\xBFwins\n\xEF\xBB\xBF\n",
         {{1, "wins", "\n", {"wins"}, "", false},
          {2, "\xEF\xBB\xBF", "\n", {"\xEF\xBB\xBF"}, "", false}}},
    };
    return all;
}

class CsvReaderTest : public testing::TestWithParam<Case> {};

// Every piece size reads the same records: the reader refills its buffer in the middle of a
// quote pair, a CR LF, a doubled quote and a byte-order mark.
TEST_P(CsvReaderTest, ReadsTheSameRecordsInPiecesOfAnySize) {
    const Case& c = GetParam();
    // The last size is the largest std::size_t, which hands over the whole text at once; a size of
    // 1 splits every sequence of several bytes.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                              static_cast<std::size_t>(-1)}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        const ReadAll read = readAll(c.input, piece, 64);
        EXPECT_EQ(read.records, c.expected);
        // Every record in the table is shorter than the 64-byte buffer, so the sink must receive
        // nothing, even for malformed records.
        EXPECT_EQ(read.passedThrough, "");
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, CsvReaderTest, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, EmptyInputHasNoRecord) {
    EXPECT_TRUE(readAll("", 1).records.empty());
    const ReadAll bom = readAll("\xEF\xBB\xBF", 1);
    EXPECT_TRUE(bom.records.empty());
    EXPECT_TRUE(bom.byteOrderMark);
    EXPECT_FALSE(readAll("a\n", 1).byteOrderMark);
}

// A record longer than the buffer goes to the sink byte for byte, quoted line breaks and
// all, and the records after it are read again with the right line numbers.
TEST(CsvReader, RecordLongerThanTheBufferPassesThroughWhole) {
    const std::string longField(200, 'x');
    const std::string longRecord = "\"" + longField + "\n" + longField + "\"," + longField + "\r\n";
    const std::string input = "h1,h2\n" + longRecord + "a,b\n";
    for (std::size_t piece : {std::size_t{7}, static_cast<std::size_t>(-1)}) {
        const ReadAll read = readAll(input, piece, 64);
        ASSERT_EQ(read.records.size(), 3u);
        EXPECT_EQ(read.records[0].fields, (std::vector<std::string>{"h1", "h2"}));
        EXPECT_TRUE(read.records[1].passedThrough);
        EXPECT_EQ(read.records[1].line, 2u);
        EXPECT_FALSE(read.records[1].problem.empty());
        // The sink gets the CR LF as well, unlike raw, which stops before the ending.
        EXPECT_EQ(read.passedThrough, longRecord);
        EXPECT_EQ(read.records[2], (Read{4, "a,b", "\n", {"a", "b"}, "", false}));
    }
}

// A quote left open at the end of a long input streams all that follows it, and no more.
TEST(CsvReader, OpenQuoteInALongInputPassesTheRestThrough) {
    // The line feeds and the comma after the y's are still inside the open quote, so ",z" must not
    // come back as a third record.
    const std::string rest = "\"" + std::string(300, 'y') + "\n,z\n";
    const ReadAll read = readAll("a\n" + rest, 16, 64);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_TRUE(read.records[1].passedThrough);
    EXPECT_EQ(read.passedThrough, rest);
}

}  // namespace
}  // namespace tallymere::calc
