// The program's end of the help link against viewers that misbehave (bad_help_viewer.cpp), on
// the backend the test is built with: Qt on Linux, Win32 under Wine. Whatever the viewer does,
// requests and the event loop go on, the program's memory stays where it was, the user is told
// what the viewer did, and no viewer runs on after the release.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/contract/backend.h"
#include "platform/model/help_link.h"
#include "tests/platform/model/misbehaving_viewers.h"

namespace tallymere {
namespace {

using namespace misbehaving_viewers;

const std::string kBadViewer = badViewer();

class HelpLinkMisbehavingViewer : public ::testing::TestWithParam<Misbehaviour> {
  protected:
    HelpLinkMisbehavingViewer() : log_(temporaryFile("bad_viewer")) {
        std::remove(log_.c_str());
        setEnvironment("TALLYMERE_FAKE_VIEWER_LOG", log_);
        setEnvironment("TALLYMERE_BAD_VIEWER", GetParam().mode);
    }
    ~HelpLinkMisbehavingViewer() override { std::remove(log_.c_str()); }

    std::string log_;
};

// The program's memory stays where it was, the viewers started and the reports are the row's,
// and nothing runs on after the release. (How long requests, turns and the release take is
// bench/help/misbehaving_viewer_bench's; a request or turn that waited on the viewer for good
// would not end here either.)
constexpr long long kMaxGrowthBytes = 4LL * 1024 * 1024;

TEST_P(HelpLinkMisbehavingViewer, KeepsTheProgramResponsiveAndSmall) {
    const Misbehaviour& row = GetParam();
    const Play seen = play(row, kBadViewer);
    EXPECT_TRUE(seen.endsSeen) << "a viewer the row ends did not end";
    EXPECT_TRUE(seen.stoppedAtRelease);
    EXPECT_LT(seen.mostGrowthBytes, kMaxGrowthBytes);
    const int starts = startsIn(log_);
    EXPECT_GE(starts, row.minStarts);
    EXPECT_LE(starts, row.maxStarts);
    ASSERT_EQ(seen.reports.size(), row.report != nullptr ? 1u : 0u);
    if (row.report != nullptr) {
        EXPECT_EQ(seen.reports[0],
                  "Help cannot be shown: the help viewer \"" + kBadViewer + "\" " + row.report);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HelpLinkMisbehavingViewer, ::testing::ValuesIn(kMisbehaviours),
                         [](const auto& info) { return std::string(info.param.mode); });

// The request after a viewer that ended at once says so, and starts no other viewer that
// would end as silently.
TEST(HelpLinkFailures, TheFirstRequestThatFindsTheViewerEndedSaysSo) {
    const std::string log = temporaryFile("ended_viewer");
    std::remove(log.c_str());
    setEnvironment("TALLYMERE_FAKE_VIEWER_LOG", log);
    setEnvironment("TALLYMERE_BAD_VIEWER", "exit");
    std::vector<std::string> reports;
    {
        HelpLink link(kBadViewer, [&](const std::string& message) { reports.push_back(message); });
        link.showContext("BBHELP.HLP", 20);
        ASSERT_TRUE(eventually([&] { return !link.isViewerRunning(); }));
        EXPECT_TRUE(reports.empty()) << "told before the user asked again";
        link.showContext("BBHELP.HLP", 20);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0],
                  "Help cannot be shown: the help viewer \"" + kBadViewer + "\" " + kEndedAtOnce);
        EXPECT_FALSE(link.isViewerRunning());
    }
    EXPECT_EQ(startsIn(log), 1);
    std::remove(log.c_str());
}

// The program's error output while the test runs, in a file of its own.
class ErrorOutputCapture {
  public:
    explicit ErrorOutputCapture(std::string path) : path_(std::move(path)) {
        std::fflush(stderr);
        saved_ = dup(2);
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        dup2(fileno(file), 2);
        std::fclose(file);
    }
    // The captured text; the program's error output goes where it went before.
    std::string finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::ifstream in(path_, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::remove(path_.c_str());
        return text;
    }

  private:
    std::string path_;
    int saved_;
};

// A viewer that writes warnings without end is stopped; of what it wrote, 8 KiB reaches the
// program's error output, followed by a note of what was dropped.
TEST(HelpLinkFailures, AViewersErrorOutputIsBoundedAndAFloodStopped) {
    const std::string log = temporaryFile("errors_viewer");
    setEnvironment("TALLYMERE_FAKE_VIEWER_LOG", log);
    setEnvironment("TALLYMERE_BAD_VIEWER", "errors");
    setEnvironment("TALLYMERE_BAD_VIEWER_MB", "64");
    ErrorOutputCapture capture(temporaryFile("program_errors"));
    bool stopped = false;
    {
        HelpLink link(kBadViewer, [](const std::string&) {});
        link.showContext("BBHELP.HLP", 20);
        stopped = eventually([&] { return !link.isViewerRunning(); });
    }
    const std::string errors = capture.finish();
    setEnvironment("TALLYMERE_BAD_VIEWER_MB", "256");
    std::remove(log.c_str());
    EXPECT_TRUE(stopped) << "the viewer still ran";
    const std::string passed = errors.substr(0, errors.find("\n[help viewer: "));
    EXPECT_EQ(passed.size(), 8192u);
    EXPECT_EQ(passed.find_first_not_of("warning\n"), std::string::npos);
    EXPECT_NE(errors.find("[help viewer: its error output beyond 8192 bytes is dropped]\n"),
              std::string::npos);
    EXPECT_NE(errors.find(" bytes of its error output were dropped]\n"), std::string::npos);
    EXPECT_LT(errors.size(), 8192u + 200u) << errors.size() << " bytes of error output";
}

// Of the reports one read brings, the last counts; a line too long for a report is dropped up
// to its line feed, and what follows it is read as ever.
TEST(HelpLinkReports, TheLastReportOfAReadCountsAndOverlongLinesAreDropped) {
    const std::string log = temporaryFile("report_viewer");
    setEnvironment("TALLYMERE_FAKE_VIEWER_LOG", log);
    setEnvironment("TALLYMERE_BAD_VIEWER", "reports");
    {
        HelpLink link(kBadViewer, [](const std::string&) {});
        link.showContext("BBHELP.HLP", 20);
        EXPECT_TRUE(eventually([&] { return !link.isViewerOpen(); }))
            << "\"closed\" after a long line, before a line that is no report";
        EXPECT_TRUE(eventually([&] { return link.isViewerOpen(); }))
            << "\"shown 20\" after \"closed\", before 5,000 bytes without a line feed";
    }
    std::remove(log.c_str());
}

}  // namespace
}  // namespace tallymere
