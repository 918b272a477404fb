#include "calc/roster.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/csv_reader.h"
#include "calc/output.h"
#include "calc/statistics.h"
#include "engine/messages.h"
#include "system/translation.h"

namespace tallymere::calc {
namespace {

constexpr std::string_view kNotesColumn = "notes";
constexpr std::size_t kRosterBufferSize = CsvReader::kDefaultBufferSize;

// Strips only the space character; a tab stays and would keep a column name from matching.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A dialog's text on one line, for a notes cell: its line break becomes a blank and its
// leading blanks go.
std::string oneLine(std::string_view message) {
    std::string line;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') {
            line += ' ';
            // Skips the LF, whose CR has already given the blank: "a\r\nb" becomes "a b".
            ++i;
        } else {
            line += message[i];
        }
    }
    return std::string(trimBlanks(line));
}

// Whether only one statistic reads the input (the wins; not the at-bats, which both the
// batting average and the slugging percentage read).
bool ownInput(Input input) {
    // Worked out once, on the first call, by counting the statistics that list each input. Innings
    // and thirds are listed by four statistics each and give false; earned runs are listed by one
    // and give true.
    static const std::array<bool, kInputCount> own = [] {
        std::array<int, kInputCount> readers{};
        for (const Statistic& statistic : statistics())
            for (const Input i : statistic.inputList()) ++readers[static_cast<std::size_t>(i)];
        std::array<bool, kInputCount> result{};
        for (std::size_t i = 0; i < kInputCount; ++i) result[i] = readers[i] == 1;
        return result;
    }();
    return own[static_cast<std::size_t>(input)];
}

// One added column: its statistic, and for each of its inputs the header's column (none for
// missing thirds), whether it is the thirds, and whether only this statistic reads it.
struct AddedColumn {
    const Statistic* statistic;
    // The three arrays run parallel to the statistic's inputs; entries from inputCount on are not
    // used.
    std::array<std::optional<std::size_t>, 3> column;
    std::array<bool, 3> thirds;
    std::array<bool, 3> own;
};

// Where the header puts each input, and which columns that adds.
struct Columns {
    // Indexed by Input; empty where the header has no such column.
    std::array<std::optional<std::size_t>, kInputCount> of;
    std::vector<AddedColumn> added;
    // The header's number of fields, unknown columns included, which a data row must match.
    std::size_t count = 0;
};

// The header's columns, or why it cannot be used.
std::optional<Columns> readHeader(const CsvRecord& header, std::string& error) {
    if (header.passedThrough) {
        error = fillIn(tr("the header is longer than the reader's buffer of {1} KiB"),
                       {std::to_string(kRosterBufferSize / 1024)});
        return std::nullopt;
    }
    if (!header.problem.empty()) {
        error = fillIn(tr("the header is not CSV: {1}"), {translate(header.problem)});
        return std::nullopt;
    }
    // A file whose lines end in a CR alone (as old Mac editors wrote them) is one record of
    // one line here; its header holds the CRs.
    if (header.raw.find('\r') != std::string_view::npos) {
        for (const std::string_view field : header.fields) {
            if (field.find('\r') == std::string_view::npos) continue;
            error =
                tr("the lines end in a carriage return alone (CR), which is no CSV line ending; "
                   "end them with LF or CR LF");
            return std::nullopt;
        }
    }
    Columns columns;
    columns.count = header.fields.size();
    bool any = false;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string_view name = trimBlanks(header.fields[i]);
        // A roster written by this program, read again: its added columns would come twice.
        bool added = equalIgnoringCase(name, kNotesColumn);
        for (const Statistic& statistic : statistics())
            added = added || equalIgnoringCase(name, statistic.name);
        if (added) {
            error = fillIn(tr("the header has the column \"{1}\", which tallymere-calc adds; "
                              "remove the added columns (wl, ba, oba, sp, era, so, bb, h, notes) "
                              "or rename it"),
                           {name});
            return std::nullopt;
        }
        for (std::size_t input = 0; input < kInputCount; ++input) {
            if (!equalIgnoringCase(name, columnName(static_cast<Input>(input)))) continue;
            if (columns.of[input]) {
                error = fillIn(tr("the header names the column \"{1}\" twice"),
                               {columnName(static_cast<Input>(input))});
                return std::nullopt;
            }
            columns.of[input] = i;
            any = true;
        }
    }
    for (const Statistic& statistic : statistics()) {
        bool present = true;
        // The thirds may be missing: the window's thirds list starts at 0.
        for (const Input input : statistic.inputList())
            if (input != Input::Thirds && !columns.of[static_cast<std::size_t>(input)])
                present = false;
        if (!present) continue;
        AddedColumn added{&statistic, {}, {}, {}};
        for (std::size_t i = 0; i < statistic.inputCount; ++i) {
            const Input input = statistic.inputs[i];
            added.column[i] = columns.of[static_cast<std::size_t>(input)];
            added.thirds[i] = input == Input::Thirds;
            added.own[i] = ownInput(input);
        }
        columns.added.push_back(added);
    }
    if (columns.added.empty()) {
        error = any ? tr("the header's columns are not enough for any statistic")
                    : tr("the header names none of the columns wins, losses, at_bats, hits, "
                         "plate_appearances, times_on_base, total_bases, innings, thirds, "
                         "earned_runs, strikeouts, walks, hits_allowed");
        return std::nullopt;
    }
    return columns;
}

