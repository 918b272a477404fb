/*
 * Exercises the help viewer at three levels: the Qt window alone, the window behind the controller
 * that feeds it request lines, and the built program run as a child process or through HelpLink.
 * The window tests write help files to a temporary folder, load a page with a TopicLoader, hand it
 * to the window and wait until it is fully laid out before looking at it. The controller tests
 * share that window and loader, push text in with receive, run the event loop and compare the
 * report lines collected. The program tests send the same requests and read the same reports
 * through pipes.
 */
#include "help_viewer/qt/viewer_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QThread>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "help_viewer/qt/viewer_controller.h"
#include "platform/model/help_link.h"
#include "tests/support/fake_viewer_log.h"

namespace tallymere {
namespace {

// Lines with no blank line between them form one paragraph, and the indented line carries on the
// item above it. The tests find blocks by their first words and compare with kGoodText, so a
// change here has to be made there too.
const QByteArray kGoodFile =
    "TALLYMERE HELP 1\n"
    ".topic 20 How to use Tallymere\n"
    "Type whole numbers.\n"
    "<a href=\"file:///bin/sh\">run me</a> <b>bold?</b>\n"
    ".heading Keys\n"
    "- F1 opens this page from anywhere in the window, whatever control has the focus, and\n"
    "  this item goes on for long enough to wrap onto more than one line of the window.\n"
    "- Escape closes.\n"
    ".topic 30 Other\n"
    "Other text.\n";

// Topic 20 of kGoodFile as the window must give it back: the title, then one line a block, with
// line breaks inside a block turned into single spaces. The ".heading" and "- " marks are gone,
// the bullets are not characters of the text, and no newline ends it.
const QString kGoodText =
    "How to use Tallymere\n"
    "Type whole numbers. <a href=\"file:///bin/sh\">run me</a> <b>bold?</b>\n"
    "Keys\n"
    "F1 opens this page from anywhere in the window, whatever control has the focus, and this "
    "item goes on for long enough to wrap onto more than one line of the window.\n"
    "Escape closes.";

// A viewer window that looks for help files in a folder of the test's own.
class ViewerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        write("BBHELP.HLP", kGoodFile);
    }

    // Opening for writing empties an existing file, so a second call with the same name replaces
    // it. The ASSERT leaves only this function: the test is marked failed, but its caller goes on.
    // The bytes are flushed when `file` goes out of scope, so a load after the call sees all of
    // them.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Takes the first block in document order that starts with `text`, so the words given must not
    // also begin an earlier block. Without a match the test fails but goes on with an invalid
    // block.
    QTextBlock block(const QString& text) const {
        for (QTextBlock b = window_.textView()->document()->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(text)) return b;
        ADD_FAILURE() << "no block " << text.toStdString();
        return {};
    }

    // Where on the screen the text of a block's line begins.
    int lineStart(const QTextBlock& b, int line) const {
        // A line's textStart() counts from the start of its block and a cursor's position from the
        // start of the document, hence the sum.
        QTextCursor cursor(b);
        cursor.setPosition(b.position() + b.layout()->lineAt(line).textStart());
        return window_.textView()->cursorRect(cursor).left();
    }

    // Lays out topic `context` of `file` and waits until the whole page is in.
    void show(const QString& file, int context) {
        // Blocks may still be going in over later turns of the event loop when showPage returns. A
        // test that looked before building() turns false could miss the end of the page.
        window_.showPage(loader_.load(file.toStdString(), context));
        ASSERT_TRUE(waitUntil([&] { return !window_.building(); }));
    }

    // Goes through UTF-8 by name, because a std::filesystem::path made from a plain std::string is
    // read in the system's own narrow encoding, which on Windows need not be UTF-8.
    static std::filesystem::path path(const QTemporaryDir& dir) {
        return pathFromUtf8(dir.path().toStdString());
    }

