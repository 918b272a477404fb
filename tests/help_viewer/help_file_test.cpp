#include "help_viewer/help_file.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "system/translation.h"

namespace tallymere {
namespace {

struct BrokenFile {
    const char* name;
    std::string text;
    int line;  // where the fault is reported
};

class BrokenHelpFile : public ::testing::TestWithParam<BrokenFile> {};
// Names the row in a failure; it stands in the namespace of its type, where GoogleTest looks it
// up.
void PrintTo(const BrokenFile& row, std::ostream* out) { *out << row.name; }

TEST_P(BrokenHelpFile, IsRefusedWithTheLineOfTheFault) {
    const HelpFileParse parse = parseHelpFile(GetParam().text);
    EXPECT_FALSE(parse.file.has_value());
    EXPECT_EQ(parse.error.line, GetParam().line);
    EXPECT_FALSE(parse.error.message.empty());
}

const std::string kHeader = "TALLYMERE HELP 1\n";

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenHelpFile,
    ::testing::Values(
        BrokenFile{"Empty", "", 1}, BrokenFile{"OnlyCommentsAndBlanks", "# nothing\n\n", 1},
        BrokenFile{"WrongHeader", "TALLYMERE HELP 2\n.topic 20 T\ntext\n", 1},
        BrokenFile{"HeaderOnly", kHeader, 1},
        BrokenFile{"TextBeforeFirstTopic", kHeader + "stray text\n.topic 20 T\nx\n", 2},
        BrokenFile{"UnknownDirective", kHeader + ".topic 20 T\nx\n.link 30\n", 4},
        BrokenFile{"TopicWithoutNumber", kHeader + ".topic Title\nx\n", 2},
        BrokenFile{"NegativeTopicNumber", kHeader + ".topic -20 T\nx\n", 2},
        BrokenFile{"TopicNumberZero", kHeader + ".topic 0 T\nx\n", 2},
        BrokenFile{"TopicNumberTooLarge", kHeader + ".topic 2147483648 T\nx\n", 2},
        BrokenFile{"TopicWithoutTitle", kHeader + ".topic 20   \nx\n", 2},
        BrokenFile{"DuplicateTopic", kHeader + ".topic 20 A\nx\n.topic 20 B\ny\n", 4},
        BrokenFile{"TopicWithoutText", kHeader + ".topic 20 A\n\n.topic 30 B\ny\n", 2},
        BrokenFile{"LastTopicWithoutText", kHeader + ".topic 20 A\nx\n.topic 30 B\n", 4},
        BrokenFile{"HeadingBeforeFirstTopic", kHeader + ".heading H\n.topic 20 A\nx\n", 2},
        BrokenFile{"HeadingWithoutText", kHeader + ".topic 20 A\nx\n.heading \t\n", 4},
        BrokenFile{"BadUtf8", kHeader + ".topic 20 A\nca\xC3\n", 3},
        BrokenFile{"OverlongUtf8", kHeader + ".topic 20 A\n\xC0\xAF\n", 3},
        BrokenFile{"ControlCharacter", kHeader + ".topic 20 A\nbell\a\n", 3},
        BrokenFile{"NulCharacter", kHeader + ".topic 20 A\n" + std::string("x\0y", 3) + "\n", 3},
        // A carriage return may only end a line, right before its line feed.
        BrokenFile{"LoneCrInText", kHeader + ".topic 20 A\nx\ry\n", 3},
        BrokenFile{"LoneCrAsLineEnd", kHeader + ".topic 20 A\nx\ry\rz\n", 3},
        BrokenFile{"CrCrLf", kHeader + ".topic 20 A\nx\r\r\n", 3},
        BrokenFile{"CrAtTheEndOfTheFile", kHeader + ".topic 20 A\nx\r", 3},
        BrokenFile{"LoneCrInAComment", kHeader + "# a\rb\n.topic 20 A\nx\n", 2},
        BrokenFile{"LoneCrAfterTheHeader", "TALLYMERE HELP 1\r.topic 20 A\nx\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

using Kind = HelpBlock::Kind;

TEST(HelpFile, ReadsTopicsByNumberWithTitleHeadingsParagraphsAndItems) {
    // The sample mixes both line ends and starts with a byte order mark. Neighbouring lines join
    // with one blank after trimming, so the first two become one paragraph, and a line after an
    // item continues that item. The empty line ends the second item; without it the closing text
    // would belong to the item. A doubled dot at the start of a line stands for one dot, and a #
    // after a blank is ordinary text.
    const HelpFileParse parse = parseHelpFile(
        "\xEF\xBB\xBF"
        "# a comment before the header\n"
        "TALLYMERE HELP 1\r\n"
        ".topic 20   How to use it  \r\n"
        "First line of a\r\n"
        "   paragraph.   \r\n"
        ".heading   A heading  \n"
        "# comments inside a topic are dropped\n"
        "- first item\n"
        "  continued\n"
        "-   second item\n"
        "\n"
        "Closing paragraph.\n"
        "..dot at the start\n"
        " # not a comment\n"
        ".topic 30 Other\n"
        "<a href=\"http://example.org\">not a link</a>\n");
    // An assertion that stops the test, because the lines below dereference the file.
    ASSERT_TRUE(parse.file.has_value()) << parse.error.line << ": " << parse.error.message;
    ASSERT_EQ(parse.file->topics.size(), 2u);

    const HelpTopic* topic = parse.file->find(20);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->title, "How to use it");
    EXPECT_EQ(topic->blocks,
              (std::vector<HelpBlock>{
                  {Kind::Paragraph, "First line of a paragraph."},
                  {Kind::Heading, "A heading"},
                  {Kind::ListItem, "first item continued"},
                  {Kind::ListItem, "second item"},
                  {Kind::Paragraph, "Closing paragraph. .dot at the start # not a comment"}}));
    // Blocks are set apart by an empty line, but items that follow each other by a single line
    // feed.
    EXPECT_EQ(plainText(*topic),
              "First line of a paragraph.\n\n"
              "A heading\n\n"
              "- first item continued\n"
              "- second item\n\n"
              "Closing paragraph. .dot at the start # not a comment");
    EXPECT_EQ(plainText(*parse.file->find(30)), "<a href=\"http://example.org\">not a link</a>");
    EXPECT_EQ(parse.file->find(21), nullptr);
}

// What the reader makes of a file, written out again, reads back the same,
// also where a text would otherwise be taken for a comment, a directive or an
// item.
TEST(HelpFile, WrittenFileReadsBackTheSame) {
    HelpFile file;
    // Topics 1 and 2147483647 are the ends of the accepted range. The reader takes one dot off a
    // leading pair, so the writer has to add one for "..two dots" to survive. The paragraph after
    // the list must stay apart from the last item, which would otherwise absorb it as a
    // continuation.
    file.topics[1] = {"One",
                      {{Kind::Paragraph, "#hash at the start"},
                       {Kind::Paragraph, ".topic 2 not a topic"},
                       {Kind::Paragraph, "..two dots"},
                       {Kind::Heading, "- not an item"},
                       {Kind::ListItem, "# item\twith a tab"},
                       {Kind::ListItem, ".item"},
                       {Kind::Paragraph, "after the list"},
                       {Kind::Paragraph, "- - a paragraph that begins with dashes"},
                       {Kind::Paragraph, "- #and a hash"}}};
    // The two blanks inside the title must survive, and a heading alone is enough text for a
    // topic.
    file.topics[2147483647] = {"Last  topic", {{Kind::Heading, ".heading"}}};

    const std::string written = formatHelpFile(file);
    const HelpFileParse parse = parseHelpFile(written);
    ASSERT_TRUE(parse.file.has_value()) << parse.error.line << ": " << parse.error.message << "\n"
                                        << written;
    EXPECT_EQ(*parse.file, file) << written;
}

TEST(HelpFile, ShippedHelpFileHasTopic20CoveringEveryStatistic) {
    // The path is a macro that must expand to a string. Binary mode hands the line ends to the
    // parser unchanged, so its rules on carriage returns apply to the real bytes.
    std::ifstream input(TALLYMERE_SHIPPED_HELP_FILE, std::ios::binary);
    ASSERT_TRUE(input) << TALLYMERE_SHIPPED_HELP_FILE;
    std::stringstream bytes;
    bytes << input.rdbuf();

    const HelpFileParse parse = parseHelpFile(bytes.str());
    ASSERT_TRUE(parse.file.has_value()) << parse.error.line << ": " << parse.error.message;
    const HelpTopic* topic = parse.file->find(20);
    ASSERT_NE(topic, nullptr);
    const std::string text = plainText(*topic);
    // These words may stand anywhere in the topic, in any order; only their presence is checked.
    for (const char* words :
         {"Winning Percentage", "Batting Average", "On-Base Average", "Slugging Percentage",
          "Earned Run Average", "Strikeout Ratio", "Walk Ratio", "Hits Ratio",
          "A warning appears when", "An error appears when", "F1"})
        EXPECT_NE(text.find(words), std::string::npos) << words;

    std::vector<std::string> headings;
    for (const HelpBlock& block : topic->blocks)
        if (block.kind == Kind::Heading) headings.push_back(block.text);
    // The headings are compared as a complete list in order, so adding, renaming or moving one in
    // the help file requires a change here.
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Calculating", "The statistics", "Thirds of an inning",
                                        "Warnings and errors", "Keys"}));
}

