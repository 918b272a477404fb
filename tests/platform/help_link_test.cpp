#include "platform/help_link.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

// Runs the event loop until `done` holds or five seconds have passed.
bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Each test gets its own log of what the fake viewer received.
class HelpLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        logPath_ = dir_.filePath("viewer.log");
        qputenv("TALLYMERE_FAKE_VIEWER_LOG", logPath_.toLocal8Bit());
    }

    using Lines = std::vector<std::string>;

    Lines log() const {
        QFile file(logPath_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        Lines lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty()) continue;
            // The process id differs from run to run; the word is what matters.
            lines.push_back(line.startsWith("started ") ? "started" : line.toStdString());
        }
        return lines;
    }

    qint64 viewerPid() const {
        QFile file(logPath_);
        if (!file.open(QIODevice::ReadOnly)) return 0;
        const QList<QByteArray> lines = file.readAll().split('\n');
        qint64 pid = 0;
        for (const QByteArray& line : lines)
            if (line.startsWith("started ")) pid = line.mid(8).toLongLong();
        return pid;
    }

    bool logEndsWith(const std::string& line) const {
        const Lines lines = log();
        return !lines.empty() && lines.back() == line;
    }

    QTemporaryDir dir_;
    QString logPath_;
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
    ASSERT_TRUE(waitUntil([&] { return viewerPid() != 0; }));
    const auto pid = static_cast<pid_t>(viewerPid());

    link.release();
    EXPECT_FALSE(link.isViewerOpen());
    EXPECT_TRUE(logEndsWith("quit"));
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
    EXPECT_FALSE(QFile::exists(logPath_));
}

TEST_F(HelpLinkTest, MissingViewerProgramIsHarmless) {
    HelpLink link(dir_.filePath("no-such-viewer").toStdString());
    link.showContext("BBHELP.HLP", 20);
    EXPECT_TRUE(waitUntil([&] { return !link.isViewerOpen(); }));
    link.showContext("BBHELP.HLP", 20);  // tries again, as the viewer is not open
    link.release();
    EXPECT_FALSE(link.isViewerOpen());
}

TEST_F(HelpLinkTest, FileNameThatWouldBreakTheLineIsNotSent) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP\nquit", 20);
    EXPECT_FALSE(link.isViewerOpen());
    link.showContext("BBHELP.HLP", 20);
    link.release();
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "quit"}));
}

}  // namespace
}  // namespace tallymere
