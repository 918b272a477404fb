// tallymere-calc as a whole, run in the test's process: command lines against the window's
// answers and dialogs, exit codes, both decimal separators, and rosters in CSV.
#include "calc/program.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "calc/byte_source.h"
#include "calc/csv_reader.h"
#include "calc/statistics.h"
#include "engine/messages.h"
#include "system/translation.h"

namespace tallymere::calc {
namespace {

// Runs the whole program through runProgram inside the test process and checks its exit code,
// standard output and standard error. run() lends it temporary files as its three streams and
// returns what they hold as an Outcome; roster() builds on run() for CSV input. The tests expect 0
// for a full answer, 1 for a broken rule or a roster with notes or malformed rows, and 2 for
// unusable input, bad arguments or failed output. The full-device and pipe tests call runProgram
// themselves, because they need streams of their own.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// The file must be open for reading as well as writing, as tmpfile makes it. The rewind is needed
// twice over: the position stands after the program's last write, and C requires a repositioning
// or flush between writing to a stream and reading from it.
std::string readBack(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    return text;
}

// The program with these arguments, and `input` as its standard input.
Outcome run(const std::vector<std::string_view>& args, std::string_view input = {}) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // A default string_view has a null data pointer, so empty input skips the write. The rewind
    // after it lets the program read from the first byte.
    if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    const int code = runProgram(args, in, out, err);
    // Both outputs are read before the files are closed, since closing a tmpfile deletes it.
    Outcome result{code, readBack(out), readBack(err)};
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return result;
}

// A dialog's text as the terminal shows it: lines ended by a line feed.
std::string asLines(std::string_view message) {
    // Only the CRs are dropped and one line feed is added at the end: "a\r\nb" becomes "a\nb\n".
    std::string text;
    for (char c : message)
        if (c != '\r') text += c;
    return text + "\n";
}

struct StatisticCase {
    // More than a label: StatisticTest looks at the name to decide whether to add a decimal
    // separator of its own.
    const char* name;
    std::vector<std::string_view> args;
    std::string out;  // the answer as the window's panel shows it, trailing blanks trimmed
};

// A case shows as its command line in test listings and failures.
void PrintTo(const StatisticCase& c, std::ostream* out) {
    *out << "tallymere-calc";
    for (std::string_view arg : c.args) *out << ' ' << arg;
}

// The window's answers for these inputs (its status panel, trailing blanks trimmed).
const std::vector<StatisticCase>& answers() {
    // The digits are cut off, not rounded: 7 strikeouts in 6 1/3 innings are 63 / 6.3333 =
    // 9.947368, shown as 9.94736. Innings and thirds add up, so 1 run in 2 innings and 2 thirds is
    // 9 / 2.6667 = 3.375. Values may be hexadecimal, with "$" or "x" in front: "$C" and "x3" are
    // 12 and 3, hence .25. The exact text matters, including whether a zero leads or trails.
    static const std::vector<StatisticCase> all{
        {"WinningThird", {"wl", "1", "2"}, ".333333"},
        {"WinningNoWins", {"wl", "0", "5"}, ".000"},
        {"WinningNoLosses", {"wl", "5", "0"}, "1.000"},
        {"BattingQuarter", {"ba", "4", "1"}, ".25"},
        {"BattingLeadingBlanksAndHex", {"ba", "   $C", "x3"}, ".25"},
        {"OnBase", {"oba", "10", "4"}, ".4"},
        {"SluggingThirdKeepsZero", {"sp", "3", "1"}, "0.33333"},
        {"SluggingNegativeValue", {"sp", "2", "-3"}, "-1.5"},
        {"EarnedRuns", {"era", "7", "0", "3"}, "3.85714"},
        {"EarnedRunsWithThirds", {"era", "2", "2", "1"}, "3.375"},
        {"EarnedRunsWhole", {"era", "9", "0", "4"}, "4.000"},
        {"EarnedRunsTwentySeven", {"era", "1", "0", "3"}, "27"},
        {"EarnedRunsExponent", {"era", "1000000", "0", "1"}, "9E-6"},
        {"EarnedRunsAFullSeason", {"era", "304", "2", "38"}, "1.12253"},
        {"Strikeouts", {"so", "6", "1", "7"}, "9.94736"},
        {"Walks", {"bb", "1", "0", "1"}, "9.000"},
        {"HitsAllowed", {"h", "3", "0", "2"}, "6.000"},
        {"StatisticInCapitals", {"ERA", "9", "0", "4"}, "4.000"},
        {"OptionAfterTheValues", {"era", "9", "0", "4", "--decimal-separator", ","}, "4.000"},
        {"CommaInAFraction", {"--decimal-separator", ",", "era", "2", "2", "1"}, "3,375"},
        {"CommaAfterEquals", {"--decimal-separator=,", "wl", "1", "1"}, ",5"},
        {"CommaInAnAverage", {"--decimal-separator", ",", "ba", "3", "1"}, ",333333"},
        {"OtherSeparator", {"--decimal-separator", "'", "sp", "2", "3"}, "1'5"},
        {"ValueLikeAnOptionAfterDashes",
         {"--decimal-separator", ".", "sp", "--", "2", "-3"},
         "-1.5"},
    };
    return all;
}

class StatisticTest : public testing::TestWithParam<StatisticCase> {};

TEST_P(StatisticTest, PrintsTheWindowsAnswer) {
    // A copy, because GetParam gives a const case and the option may have to be inserted.
    std::vector<std::string_view> args = GetParam().args;
    // The regional setting does not reach these answers unless a case names a separator.
    if (std::string_view(GetParam().name).find("Comma") == std::string_view::npos &&
        std::string_view(GetParam().name) != "OtherSeparator") {
        // A new case that brings its own separator needs "Comma" in its name; otherwise this puts
        // a second option in front of it.
        args.insert(args.begin(), {"--decimal-separator", "."});
    }
    const Outcome r = run(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, GetParam().out + "\n");
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Answers, StatisticTest, testing::ValuesIn(answers()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Statistic, AnEmptyAnswerIsAnEmptyLine) {
    // Five hits in minus one at-bat: the window's panel shows nothing, and it is an answer.
    const Outcome r = run({"--decimal-separator", ".", "wl", "5", "-3"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(Statistic, BrokenRuleGivesTheWindowsWarningAndExitOne) {
    Outcome r = run({"ba", "3", "4"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    // The text is spelled out here, while the two checks below compare with ruleWarningText, so a
    // change to the shared wording still fails somewhere.
    EXPECT_EQ(r.err,
              "   The number of at-bats must be at least\n"
              "equal to the number of hits. Please try again.\n");
    r = run({"wl", "0", "0"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, asLines(ruleWarningText(StatKind::WL)));
    r = run({"oba", "3", "4"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, asLines(ruleWarningText(StatKind::OBA)));
}

// Each statistic's own error text, whatever made the input unusable.
TEST(Statistic, UnusableInputGivesTheWindowsErrorAndExitTwo) {
    // Each row fails for its own reason: text that is no number, zero or empty divisors, or size.
    // Three times 715827883 is 2147483649 and nine times 238609295 is 2147483655, both just over
    // 2147483647, the largest signed 32-bit integer.
    const std::vector<std::vector<std::string_view>> unusable{
        {"wl", "abc", "0"},
        {"ba", "0", "0"},
        {"oba", "0", ""},
        {"sp", "0", "5"},
        {"era", "0", "0", "0"},
        {"so", "715827883", "0", "1"},
        {"bb", "1", "0", "238609295"},
        {"h", "0", "0", "1"},
    };
    for (const auto& args : unusable) {
        SCOPED_TRACE(std::string(args.front()));
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        // The result of findStatistic is used without a check, so the first word of each row must
        // be the name of a known statistic.
        EXPECT_EQ(r.err, asLines(inputErrorText(findStatistic(args.front())->kind)));
    }
    EXPECT_EQ(run({"era", "abc", "2", "1"}).err,
              "Mathematical Balk! Enter values for both\n"
              "Innings and Earned Runs. Please try again.\n");
}

// The window's thirds list offers 0, 1 and 2 only; any other thirds are refused, never
// counted as innings.
TEST(Statistic, ThirdsOutsideTheListAreRefused) {
    // Thirds are matched as text, not as numbers: "$1" and "01" are refused although both could be
    // read as 1. In every row the thirds are args[2], after the statistic and the innings.
    for (const std::vector<std::string_view>& args : std::vector<std::vector<std::string_view>>{
             {"era", "1", "9", "1"},
             {"era", "1", "-1", "1"},
             {"so", "1", "3", "1"},
             {"bb", "1", "$1", "1"},
             {"h", "1", "", "1"},
             {"h", "1", "01", "1"}}) {
        SCOPED_TRACE(std::string(args[2]));
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tallymere-calc: THIRDS is 0, 1 or 2, not \"" + std::string(args[2]) +
                             "\"\n");
    }
    // Blanks around them, as a shell script may leave them, are no other thirds.
    const Outcome padded = run({"--decimal-separator=.", "era", "2", " 2 ", "1"});
    EXPECT_EQ(padded.code, 0);
    EXPECT_EQ(padded.out, "3.375\n");
}

// A write that fails (here a full device) is said on the standard error and never ends in 0.
TEST(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
    // The four entries cover each kind of output: help, version, a single answer and a roster.
    // Their output is short, so stdio may hold it in its buffer and the failure may show only when
    // that is flushed.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases{
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"--decimal-separator=.", "ba", "3", "1"}, ""},
        {{"--decimal-separator=.", "--csv"}, "at_bats,hits\n3,1\n"},
    };
    for (const auto& [args, input] : cases) {
        SCOPED_TRACE(std::string(args.front()));
        std::FILE* full = std::fopen("/dev/full", "w");
        // Skipping returns from the test at once, so this comes before the temporary files are
        // opened.
        if (full == nullptr) GTEST_SKIP() << "no /dev/full";
        std::FILE* in = std::tmpfile();
        std::FILE* err = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), in);
        std::rewind(in);
        const int code = runProgram(args, in, full, err);
        const std::string message = readBack(err);
        std::fclose(full);
        std::fclose(in);
        std::fclose(err);
        EXPECT_EQ(code, 2);
        // Only the start is compared, since the reason that follows is not fixed by this test.
        EXPECT_TRUE(message.starts_with("tallymere-calc: the output cannot be written: "))
            << message;
    }
}

TEST(CommandLine, BadArgumentsShowTheUsageAndExitTwo) {
    // Each entry pairs a command line with the reason expected on the first line of the standard
    // error. The bytes C2 B7 are one character in UTF-8 but not ASCII, so they are refused just as
    // the two letters "ab" are.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> bad{
        {{}, "no statistic given"},
        {{"avg", "1", "2"}, "unknown statistic \"avg\""},
        {{"era", "1", "2"}, "era takes 3 values (INNINGS THIRDS EARNED_RUNS), not 2"},
        {{"wl", "1", "2", "3"}, "wl takes 2 values (WINS LOSSES), not 3"},
        {{"--decimal-separator", "ab", "wl", "1", "2"},
         "--decimal-separator takes one ASCII character, not \"ab\""},
        {{"--decimal-separator=\xC2\xB7", "wl", "1", "2"},
         "--decimal-separator takes one ASCII character, not \"\xC2\xB7\""},
        {{"wl", "1", "2", "--decimal-separator"}, "--decimal-separator needs a character"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--csv", "a.csv", "b.csv"}, "--csv reads one file, and takes no statistic"},
    };
    for (const auto& [args, why] : bad) {
        SCOPED_TRACE(why);
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        // The message and the usage share the standard error; the first line is cut out for an
        // exact match, and the usage only has to begin some later line.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "tallymere-calc: " + why);
        EXPECT_NE(r.err.find("\nUsage: tallymere-calc "), std::string::npos);
    }
}

TEST(CommandLine, HelpAndVersion) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: tallymere-calc "));
    // Going through statistics() makes a newly added statistic fail here until the help lists it.
    // The line feed and two blanks in front tie the match to the start of a list line, not to a
    // mention in running text.
    for (const Statistic& s : statistics())
        EXPECT_NE(help.out.find("\n  " + std::string(s.name) + " "), std::string::npos) << s.name;
    for (std::size_t i = 0; i < kInputCount; ++i)
        EXPECT_NE(help.out.find(columnName(static_cast<Input>(i))), std::string::npos);
    // --help wins over whatever else the line holds.
    EXPECT_EQ(run({"era", "--help"}).out, help.out);

    const Outcome version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    // The version is joined by literal concatenation, so TALLYMERE_VERSION must be defined as a
    // string literal.
    EXPECT_EQ(version.out, "tallymere-calc " TALLYMERE_VERSION "\n");
}

// --- Rosters ---

const std::string kHeader =
    "name,wins,losses,at_bats,hits,plate_appearances,times_on_base,"
    "total_bases,innings,thirds,earned_runs,strikeouts,walks,hits_allowed";
// Starts with a comma so that it can be put straight after kHeader. The order is that of the added
// cells in each row, with the notes last.
const std::string kAdded = ",wl,ba,oba,sp,era,so,bb,h,notes";

Outcome roster(std::string_view csv, char separator = '.') {
    // run() takes views, so the option needs a named string that lives until the call returns.
    const std::string option = std::string("--decimal-separator=") + separator;
    return run({option, "--csv"}, csv);
}

TEST(Roster, EveryRowComesBackWithItsAnswers) {
    const std::string input = kHeader + "\n" +
                              "Ace,1,2,3,1,10,4,1,7,0,3,7,1,2\n"
                              "Batter,,,4,1,10,4,6,,,,,,\n"
                              "Pitcher,,,,,,,,6,1,,7,,\n";
    const Outcome r = roster(input);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A statistic whose cells are all empty gets an empty answer and no note, so the exit code
    // stays 0. Batter has 1 hit in 4 at-bats (.25), 4 times on base in 10 appearances (.4) and 6
    // total bases in 4 at-bats (1.5); Pitcher has 7 strikeouts in 6 1/3 innings (9.94736).
    EXPECT_EQ(r.out, kHeader + kAdded + "\n" +
                         "Ace,1,2,3,1,10,4,1,7,0,3,7,1,2,.333333,.333333,.4,0.33333,3.85714,9.000,"
                         "1.28571,2.57142,\n"
                         "Batter,,,4,1,10,4,6,,,,,,,,.25,.4,1.5,,,,,\n"
                         "Pitcher,,,,,,,,6,1,,7,,,,,,,,9.94736,,,\n");
}

// Quoting, CR LF, the byte-order mark, header names in capitals and blanks, and leading
// blanks inside a quoted cell: all read, all written back as they came.
TEST(Roster, ReadsRfc4180AndWritesTheRowsBackUnchanged) {
    const std::string input =
        "\xEF\xBB\xBF\"Name, first\",\" Wins \",LOSSES\r\n"
        "\"Smith, \"\"J\"\"\",\"  3\",1\r\n"
        "\"two\r\nlines\",$A,x0A";
    // With a comma as separator an answer contains the field delimiter and has to be quoted: 3
    // wins and 1 loss give ",75" in quotes. The last row has 10 wins and 10 losses in hexadecimal
    // and no line ending, and none may be added.
    const Outcome r = roster(input, ',');
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "\xEF\xBB\xBF\"Name, first\",\" Wins \",LOSSES,wl,notes\r\n"
              "\"Smith, \"\"J\"\"\",\"  3\",1,\",75\",\r\n"
              "\"two\r\nlines\",$A,x0A,\",5\",");
}

// Read back as CSV, the output holds each input row's fields first, in the same order.
TEST(Roster, OutputReadsBackAsTheInputWithColumnsAdded) {
    std::string input = kHeader + "\r\n";
    for (int i = 0; i < 300; ++i) {
        // Wins run through 0 to 6 and losses through 0 to 4, so both are 0 when i is a multiple of
        // 35: nine rows, from 0 to 280. Those rows get the notes behind exit code 1. The name
        // holds a comma and doubled quotes, so that splitting at bare commas would misplace every
        // later field.
        input += "\"P " + std::to_string(i) + ", \"\"x\"\"\"," + std::to_string(i % 7) + "," +
                 std::to_string(i % 5) + ",9,3,,,,12,2,4,,,\r\n";
    }
    const Outcome r = roster(input, ',');
    ASSERT_EQ(r.code, 1);  // some rows have no wins and no losses: a note each

    TextSource inSource(input), outSource(r.out);
    CsvReader inReader(inSource, [](std::string_view) {});
    CsvReader outReader(outSource, [](std::string_view) {});
    CsvRecord in, out;
    std::size_t rows = 0;
    while (inReader.next(in)) {
        // The two readers advance in step, so a row lost or added in the output stops the test
        // here or at the check after the loop.
        ASSERT_TRUE(outReader.next(out));
        ASSERT_TRUE(out.problem.empty()) << out.line;
        // The nine extra fields are eight statistics and the notes.
        ASSERT_EQ(out.fields.size(), in.fields.size() + 9);
        for (std::size_t i = 0; i < in.fields.size(); ++i) EXPECT_EQ(out.fields[i], in.fields[i]);
        EXPECT_EQ(out.ending, "\r\n");
        ++rows;
    }
    EXPECT_FALSE(outReader.next(out));
    // The 300 rows and the header, which is read as a record like the others.
    EXPECT_EQ(rows, 301u);
}

TEST(Roster, ReasonsGoToTheNotesColumn) {
    // The first row breaks three rules at once, and its reasons share one cell, each led by its
    // statistic's name and parted by semicolons. In the second row wins are given without losses,
    // which earns a note, unlike a row where both are empty. The line breaks of the dialog texts
    // become blanks.
    const Outcome r = roster(
        "wins,losses,at_bats,hits,innings,earned_runs\n"
        "0,0,3,4,0,0\n"
        "1,,4,1,7,3\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "wins,losses,at_bats,hits,innings,earned_runs,wl,ba,era,notes\n"
              "0,0,3,4,0,0,,,,wl: Mathematical Balk! Enter a positive number in at least 1 of "
              "the boxes. Please try again.; ba: The number of at-bats must be at least equal to "
              "the number of hits. Please try again.; era: Mathematical Balk! Enter values for "
              "both Innings and Earned Runs. Please try again.\n"
              "1,,4,1,7,3,,.25,3.85714,wl: Please enter values for Wins and Losses before "
              "calculating.\n");
}

// The messages, the notes and the help in the user's language; the answers and the columns
// stay as they are, for the programs that read them.
class InLanguage : public ::testing::Test {
  protected:
    // The language outlasts a single run() call. It is reset here, which GoogleTest does even
    // after a failed assertion, so that later tests in the same process can compare English text.
    void TearDown() override { setLanguage(""); }
};

TEST_F(InLanguage, MessagesNotesAndHelpAreTranslated) {
    setLanguage("es");
    Outcome r = run({"ba", "1", "2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "   El número de turnos debe ser al menos\nigual al número de hits. "
              "Inténtelo de nuevo.\n");
    r = run({"ba", "1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "tallymere-calc: ba toma 2 valores (AT_BATS HITS), no 1");
    EXPECT_NE(r.err.find("\nUso: tallymere-calc"), std::string::npos) << r.err;

    setLanguage("ja");
    // The header has wins but no losses, so there is no wl column, and the "x" under wins draws no
    // note. Only the broken batting rule in the first row makes the exit code 1.
    r = run({"--csv"}, "at_bats,hits,wins\n3,4,x\n2,1,3\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              "at_bats,hits,wins,ba,notes\n"
              "3,4,x,,ba: 打数は安打数以上で なければなりません。もう一度どうぞ。\n"
              "2,1,3,.5,\n");
    r = run({"--help"});
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "使い方: tallymere-calc [--decimal-separator C] 成績 値...");
    EXPECT_NE(r.out.find("  era   INNINGS THIRDS EARNED_RUNS\n"), std::string::npos)
        << "the statistics' names and values stay as the command line takes them";
    r = run({"--csv"}, "wins,wins\n");
    EXPECT_EQ(r.err, "tallymere-calc: (標準入力):1: 見出しに列 \"wins\" が2回あります\n");
}

TEST(Roster, MalformedRowsPassThroughInPlaceAndAreReported) {
    const std::string input =
        "wins,losses\n"
        "1,1\n"
        "1\n"
        "x\"y,2\n"
        "\n"
        "3,1\n"
        "\"open,1\n";
    // A lone "-" names the standard input, and the messages call it so.
    const Outcome r = run({"--decimal-separator=.", "--csv", "-"}, input);
    EXPECT_EQ(r.code, 1);
    // Malformed rows come back without the added cells, so they stay shorter than the others, and
    // the good row between them is still answered: 3 wins and 1 loss give .75.
    EXPECT_EQ(r.out,
              "wins,losses,wl,notes\n"
              "1,1,.5,\n"
              "1\n"
              "x\"y,2\n"
              "\n"
              "3,1,.75,\n"
              "\"open,1\n");
    EXPECT_EQ(r.err,
              "tallymere-calc: (standard input):3: 1 fields where the header has 2; the row is "
              "passed through unchanged\n"
              "tallymere-calc: (standard input):4: a quote stands inside an unquoted field; the "
              "row is passed through unchanged\n"
              "tallymere-calc: (standard input):5: 1 fields where the header has 2; the row is "
              "passed through unchanged\n"
              "tallymere-calc: (standard input):7: a quoted field is not closed; the row is passed "
              "through unchanged\n");
}

TEST(Roster, ThirdsOutsideTheListLeaveTheCellsEmptyWithOneNote) {
    // Both era and so depend on the thirds, yet a bad value gives one note for the row. An empty
    // cell counts as 0 here, though the command line refuses an empty value: 1 run in 1 inning is
    // 9.000. In the last row the blanks around the 1 are ignored, and 9 / 1.3333 is 6.75. The note
    // holds a comma and quotes, so it is quoted and its quotes are doubled.
    const Outcome r = roster(
        "innings,thirds,earned_runs,strikeouts\n"
        "1,9,1,3\n"
        "1,-1,1,\n"
        "1,,1,\n"
        "1, 1 ,1,\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "innings,thirds,earned_runs,strikeouts,era,so,notes\n"
              "1,9,1,3,,,\"THIRDS is 0, 1 or 2, not \"\"9\"\"\"\n"
              "1,-1,1,,,,\"THIRDS is 0, 1 or 2, not \"\"-1\"\"\"\n"
              "1,,1,,9.000,,\n"
              "1, 1 ,1,,6.75,,\n");
}

#ifndef _WIN32
// Each row goes out as soon as it is complete when the roster comes down a pipe: the reader
// is handed a row and must give it back before it is handed the next.
TEST(Roster, FromAPipeEachRowGoesOutWhenComplete) {
    // In each pair, index 0 is the reading end and index 1 the writing end. fdopen hands
    // toProgram[0] and fromProgram[1] over to their streams, whose fclose closes them; the other
    // two ends are closed by hand.
    int toProgram[2], fromProgram[2];
    ASSERT_EQ(pipe(toProgram), 0);
    ASSERT_EQ(pipe(fromProgram), 0);
    std::FILE* in = fdopen(toProgram[0], "rb");
    std::FILE* out = fdopen(fromProgram[1], "wb");
    std::FILE* err = std::tmpfile();
    std::thread program([&] {
        const std::vector<std::string_view> args{"--decimal-separator=.", "--csv"};
        runProgram(args, in, out, err);
        // Closed inside the thread as soon as the program returns, so the test sees the end of the
        // output rather than waiting out the timeout.
        std::fclose(out);
    });
    const auto send = [&](std::string_view text) {
        // A failed ASSERT inside the lambda returns from the lambda only, not from the test.
        ASSERT_EQ(write(toProgram[1], text.data(), text.size()),
                  static_cast<ssize_t>(text.size()));
    };
    // A line, or what came before the output stayed silent for a minute (a program that holds
    // its rows back), so that the test fails rather than waits for ever.
    std::string received;
    const auto receiveLine = [&] {
        received.clear();
        pollfd ready{fromProgram[0], POLLIN, 0};
        char c;
        // Reads single bytes straight from the descriptor: a buffered read could take in part of
        // the next line, which poll would then not see. At the end of the output read returns 0
        // and the loop stops.
        while (poll(&ready, 1, 60'000) == 1 && read(fromProgram[0], &c, 1) == 1) {
            received += c;
            if (c == '\n') break;
        }
        return received;
    };
    const std::vector<std::pair<std::string_view, std::string_view>> rows{
        {"at_bats,hits\n", "at_bats,hits,ba,notes\n"},
        {"4,1\n", "4,1,.25,\n"},
        {"3,1\n", "3,1,.333333,\n"},
    };
    for (const auto& [row, answered] : rows) {
        send(row);
        if (receiveLine() != answered) {
            ADD_FAILURE() << "sent " << testing::PrintToString(std::string(row)) << ", received "
                          << testing::PrintToString(received);
            // Leaves the loop, not the test, because the thread must still be joined; destroying a
            // joinable std::thread ends the process.
            break;
        }
    }
    // Closing the writing end tells the program that its input is over. It has to come before the
    // join, or the program would go on waiting for rows and the join would never return.
    close(toProgram[1]);
    program.join();
    EXPECT_EQ(receiveLine(), "");
    std::fclose(in);
    close(fromProgram[0]);
    std::fclose(err);
}
#endif

// A CR that ends the input ends the last line; it is no cell text.
TEST(Roster, ACrAtTheEndOfTheInputEndsTheLastLine) {
    const Outcome r = roster("at_bats,hits\n10,3\r");
    EXPECT_EQ(r.code, 0);
    // The CR is written back as the row's ending, so it stands after the added cells and not after
    // the 3.
    EXPECT_EQ(r.out, "at_bats,hits,ba,notes\n10,3,.3,\r");
}

// A header without some statistic's columns gets no column for it; the thirds may be left
// out, as the window's lists start at 0.
TEST(Roster, HeaderDecidesTheColumns) {
    Outcome r = roster("name,at_bats,hits\nA,4,1\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "name,at_bats,hits,ba,notes\nA,4,1,.25,\n");
    // There is no strikeouts column, so no so column is added. Without thirds the innings count as
    // whole: 27 / 7 is 3.85714 and 9 / 7 is 1.28571. The empty hits_allowed cell leaves h empty
    // without a note.
    r = roster("innings,earned_runs,walks,hits_allowed\n7,3,1,\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "innings,earned_runs,walks,hits_allowed,era,bb,h,notes\n7,3,1,,3.85714,1.28571,,\n");
}

TEST(Roster, UnusableInputsExitTwoWithoutOutput) {
    // Every entry must leave the output empty, so the header has to be checked in full before any
    // of it is written. Names are compared without regard to case: "Wins" repeats "wins", and
    // "Notes" clashes with the added column but is quoted as the user wrote it.
    const std::vector<std::pair<std::string, std::string>> bad{
        {"", "tallymere-calc: (standard input): the input is empty; it has no header\n"},
        {"\xEF\xBB\xBF",
         "tallymere-calc: (standard input): the input is empty; it has no header\n"},
        {"name,team\nA,B\n",
         "tallymere-calc: (standard input):1: the header names none of the columns wins, "
         "losses, at_bats, hits, plate_appearances, times_on_base, total_bases, innings, thirds, "
         "earned_runs, strikeouts, walks, hits_allowed\n"},
        {"wins,at_bats\n1,2\n",
         "tallymere-calc: (standard input):1: the header's columns are not enough for any "
         "statistic\n"},
        {"wins,losses,Wins\n",
         "tallymere-calc: (standard input):1: the header names the "
         "column \"wins\" twice\n"},
        {"wins,\"losses\n",
         "tallymere-calc: (standard input):1: the header is not CSV: a quoted field is not "
         "closed\n"},
        {"at_bats,hits\r10,3\r4,1\r",
         "tallymere-calc: (standard input):1: the lines end in a carriage return alone (CR), "
         "which is no CSV line ending; end them with LF or CR LF\n"},
        // This program's own output, read again.
        {"at_bats,hits,ba,notes\n10,3,.3,\n",
         "tallymere-calc: (standard input):1: the header has the column \"ba\", which "
         "tallymere-calc adds; remove the added columns (wl, ba, oba, sp, era, so, bb, h, notes) "
         "or rename it\n"},
        {"Name,Notes,wins,losses\n",
         "tallymere-calc: (standard input):1: the header has the column \"Notes\", which "
         "tallymere-calc adds; remove the added columns (wl, ba, oba, sp, era, so, bb, h, notes) "
         "or rename it\n"},
        // Nothing of a header too long to read goes out.
        {[] {
             // Adds columns until the header is longer than the default buffer, so the case keeps
             // its meaning if that size changes; the message's "256 KiB" would have to change with
             // it.
             std::string header = "wins,losses";
             while (header.size() <= CsvReader::kDefaultBufferSize) header += ",column";
             return header + "\n1,2\n";
         }(),
         "tallymere-calc: (standard input):1: the header is longer than the reader's buffer of "
         "256 KiB\n"},
    };
    for (const auto& [input, message] : bad) {
        // Cut short because the last header is longer than the reader's whole buffer and would
        // flood the failure message.
        SCOPED_TRACE(input.substr(0, 80));
        const Outcome r = roster(input);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, message);
    }
    // A named file takes the place of "(standard input)" in the message. The reason after the name
    // is left open.
    const Outcome missing = run({"--csv", "/nonexistent/roster.csv"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_TRUE(missing.err.starts_with("tallymere-calc: /nonexistent/roster.csv: "))
        << missing.err;
}

}  // namespace
}  // namespace tallymere::calc