// Each language the program speaks has its help file, with the topics, context numbers and
// sections of the English one, and the window's own name for the earned run average.
TEST(HelpFile, EachLanguageHasItsHelpFileWithTheSameTopics) {
    namespace fs = std::filesystem;
    const fs::path source = TALLYMERE_SOURCE_DIR;
    const auto read = [](const fs::path& path) {
        std::ifstream input(path, std::ios::binary);
        std::stringstream bytes;
        bytes << input.rdbuf();
        return parseHelpFile(bytes.str());
    };
    // The kinds of a topic's blocks in order: the same sections, paragraphs and list items.
    const auto shape = [](const HelpFile& file) {
        std::map<int, std::vector<Kind>> kinds;
        for (const auto& [context, topic] : file.topics)
            for (const HelpBlock& block : topic.blocks) kinds[context].push_back(block.kind);
        return kinds;
    };
    const HelpFileParse english = read(source / "help" / "BBHELP.HLP");
    ASSERT_TRUE(english.file.has_value());
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(source / "po")) {
        if (entry.path().extension() != ".po") continue;
        ++languages;
        const std::string language = entry.path().stem().string();
        const fs::path path = source / "help" / ("BBHELP." + language + ".HLP");
        const HelpFileParse parse = read(path);
        ASSERT_TRUE(parse.file.has_value())
            << path << " line " << parse.error.line << ": " << parse.error.message;
        EXPECT_EQ(shape(*parse.file), shape(*english.file)) << path;
        setLanguage(language);
        const std::string era(translate("Form1.Label30", "Earned Run Average"));
        setLanguage("");
        for (const auto& [context, topic] : parse.file->topics)
            EXPECT_NE(plainText(topic).find(era), std::string::npos) << path << ": " << era;
    }
    EXPECT_GE(languages, 2);
}

}  // namespace
}  // namespace tallymere
