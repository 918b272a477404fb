// The line edit's content without any window: moves over clusters and words
// in texts longer than any window the moves look through, the direction a
// text is laid out in as edits come and go, undo steps, and what the box that
// shows the buffer is told.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/line_edit_buffer.h"

namespace tallymere::qt {
namespace {

using Kind = LineEditBuffer::EditKind;

// What a box showing the buffer hears, in order.
class Recorder : public LineEditBuffer::Listener {
  public:
    std::vector<std::string> heard;

    void aboutToEdit() override { heard.push_back("edit"); }
    void textReplaced(int start, const QString& removed, const QString& inserted) override {
        heard.push_back("replaced " + std::to_string(start) + " -" + removed.toStdString() + " +" +
                        inserted.toStdString());
    }
    void caretMoved(bool cursorMoved, bool selectionMoved) override {
        heard.push_back(std::string("moved") + (cursorMoved ? " caret" : "") +
                        (selectionMoved ? " selection" : ""));
    }
};

QString digits(int count) { return QString(count, u'7'); }

QString marks(int count) { return QString(count, QChar(0x0301)); }

TEST(LineEditBuffer, ClustersOfAnyLengthAreOneStepFarIntoALongText) {
    LineEditBuffer buffer;
    // 300 accents on one letter, 100 000 characters in.
    const int at = 100000;
    buffer.setText(digits(at) + "e" + marks(300) + "x" + "\r\n" + "y");
    const int after = at + 301;
    EXPECT_EQ(buffer.nextGrapheme(at), after);
    EXPECT_EQ(buffer.previousGrapheme(after), at);
    EXPECT_EQ(buffer.graphemeStartAt(at + 150), at);
    EXPECT_EQ(buffer.graphemeStartAt(after), after);
    // CR and LF show as two blanks, and are two steps.
    EXPECT_EQ(buffer.nextGrapheme(after + 1), after + 2);
    EXPECT_EQ(buffer.previousGrapheme(after + 3), after + 2);

    buffer.setCursorPosition(at);
    buffer.del();
    EXPECT_EQ(buffer.text(), digits(at) + "x\r\ny");
}

TEST(LineEditBuffer, WordMovesStopAtRunsAndSkipBlanks) {
    LineEditBuffer buffer;
    buffer.setText("12 345,67  x");
    EXPECT_EQ(buffer.nextWord(0), 3);
    EXPECT_EQ(buffer.nextWord(3), 6);
    EXPECT_EQ(buffer.nextWord(6), 7);
    EXPECT_EQ(buffer.nextWord(7), 11);
    EXPECT_EQ(buffer.previousWord(12), 11);
    EXPECT_EQ(buffer.previousWord(11), 7);
    EXPECT_EQ(buffer.previousWord(3), 0);
    buffer.selectWordAt(4);
    EXPECT_EQ(buffer.selectedText(), "345");
}

// The direction comes from the first letter of strong direction, and follows
// the edits before and after it.
TEST(LineEditBuffer, DirectionFollowsTheFirstStrongLetterThroughEdits) {
    LineEditBuffer buffer;
    buffer.setText(digits(200000));
    EXPECT_EQ(buffer.isRightToLeft(1000), std::nullopt);  // not read that far yet
    EXPECT_FALSE(buffer.isRightToLeft());
    EXPECT_EQ(buffer.isRightToLeft(1000), false);
    buffer.setCursorPosition(buffer.size());
    buffer.type(QStringLiteral("\u05d0"));  // Hebrew after the digits
    EXPECT_TRUE(buffer.isRightToLeft());
    buffer.setCursorPosition(100);
    buffer.type("a");  // a Latin letter before it
    EXPECT_FALSE(buffer.isRightToLeft());
    buffer.backspace();
    EXPECT_TRUE(buffer.isRightToLeft());
    buffer.setCursorPosition(0);
    buffer.moveCursor(buffer.size() - 1, true);
    buffer.del();  // the letter stays, the digits go
    EXPECT_TRUE(buffer.isRightToLeft());
    for (const bool rightToLeft : {true, false, true, false}) {
        buffer.undo();
        EXPECT_EQ(buffer.isRightToLeft(), rightToLeft);
    }
    EXPECT_EQ(buffer.text(), digits(200000));
    buffer.setText(QStringLiteral("12 \U00010900"));  // Phoenician, a surrogate pair
    EXPECT_TRUE(buffer.isRightToLeft());
    // A long insertion, as a paste, with a Latin letter far into it.
    buffer.setCursorPosition(0);
    buffer.insert(digits(50000) + "a");
    EXPECT_FALSE(buffer.isRightToLeft());
}

TEST(LineEditBuffer, AnEditAfterARemovedSelectionIsUndoneWithIt) {
    LineEditBuffer buffer;
    buffer.setText("12345");
    buffer.selectAll();
    buffer.del();
    buffer.type("9");
    buffer.type("8");
    EXPECT_EQ(buffer.text(), "98");
    buffer.undo();
    EXPECT_EQ(buffer.text(), "12345");
    EXPECT_EQ(buffer.selectedText(), "12345");
    EXPECT_FALSE(buffer.isUndoAvailable());
    buffer.redo();
    EXPECT_EQ(buffer.text(), "98");
    buffer.undo();

    // A caret move between them makes them steps of their own.
    buffer.setSelection(1, 2);
    buffer.backspace();
    buffer.home(false);
    buffer.type("0");
    buffer.undo();
    EXPECT_EQ(buffer.text(), "145");
    buffer.undo();
    EXPECT_EQ(buffer.text(), "12345");
}

TEST(LineEditBuffer, WordDeletesTakeOnlyWhatTheMoveSelected) {
    LineEditBuffer buffer;
    buffer.setText("12 345");
    buffer.setCursorPosition(0);
    buffer.deleteWord(false);
    buffer.end(false);
    buffer.deleteWord(true);
    EXPECT_EQ(buffer.text(), "12 345");
    EXPECT_FALSE(buffer.isUndoAvailable());
    buffer.deleteWord(false);
    EXPECT_EQ(buffer.text(), "12 ");
}

TEST(LineEditBuffer, ReadOnlyTakesNoEdit) {
    LineEditBuffer buffer;
    buffer.setText("12");
    buffer.setReadOnly(true);
    buffer.selectAll();
    buffer.type("9");
    buffer.del();
    buffer.backspace();
    buffer.insert("x");
    EXPECT_EQ(buffer.text(), "12");
    EXPECT_EQ(buffer.selectedText(), "12");
}

TEST(LineEditBuffer, TellsItsListenerOfEachChange) {
    Recorder recorder;
    LineEditBuffer buffer(&recorder);
    buffer.setText("12345");
    buffer.setSelection(1, 2);
    buffer.type("x");
    buffer.undo();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{
                                  "edit", "moved caret selection", "edit", "replaced 1 -23 +x",
                                  "edit", "replaced 1 -x +23", "moved caret selection"}));
}

TEST(LineEditBuffer, FindsTheLastTabBeforeAPosition) {
    LineEditBuffer buffer;
    // U+0909 and U+0109 hold the byte of a tab without being one.
    buffer.setText(QStringLiteral("a\tb\u0909\u0109") + digits(5000) + "\t" + digits(10));
    EXPECT_EQ(buffer.lastTabBefore(1), -1);
    EXPECT_EQ(buffer.lastTabBefore(2), 1);
    EXPECT_EQ(buffer.lastTabBefore(5005), 1);
    EXPECT_EQ(buffer.lastTabBefore(buffer.size()), 5005);
    EXPECT_EQ(buffer.lastTabBefore(5005, 2), -1);
    EXPECT_EQ(buffer.lastTabBefore(5006, 5005), 5005);
}

}  // namespace
}  // namespace tallymere::qt
