/*
 * Feeds RequestReader raw pieces of input and checks which request it hands out. Complete lines
 * are parsed as they arrive, a later request replaces an earlier one, and taking a request empties
 * the reader.
 */
#include "help_viewer/request_reader.h"

#include <string>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

// The context and file of the request taken, or "none".
std::string take(RequestReader& reader) {
    const auto request = reader.takeRequest();
    if (!request) return "none";
    return std::to_string(request->context) + ' ' + request->file;
}

TEST(RequestReader, LinesArriveInAnyPieces) {
    RequestReader reader;
    reader.feed("cont");
    EXPECT_EQ(take(reader), "none");
    reader.feed("ext 20 BB");
    // One piece may end a line and begin the next; the second request is held back until its line
    // feed comes.
    reader.feed("HELP.HLP\r\ncontext 7 my help.hlp");
    EXPECT_EQ(take(reader), "20 BBHELP.HLP");
    EXPECT_EQ(take(reader), "none") << "a request is taken once";
    reader.feed("\n");
    EXPECT_EQ(take(reader), "7 my help.hlp");
}

TEST(RequestReader, OfRequestsReadTogetherOnlyTheLastIsTaken) {
    RequestReader reader;
    std::string burst;
    for (int i = 0; i < 1000; ++i) burst += "context " + std::to_string(i % 7 + 1) + " A.HLP\n";
    burst += "context 30 B.HLP\n";
    reader.feed(burst);
    EXPECT_EQ(take(reader), "30 B.HLP");
    EXPECT_EQ(take(reader), "none");
}

TEST(RequestReader, LinesThatAreNoRequestOrNameAPathAreSkipped) {
    RequestReader reader;
    // Refused lines leave the waiting request alone, so the first one is still there at the end.
    reader.feed("context 20 BBHELP.HLP\nhello\ncontext 21 ../BBHELP.HLP\n");
    reader.feed("context 22 /etc/passwd\ncontext 23 a\\b\ncontext 24 \n");
    EXPECT_EQ(take(reader), "20 BBHELP.HLP");
}

TEST(RequestReader, OverlongLineIsSkippedAndTheNextOneRead) {
    RequestReader reader;
    reader.feed("context 20 ");
    const std::string chunk(16 * 1024, 'x');
    // Five chunks make 81920 characters without a line feed. The .HLP that follows still belongs
    // to the overlong line and is dropped with it.
    for (int i = 0; i < 5; ++i) reader.feed(chunk);
    reader.feed(".HLP\ncontext 30 B.HLP\n");
    EXPECT_EQ(take(reader), "30 B.HLP");

    // A long line within the limit is read.
    reader.feed("context 40 " + std::string(RequestReader::kMaxLineLength - 11, 'y') + "\n");
    EXPECT_EQ(take(reader).size(), 3 + RequestReader::kMaxLineLength - 11);
}

TEST(RequestReader, QuitEndsEverything) {
    RequestReader reader;
    // Quit discards the request waiting before it as well as the one after it.
    reader.feed("context 20 BBHELP.HLP\nquit\ncontext 30 B.HLP\n");
    EXPECT_TRUE(reader.quitRequested());
    EXPECT_EQ(take(reader), "none");
}

}  // namespace
}  // namespace tallymere