    // Whether something is painted in the space before the block's first line, where the
    // bullet of a list item stands.
    bool hasBullet(const QTextBlock& b) const {
        // Compares pixels with the background at the left edge of the same line. For text that
        // begins at x = 40 the columns 18 to 35 are searched, which leaves out the pixels right
        // beside the first letter. A lightness difference above 80 of 255 counts, so on white
        // (255) a pixel of 174 is a mark and one of 175 is not; the absolute value makes it work
        // on a dark background too.
        const QImage image = window_.textView()->viewport()->grab().toImage();
        QTextCursor cursor(b);
        const QRect line = window_.textView()->cursorRect(cursor);
        const QColor background = image.pixelColor(1, line.center().y());
        for (int x = std::max(0, line.left() - 22); x < line.left() - 4; ++x)
            for (int y = line.top(); y <= line.bottom(); ++y)
                if (std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 80)
                    return true;
        return false;
    }

    // The folders come before loader_, whose initialiser reads their paths; members are made in
    // the order of declaration. They are also removed last, after the window and the loader are
    // gone.
    QTemporaryDir dir_;
    QTemporaryDir emptyDir_;
    // The first folder stays empty, so whatever is found has been found by going on to the second.
    TopicLoader loader_{{path(emptyDir_), path(dir_)}};
    ViewerWindow window_;
};

TEST_F(ViewerWindowTest, ShowsTheTopicFoundInAnyOfItsFoldersAsTextOnly) {
    show("BBHELP.HLP", 20);
    EXPECT_EQ(window_.windowTitle(), "Tallymere Help: How to use Tallymere");
    EXPECT_EQ(window_.topicTitle(), "How to use Tallymere");
    EXPECT_EQ(window_.topicText(), kGoodText);
    // Markup in the file stays characters: no link, no bold text in a paragraph.
    const QTextBlock paragraph = block("Type whole numbers.");
    // Markup that was interpreted would split the paragraph into fragments with formats of their
    // own, so each fragment is checked, not the block's format alone.
    for (auto it = paragraph.begin(); !it.atEnd(); ++it) {
        EXPECT_FALSE(it.fragment().charFormat().isAnchor());
        EXPECT_FALSE(it.fragment().charFormat().font().bold());
    }
}

TEST_F(ViewerWindowTest, HeadingsStandApartAndListItemsAreIndentedWithAlignedLines) {
    // Narrow enough for the F1 item to wrap, which the alignment check below needs; the line count
    // is asserted before its second line is used.
    window_.resize(320, 480);
    window_.show();
    show("BBHELP.HLP", 20);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

    const QFont body = block("Type whole numbers.").charFormat().font();
    const QFont heading = block("Keys").charFormat().font();
    const QFont title = block("How to use Tallymere").charFormat().font();
    EXPECT_FALSE(body.bold());
    EXPECT_TRUE(heading.bold());
    EXPECT_TRUE(title.bold());
    // QFontInfo gives the size in pixels of the font in use, whereas QFont::pixelSize() is -1 for
    // a font set in points.
    EXPECT_GT(QFontInfo(heading).pixelSize(), QFontInfo(body).pixelSize());
    EXPECT_GT(QFontInfo(title).pixelSize(), QFontInfo(heading).pixelSize());

    const QTextBlock first = block("F1 opens");
    const QTextBlock second = block("Escape closes.");
    EXPECT_TRUE(hasBullet(first));
    EXPECT_TRUE(hasBullet(second));
    EXPECT_FALSE(hasBullet(block("Keys")));
    EXPECT_FALSE(hasBullet(block("Type whole numbers.")));
    ASSERT_GE(first.layout()->lineCount(), 2);
    const int paragraphStart = lineStart(block("Type whole numbers."), 0);
    EXPECT_GT(lineStart(first, 0), paragraphStart) << "the item is indented";
    EXPECT_EQ(lineStart(first, 1), lineStart(first, 0)) << "its next line is aligned with it";
    EXPECT_EQ(lineStart(second, 0), lineStart(first, 0));
}

