#include "help_viewer/qt/viewer_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/help_link.h"

namespace tallymere {
namespace {

const QByteArray kGoodFile =
    "TALLYMERE HELP 1\n"
    ".topic 20 How to use Tallymere\n"
    "Type whole numbers.\n"
    "<a href=\"file:///bin/sh\">run me</a>\n";

// A viewer window that looks for help files in a folder of the test's own.
class ViewerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    QTemporaryDir emptyDir_;
    ViewerWindow window_{{emptyDir_.path(), dir_.path()}};
};

TEST_F(ViewerWindowTest, ShowsTheTopicFoundInAnyOfItsFoldersAsPlainText) {
    write("BBHELP.HLP", kGoodFile);
    window_.showTopic("BBHELP.HLP", 20);
    EXPECT_EQ(window_.windowTitle(), "Tallymere Help: How to use Tallymere");
    EXPECT_EQ(window_.topicTitle(), "How to use Tallymere");
    EXPECT_EQ(window_.topicText(), "Type whole numbers. <a href=\"file:///bin/sh\">run me</a>");
    // Only a plain text widget shows help text: markup stays text, nothing is a link.
    EXPECT_TRUE(window_.findChildren<QPlainTextEdit*>().size() == 1);
}

struct Unavailable {
    const char* name;
    QString requested;
    int context;
    const char* expectedWords;
};

class ViewerWindowUnavailable : public ViewerWindowTest,
                                public ::testing::WithParamInterface<Unavailable> {};
void PrintTo(const Unavailable& row, std::ostream* out) { *out << row.name; }

TEST_P(ViewerWindowUnavailable, SaysWhyInItsWindow) {
    write("BBHELP.HLP", kGoodFile);
    write("DAMAGED.HLP", "TALLYMERE HELP 1\n.topic 20 A\n");
    write("HUGE.HLP", QByteArray(2 << 20, 'x'));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("FOLDER.HLP"));

    window_.showTopic(GetParam().requested, GetParam().context);
    EXPECT_EQ(window_.windowTitle(), "Tallymere Help");
    EXPECT_EQ(window_.topicTitle(), "Help is not available");
    EXPECT_TRUE(window_.topicText().contains(GetParam().expectedWords))
        << window_.topicText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewerWindowUnavailable,
    ::testing::Values(Unavailable{"MissingFile", "NOHELP.HLP", 20, "was not found"},
                      Unavailable{"FolderOfThatName", "FOLDER.HLP", 20, "was not found"},
                      Unavailable{"PathInsteadOfBareName", "../BBHELP.HLP", 20, "bare name"},
                      Unavailable{"AbsolutePath", "/etc/passwd", 20, "bare name"},
                      Unavailable{"DamagedFile", "DAMAGED.HLP", 20, "damaged: line 2"},
                      Unavailable{"FileTooLarge", "HUGE.HLP", 20, "could not be read"},
                      Unavailable{"MissingTopic", "BBHELP.HLP", 21, "no topic number 21"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerWindowTest, NextRequestReplacesAMessageWithTheTopic) {
    window_.showTopic("BBHELP.HLP", 20);
    EXPECT_EQ(window_.topicTitle(), "Help is not available");
    write("BBHELP.HLP", kGoodFile);
    window_.showTopic("BBHELP.HLP", 20);
    EXPECT_EQ(window_.topicTitle(), "How to use Tallymere");
}

// The viewer program itself, run as the help link runs it.
TEST(HelpViewerProgram, EndsWithExitCodeZeroWhenItsInputEnds) {
    QProcess viewer;
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(TALLYMERE_HELP_VIEWER, {});
    ASSERT_TRUE(viewer.waitForStarted(5000));
    viewer.write("no request here\ncontext 20 BBHELP.HLP\ncontext 20 ../../etc/passwd\n");
    viewer.write("context 21 BBHELP.HLP\ncontext 20 NOHELP.HLP\n");
    QThread::msleep(200);
    EXPECT_EQ(viewer.state(), QProcess::Running) << "the viewer ended on a request";
    viewer.closeWriteChannel();
    ASSERT_TRUE(viewer.waitForFinished(5000));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
}

TEST(HelpViewerProgram, ClosesOnReleaseThroughTheHelpLink) {
    HelpLink link(TALLYMERE_HELP_VIEWER);
    link.showContext("BBHELP.HLP", 20);
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(link.isViewerOpen());
    link.release();
    EXPECT_FALSE(link.isViewerOpen());
}

}  // namespace
}  // namespace tallymere