class RosterWriter {
  public:
    RosterWriter(std::string_view inputName, std::FILE* output, std::FILE* errors,
                 const CalcOptions& options)
        : inputName_(inputName), output_(output), errors_(errors), options_(options) {}

    Output& output() { return output_; }

    void writeHeader(const CsvRecord& header, const Columns& columns) {
        output_.write(header.raw);
        // writeRecord walks the same vector in the same order, which puts each cell under its
        // name.
        for (const AddedColumn& added : columns.added) {
            output_.write(',');
            output_.write(added.statistic->name);
        }
        output_.write(',');
        output_.write(kNotesColumn);
        output_.write(header.ending);
    }

    // One data record: its calculations, or unchanged when it is malformed.
    void writeRecord(const CsvRecord& record, const Columns& columns) {
        if (record.passedThrough) {
            reportMalformed(record.line, record.problem);
            return;
        }
        if (!record.problem.empty() || record.fields.size() != columns.count) {
            reportMalformed(record.line, !record.problem.empty()
                                             ? std::string(translate(record.problem))
                                             : fillIn(tr("{1} fields where the header has {2}"),
                                                      {std::to_string(record.fields.size()),
                                                       std::to_string(columns.count)}));
            output_.write(record.raw);
            output_.write(record.ending);
            return;
        }
        output_.write(record.raw);
        notes_.clear();
        thirdsNoted_ = false;
        for (const AddedColumn& added : columns.added) {
            output_.write(',');
            writeCell(added, record);
        }
        output_.write(',');
        output_.writeField(notes_);
        output_.write(record.ending);
        if (!notes_.empty()) ++notedRows_;
    }

    void reportMalformed(std::size_t line, std::string_view problem) {
        ++malformedRows_;
        output_.flush();  // the rows before it come out first where both streams are one
        const std::string message =
            fillIn(tr("{1}; the row is passed through unchanged"), {translate(problem)});
        std::fprintf(errors_, "tallymere-calc: %.*s:%zu: %s\n", static_cast<int>(inputName_.size()),
                     inputName_.data(), line, message.c_str());
    }

    bool clean() const { return malformedRows_ == 0 && notedRows_ == 0; }

