/*
 * Drives a HelpLink against a separate viewer process and judges it by the log that process keeps
 * and by the link's own open and running states. A request goes from showContext() to the viewer,
 * which logs it; a test then either polls the log or calls release() and compares the whole log at
 * once. Later tests use viewers that cannot be started, where the outcome is a report to a
 * callback or, without one, an error dialog. The fixtures hold a log or folder of their own, so no
 * state passes from test to test.
 */
#include "platform/model/help_link.h"

#include <sys/stat.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fake_viewer_log.h"

namespace tallymere {
namespace {

// Each test gets its own log of what the fake viewer received.
class HelpLinkTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no link is started without a
    // usable log.
    void SetUp() override { ASSERT_TRUE(viewer_.valid()); }

    using Lines = std::vector<std::string>;

    // The whole log so far, with "started 4711" cut to "started" so that tests can compare
    // complete logs.
    Lines log() const {
        Lines lines;
        // The process id differs from run to run; the word is what matters.
        for (const std::string& line : viewer_.lines())
            lines.push_back(line.rfind("started ", 0) == 0 ? "started" : line);
        return lines;
    }

    // The last start wins, so after a restart this is the new viewer's id: "started 4711" gives
    // 4711. Zero means no start is logged yet. Callers wait for a log line first, because kill()
    // with process id 0 would signal the test's own process group.
    pid_t viewerPid() const {
        pid_t pid = 0;
        for (const std::string& line : viewer_.lines())
            if (line.rfind("started ", 0) == 0) pid = static_cast<pid_t>(std::stol(line.substr(8)));
        return pid;
    }

    // Reads the log afresh at each call, so it can be polled; an empty log ends with nothing.
    bool logEndsWith(const std::string& line) const {
        const Lines lines = log();
        return !lines.empty() && lines.back() == line;
    }

    // The user closes the viewer's window; the viewer has reported it once
    // its log says so. The event loop does not run meanwhile, so the report
    // waits unread, as it does when a key press comes right after it.
    void closeViewerWindow() {
        ::kill(viewerPid(), SIGUSR1);
        QDeadlineTimer deadline(5000);
        while (!logEndsWith("closed") && !deadline.hasExpired()) QThread::msleep(2);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(logEndsWith("closed"));
    }

    FakeViewerLog viewer_;
};

const std::string kFakeViewer = TALLYMERE_FAKE_VIEWER;

TEST_F(HelpLinkTest, FirstRequestStartsTheViewerWithTheRequest) {
    HelpLink link(kFakeViewer);
    EXPECT_FALSE(link.isViewerOpen());
    link.showContext("BBHELP.HLP", 20);
    EXPECT_TRUE(link.isViewerOpen());
    // The link counts as open as soon as the request is made, while the viewer is a process of its
    // own that logs the request later, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP"}));
}

TEST_F(HelpLinkTest, RepeatOfTheLastNumberWhileShownSendsNothing) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    // This repeat may come before the viewer has taken the first request; the one after the wait
    // comes when it surely has. Neither may be sent.
    link.showContext("BBHELP.HLP", 20);
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    link.showContext("BBHELP.HLP", 20);
    link.release();
    // Requests arrive in order, so a repeat would stand before the quit.
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "quit"}));
}

// Only the last number counts for a repeat: 20 after 30 is sent again although it was shown
// before. The log is compared straight after release() without a wait, so release() must not
// return before the viewer has logged its quit.
TEST_F(HelpLinkTest, DifferentNumberIsSentAndThenTheFirstAgain) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    link.showContext("BBHELP.HLP", 30);
    link.showContext("BBHELP.HLP", 20);
    link.release();
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "context 30 BBHELP.HLP",
                            "context 20 BBHELP.HLP", "quit"}));
}

