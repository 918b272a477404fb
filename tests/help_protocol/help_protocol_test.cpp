/*
 * Pins down the line format between the sender and the reader of help requests. The format
 * functions produce a line with its line feed, while parseHelpRequest takes one without it and
 * returns nothing for a malformed line. File names are held to the rule of isBareFileName.
 */
#include "help_protocol/help_protocol.h"

#include <gtest/gtest.h>

namespace tallymere {
namespace {

TEST(HelpProtocol, ContextRequestRoundTrips) {
    const std::string line = formatContextRequest("BBHELP.HLP", 20);
    EXPECT_EQ(line, "context 20 BBHELP.HLP\n");
    // The line feed is cut off first, as the parser expects the line alone.
    const auto request = parseHelpRequest(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, HelpRequest::Kind::Context);
    EXPECT_EQ(request->context, 20);
    EXPECT_EQ(request->file, "BBHELP.HLP");
}

TEST(HelpProtocol, FileNamesKeepTheirBlanksButNeverBreakTheLine) {
    const auto request = parseHelpRequest("context 7 my help.hlp\r");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->file, "my help.hlp");

    // Written out, this name would put quit on a line of its own, a second request; an empty
    // string is returned instead.
    EXPECT_EQ(formatContextRequest("a\nquit", 20), "");
    EXPECT_EQ(formatContextRequest("a\rb", 20), "");
    EXPECT_EQ(formatContextRequest(std::string_view("a\0b", 3), 20), "");
}

TEST(HelpProtocol, QuitRequest) {
    EXPECT_EQ(formatQuitRequest(), "quit\n");
    const auto request = parseHelpRequest("quit");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, HelpRequest::Kind::Quit);
}

TEST(HelpProtocol, LinesThatAreNoRequestAreRefused) {
    // The grammar is strict: exactly one blank before the number, lower case, a number that fits,
    // and nothing after quit.
    for (const char* line :
         {"", "quit now", "QUIT", "context", "context 20", "context 20 ", "context x BBHELP.HLP",
          "context -1 BBHELP.HLP", "context 99999999999 BBHELP.HLP", "context  20 BBHELP.HLP",
          "show 20 BBHELP.HLP", "context 7 a\rb.hlp", "context 20 ../BBHELP.HLP"})
        EXPECT_FALSE(parseHelpRequest(line).has_value()) << '"' << line << '"';
}

TEST(HelpProtocol, BareFileNames) {
    // Three dots are an ordinary name; only one or two stand for directories.
    for (const char* name : {"BBHELP.HLP", "help file.hlp", ".hidden", "..."})
        EXPECT_TRUE(isBareFileName(name)) << name;
    for (const char* name : {"", ".", "..", "/etc/passwd", "../BBHELP.HLP", "dir/BBHELP.HLP",
                             "C:\\HELP\\BBHELP.HLP", "BBHELP.HLP/"})
        EXPECT_FALSE(isBareFileName(name)) << name;
    for (const char* name : {"a\rb", "a\nb", "a\tb", "a\x7f", "\x1b[2J"})
        EXPECT_FALSE(isBareFileName(name)) << name;
    // The explicit length keeps the NUL, at which a plain literal would end.
    EXPECT_FALSE(isBareFileName(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace tallymere