// The text has a caret that moves line by line from the keyboard, as a screen reader follows
// it; with a steady caret (no blinking), the focused text differs from the same text without
// the focus by the caret alone.
TEST_F(ViewerWindowTest, CaretMovesLineByLineAndTextCanBeSelectedAndCopied) {
    // The flash time belongs to the whole application, so it is put back once both pictures are
    // taken. With a blinking caret the focused picture could fall in the dark phase and equal the
    // other.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    show("BBHELP.HLP", 20);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QTextEdit* text = window_.textView();

    text->setFocus();
    ASSERT_TRUE(text->hasFocus());
    const QImage focused = text->viewport()->grab().toImage();
    text->clearFocus();
    const QImage unfocused = text->viewport()->grab().toImage();
    EXPECT_FALSE(focused == unfocused) << "no caret is drawn";
    hints->setCursorFlashTime(flashTime);

    text->setFocus();
    EXPECT_EQ(text->textCursor().position(), 0);
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_EQ(text->textCursor().block().text(), block("Type whole numbers.").text());
    // Two steps, over "Keys" to the first item. This counts on the paragraph fitting on one line
    // at the window's default width and on the item taking at least two.
    QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_EQ(text->textCursor().block().text(), block("F1 opens").text());
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_EQ(text->textCursor().block().text(), block("F1 opens").text()) << "its second line";
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    // characterCount() includes the separator that ends the last block, so the last place a caret
    // can stand is one less.
    EXPECT_EQ(text->textCursor().position(), text->document()->characterCount() - 1);
    EXPECT_EQ(window_.topicText(), kGoodText) << "the keys changed no text";

    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    // Emptied first, so that text left on the clipboard from before cannot make the comparison
    // pass.
    QApplication::clipboard()->clear();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), kGoodText);
}

// A screen reader finds a frame named by the title, holding read-only text with a caret, and
// reads the line the caret is on.
TEST_F(ViewerWindowTest, ScreenReaderFindsAFrameWithReadOnlyTextAndFollowsItsCaret) {
    show("BBHELP.HLP", 20);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    window_.textView()->setFocus();

    // Qt keeps and owns the interfaces it returns here; the test must not delete them.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window_);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Tallymere Help: How to use Tallymere");

    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(window_.textView());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->state().readOnly);
    EXPECT_TRUE(text->state().focused);
    QAccessibleTextInterface* reading = text->textInterface();
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->cursorPosition(), 0);
    int start = -1;
    int end = -1;
    // The line's text can carry the end of its block, which trimmed() takes off. The call demands
    // `start` and `end`, but their values are not checked.
    EXPECT_EQ(reading->textAtOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(),
              "How to use Tallymere");

    // Down moves the caret a line on, and the line there is what the reader reads out.
    QTest::keyClick(window_.textView(), Qt::Key_Down);
    EXPECT_GT(reading->cursorPosition(), 0);
    EXPECT_EQ(
        reading->textAtOffset(reading->cursorPosition(), QAccessible::LineBoundary, &start, &end)
            .trimmed(),
        "Type whole numbers. <a href=\"file:///bin/sh\">run me</a> <b>bold?</b>");
}