// The request comes right after the viewer reported the close, before the
// event loop has run: the link reads the report then and there.
TEST_F(HelpLinkTest, RequestJustAfterTheWindowClosedShowsItAgainFromTheSameViewer) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    closeViewerWindow();

    link.showContext("BBHELP.HLP", 20);
    // The log ended with "closed" before this request, so the wait can only be met by the second
    // "context 20", not by the first.
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    EXPECT_TRUE(link.isViewerOpen());
    link.showContext("BBHELP.HLP", 20);  // shown again, so no repeat
    link.release();
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "closed", "context 20 BBHELP.HLP",
                            "quit"}));
}

TEST_F(HelpLinkTest, ClosedWindowLeavesTheViewerRunningHidden) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    closeViewerWindow();
    EXPECT_FALSE(link.isViewerOpen());
    EXPECT_TRUE(link.isViewerRunning());

    const pid_t pid = viewerPid();
    link.release();  // a hidden viewer is released all the same
    EXPECT_FALSE(link.isViewerRunning());
    EXPECT_TRUE(logEndsWith("quit"));
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that nobody
    // has waited for still exists, so the link must also have collected it.
    EXPECT_NE(::kill(pid, 0), 0) << "the viewer still runs";
}

// A viewer ended by a signal logs no "quit", so the second "started" follows the first request
// directly. The same number is sent again, since the new viewer has shown nothing yet.
TEST_F(HelpLinkTest, ViewerThatEndedIsStartedAgain) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP", 20);
    ASSERT_TRUE(waitUntil([&] { return logEndsWith("context 20 BBHELP.HLP"); }));
    ::kill(viewerPid(), SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return !link.isViewerRunning(); }));
    EXPECT_FALSE(link.isViewerOpen());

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
    const pid_t pid = viewerPid();

    link.release();
    EXPECT_FALSE(link.isViewerOpen());
    EXPECT_TRUE(logEndsWith("quit"));
    EXPECT_NE(::kill(pid, 0), 0) << "the viewer still runs";

    link.release();  // a second release is harmless and sends nothing
    EXPECT_TRUE(logEndsWith("quit"));
}

TEST_F(HelpLinkTest, EndOfTheProgramReleasesTheViewer) {
    {
        // The scope ends the link without a call to release(), so the quit in the log comes from
        // its destructor.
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

// Both bad names are refused before a viewer is started. The good request then uses the same
// number, 20, and still arrives, so a refused request must not be remembered as the last one
// shown.
TEST_F(HelpLinkTest, FileNameThatIsNoBareNameOnOneLineIsNotSent) {
    HelpLink link(kFakeViewer);
    link.showContext("BBHELP.HLP\nquit", 20);
    link.showContext("../BBHELP.HLP", 20);
    EXPECT_FALSE(link.isViewerRunning());
    link.showContext("BBHELP.HLP", 20);
    link.release();
    EXPECT_EQ(log(), Lines({"started", "context 20 BBHELP.HLP", "quit"}));
}

// Viewers that cannot be started, made in a folder of the test's own.
struct BadViewer {
    const char* name;
    const char* words;   // what the report says of the viewer
    QByteArray content;  // empty: no file at all
    QFile::Permissions permissions;
};

// GoogleTest finds this by its name and prints the row's name instead of its bytes.
void PrintTo(const BadViewer& row, std::ostream* out) { *out << row.name; }

class HelpLinkBadViewer : public ::testing::TestWithParam<BadViewer> {
  protected:
    // Returns the path even when the row has no content and no file is made, which is the missing
    // viewer's case.
    std::string makeViewer() {
        const QString path = dir_.filePath("tallymere-help");
        if (!GetParam().content.isEmpty()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(GetParam().content);
            // Closed before the link tries to start it, because Linux refuses to execute a file
            // that is still open for writing.
            file.close();
            file.setPermissions(GetParam().permissions);
        }
        return path.toStdString();
    }

    QTemporaryDir dir_;
};

TEST_P(HelpLinkBadViewer, IsReportedOnceNamingItsPathAndHelpGoesOnWorking) {
    const std::string program = makeViewer();
    std::vector<std::string> reports;
    // The callback fills a vector declared before the link, so the vector outlives it. The reports
    // are counted right after showContext(), so they must come during the call.
    HelpLink link(program, [&](const std::string& message) { reports.push_back(message); });

    link.showContext("BBHELP.HLP", 20);
    EXPECT_FALSE(link.isViewerOpen());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"" + program + "\" " + GetParam().words), std::string::npos)
        << reports[0];

    // Neither the same number nor a new one may bring a second report.
    link.showContext("BBHELP.HLP", 20);
    link.showContext("BBHELP.HLP", 30);
    EXPECT_EQ(reports.size(), 1u) << "reported again";
    link.release();
}

