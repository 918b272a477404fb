#include "app/startup.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/post.h"
#include "main_window/form1.h"
#include "platform/model/application.h"
#include "tests/support/fake_viewer_log.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(viewer_.valid());
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setHelpViewerProgram(TALLYMERE_FAKE_VIEWER);
    }
    void TearDown() override {
        // The application goes first, and its forms with it; the globals are then cleared, so that
        // no test starts with pointers to them.
        application_.reset();
        Form1 = nullptr;
        Postf = nullptr;
        // The default locale holds for the whole process and would carry over into the next test.
        QLocale::setDefault(QLocale::c());
    }

    int argc_ = 1;
    // Nine letters and the closing zero. The arguments are members, as a QApplication needs its
    // argc and argv for as long as it lives.
    char arg0_[10] = "tallymere";
    char* argv_[2] = {arg0_, nullptr};
    FakeViewerLog viewer_;
    std::unique_ptr<TApplication> application_;
};

TEST_F(StartUpTest, CreatesTheMainWindowThenTheHiddenPredictionDialog) {
    startUp(*application_);
    EXPECT_EQ(application_->Title(), "Tallymere");
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(Postf, nullptr);
    EXPECT_EQ(application_->MainForm(), Form1);
    // The order matters here: the main window is created first, the prediction dialog second.
    EXPECT_EQ(application_->Components(), (std::vector<TComponent*>{Form1, Postf}));
    EXPECT_EQ(application_->HelpFile(), "BBHELP.HLP") << "named by the main window's creation";
    EXPECT_FALSE(Form1->Showing());
    EXPECT_FALSE(Postf->Showing());
}

TEST_F(StartUpTest, PredictionDialogHasItsStoredLayout) {
    startUp(*application_);
    EXPECT_EQ(Postf->Caption(), "arghh");
    EXPECT_EQ(Postf->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(Postf->ClientWidth(), 198);
    EXPECT_EQ(Postf->ClientHeight(), 127);
    EXPECT_EQ(qt::widgetOf(Postf)->size(), QSize(198, 127));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    EXPECT_EQ(qt::widgetOf(Postf)->minimumSize(), QSize(198, 127)) << "a dialog frame is fixed";
    EXPECT_EQ(qt::widgetOf(Postf)->maximumSize(), QSize(198, 127));
    EXPECT_EQ(Postf->HelpContext(), 0);
    EXPECT_EQ(Postf->ActiveControl(), Postf->OKButton);
    EXPECT_EQ(Postf->Pred->Caption(), "2002 Postseason predictions:");
    EXPECT_EQ(Postf->Version->Caption(), "Yankees again (ho hum)");
    EXPECT_EQ(Postf->Pred->Parent(), Postf->Panel1);
    EXPECT_EQ(Postf->OKButton->Caption(), "OK");
    EXPECT_EQ(Postf->OKButton->ModalResult(), mrOK);
    EXPECT_EQ(Postf->OKButton->Margin(), 2);
    EXPECT_EQ(Postf->OKButton->Spacing(), -1);
    EXPECT_EQ(Postf->tabCycle(), std::vector<TControl*>{Postf->OKButton});
}

TEST_F(StartUpTest, ClosingTheMainWindowEndsTheMessageLoop) {
    startUp(*application_);
    bool shownWhenRunning = false;
    QTimer::singleShot(0, [&] {
        // Read inside the loop, because startUp leaves the window hidden and it is Run that shows
        // it.
        shownWhenRunning = Form1->Showing();
        Form1->Close();
    });
    application_->Run();
    EXPECT_TRUE(shownWhenRunning);
    EXPECT_TRUE(application_->Terminated());
    EXPECT_FALSE(Postf->Showing());
}

TEST_F(StartUpTest, EndOfTheProgramReleasesTheHelpViewer) {
    startUp(*application_);
    // Shown by hand, as this test never calls Run; F1 needs an active window with a focused
    // control.
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(Form1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The viewer is a program of its own, so its log fills some time after the key press. Ending
    // the application before that could lose the order of the two requests.
    ASSERT_TRUE(waitUntil([&] { return !viewer_.requests().empty(); }));
    application_.reset();
    EXPECT_EQ(viewer_.requests(), (std::vector<std::string>{"context 20 BBHELP.HLP", "quit"}));
}

TEST_F(StartUpTest, RequestToEndTheProcessEndsTheLoopAndReleasesTheViewer) {
    startUp(*application_);
    QTimer::singleShot(0, [] {
        if (QTest::qWaitForWindowActive(qt::widgetOf(Form1)))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // Raised even if the window never became active, so that the loop ends in either case and
        // the test fails on the viewer's log instead of hanging.
        std::raise(SIGTERM);
    });
    application_->Run();
    EXPECT_TRUE(application_->Terminated());
    application_.reset();
    EXPECT_EQ(viewer_.requests(), (std::vector<std::string>{"context 20 BBHELP.HLP", "quit"}));
}

// A dialog open (here the error for empty boxes) does not keep the program from
// ending when the process is asked to: its loop ends with the main one.
TEST_F(StartUpTest, RequestToEndTheProcessEndsItWhileADialogIsOpen) {
    startUp(*application_);
    bool dialogShown = false, stuck = false;
    QTimer::singleShot(0, [] {
        // Click does not return while the error dialog is open, so the signal has to come from the
        // timer below, which also fires in the dialog's own loop.
        if (QTest::qWaitForWindowActive(qt::widgetOf(Form1))) Form1->WLBtn->Click();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The flag makes the signal go out once, though the timer may find the dialog still open
        // on a later round.
        if (QApplication::activeModalWidget() != nullptr && !dialogShown) {
            dialogShown = true;
            std::raise(SIGTERM);
        }
    });
    poll.start(10);
    // Should the request be lost, the dialog is answered so that the test ends.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        Form1->Close();
    });
    guard.start(5000);
    application_->Run();
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(stuck);
    EXPECT_TRUE(application_->Terminated());
}