// By name, the face the package depends on, not what the system makes of "sans-serif".
TEST_F(ViewerWindowTest, TextIsSetInLiberationSans) {
    show("BBHELP.HLP", 20);
    // QFontInfo names the face really used, so a system without it fails here; the QFont itself
    // would just repeat the name that was asked for.
    EXPECT_EQ(QFontInfo(window_.textView()->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(block("Keys").charFormat().font()).family(), "Liberation Sans");
}

// A block far longer than a line is held in pieces, which copying joins again.
TEST_F(ViewerWindowTest, LongBlockIsCopiedWhole) {
    // Two cases in one file: 3000 letters with no space to cut at, and an item of 3093 characters
    // made of short words.
    std::string word(3000, 'w');
    std::string words;
    for (int i = 0; i < 400; ++i) words += "word" + std::to_string(i) + ' ';
    words += "end";
    write("LONG.HLP", QByteArray::fromStdString("TALLYMERE HELP 1\n.topic 20 T\n" + word +
                                                "\n\n- " + words + "\n"));
    show("LONG.HLP", 20);
    // Title, paragraph and item would be three blocks if nothing were cut, so more than four
    // proves that cutting took place. The next check then shows that no break or space is left at
    // the cuts.
    EXPECT_GT(window_.textView()->document()->blockCount(), 4);
    EXPECT_EQ(window_.topicText().toStdString(), "T\n" + word + "\n" + words);
}

// One way to close the window. `name` becomes part of the test's name, so it may hold only
// letters, digits and underscores; `close` is a plain function pointer, so its lambdas cannot
// capture anything.
struct Closing {
    const char* name;
    void (*close)(ViewerWindow&);
};

class ViewerWindowClosing : public ViewerWindowTest,
                            public ::testing::WithParamInterface<Closing> {};
// GoogleTest finds this by the argument's type, so it must stay in the namespace of Closing.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Closing& row, std::ostream* out) { *out << row.name; }

TEST_P(ViewerWindowClosing, OnlyHidesTheWindow) {
    int closes = 0;
    QObject::connect(&window_, &ViewerWindow::closedByUser, [&] { ++closes; });
    show("BBHELP.HLP", 20);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    GetParam().close(window_);
    EXPECT_FALSE(window_.isVisible());
    // No event loop runs between closing and this check, so the signal has to be sent before the
    // close returns, and once only.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(window_.topicTitle(), "How to use Tallymere") << "the topic stays loaded";
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerWindowClosing,
                         ::testing::Values(Closing{"TitleBar", [](ViewerWindow& w) { w.close(); }},
                                           Closing{"Escape",
                                                   [](ViewerWindow& w) {
                                                       // Sent to the text view, where the focus is while
                                                       // reading, so the key must work from there and not
                                                       // just on the window itself.
                                                       QTest::keyClick(w.textView(),
                                                                       Qt::Key_Escape);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The loader's reasons (topic_loader_test) take the topic's place in the window.
TEST_F(ViewerWindowTest, MessageTakesTheTopicsPlace) {
    // A topic goes in first, so that its title and text have to give way to the message.
    show("BBHELP.HLP", 20);
    show("NOHELP.HLP", 20);
    EXPECT_EQ(window_.windowTitle(), "Tallymere Help");
    EXPECT_EQ(window_.topicTitle(), "Help is not available");
    // Only the start is compared, as the message goes on to list the folders searched, whose names
    // differ from run to run.
    EXPECT_TRUE(window_.topicText().startsWith(
        "Help is not available\nThe help file \"NOHELP.HLP\" was not found."))
        << window_.topicText().toStdString();
}

// A failed search must not be remembered: the file appears between two requests for the same
// topic.
TEST_F(ViewerWindowTest, NextRequestReplacesAMessageWithTheTopic) {
    show("NEW.HLP", 20);
    EXPECT_EQ(window_.topicTitle(), "Help is not available");
    write("NEW.HLP", kGoodFile);
    show("NEW.HLP", 20);
    EXPECT_EQ(window_.topicTitle(), "How to use Tallymere");
}

// The controller between the viewer's input and its window, with the reports
// it writes kept and the window's show events counted.
class ViewerControllerTest : public ViewerWindowTest {
  protected:
    void SetUp() override {
        ViewerWindowTest::SetUp();
        // The filter sits on the window alone, so show events of its child widgets are not
        // counted.
        window_.installEventFilter(&showCounter_);
    }

    class ShowCounter : public QObject {
      public:
        int shows = 0;

      protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show) ++shows;
            // False lets the event go on to the window; true would swallow it.
            return false;
        }
    };

    using Lines = std::vector<std::string>;

    // Declared before controller_, whose callback appends to it, and so still there while the
    // controller is destroyed. Each line is copied into a string, since a string_view does not own
    // its characters.
    Lines reports_;
    ShowCounter showCounter_;
    ViewerController controller_{window_, loader_,
                                 [this](std::string_view line) { reports_.emplace_back(line); }};
};

TEST_F(ViewerControllerTest, RequestIsShownOnTheNextTurnOfTheEventLoopAndReported) {
    controller_.receive("context 20 BBHELP.HLP\n");
    // receive only notes the request; the page waits for the event loop, which is what lets a
    // later request take its place.
    EXPECT_FALSE(window_.isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(window_.topicTitle(), "How to use Tallymere");
    EXPECT_EQ(reports_, Lines{"shown 20\n"});
}

TEST_F(ViewerControllerTest, RequestsThatArriveTogetherAreShownOnceAsTheLast) {
    std::string burst;
    // Each request is 22 bytes, so a piece of 16384 holds 744 of them and the first 16 bytes of
    // the next, "context 20 BBHEL". The controller must keep such a beginning until the rest
    // arrives. No event loop runs between the pieces, so nothing is shown until the last is in.
    for (int i = 0; i < 100000; ++i)
        burst += i % 2 == 0 ? "context 20 BBHELP.HLP\n" : "context 30 BBHELP.HLP\n";
    burst += "context 30 BBHELP.HLP\n";
    // In pieces as a pipe delivers them.
    for (std::size_t at = 0; at < burst.size(); at += 16384)
        controller_.receive(std::string_view(burst).substr(at, 16384));
    ASSERT_TRUE(waitUntil([&] { return !reports_.empty(); }));
    // One more turn gives a surplus second report the chance to appear before the list is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports_, Lines{"shown 30\n"});
    EXPECT_EQ(window_.topicTitle(), "Other");
    EXPECT_EQ(showCounter_.shows, 1);
}

TEST_F(ViewerControllerTest, ClosedWindowIsReportedAndTheNextRequestShowsItAtOnce) {
    controller_.receive("context 20 BBHELP.HLP\n");
    QCoreApplication::processEvents();
    window_.close();
    EXPECT_EQ(reports_, (Lines{"shown 20\n", "closed\n"}));

    // The same topic again, but the window is hidden, so it must be shown and reported anew.
    controller_.receive("context 20 BBHELP.HLP\n");
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(reports_, (Lines{"shown 20\n", "closed\n", "shown 20\n"}));
}

TEST_F(ViewerControllerTest, TopicAlreadyInViewChangesNothingUnlessMinimised) {
    controller_.receive("context 20 BBHELP.HLP\n");
    QCoreApplication::processEvents();
    controller_.receive("context 20 BBHELP.HLP\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(reports_, Lines{"shown 20\n"});
    EXPECT_EQ(showCounter_.shows, 1);

    // Qt still calls a minimised window visible, so isVisible() alone does not tell that the topic
    // is out of view.
    window_.showMinimized();
    controller_.receive("context 20 BBHELP.HLP\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(reports_, (Lines{"shown 20\n", "shown 20\n"}));
    EXPECT_FALSE(window_.isMinimized());
}

TEST_F(ViewerControllerTest, QuitOrTheEndOfInputAsksToEndOnce) {
    int quits = 0;
    QObject::connect(&controller_, &ViewerController::quitRequested, [&] { ++quits; });
    // The quit in the same piece also drops the request before it, which was still waiting for the
    // event loop. Neither the later request nor the end of input may bring the topic back or ask
    // to end a second time.
    controller_.receive("context 20 BBHELP.HLP\nquit\n");
    controller_.receive("context 30 BBHELP.HLP\n");
    controller_.inputEnded();
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window_.isVisible()) << "nothing is shown after quit";
    EXPECT_TRUE(reports_.empty());
}

// A page of many blocks goes in over many turns of the event loop: the window shows its start
// at once, and a request that comes meanwhile is answered before the page is complete.
TEST_F(ViewerControllerTest, LongPageLeavesTheViewerAnswering) {
    std::string many = "TALLYMERE HELP 1\n.topic 20 Many\n";
    // 200000 items of 4 bytes make 800000, below the loader's limit of 1048576 bytes for a file.
    for (int i = 0; i < 200000; ++i) many += "- x\n";
    many += ".topic 30 Other\nOther text.\n";
    write("MANY.HLP", QByteArray::fromStdString(many));
    controller_.receive("context 20 MANY.HLP\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(reports_, Lines{"shown 20\n"});
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(window_.building());
    controller_.receive("context 30 MANY.HLP\n");
    ASSERT_TRUE(waitUntil([&] { return reports_.size() == 2; }));
    EXPECT_EQ(reports_.back(), "shown 30\n");
    EXPECT_EQ(window_.topicTitle(), "Other");
    ASSERT_TRUE(waitUntil([&] { return !window_.building(); }));
    // None of the items of the abandoned page may slip in behind the new one.
    EXPECT_EQ(window_.topicText(), "Other\nOther text.");
}

// The viewer program itself, run as the help link runs it.
class HelpViewerProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        viewer_.start(TALLYMERE_HELP_VIEWER, {});
        ASSERT_TRUE(viewer_.waitForStarted(5000));
    }

    // Reads reports until one is `last`.
    std::vector<std::string> reportsUntil(const std::string& last) {
        std::vector<std::string> lines;
        QDeadlineTimer deadline(20000);
        // Stops when the newest line is `last` or after 20 seconds, and returns everything read,
        // so callers also notice reports they did not expect. The short wait of 100 ms keeps the
        // deadline in view, and half a line stays in the buffer until its newline comes. A line
        // read together with `last` but after it keeps the loop going.
        while ((lines.empty() || lines.back() != last) && !deadline.hasExpired()) {
            if (!viewer_.canReadLine() && !viewer_.waitForReadyRead(100)) continue;
            while (viewer_.canReadLine())
                lines.push_back(viewer_.readLine().trimmed().toStdString());
        }
        return lines;
    }

    void endInputAndExpectExitCodeZero() {
        viewer_.closeWriteChannel();
        ASSERT_TRUE(viewer_.waitForFinished(5000));
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        EXPECT_EQ(viewer_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(viewer_.exitCode(), 0);
    }

    // Its destructor kills a program that is still running, so a test that fails early leaves no
    // viewer behind.
    QProcess viewer_;
};

TEST_F(HelpViewerProgram, ReportsWhatItShowsAndEndsWithExitCodeZeroWhenItsInputEnds) {
    // A line that is no request gets no report and does not keep the program from taking those
    // after it.
    viewer_.write("no request here\ncontext 20 ../../etc/passwd\ncontext 20 BBHELP.HLP\n");
    EXPECT_EQ(reportsUntil("shown 20"), std::vector<std::string>{"shown 20"});
    viewer_.write("context 21 BBHELP.HLP\n");
    EXPECT_EQ(reportsUntil("shown 21"), std::vector<std::string>{"shown 21"});
    endInputAndExpectExitCodeZero();
}

// However the burst is cut into pieces on its way, topic 20 is shown at most
// once (later requests for it find it in view) and the last request last.
TEST_F(HelpViewerProgram, FloodOfRequestsIsShownAsItsLast) {
    QByteArray burst;
    for (int i = 0; i < 99999; ++i) burst += "context 20 BBHELP.HLP\n";
    burst += "context 30 BBHELP.HLP\n";
    // write only queues the 2200000 bytes; they go out while reportsUntil waits on the process.
    viewer_.write(burst);
    const std::vector<std::string> reports = reportsUntil("shown 30");
    EXPECT_TRUE(reports == std::vector<std::string>({"shown 30"}) ||
                reports == std::vector<std::string>({"shown 20", "shown 30"}))
        << reports.size() << " reports";
    endInputAndExpectExitCodeZero();
}

TEST(HelpViewerThroughTheLink, ClosesOnRelease) {
    HelpLink link(TALLYMERE_HELP_VIEWER);
    link.showContext("BBHELP.HLP", 20);
    // showContext may return before the program is up, hence the wait. After release there is
    // none: the viewer must be gone by the time it returns.
    ASSERT_TRUE(waitUntil([&] { return link.isViewerRunning(); }));
    link.release();
    EXPECT_FALSE(link.isViewerRunning());
}

}  // namespace
}  // namespace tallymere