// With the execute permission set, the last row can fail only through its content; the row before
// it has a script that lacks just this permission.
constexpr auto kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

INSTANTIATE_TEST_SUITE_P(Table, HelpLinkBadViewer,
                         ::testing::Values(BadViewer{"Missing", "is missing", {}, {}},
                                           BadViewer{"NotExecutable", "could not be started",
                                                     "#!/bin/sh\n",
                                                     QFile::ReadOwner | QFile::WriteOwner},
                                           BadViewer{"NotAProgram", "could not be started",
                                                     "\x01\x02 no program", kExecutable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpLinkDefaultViewer, IsLookedForBesideTheProgramThenInLibexec) {
    EXPECT_EQ(helpViewerCandidates("/opt/tm/bin"),
              (std::vector<std::string>{"/opt/tm/bin/tallymere-help",
                                        "/opt/tm/libexec/tallymere/tallymere-help"}));
    // A trailing slash must neither double the separator nor change which folder counts as the
    // parent of bin.
    EXPECT_EQ(helpViewerCandidates("/opt/tm/bin/"),
              (std::vector<std::string>{"/opt/tm/bin/tallymere-help",
                                        "/opt/tm/libexec/tallymere/tallymere-help"}));
}

// Without a report of its own, the link tells the user in an error message
// dialog, once, and the program goes on. No viewer stands beside this test
// program, nor in a libexec folder beside it.
TEST(HelpLinkDefaultViewer, MissingViewerIsToldInAnErrorDialogOnce) {
    struct Seen {
        QString caption;
        QString text;
        QStringList buttons;
    };
    std::vector<Seen> dialogs;
    // The dialog holds up showContext() until it is dismissed, so the test cannot answer it from
    // the next statement. The timer fires in the dialog's own event loop and does it from there.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        // Without the label the text stays empty, and the path checks below fail instead of the
        // test crashing.
        const auto* label = dialog->findChild<QWidget*>("MessageText");
        Seen seen{
            dialog->windowTitle(), label != nullptr ? label->accessibleName() : QString(), {}};
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            seen.buttons << button->text();
        dialogs.push_back(seen);
        if (QPushButton* ok = dialog->findChild<QPushButton*>("OKButton"))
            QTest::mouseClick(ok, Qt::LeftButton);
        // Closes a dialog that has no OK button or ignores the click, so the test fails on what it
        // recorded instead of hanging.
        if (dialog->isVisible()) dialog->close();
    });
    poll.start();

    HelpLink link;
    link.showContext("BBHELP.HLP", 20);
    link.showContext("BBHELP.HLP", 20);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "Error");
    EXPECT_EQ(dialogs[0].buttons, QStringList{"OK"});
    // The message must name each place that was searched, worked out here from the running test
    // program's folder.
    const std::vector<std::string> candidates =
        helpViewerCandidates(QCoreApplication::applicationDirPath().toStdString());
    for (const std::string& path : candidates)
        EXPECT_TRUE(dialogs[0].text.contains(QString::fromStdString(path)))
            << dialogs[0].text.toStdString();
}

}  // namespace
}  // namespace tallymere
