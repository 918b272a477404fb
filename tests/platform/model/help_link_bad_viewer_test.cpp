// The program's end of the help link against viewers that misbehave (tests/platform/
// bad_help_viewer.cpp), on the backend the test is built with: Qt on Linux, Win32 under Wine.
// Whatever the viewer does, a request returns at once, the event loop keeps turning, the
// program's memory stays where it was, and releasing the viewer takes a short while at most.
// The figures each case measured are printed beside its name.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/contract/backend.h"
#include "platform/model/help_link.h"
#include "system/files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// After the Windows header, which psapi.h needs.
#include <psapi.h>
#else
#include <unistd.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's interface (GCC does not install its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#endif

namespace tallymere {
namespace {

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

#ifdef _WIN32

const std::string kBadViewer = runningProgramFolder() + "\\bad_help_viewer.exe";

void setEnvironment(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.c_str());
}

std::string temporaryFile(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".log";
}

// The memory the program has committed for itself (Wine leaves PrivateUsage at 0 and fills
// PagefileUsage, which Windows gives the same value).
long long memoryInUse() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long long>(counters.PagefileUsage);
}

// Handles the thread's window messages for `ms`, as the program's message loop would, and
// gives the longest time one turn took.
long long runEventLoop(int ms) {
    long long longest = 0;
    for (const auto start = Clock::now(); millisecondsSince(start) < ms;) {
        const auto turn = Clock::now();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        longest = std::max(longest, millisecondsSince(turn));
        Sleep(1);
    }
    return longest;
}

#else

const std::string kBadViewer = TALLYMERE_BAD_VIEWER;

void setEnvironment(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

std::string temporaryFile(const char* name) {
    static QTemporaryDir folder;
    return folder.filePath(name).toStdString();
}

// The heap the program holds now (freed blocks a sanitizer keeps back not counted).
long long memoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

long long runEventLoop(int ms) {
    long long longest = 0;
    for (const auto start = Clock::now(); millisecondsSince(start) < ms;) {
        const auto turn = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, millisecondsSince(turn));
    }
    return longest;
}

#endif

struct Misbehaviour {
    const char* mode;  // what the viewer does (bad_help_viewer.cpp)
    int presses;       // help requests made, each followed by a turn of the event loop
    int pauseEvery;    // the event loop runs after this many requests
    int minStarts;     // viewers started, at least and at most
    int maxStarts;
    const char* report;  // what the user is told, once (after the viewer's path); null: nothing
    bool ends;           // the viewer ends (or is stopped) by itself: the next request waits
};

void PrintTo(const Misbehaviour& row, std::ostream* out) { *out << row.mode; }

class HelpLinkMisbehavingViewer : public ::testing::TestWithParam<Misbehaviour> {
  protected:
    HelpLinkMisbehavingViewer() : log_(temporaryFile("bad_viewer")) {
        std::remove(log_.c_str());
        setEnvironment("TALLYMERE_FAKE_VIEWER_LOG", log_);
        setEnvironment("TALLYMERE_BAD_VIEWER", GetParam().mode);
    }
    ~HelpLinkMisbehavingViewer() override { std::remove(log_.c_str()); }

    int starts() const {
        std::ifstream in(log_);
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line == "started";
        return count;
    }

    std::string log_;
};

// Runs the event loop until `done` holds or five seconds have passed.
template <typename Condition>
bool eventually(Condition done) {
    for (const auto start = Clock::now(); millisecondsSince(start) < 5000;) {
        if (done()) return true;
        runEventLoop(10);
    }
    return done();
}

// Generous bounds: a loaded machine stays well inside them, a link that waits on its viewer
// does not (it waits for good, or for seconds).
constexpr long long kMaxRequestMs = 500;
constexpr long long kMaxTurnMs = 500;
constexpr long long kMaxReleaseMs = 3000;
constexpr long long kMaxGrowthBytes = 4LL * 1024 * 1024;

TEST_P(HelpLinkMisbehavingViewer, KeepsTheProgramResponsiveAndSmall) {
    const Misbehaviour& row = GetParam();
    std::vector<std::string> reports;
    const long long memoryBefore = memoryInUse();
    long long longestRequest = 0, longestTurn = 0, mostGrowth = 0, releaseMs = 0;
    {
        HelpLink link(kBadViewer, [&](const std::string& message) { reports.push_back(message); });
        for (int press = 0; press < row.presses; ++press) {
            const auto start = Clock::now();
            // Numbers that differ from the last one are always sent.
            link.showContext("BBHELP.HLP", 20 + press % 2);
            longestRequest = std::max(longestRequest, millisecondsSince(start));
            if ((press + 1) % row.pauseEvery != 0) continue;
            longestTurn = std::max(longestTurn, runEventLoop(50));
            // What the next request finds is the viewer's end, however long a loaded machine
            // takes to start and end it.
            if (row.ends) {
                EXPECT_TRUE(eventually([&] { return !link.isViewerRunning(); }));
            }
            mostGrowth = std::max(mostGrowth, memoryInUse() - memoryBefore);
        }
        const auto start = Clock::now();
        link.release();
        releaseMs = millisecondsSince(start);
        EXPECT_FALSE(link.isViewerRunning());
    }
    std::printf(
        "[ FIGURES  ] %s: longest request %lld ms, longest event-loop turn %lld ms, "
        "release %lld ms, memory growth %lld KB, %d viewer starts\n",
        row.mode, longestRequest, longestTurn, releaseMs, mostGrowth / 1024, starts());
    EXPECT_LT(longestRequest, kMaxRequestMs);
    EXPECT_LT(longestTurn, kMaxTurnMs);
    EXPECT_LT(releaseMs, kMaxReleaseMs);
    EXPECT_LT(mostGrowth, kMaxGrowthBytes);
    EXPECT_GE(starts(), row.minStarts);
    EXPECT_LE(starts(), row.maxStarts);
    ASSERT_EQ(reports.size(), row.report != nullptr ? 1u : 0u);
    if (row.report != nullptr) {
        EXPECT_EQ(reports[0],
                  "Help cannot be shown: the help viewer \"" + kBadViewer + "\" " + row.report);
    }
}

constexpr const char* kEndedAtOnce = "ended as soon as it was started.";
constexpr const char* kWroteTooMuch = "wrote far more than a help viewer writes, and was stopped.";

// A viewer that does not read is let go once the requests it has not taken fill its pipe and
// the link's small queue; the next request starts another. One that writes without end is
// stopped, and the next request says so. One that ends at once is reported by the next
// request, started once more, and then left alone.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpLinkMisbehavingViewer,
    ::testing::Values(Misbehaviour{"flood", 20, 1, 1, 20, kWroteTooMuch, true},
                      Misbehaviour{"closed", 20, 1, 1, 20, kWroteTooMuch, true},
                      Misbehaviour{"shown", 20, 1, 1, 20, kWroteTooMuch, true},
                      Misbehaviour{"deaf", 8000, 500, 2, 1000, nullptr, false},
                      Misbehaviour{"exit", 20, 1, 2, 2, kEndedAtOnce, true},
                      Misbehaviour{"crash", 20, 1, 2, 2, kEndedAtOnce, true}),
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
        EXPECT_EQ(reports[0], "Help cannot be shown: the help viewer \"" + kBadViewer + "\" " +
                                  kEndedAtOnce);
        EXPECT_FALSE(link.isViewerRunning());
    }
    std::ifstream in(log);
    int starts = 0;
    for (std::string line; std::getline(in, line);) starts += line == "started";
    EXPECT_EQ(starts, 1);
    in.close();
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