  private:
    void writeCell(const AddedColumn& added, const CsvRecord& record) {
        const Statistic& statistic = *added.statistic;
        std::array<std::string_view, 3> texts;
        bool anyGiven = false;
        bool thirdsUsable = true;
        std::string_view thirdsCell;
        for (std::size_t i = 0; i < statistic.inputCount; ++i) {
            const std::string_view cell =
                added.column[i] ? record.fields[*added.column[i]] : std::string_view();
            texts[i] = cell;
            if (added.thirds[i] && cell.empty()) {
                texts[i] = "0";  // as the window's list starts
            } else if (added.thirds[i]) {
                const std::optional<std::string_view> thirds = thirdsValue(cell);
                thirdsUsable = thirds.has_value();
                if (thirds)
                    texts[i] = *thirds;
                else
                    thirdsCell = cell;
            }
            if (added.own[i]) anyGiven = anyGiven || !cell.empty();
        }
        // A row asks for a statistic by giving one of the numbers that only it reads: a
        // batter's row has no earned runs, and a pitcher's row with strikeouts but no walks
        // asks for no walk ratio, though both share the innings.
        if (!anyGiven) return;
        if (!thirdsUsable) {
            // One note for the row, however many statistics read its thirds.
            if (!thirdsNoted_) addNote({}, thirdsProblem(thirdsCell));
            thirdsNoted_ = true;
            return;
        }
        const CalcOutcomeInPlace outcome =
            CalculateInPlace(statistic.kind, std::span(texts.data(), statistic.inputCount), options_);
        switch (outcome.kind) {
            case CalcOutcome::Kind::Answer:
                output_.writeField(shownAnswer(outcome));
                return;
            case CalcOutcome::Kind::RuleWarning:
                addNote(statistic.name, oneLine(translate(ruleWarningText(statistic.kind))));
                return;
            case CalcOutcome::Kind::InputError:
                addNote(statistic.name, oneLine(translate(inputErrorText(statistic.kind))));
                return;
        }
    }

    void addNote(std::string_view name, std::string_view message) {
        if (!notes_.empty()) notes_ += "; ";
        if (!name.empty()) {
            notes_ += name;
            notes_ += ": ";
        }
        notes_ += message;
    }

    std::string_view inputName_;
    Output output_;
    std::FILE* errors_;
    CalcOptions options_;
    std::string notes_;
    bool thirdsNoted_ = false;
    std::size_t malformedRows_ = 0;
    std::size_t notedRows_ = 0;
};

}  // namespace

int runRoster(ByteSource& input, std::string_view inputName, std::FILE* output, std::FILE* errors,
              const CalcOptions& options, Flushing flushing) {
    RosterWriter writer(inputName, output, errors, options);
    // Until the header is accepted nothing goes out, not even a header too long to read.
    bool headerAccepted = false;
    CsvReader reader(
        input,
        [&writer, &headerAccepted](std::string_view bytes) {
            if (headerAccepted) writer.output().write(bytes);
        },
        kRosterBufferSize);
    const auto fail = [&](const std::string& why) {
        std::fprintf(errors, "tallymere-calc: %.*s: %s\n", static_cast<int>(inputName.size()),
                     inputName.data(), why.c_str());
        return kExitUnusable;
    };
    const auto outputFailed = [&] {
        std::fprintf(errors, "tallymere-calc: %s: %s\n", tr("the output cannot be written").c_str(),
                     std::strerror(writer.output().error()));
        return kExitUnusable;
    };

    CsvRecord record;
    if (!reader.next(record))
        return fail(input.failed() ? tr("the input cannot be read")
                                   : tr("the input is empty; it has no header"));
    std::string error;
    const std::optional<Columns> columns = readHeader(record, error);
    if (!columns) {
        std::fprintf(errors, "tallymere-calc: %.*s:%zu: %s\n", static_cast<int>(inputName.size()),
                     inputName.data(), record.line, error.c_str());
        return kExitUnusable;
    }
    headerAccepted = true;
    if (reader.hadByteOrderMark()) writer.output().write("\xEF\xBB\xBF");
    writer.writeHeader(record, *columns);
    const bool eachRow = flushing == Flushing::EachRow;
    if (eachRow && !writer.output().flush()) return outputFailed();

    while (reader.next(record)) {
        writer.writeRecord(record, *columns);
        if (eachRow && !writer.output().flush()) return outputFailed();
    }
    if (!writer.output().flush()) return outputFailed();
    if (input.failed()) return fail(tr("the input cannot be read to its end"));
    return writer.clean() ? kExitAnswer : kExitRule;
}

}  // namespace tallymere::calc