TEST_F(StartUpTest, EndWithoutHelpStartsNoViewer) {
    startUp(*application_);
    application_.reset();
    // Not even "quit" is sent when no help was asked for.
    EXPECT_TRUE(viewer_.requests().empty());
}

TEST_F(StartUpTest, DefaultErrorReportShowsTheMessageWithAFullStop) {
    std::string caption, text;
    QTimer poll;
    // The report is modal and holds up dispatchEvent below; this timer reads its texts from within
    // and then answers it with Return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        caption = dialog->windowTitle().toStdString();
        if (const auto* label = dialog->findChild<QWidget*>("MessageText"))
            text = label->accessibleName().toStdString();
        // Goes to the dialog itself when no control in it has the focus, so that it is closed
        // either way.
        QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog,
                        Qt::Key_Return);
    });
    poll.start(20);
    application_->setTitle("Tallymere");
    dispatchEvent([](TObject*) { throw std::runtime_error("Something broke"); }, nullptr);
    poll.stop();
    EXPECT_EQ(caption, "Tallymere");
    // The exception's text has no full stop; the report adds it.
    EXPECT_EQ(text, "Something broke.");
}

TEST_F(StartUpTest, DecimalSeparatorFollowsTheRegionalSettings) {
    // Set before startUp, which reads the separator for the first time.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    startUp(*application_);
    const auto decimalSeparator = [] { return Form1->calcOptions().decimalSeparator; };
    EXPECT_EQ(decimalSeparator(), ',');
    Form1->WinsEdit->setText("1");
    Form1->LossesEdit->setText("2");
    Form1->WLBtnClick(nullptr);
    // One win and two losses make 1 / 3, written without the leading zero and with the German
    // comma.
    EXPECT_EQ(Form1->Panel1->Caption(), ",333333         ") << "the window's answer uses it";

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(decimalSeparator(), ',') << "read again only when the system says so";
    QEvent change(QEvent::LocaleChange);
    // Changing Qt's default locale sends no event by itself, so the test delivers the one the
    // system would cause.
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(decimalSeparator(), '.');

    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(decimalSeparator(), ',');

    // A separator that is no single plain character gives the full stop.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // These check the test's own ground: the Arabic separator must be neither "," nor ".", and the
    // program must still hold ",", or the "." at the end would prove nothing.
    ASSERT_NE(QLocale().decimalPoint(), QStringLiteral(","));
    ASSERT_NE(QLocale().decimalPoint(), QStringLiteral("."));
    ASSERT_EQ(decimalSeparator(), ',');
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(decimalSeparator(), '.');
}

}  // namespace
}  // namespace tallymere
