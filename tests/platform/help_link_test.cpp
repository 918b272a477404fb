/*
 * Runs a HelpLink against a fake viewer program and judges it by the log the viewer leaves and by
 * what the link says of itself. The viewer is a process of its own, so its log lags behind the
 * calls. A test therefore either waits with waitUntil for the line it needs or calls release()
 * first, and only then compares the whole log. That comparison relies on release() coming back
 * only after the viewer has logged its quit.
 */
#include "platform/help_link.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_viewer_log.h"

namespace tallymere {
namespace {

// Each test gets its own log of what the fake viewer received.
class HelpLinkTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(viewer_.valid()); }

    using Lines = std::vector<std::string>;

    Lines log() const {
        Lines lines;
        // The process id differs from run to run; the word is what matters.
        for (const std::string& line : viewer_.lines())
            lines.push_back(line.rfind("started ", 0) == 0 ? "started" : line);
        return lines;
    }

    // A later start overwrites an earlier one, so this gives the newest viewer's process id, or 0
    // while none has logged its start. From "started 4711" substr(8) cuts the word and the blank
    // and leaves 4711.
    qint64 viewerPid() const {
        qint64 pid = 0;
        for (const std::string& line : viewer_.lines())
            if (line.rfind("started ", 0) == 0) pid = std::stoll(line.substr(8));
        return pid;
    }

    bool logEndsWith(const std::string& line) const {
        const Lines lines = log();
        return !lines.empty() && lines.back() == line;
    }

    FakeViewerLog viewer_;
};

const std::string kFakeViewer = TALLYMERE_FAKE_VIEWER;

TEST_F(HelpLinkTest, FirstRequestStartsTheViewerWithTheRequest) {
    HelpLink link(kFakeViewer);
    EXPECT_FALSE(link.isViewerOpen());
    link.showContext("BBHELP.HLP", 20);
    EXPECT_TRUE(link.isViewerOpen());
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP"}));
}

TEST_F(HelpLinkTest, RepeatOfTheLastNumberWhileOpenSendsNothing) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    // One repeat comes while the first request may still be under way, the next after the viewer
    // has logged it; neither may be sent.
    link.showContext("BBHELP.HLP", 20);
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    link.showContext("BBHELP.HLP", 20);
    link.release();
    // Requests arrive in order, so a repeat would stand before the quit.
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "quit"}));
}

TEST_F(HelpLinkTest, DifferentNumberIsSentAndThenTheFirstAgain) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    link.showContext("BBHELP.HLP", 30);
    link.showContext("BBHELP.HLP", 20);
    link.release();
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "context 30 BBHELP.HLP",
                            "context 20 BBHELP.HLP", "quit"}));
}

TEST_F(HelpLinkTest, AfterTheViewerClosesTheSameNumberOpensItAgain) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    ::kill(static_cast<pid_t>(viewerPid()), SIGTERM);  // the user closes the viewer
    // The link learns of the death only some time after the signal. Asked too early, it would take
    // the second 20 for a repeat and send nothing.
    ASSERT_TRUE(waitUntil([&] { return !link.isViewerOpen(); }));

    link.showContext("BBHELP.HLP", 20);
    EXPECT_TRUE(link.isViewerOpen());
    link.release();
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "started", "context 20 BBHELP.HLP",
                            "quit"}));
}

TEST_F(HelpLinkTest, ReleaseSendsQuitAndTheViewerIsGone) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    // The id must be in hand before release(). With 0, the kill below would address the test's own
    // process group and succeed.
    ASSERT_TRUE(waitUntil([&] { return viewerPid() != 0; }));
    const auto pid = static_cast<pid_t>(viewerPid());

    link.release();
    EXPECT_FALSE(link.isViewerOpen());
    EXPECT_TRUE(logEndsWith("quit"));
    // Signal 0 delivers nothing and only asks whether the process exists. An ended child still
    // counts until it is waited for, so release() must have done that too.
    EXPECT_NE(::kill(pid, 0), 0) << "the viewer still runs";

    link.release();  // a second release is harmless and sends nothing
    EXPECT_TRUE(logEndsWith("quit"));
}

TEST_F(HelpLinkTest, EndOfTheProgramReleasesTheViewer) {
    {
        HelpLink link(kFakeViewer);
        link.showContext("BBHELP.HLP", 20);
    }
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "quit"}));
}

TEST_F(HelpLinkTest, ReleaseWithNoViewerStartsNothing) {
    {
        HelpLink link(kFakeViewer);
        link.release();
        EXPECT_FALSE(link.isViewerOpen());
    }
    EXPECT_TRUE(viewer_.lines().empty());
}

TEST_F(HelpLinkTest, MissingViewerProgramIsHarmless) {
    const QTemporaryDir empty;
    HelpLink link(empty.filePath("no-such-viewer").toStdString());
    link.showContext("BBHELP.HLP", 20);
    EXPECT_TRUE(waitUntil([&] { return !link.isViewerOpen(); }));
    link.showContext("BBHELP.HLP", 20);  // tries again, as the viewer is not open
    link.release();
    EXPECT_FALSE(link.isViewerOpen());
}

TEST_F(HelpLinkTest, FileNameThatWouldBreakTheLineIsNotSent) {
    HelpLink link(kFakeViewer);
    // Sent as it stands, this name would make two lines of one request: "context 20 BBHELP.HLP"
    // and "quit".
    link.showContext("BBHELP.HLP\nquit", 20);
    EXPECT_FALSE(link.isViewerOpen());
    // The refused request also had the number 20, and must not count as the last one shown.
    link.showContext("BBHELP.HLP", 20);
    link.release();
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "quit"}));
}

}  // namespace
}  // namespace tallymere
