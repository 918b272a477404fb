// The line edit that keeps long texts quick, driven with keys, clicks and input
// method events as a user and the system drive it. Where Qt's own line edit
// does the same thing, the same input goes to a QLineEdit beside it too, and
// both must end as the row says; for the look, both are rendered and must be
// the same to the pixel, texts far longer than the slice that gets laid out
// included.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/line_edit_widget.h"

namespace tallymere::qt {
namespace {

// What a user sees of a box's content: the text, the caret and the selection.
struct EditState {
    QString text;
    int cursor;
    int selectionStart;  // -1 without a selection
    int selectionLength;
    bool operator==(const EditState&) const = default;
};

void PrintTo(const EditState& s, std::ostream* out) {
    const QString shown = s.text.size() > 40 ? s.text.left(40) + "..." : s.text;
    *out << '"' << shown.toStdString() << "\" (" << s.text.size() << ") caret " << s.cursor
         << " selection " << s.selectionStart << '+' << s.selectionLength;
}

EditState stateOf(QWidget* box) {
    if (auto* ours = qobject_cast<LineEditWidget*>(box))
        return {ours->text(), ours->cursorPosition(), ours->selectionStart(),
                ours->selectionLength()};
    auto* qt = static_cast<QLineEdit*>(box);
    return {qt->text(), qt->cursorPosition(), qt->selectionStart(), qt->selectionLength()};
}

// Gives a box its text, with the caret at `cursor` and the selection reaching
// from `anchor` to it, and no undo history.
void prepare(QWidget* box, const QString& text, int anchor, int cursor) {
    if (auto* ours = qobject_cast<LineEditWidget*>(box)) {
        ours->setText(text);
        ours->setCursorPosition(anchor);
        if (cursor != anchor) ours->setSelection(anchor, cursor - anchor);
    } else {
        auto* qt = static_cast<QLineEdit*>(box);
        qt->setText(text);
        qt->setCursorPosition(anchor);
        if (cursor != anchor) qt->setSelection(anchor, cursor - anchor);
    }
}

// One step of input: "=text" types the text as one key's text; "click X" and
// "double X" click and double-click at x = X in the box; "paint" paints the box
// until its view holds still, as the caret's blinking brings it (Qt's box comes
// to its scroll over a paint or two, ours at once); anything else is a key
// sequence such as "Ctrl+Shift+Left".
void press(QWidget* box, const std::string& step) {
    if (step == "paint") {
        for (int i = 0; i < 4; ++i) box->repaint();
        return;
    }
    if (step.starts_with("click ") || step.starts_with("double ")) {
        const QPoint at(std::stoi(step.substr(step.find(' ') + 1)), 12);
        if (step.starts_with('c'))
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
        else
            QTest::mouseDClick(box, Qt::LeftButton, {}, at);
        return;
    }
    if (step.starts_with('=')) {
        const QString text = QString::fromStdString(step.substr(1));
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box, &up);
        return;
    }
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(step));
    EXPECT_EQ(sequence.count(), 1) << "not a key: " << step;
    if (sequence.count() == 0) return;
    QTest::keyClick(box, sequence[0].key(), sequence[0].keyboardModifiers());
}

QFont boxFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    return font;
}

// Our box and a QLineEdit of the same size and font in one window, with the
// caret kept steady so that renderings can be compared.
class LineEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        window_.resize(320, 120);
        ours_ = new LineEditWidget(&window_);
        qt_ = new QLineEdit(&window_);
        qt_->setMaxLength(std::numeric_limits<int>::max());
        other_ = new QLineEdit(&window_);
        other_->setGeometry(10, 90, 53, 24);
        for (QWidget* box : boxes()) box->setFont(boxFont());
        setBoxSize(53, 24);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flashTime_); }

    std::vector<QWidget*> boxes() const { return {ours_, qt_}; }
    void setBoxSize(int width, int height) {
        ours_->setGeometry(10, 10, width, height);
        qt_->setGeometry(10, 50, width, height);
    }
    static std::string nameOf(QWidget* box) {
        return qobject_cast<LineEditWidget*>(box) ? "ours" : "QLineEdit";
    }

    QWidget window_;
    LineEditWidget* ours_ = nullptr;
    QLineEdit* qt_ = nullptr;
    QLineEdit* other_ = nullptr;  // somewhere for the focus to go
    int flashTime_ = 0;
};

struct KeyCase {
    const char* name;
    const char* text;
    int anchor;
    int cursor;
    std::vector<std::string> steps;
    EditState expected;
    const char* clipboardBefore = nullptr;  // set before the steps when given
    const char* clipboardAfter = nullptr;   // checked after them when given
    // Where the X11 key scheme (every Linux desktop's) ends elsewhere.
    std::optional<EditState> x11 = std::nullopt;
    // Where QLineEdit ends elsewhere by a fault of its own, and ours does not follow it.
    std::optional<EditState> qlineEdit = std::nullopt;
    int width = 53;  // of the boxes
};
void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

class LineEditKeys : public LineEditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LineEditKeys, EndAsInQtsLineEdit) {
    const KeyCase& row = GetParam();
    setBoxSize(row.width, 24);
    for (QWidget* box : boxes()) {
        box->setFocus(Qt::OtherFocusReason);
        prepare(box, QString::fromUtf8(row.text), row.anchor, row.cursor);
        if (row.clipboardBefore != nullptr)
            QGuiApplication::clipboard()->setText(QString::fromUtf8(row.clipboardBefore));
        for (const std::string& step : row.steps) press(box, step);
        const bool x11 = keyScheme() == KeyScheme::X11 && row.x11.has_value();
        if (box == qt_ && row.qlineEdit.has_value())
            EXPECT_EQ(stateOf(box), *row.qlineEdit) << nameOf(box);
        else
            EXPECT_EQ(stateOf(box), x11 ? *row.x11 : row.expected) << nameOf(box);
        if (row.clipboardAfter != nullptr) {
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.clipboardAfter)
                << nameOf(box);
        }
    }
}

const QString wordText = QStringLiteral("12 345,67  x");
// A letter with seventy combining accents between two letters.
const std::string longCluster = [] {
    std::string text = "ae";
    for (int i = 0; i < 70; ++i) text += "\u0301";
    return text + "b";
}();

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditKeys,
    ::testing::Values(
        KeyCase{"TypingInsertsAtTheCaret", "1234", 2, 2, {"=9", "=8"}, {"129834", 4, -1, 0}},
        KeyCase{"TypingReplacesTheSelection", "1234", 1, 3, {"=9"}, {"194", 2, -1, 0}},
        KeyCase{"CtrlWithALetterTypesNothing",
                "12",
                2,
                2,
                {"Ctrl+B", "Ctrl+Shift+B"},
                {"12", 2, -1, 0}},
        KeyCase{"BackspaceAndDelete", "12345", 2, 2, {"Backspace", "Del"}, {"145", 1, -1, 0}},
        KeyCase{"BackspaceRemovesTheSelection", "12345", 4, 1, {"Backspace"}, {"15", 1, -1, 0}},
        KeyCase{"BackspaceTakesOffAnAccentOnly", "e\u0301x", 2, 2, {"Backspace"}, {"ex", 1, -1, 0}},
        KeyCase{"DeleteTakesAWholeCluster", "e\u0301x", 0, 0, {"Del"}, {"x", 0, -1, 0}},
        KeyCase{"ArrowsStepOverClustersAndPairs",
                "a\U0001F600e\u0301b",
                0,
                0,
                {"Right", "Right", "Right"},
                {"a\U0001F600e\u0301b", 5, -1, 0}},
        KeyCase{"LeftOverASurrogatePair", "a\U0001F600", 3, 3, {"Left"}, {"a\U0001F600", 1, -1, 0}},
        KeyCase{
            "BackspaceRemovesASurrogatePair", "a\U0001F600", 3, 3, {"Backspace"}, {"a", 1, -1, 0}},
        // Windows' scheme steps from the caret, X11's goes to the selection's edge.
        KeyCase{"RightWithASelection",
                "12345",
                1,
                3,
                {"Right"},
                {"12345", 4, -1, 0},
                nullptr,
                nullptr,
                EditState{"12345", 3, -1, 0}},
        KeyCase{"LeftWithASelection",
                "12345",
                1,
                3,
                {"Left"},
                {"12345", 2, -1, 0},
                nullptr,
                nullptr,
                EditState{"12345", 1, -1, 0}},
        KeyCase{"RightWithABackwardSelection",
                "12345",
                3,
                1,
                {"Right"},
                {"12345", 2, -1, 0},
                nullptr,
                nullptr,
                EditState{"12345", 3, -1, 0}},
        KeyCase{"ShiftArrowsGrowAndShrinkTheSelection",
                "12345",
                2,
                2,
                {"Shift+Right", "Shift+Right", "Shift+Left"},
                {"12345", 3, 2, 1}},
        KeyCase{"HomeAndEnd", "12345", 2, 2, {"Home"}, {"12345", 0, -1, 0}},
        KeyCase{"ShiftHomeSelectsToTheStart", "12345", 3, 3, {"Shift+Home"}, {"12345", 0, 0, 3}},
        KeyCase{"ShiftEndSelectsToTheEnd", "12345", 1, 1, {"Shift+End"}, {"12345", 5, 1, 4}},
        KeyCase{"CtrlASelectsAll", "12345", 2, 2, {"Ctrl+A"}, {"12345", 5, 0, 5}},
        KeyCase{"CtrlRightStopsAfterBlanks",
                "12 345,67  x",
                0,
                0,
                {"Ctrl+Right", "Ctrl+Right"},
                {wordText, 6, -1, 0}},
        KeyCase{"CtrlRightOverPunctuation",
                "12 345,67  x",
                6,
                6,
                {"Ctrl+Right", "Ctrl+Right"},
                {wordText, 11, -1, 0}},
        KeyCase{"CtrlLeftToWordStarts",
                "12 345,67  x",
                12,
                12,
                {"Ctrl+Left", "Ctrl+Left", "Ctrl+Left"},
                {wordText, 6, -1, 0}},
        KeyCase{"CtrlShiftRightSelectsAWord",
                "12 345,67  x",
                3,
                3,
                {"Ctrl+Shift+Right"},
                {wordText, 6, 3, 3}},
        KeyCase{"CtrlShiftLeftSelectsBackToAWordStart",
                "12 345,67  x",
                9,
                9,
                {"Ctrl+Shift+Left"},
                {wordText, 7, 7, 2}},
        KeyCase{"CtrlBackspaceDeletesTheWordBefore",
                "12 345",
                6,
                6,
                {"Ctrl+Backspace"},
                {"12 ", 3, -1, 0}},
        KeyCase{"CtrlDeleteDeletesTheWordAfter", "12 345", 0, 0, {"Ctrl+Del"}, {"345", 0, -1, 0}},
        KeyCase{"CtrlBackspaceAtTheStartDeletesNothing",
                "12345",
                0,
                0,
                {"Ctrl+Backspace"},
                {"12345", 0, -1, 0}},
        KeyCase{"CtrlDeleteAtTheEndDeletesNothing", "12", 2, 2, {"Ctrl+Del"}, {"12", 2, -1, 0}},
        // The word move from the caret empties the selection; what is after the caret then goes.
        KeyCase{"CtrlDeleteOverASelectionItEmptiesTakesTheNextCharacter",
                "a.b,c",
                3,
                3,
                {"Home", "Right", "Shift+Left", "Ctrl+Del"},
                {"ab,c", 1, -1, 0}},
        KeyCase{"CtrlDeleteGrowsTheSelectionByAWord",
                "12 345 678",
                1,
                4,
                {"Ctrl+Del"},
                {"1678", 1, -1, 0}},
        KeyCase{"CtrlDeleteGrowsABackwardSelectionFromTheCaret",
                "12 345 678",
                4,
                1,
                {"Ctrl+Del"},
                {"12 45 678", 3, -1, 0}},
        KeyCase{"CtrlBackspaceGrowsTheSelectionBack",
                "12 345 678",
                4,
                8,
                {"Ctrl+Backspace"},
                {"12 3678", 4, -1, 0}},
        KeyCase{"CtrlHomeAndCtrlEndAreLeftToTheWindow",
                "12345",
                2,
                2,
                {"Ctrl+Home", "Ctrl+End", "Ctrl+Shift+Home", "Ctrl+Shift+End"},
                {"12345", 2, -1, 0}},
        KeyCase{"CtrlKeypadDigitTypesIt", "12", 2, 2, {"Ctrl+Num+5"}, {"125", 3, -1, 0}},
        KeyCase{"CrLfIsTwoCharactersForArrows", "a\r\nb", 1, 1, {"Right"}, {"a\r\nb", 2, -1, 0}},
        KeyCase{"CrLfIsTwoCharactersForDelete", "a\r\nb", 1, 1, {"Del"}, {"a\nb", 1, -1, 0}},
        KeyCase{"RightCrossesAClusterOfSeventyMarks",
                longCluster.c_str(),
                1,
                1,
                {"Right"},
                {QString::fromStdString(longCluster), 72, -1, 0}},
        KeyCase{"LeftCrossesAClusterOfSeventyMarks",
                longCluster.c_str(),
                72,
                72,
                {"Left"},
                {QString::fromStdString(longCluster), 1, -1, 0}},
        KeyCase{"DeleteTakesAClusterOfSeventyMarks",
                longCluster.c_str(),
                1,
                1,
                {"Del"},
                {"ab", 1, -1, 0}},
        KeyCase{"RightToLeftTextTurnsTheArrows",
                "\u05d0\u05d1\u05d2 12",
                1,
                1,
                {"Right", "Right"},
                {"\u05d0\u05d1\u05d2 12", 0, -1, 0}},
        KeyCase{"RightToLeftTextAfterDigitsTurnsTheArrows",
                "12\u05d0\u05d1",
                2,
                2,
                {"Left", "Ctrl+Left"},
                {"12\u05d0\u05d1", 4, -1, 0}},
        KeyCase{"UndoTakesBackTypingInOneStep",
                "1",
                1,
                1,
                {"=2", "=3", "=4", "Ctrl+Z"},
                {"1", 1, -1, 0}},
        KeyCase{"UndoRestoresTheTypedOverSelection",
                "12345",
                1,
                4,
                {"=9", "=9", "Ctrl+Z"},
                {"12345", 4, 1, 3}},
        KeyCase{"UndoTakesBackBackspacesBeforeTheTyping",
                "1",
                1,
                1,
                {"=2", "=3", "Backspace", "Backspace", "Ctrl+Z"},
                {"123", 3, -1, 0}},
        KeyCase{"CtrlYRedoesOnWindowsOnly",
                "1",
                1,
                1,
                {"=2", "Ctrl+Z", "Ctrl+Y"},
                {"12", 2, -1, 0},
                nullptr,
                nullptr,
                EditState{"1", 1, -1, 0}},
        KeyCase{"CtrlShiftZRedoes", "1", 1, 1, {"=2", "Ctrl+Z", "Ctrl+Shift+Z"}, {"12", 2, -1, 0}},
        KeyCase{"UndoAfterSelectAllDeleteAndTypingRestoresTheText",
                "12345",
                0,
                0,
                {"Ctrl+A", "Del", "=9", "=8", "Ctrl+Z"},
                {"12345", 5, 0, 5}},
        KeyCase{"UndoAfterBackspaceOverASelectionAndTyping",
                "12345",
                1,
                4,
                {"Backspace", "=9", "Ctrl+Z"},
                {"12345", 4, 1, 3}},
        KeyCase{"SelectAllEndsTheTypedStep",
                "",
                0,
                0,
                {"=1", "=2", "Ctrl+A", "Del", "Ctrl+Z"},
                {"12", 2, 0, 2}},
        KeyCase{"RedoAfterThatUndoRedoesBoth",
                "12345",
                0,
                0,
                {"Ctrl+A", "Del", "=9", "Ctrl+Z", "Ctrl+Shift+Z"},
                {"9", 1, -1, 0}},
        KeyCase{"TypingAfterUndoForgetsTheRedo",
                "1",
                1,
                1,
                {"=2", "Ctrl+Z", "=3", "Ctrl+Y"},
                {"13", 2, -1, 0}},
        KeyCase{
            "UndoStopsAtACaretMove", "1", 1, 1, {"=2", "Home", "=0", "Ctrl+Z"}, {"12", 0, -1, 0}},
        // Select All in an empty box moves nothing: the typing after it goes with the
        // word removed before it.
        KeyCase{"SelectAllOfNothingKeepsTheStep",
                "12",
                2,
                2,
                {"Ctrl+Backspace", "Ctrl+A", "=2", "Ctrl+Z"},
                {"12", 0, 0, 2}},
        KeyCase{"TypingOnAfterAnUndoContinuesTheStepBelow",
                "12",
                2,
                2,
                {"=1", "Backspace", "Ctrl+Z", "=3", "Ctrl+Z"},
                {"12", 2, -1, 0}},
        KeyCase{"TypingOnAfterARedoContinuesTheRedoneStep",
                "12",
                2,
                2,
                {"=1", "=3", "Ctrl+Z", "Ctrl+Shift+Z", "=4", "Ctrl+Z"},
                {"12", 2, -1, 0}},
        KeyCase{"ACaretMoveStillEndsTheStepAfterAnUndo",
                "12",
                2,
                2,
                {"=1", "Left", "Right", "=2", "Ctrl+Z", "=4", "Ctrl+Z"},
                {"121", 3, -1, 0}},
        KeyCase{"ACaretMoveBeforeARedoEndsTheStep",
                "12",
                2,
                2,
                {"Ctrl+Backspace", "Ctrl+Z", "Shift+Right", "Ctrl+Shift+Z", "=1", "Ctrl+Z"},
                {"", 0, -1, 0}},
        // QLineEdit's redo leaves the caret where it stood after the first character of the
        // step that came next (here inside "12"); ours leaves it after the edit redone.
        KeyCase{"RedoLeavesTheCaretAfterTheRedoneEdit",
                "12",
                2,
                2,
                {"= ", "Ctrl+Left", "=1", "Ctrl+Z", "Ctrl+Z", "Ctrl+Shift+Z"},
                {"12 ", 3, -1, 0},
                nullptr,
                nullptr,
                std::nullopt,
                EditState{"12 ", 1, -1, 0}},
        // QLineEdit's redo of removing a selection made backwards leaves it a selection
        // from before its text, and the next key typed takes the text with it.
        KeyCase{"RedoAfterABackwardSelectionWasRemoved",
                "12",
                2,
                2,
                {"Shift+Left", "Del", "Ctrl+Z", "Ctrl+Shift+Z", "=x"},
                {"1x", 2, -1, 0},
                nullptr,
                nullptr,
                std::nullopt,
                EditState{"", 0, -1, 0}},
        KeyCase{"CtrlCCopiesTheSelection", "12345", 1, 3, {"Ctrl+C"}, {"12345", 3, 1, 2}, "", "23"},
        KeyCase{"CtrlXCutsTheSelection", "12345", 1, 3, {"Ctrl+X"}, {"145", 1, -1, 0}, "", "23"},
        KeyCase{"CtrlVPastesOverTheSelection",
                "12345",
                1,
                3,
                {"Ctrl+V"},
                {"1ab45", 3, -1, 0},
                "ab",
                "ab"},
        KeyCase{"ShiftInsertPastes", "15", 1, 1, {"Shift+Ins"}, {"1\u00e9$5", 3, -1, 0}, "\u00e9$"},
        KeyCase{"UndoTakesBackAPasteAlone",
                "1",
                1,
                1,
                {"=2", "Ctrl+V", "Ctrl+Z"},
                {"12", 2, -1, 0},
                "777"},
        KeyCase{"PasteKeepsLineBreaks", "", 0, 0, {"Ctrl+V"}, {"1\r\n2", 4, -1, 0}, "1\r\n2"},
        // A click lands in the view as last painted: the double click's word end lies past
        // the right edge, and the view follows it only when the box is painted.
        KeyCase{.name = "ClickBeforeThePaintLandsInTheTextShown",
                .text = "12 1 a345 6789",
                .anchor = 0,
                .cursor = 0,
                .steps = {"paint", "double 20", "click 5"},
                .expected = {"12 1 a345 6789", 0, -1, 0},
                .width = 30},
        KeyCase{.name = "ClickAfterThePaintLandsInTheTextShown",
                .text = "12 1 a345 6789",
                .anchor = 0,
                .cursor = 0,
                .steps = {"paint", "double 20", "paint", "click 5"},
                .expected = {"12 1 a345 6789", 1, -1, 0},
                .width = 30},
        // The same in right-to-left text, which is shown from the right edge.
        KeyCase{"ClickInRightToLeftTextBeforeThePaint",
                "12",
                2,
                2,
                {"=\u05d0", "paint", "=1", "click 49"},
                {"12\u05d01", 1, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    // A click at a caret position, a drag from the first position to the
    // second, a double or triple click on the character at the first, or a
    // Shift+click at the second after a click at the first. Position -1 is a
    // point left of the text, 99 one right of it.
    enum Kind { Click, Drag, DoubleClick, TripleClick, ShiftClick } kind;
    int first;
    int second;
    EditState expected;
};
void PrintTo(const ClickCase& row, std::ostream* out) { *out << row.name; }

class LineEditMouse : public LineEditTest, public ::testing::WithParamInterface<ClickCase> {
  protected:
    // Where a caret position lies in the box, or the middle of the character
    // after it, as our box has laid the text out; both boxes lay it out alike.
    QPoint pointAt(int position, bool middle = false) const {
        if (position < 0) return {1, 12};
        if (position >= ours_->text().size()) return {ours_->width() - 2, 12};
        const QRect character = ours_->characterRect(position);
        return {middle ? character.center().x() : character.left(), 12};
    }
};

TEST_P(LineEditMouse, SelectsAsInQtsLineEdit) {
    const ClickCase& row = GetParam();
    setBoxSize(160, 24);
    for (QWidget* box : boxes()) prepare(box, wordText, 0, 0);
    const QPoint first = pointAt(
        row.first, row.kind == ClickCase::DoubleClick || row.kind == ClickCase::TripleClick);
    const QPoint second = pointAt(row.second);
    for (QWidget* box : boxes()) {
        other_->setFocus(Qt::OtherFocusReason);
        switch (row.kind) {
            case ClickCase::Click:
                QTest::mouseClick(box, Qt::LeftButton, {}, first);
                break;
            case ClickCase::Drag:
                QTest::mousePress(box, Qt::LeftButton, {}, first);
                QTest::mouseMove(box, second);
                QTest::mouseRelease(box, Qt::LeftButton, {}, second);
                break;
            case ClickCase::DoubleClick:
                QTest::mouseDClick(box, Qt::LeftButton, {}, first);
                break;
            case ClickCase::TripleClick:
                QTest::mouseDClick(box, Qt::LeftButton, {}, first);
                QTest::mouseClick(box, Qt::LeftButton, {}, first);
                break;
            case ClickCase::ShiftClick:
                QTest::mouseClick(box, Qt::LeftButton, {}, first);
                QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, second);
                break;
        }
        EXPECT_TRUE(box->hasFocus()) << nameOf(box);
        EXPECT_EQ(stateOf(box), row.expected) << nameOf(box);
        QTest::qWait(QApplication::doubleClickInterval() / 2 + 10);  // no triple click next
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditMouse,
    ::testing::Values(
        ClickCase{"ClickPlacesTheCaret", ClickCase::Click, 3, 0, {wordText, 3, -1, 0}},
        ClickCase{"ClickBeforeTheText", ClickCase::Click, -1, 0, {wordText, 0, -1, 0}},
        ClickCase{"ClickAfterTheText", ClickCase::Click, 99, 0, {wordText, 12, -1, 0}},
        ClickCase{"DragSelects", ClickCase::Drag, 3, 6, {wordText, 6, 3, 3}},
        ClickCase{"DragBackwardsSelects", ClickCase::Drag, 6, 1, {wordText, 1, 1, 5}},
        ClickCase{"DoubleClickSelectsAWord", ClickCase::DoubleClick, 4, 0, {wordText, 6, 3, 3}},
        ClickCase{"DoubleClickOnPunctuation", ClickCase::DoubleClick, 6, 0, {wordText, 7, 6, 1}},
        ClickCase{"DoubleClickOnABlankSelectsTheWordBefore",
                  ClickCase::DoubleClick,
                  9,
                  0,
                  {wordText, 9, 7, 2}},
        ClickCase{"TripleClickSelectsAll", ClickCase::TripleClick, 4, 0, {wordText, 12, 0, 12}},
        ClickCase{
            "ShiftClickSelectsFromTheCaret", ClickCase::ShiftClick, 1, 6, {wordText, 6, 1, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LookCase {
    const char* name;
    int length;  // of a text made of a repeated phrase; 0 for an empty box
    std::vector<std::string> steps;
    bool focused = true;
    bool readOnly = false;
    QColor base = QColor();  // the box's background; invalid for the palette's own
    // Long texts are shown in a fully hinted font, whose glyphs advance by
    // whole pixels: with fractional advances our box draws a long text's
    // glyphs at another sub-pixel phase than a box that lays out all of it.
    bool wholePixels = false;
    // A text of its own in place of the phrase, and where its caret and
    // anchor stand (both at the end when -1).
    const char* text = nullptr;
    QString phrase = QStringLiteral("Tallymere 0123456789, .333 W-L; ");
    int anchor = -1;
    int cursor = -1;
    int width = 53;  // of the boxes
};
void PrintTo(const LookCase& row, std::ostream* out) { *out << row.name; }

class LineEditLook : public LineEditTest, public ::testing::WithParamInterface<LookCase> {};

QString phraseText(int length,
                   const QString& phrase = QStringLiteral("Tallymere 0123456789, .333 W-L; ")) {
    QString text;
    while (text.size() < length) text += phrase;
    return text.left(length);
}

// The long rows hold a few thousand characters, more than the box ever lays
// out at once, so that they show the scrolling over slices; the caret runs
// past either edge, and the end of the text comes back into view.
TEST_P(LineEditLook, LooksLikeQtsLineEdit) {
    const LookCase& row = GetParam();
    setBoxSize(row.width, 24);
    std::vector<QImage> pictures;
    for (QWidget* box : boxes()) {
        QFont font = boxFont();
        if (row.wholePixels) font.setHintingPreference(QFont::PreferFullHinting);
        box->setFont(font);
        if (auto* ours = qobject_cast<LineEditWidget*>(box))
            ours->setReadOnly(row.readOnly);
        else
            static_cast<QLineEdit*>(box)->setReadOnly(row.readOnly);
        if (row.base.isValid()) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, row.base);
            box->setPalette(palette);
        }
        box->setFocus(Qt::OtherFocusReason);
        const QString text =
            row.text != nullptr ? QString::fromUtf8(row.text) : phraseText(row.length, row.phrase);
        const int end = static_cast<int>(text.size());
        prepare(box, text, row.anchor < 0 ? end : row.anchor, row.cursor < 0 ? end : row.cursor);
        box->repaint();
        // Qt's line edit scrolls when it paints, so each step is painted as
        // the user would see it.
        for (const std::string& step : row.steps) {
            press(box, step);
            box->repaint();
        }
        if (!row.focused) other_->setFocus(Qt::OtherFocusReason);
        pictures.push_back(box->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < pictures[0].height(); ++y)
        for (int x = 0; x < pictures[0].width(); ++x)
            if (pictures[0].pixel(x, y) != pictures[1].pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y() << "; caret state "
                            << ::testing::PrintToString(stateOf(ours_));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditLook,
    ::testing::Values(
        LookCase{"EmptyWithTheFocus", 0, {}}, LookCase{"EmptyWithoutTheFocus", 0, {}, false},
        LookCase{"ShortTextCaretAtTheEnd", 5, {}},
        LookCase{"ShortTextPartSelected", 5, {"Shift+Left", "Shift+Left"}},
        LookCase{"TextJustWiderThanTheBox", 9, {"Home", "Right", "Right"}},
        LookCase{"TextJustWiderCaretBack", 9, {"Left"}},
        LookCase{"LongTextCaretAtTheEnd", 3000, {}, true, false, {}, true},
        LookCase{"LongTextCaretAtTheStart", 3000, {"Home"}, true, false, {}, true},
        LookCase{"LongTextCaretPastTheRightEdge",
                 3000,
                 {"Home", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
                  "Right", "Right", "Right"},
                 true,
                 false,
                 {},
                 true},
        LookCase{"LongTextCaretPastTheLeftEdge",
                 3000,
                 {"Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left",
                  "Left", "Left"},
                 true,
                 false,
                 {},
                 true},
        LookCase{"LongTextEndComesBackIntoView",
                 3000,
                 {"Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left",
                  "Left", "Left", "End", "Backspace", "Backspace", "Backspace"},
                 true,
                 false,
                 {},
                 true},
        LookCase{"LongTextTypedIntoTheMiddle",
                 3000,
                 {"Ctrl+Left", "Ctrl+Left", "=42"},
                 true,
                 false,
                 {},
                 true},
        LookCase{"LongTextAllSelected", 3000, {"Ctrl+A"}, true, false, {}, true},
        // The caret brought to the left edge leaves the text's end short of the right one,
        // which then comes back to it.
        LookCase{.name = "LongTextBackspaceNearTheEnd",
                 .length = 1030,
                 .steps = {"=2", "Ctrl+Z", "double 2", "Backspace"},
                 .wholePixels = true},
        // Right-to-left text at the end of a long text: the line's end, not the last
        // position's place, comes back to the right edge.
        LookCase{.name = "LongTextEndingRightToLeftComesBackIntoView",
                 .length = 3000,
                 .steps = {"Left", "Left", "Left", "Left", "Left", "Shift+Right", "=\u05d0",
                           "Left", "Backspace"},
                 .wholePixels = true},
        // Right-to-left letters in a long left-to-right text are ordered with the digits
        // and blanks after them as in the whole line, though only a slice of it is laid out.
        LookCase{.name = "RightToLeftLetterTypedIntoALongText",
                 .length = 1500,
                 .steps = {"Home", "Ctrl+Right", "=\u05d0"},
                 .wholePixels = true},
        // A digit typed after a right-to-left letter near a long text's start: the caret
        // before the next letter stands where it does in the whole line.
        LookCase{.name = "DigitAfterARightToLeftLetterInALongText",
                 .length = 1030,
                 .steps = {"Home", "Right", "Right", "Right", "Right", "Right", "Right",
                           "=\u05d0", "=1"},
                 .wholePixels = true},
        // A long text that turns right to left keeps its view, in pixels from the left.
        LookCase{.name = "LongTextTurnedRightToLeft",
                 .length = 1500,
                 .steps = {"Home", "=\u05d0"},
                 .wholePixels = true},
        // The view starts inside the word typed over, past the text's new end: the end
        // comes back to the right edge.
        LookCase{"LongTextWordTypedOverAtTheEnd",
                 1030,
                 {"=1", "=1", "double 26", "=,"},
                 true,
                 false,
                 {},
                 true},
        LookCase{
            "LongTextSelectionToTheStart", 3000, {"Left", "Shift+Home"}, true, false, {}, true},
        LookCase{"ReadOnlyShowsNoCaret", 5, {}, true, true},
        // Tab stops count from the text's start, also in a slice far from it.
        LookCase{"LongTextWithTabsCaretAtTheEnd",
                 3000,
                 {},
                 true,
                 false,
                 {},
                 true,
                 nullptr,
                 QStringLiteral("Tallymere 0123456789, .333 W-L;\t"),
                 -1,
                 -1,
                 300},
        LookCase{"LongTextWithTabsInTheMiddle",
                 3000,
                 {"Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left",
                  "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left",
                  "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left",
                  "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left"},
                 true,
                 false,
                 {},
                 true,
                 nullptr,
                 QStringLiteral("Tallymere 0123456789, .333 W-L;\t"),
                 -1,
                 -1,
                 300},
        // Typed over a selection that ends far right of the caret's new place.
        LookCase{"TypedOverALongSelection",
                 900,
                 {"=7"},
                 true,
                 false,
                 {},
                 false,
                 nullptr,
                 QStringLiteral("Tallymere 0123456789, .333 W-L; "),
                 100,
                 800},
        LookCase{"RightToLeftTextThatFits",
                 0,
                 {},
                 true,
                 false,
                 {},
                 false,
                 "\u05e9\u05dc\u05d5\u05dd 12"},
        LookCase{"RightToLeftTextWiderThanTheBox",
                 0,
                 {"Home", "Left", "Left"},
                 true,
                 false,
                 {},
                 false,
                 "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 1234 \u05d0\u05d1"},
        LookCase{"AquaBackground", 5, {}, true, false, QColor(0x00, 0xFF, 0xFF)},
        LookCase{"SelectionKeptWithoutTheFocusIsNotShown", 5, {"Ctrl+A"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The view follows the caret as the box is painted, as QLineEdit's does.
TEST_F(LineEditTest, LongTextEditsStayExactAndTheCaretInView) {
    const QString digits = phraseText(300000);
    ours_->setFocus(Qt::OtherFocusReason);
    ours_->setText(digits);
    ours_->repaint();
    const QRect inside = ours_->rect();
    EXPECT_TRUE(inside.contains(ours_->cursorRect().center()));
    press(ours_, "=7");
    EXPECT_EQ(ours_->text(), digits + "7");
    press(ours_, "Home");
    ours_->repaint();
    EXPECT_TRUE(inside.contains(ours_->cursorRect().center()));
    EXPECT_LT(ours_->cursorRect().center().x(), 10);
    press(ours_, "=8");
    ours_->repaint();
    EXPECT_EQ(ours_->text(), "8" + digits + "7");
    EXPECT_EQ(ours_->cursorPositionAt(QPoint(1, 12)), 0);
    press(ours_, "Ctrl+Z");
    press(ours_, "Ctrl+Z");
    EXPECT_EQ(ours_->text(), digits);
    EXPECT_EQ(ours_->cursorPosition(), 300000);
    press(ours_, "Ctrl+Shift+Z");
    EXPECT_EQ(ours_->text(), digits + "7");
}

TEST_F(LineEditTest, ReadOnlyBoxTakesNoEditsButCopies) {
    ours_->setFocus(Qt::OtherFocusReason);
    ours_->setText("12345");
    ours_->setReadOnly(true);
    QGuiApplication::clipboard()->setText("9");
    for (const char* step : {"=7", "Backspace", "Del", "Ctrl+V", "Ctrl+X", "Ctrl+Z"})
        press(ours_, step);
    EXPECT_EQ(ours_->text(), "12345");
    press(ours_, "Ctrl+A");
    press(ours_, "Ctrl+C");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12345");
    EXPECT_FALSE(ours_->inputMethodQuery(Qt::ImEnabled).toBool());
}

TEST_F(LineEditTest, FocusByTabSelectsAllAndLeavingDeselects) {
    ours_->setText("123");
    ours_->setCursorPosition(1);
    other_->setFocus(Qt::OtherFocusReason);
    ours_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(stateOf(ours_), (EditState{"123", 3, 0, 3}));
    other_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(stateOf(ours_), (EditState{"123", 3, -1, 0}));
    ours_->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(stateOf(ours_), (EditState{"123", 3, -1, 0}));
}

struct InputMethodCase {
    const char* name;
    const char* text;
    int anchor;
    int cursor;
    QString preedit;
    QString commit;
    int replacementStart;
    int replacementLength;
    QList<QInputMethodEvent::Attribute> attributes;
    EditState expected;
};
void PrintTo(const InputMethodCase& row, std::ostream* out) { *out << row.name; }

class LineEditInputMethod : public LineEditTest,
                            public ::testing::WithParamInterface<InputMethodCase> {};

TEST_P(LineEditInputMethod, ComposesAndCommitsAsQtsLineEdit) {
    const InputMethodCase& row = GetParam();
    for (QWidget* box : boxes()) {
        box->setFocus(Qt::OtherFocusReason);
        prepare(box, QString::fromUtf8(row.text), row.anchor, row.cursor);
        QInputMethodEvent event(row.preedit, row.attributes);
        event.setCommitString(row.commit, row.replacementStart, row.replacementLength);
        QApplication::sendEvent(box, &event);
        EXPECT_EQ(stateOf(box), row.expected) << nameOf(box);
        EXPECT_EQ(box->inputMethodQuery(Qt::ImSurroundingText).toString(), row.expected.text)
            << nameOf(box);
        EXPECT_EQ(box->inputMethodQuery(Qt::ImCursorPosition).toInt(), row.expected.cursor)
            << nameOf(box);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditInputMethod,
    ::testing::Values(
        InputMethodCase{
            "CompositionLeavesTheTextAlone", "12", 1, 1, "ab", "", 0, 0, {}, {"12", 1, -1, 0}},
        InputMethodCase{"CommitInsertsAtTheCaret",
                        "12",
                        1,
                        1,
                        "",
                        "\u4e00\u4e8c",
                        0,
                        0,
                        {},
                        {"1\u4e00\u4e8c2", 3, -1, 0}},
        InputMethodCase{
            "CommitReplacesTheSelection", "12345", 1, 4, "", "x", 0, 0, {}, {"1x5", 2, -1, 0}},
        InputMethodCase{
            "CommitReplacesWhatBeforeTheCaret", "abc", 3, 3, "", "X", -2, 2, {}, {"aX", 2, -1, 0}},
        InputMethodCase{"SelectionAttributeSelects",
                        "12345",
                        0,
                        0,
                        "",
                        "",
                        0,
                        0,
                        {{QInputMethodEvent::Selection, 1, 2, QVariant()}},
                        {"12345", 3, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditTest, CompositionShowsAtTheCaretAsInQtsLineEdit) {
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    const QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::TextFormat, 0, 2, underline},
        {QInputMethodEvent::Cursor, 1, 1, QVariant()}};
    std::vector<QImage> pictures;
    for (QWidget* box : boxes()) {
        box->setFocus(Qt::OtherFocusReason);
        prepare(box, "12", 1, 1);
        QInputMethodEvent event("ab", attributes);
        QApplication::sendEvent(box, &event);
        pictures.push_back(box->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(LineEditTest, InputMethodSeesOnlyTheTextAroundTheCaret) {
    QString text = phraseText(100000);
    ours_->setFocus(Qt::OtherFocusReason);
    ours_->setText(text);
    ours_->setCursorPosition(50000);
    const QString around = ours_->inputMethodQuery(Qt::ImSurroundingText).toString();
    const int cursor = ours_->inputMethodQuery(Qt::ImCursorPosition).toInt();
    EXPECT_LE(around.size(), 4096);
    EXPECT_EQ(around.mid(cursor - 20, 40), text.mid(50000 - 20, 40));
    EXPECT_EQ(ours_->inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 50000);

    // A selection given by the input method counts in the same surrounding text.
    QInputMethodEvent select(QString(), {{QInputMethodEvent::Selection, cursor - 3, 3, {}}});
    QApplication::sendEvent(ours_, &select);
    EXPECT_EQ(ours_->selectedText(), text.mid(49997, 3));
}

TEST_F(LineEditTest, AccessibleAsAnEditableText) {
    ours_->setAccessibleName("At Bats");
    ours_->setAccessibleDescription("Batting Average");
    ours_->setText("12 345");
    ours_->setSelection(3, 2);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ours_);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "At Bats");
    EXPECT_EQ(accessible->text(QAccessible::Description), "Batting Average");
    EXPECT_EQ(accessible->text(QAccessible::Value), "12 345");
    EXPECT_TRUE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().focusable);

    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 6);
    EXPECT_EQ(text->cursorPosition(), 5);
    int start = 0;
    int end = 0;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(3, 5));
    EXPECT_EQ(text->text(1, 4), "2 3");
    EXPECT_EQ(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end), "345");
    EXPECT_EQ(std::pair(start, end), std::pair(3, 6));
    EXPECT_EQ(text->textAtOffset(4, QAccessible::CharBoundary, &start, &end), "4");
    EXPECT_EQ(text->textBeforeOffset(4, QAccessible::CharBoundary, &start, &end), "3");
    EXPECT_EQ(text->textAfterOffset(4, QAccessible::CharBoundary, &start, &end), "5");
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), "12 345");

    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    editable->insertText(2, "0");
    EXPECT_EQ(ours_->text(), "120 345");
    editable->replaceText(4, 7, "9");
    EXPECT_EQ(ours_->text(), "120 9");
    editable->deleteText(0, 1);
    EXPECT_EQ(ours_->text(), "20 9");

    ours_->setReadOnly(true);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_FALSE(accessible->state().editable);
    editable->insertText(0, "x");
    EXPECT_EQ(ours_->text(), "20 9");
}

TEST_F(LineEditTest, AccessibleWordInALongRunIsCutAtItsReach) {
    ours_->setText(QString(200000, u'7'));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(ours_)->textInterface();
    int start = 0;
    int end = 0;
    const QString word = text->textAtOffset(100000, QAccessible::WordBoundary, &start, &end);
    EXPECT_LE(start, 100000);
    EXPECT_GT(end, 100000);
    EXPECT_EQ(word.size(), end - start);
    EXPECT_LT(word.size(), 2000);
}

TEST_F(LineEditTest, ContextMenuOffersTheEditingActions) {
    const auto actionsOf = [](QMenu& menu) {
        std::vector<std::pair<std::string, bool>> seen;
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                seen.emplace_back(action->text().section('\t', 0, 0).toStdString(),
                                  action->isEnabled());
        return seen;
    };
    ours_->setFocus(Qt::OtherFocusReason);
    ours_->setText("12345");
    ours_->setSelection(1, 2);
    QGuiApplication::clipboard()->setText("9");
    std::unique_ptr<QMenu> menu(ours_->createStandardContextMenu());
    using Seen = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(actionsOf(*menu), (Seen{{"&Undo", false},
                                      {"&Redo", false},
                                      {"Cu&t", true},
                                      {"&Copy", true},
                                      {"&Paste", true},
                                      {"Delete", true},
                                      {"Select All", true}}));
    const auto action = [](QMenu& menu, const char* text) {
        for (QAction* a : menu.actions())
            if (a->text().section('\t', 0, 0) == QLatin1String(text)) return a;
        ADD_FAILURE() << "no " << text;
        return menu.actions().front();
    };
    action(*menu, "&Paste")->trigger();
    EXPECT_EQ(ours_->text(), "1945");
    menu.reset(ours_->createStandardContextMenu());
    EXPECT_TRUE(action(*menu, "&Undo")->isEnabled()) << "after the paste";

    ours_->setReadOnly(true);
    menu.reset(ours_->createStandardContextMenu());
    EXPECT_EQ(actionsOf(*menu), (Seen{{"&Copy", false}, {"Select All", true}}));
    ours_->selectAll();
    menu.reset(ours_->createStandardContextMenu());
    EXPECT_EQ(actionsOf(*menu), (Seen{{"&Copy", true}, {"Select All", false}}));
}

TEST_F(LineEditTest, RightClickOpensTheMenuWithoutLosingTheSelection) {
    ours_->setFocus(Qt::OtherFocusReason);
    ours_->setText("12345");
    ours_->setSelection(1, 2);
    QTest::mouseClick(ours_, Qt::RightButton, {}, QPoint(20, 12));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 12),
                            ours_->mapToGlobal(QPoint(20, 12)));
    QApplication::sendEvent(ours_, &event);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(qobject_cast<QMenu*>(popup), nullptr);
    EXPECT_EQ(ours_->selectedText(), "23");
    popup->close();
}

TEST_F(LineEditTest, DroppedTextGoesWhereItFalls) {
    ours_->setText("12345");
    QMimeData data;
    data.setText("ab");
    const QPointF at(ours_->characterRect(2).topLeft() + QPoint(1, 2));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(ours_, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(ours_, &drop);
    EXPECT_EQ(ours_->text(), "12ab345");
}

// Where the clipboard has the mouse selection (X11), a middle click pastes it,
// at the point pressed (here after the text), wherever the button comes up;
// elsewhere it does nothing.
TEST_F(LineEditTest, MiddleClickPastesTheSelectionWhereverReleased) {
    for (const QPoint release : {QPoint(20, 12), QPoint(200, 100)}) {
        for (QWidget* box : boxes()) {
            box->setFocus(Qt::OtherFocusReason);
            prepare(box, "12", 1, 1);
            QGuiApplication::clipboard()->setText("9", QClipboard::Selection);
            QTest::mousePress(box, Qt::MiddleButton, {}, QPoint(20, 12));
            QTest::mouseRelease(box, Qt::MiddleButton, {}, release);
            const QString pasted = QGuiApplication::clipboard()->supportsSelection() ? "129" : "12";
            EXPECT_EQ(stateOf(box).text, pasted) << nameOf(box) << " released at " << release.x();
            QTest::qWait(QApplication::doubleClickInterval() + 10);  // no double click next
        }
    }
}

// The piece of text a screen reader asks for at each offset of a short text,
// as QLineEdit's accessible text gives it. (Only textAtOffset: QLineEdit's own
// textBeforeOffset gives ranges such as [-1,0], and textAtOffset never
// returns for a word or sentence at the end.)
TEST_F(LineEditTest, AccessibleTextAtOffsetAsQLineEdit) {
    const QString text = QStringLiteral("12 345. Ab, 6");
    std::vector<QAccessibleTextInterface*> interfaces;
    for (QWidget* box : boxes()) {
        prepare(box, text, 2, 2);
        interfaces.push_back(QAccessible::queryAccessibleInterface(box)->textInterface());
        ASSERT_NE(interfaces.back(), nullptr);
    }
    for (const QAccessible::TextBoundaryType type :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        const int last =
            static_cast<int>(text.size()) - (type == QAccessible::CharBoundary ? 0 : 1);
        for (int offset = 0; offset <= last; ++offset) {
            std::vector<std::tuple<QString, int, int>> seen;
            for (QAccessibleTextInterface* interface : interfaces) {
                int start = 0;
                int end = 0;
                const QString piece = interface->textAtOffset(offset, type, &start, &end);
                seen.emplace_back(piece, start, end);
            }
            EXPECT_EQ(seen[0], seen[1])
                << "offset " << offset << " boundary " << type << ": ours [" << std::get<1>(seen[0])
                << "," << std::get<2>(seen[0]) << "], QLineEdit [" << std::get<1>(seen[1]) << ","
                << std::get<2>(seen[1]) << "]";
        }
    }
}

// Every key the platform's scheme binds to a standard key, and the editing
// keys with each set of modifiers, from a few starting states: our box must
// end as QLineEdit does, in whatever scheme the test runs.
TEST_F(LineEditTest, EveryBoundKeyEndsAsInQLineEdit) {
    std::vector<QKeyCombination> keys;
    for (int standard = QKeySequence::HelpContents; standard <= QKeySequence::Cancel; ++standard)
        for (const QKeySequence& sequence :
             QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standard)))
            if (sequence.count() == 1) keys.push_back(sequence[0]);
    const Qt::KeyboardModifiers modifierSets[] = {
        Qt::NoModifier,      Qt::ShiftModifier,
        Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier,
        Qt::AltModifier,     Qt::AltModifier | Qt::ShiftModifier,
        Qt::MetaModifier,    Qt::ControlModifier | Qt::AltModifier};
    for (const Qt::Key key :
         {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right,
          Qt::Key_Up, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Y, Qt::Key_Z, Qt::Key_K})
        for (const Qt::KeyboardModifiers modifiers : modifierSets)
            keys.emplace_back(modifiers, key);
    struct Start {
        int anchor;
        int cursor;
    };
    const Start starts[] = {{0, 0}, {5, 5}, {12, 12}, {3, 8}, {8, 3}};
    QGuiApplication::clipboard()->setText("9");
    for (const QKeyCombination key : keys) {
        for (const Start start : starts) {
            std::vector<EditState> ends;
            for (QWidget* box : boxes()) {
                box->setFocus(Qt::OtherFocusReason);
                prepare(box, wordText, start.anchor, start.cursor);
                press(box, "=4");  // something to undo
                // A letter key brings its letter as text, as a keyboard does.
                QString text;
                if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
                    const QChar letter(u'a' + (key.key() - Qt::Key_A));
                    text = key.keyboardModifiers() & Qt::ShiftModifier ? letter.toUpper() : letter;
                }
                QKeyEvent down(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
                QApplication::sendEvent(box, &down);
                QKeyEvent up(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
                QApplication::sendEvent(box, &up);
                ends.push_back(stateOf(box));
            }
            EXPECT_EQ(ends[0], ends[1]) << QKeySequence(key).toString().toStdString() << " from "
                                        << start.anchor << "," << start.cursor;
        }
    }
}


// Long runs of mixed input drawn from fixed seeds: keys, typing, the clipboard,
// undo and redo, clicks and paints, the same on both boxes. After each step both
// must agree on the text, the caret, the selection and what can be undone and
// redone. A run where they part is cut down to a shortest sequence that still
// parts, and that sequence is what the failure shows.
class LineEditRuns : public LineEditTest {
  protected:
    // A step as `press` takes it. A redo is followed by Home and End in the same step:
    // where QLineEdit leaves the caret and the selection after a redo is its
    // own (see RedoLeavesTheCaretAfterTheRedoneEdit), and the run goes on
    // from the end, the step typed last ended by the moves in both boxes.
    using Steps = std::vector<std::string>;

    struct Seen {
        EditState state;
        bool undo;
        bool redo;
        bool operator==(const Seen&) const = default;
    };

    static Seen seenIn(QWidget* box) {
        if (auto* ours = qobject_cast<LineEditWidget*>(box))
            return {stateOf(box), ours->isUndoAvailable(), ours->isRedoAvailable()};
        auto* qt = static_cast<QLineEdit*>(box);
        return {stateOf(box), qt->isUndoAvailable(), qt->isRedoAvailable()};
    }

    static Steps draw(unsigned seed, int length, bool mouse) {
        static const char* const keys[] = {  // typing the commoner, a right-to-left letter too
            "=1",         "=2",         "=a",           "= ",        "=.",
            "=,",         "=1",         "=a",           "Backspace", "Del",
            "Left",       "Right",      "Shift+Left",   "Shift+Right", "Home",
            "End",        "Shift+Home", "Shift+End",    "Ctrl+Left", "Ctrl+Right",
            "Ctrl+Shift+Left", "Ctrl+Shift+Right", "Ctrl+Backspace", "Ctrl+Del", "Ctrl+A",
            "Ctrl+X",     "Ctrl+C",     "Ctrl+V",       "Ctrl+Z",    "Ctrl+Z",
            "Ctrl+Shift+Z Home End", "Ctrl+Y Home End", "=\u05d0"};
        constexpr auto keyCount = static_cast<unsigned>(std::size(keys));
        std::mt19937 random(seed);
        Steps steps;
        int lastDouble = -100;  // no click near a double click's point: that would be a triple
        while (static_cast<int>(steps.size()) < length) {
            const unsigned pick = random() % (mouse ? keyCount + 8 : keyCount);
            if (pick < keyCount) {
                steps.push_back(keys[pick]);
            } else if (pick < keyCount + 4) {
                const int x = static_cast<int>(random() % 53);
                if (std::abs(x - lastDouble) < QApplication::startDragDistance()) continue;
                steps.push_back("click " + std::to_string(x));
            } else if (pick < keyCount + 6) {
                const int x = static_cast<int>(random() % 53);
                if (std::abs(x - lastDouble) < QApplication::startDragDistance()) continue;
                lastDouble = x;
                steps.push_back("double " + std::to_string(x));
            } else {
                steps.push_back("paint");
            }
        }
        return steps;
    }

    static void run(QWidget* box, const std::string& step) {
        if (step.ends_with(" Home End")) {
            press(box, step.substr(0, step.size() - 9));
            press(box, "Home");
            press(box, "End");
        } else {
            press(box, step);
        }
    }

    // Runs the steps on our box, then on QLineEdit, each a new box with the
    // focus and the clipboard to itself from the same start (a box left with
    // a triple click pending, or losing the focus to the other, would not
    // start alike); the step after which they first disagree, or -1.
    int firstParting(const Steps& steps, std::string* how = nullptr) {
        std::vector<std::vector<Seen>> seen(2);
        for (std::size_t b = 0; b < 2; ++b) {
            QWidget* box = nullptr;
            if (b == 0) {
                delete ours_;
                box = ours_ = new LineEditWidget(&window_);
            } else {
                delete qt_;
                box = qt_ = new QLineEdit(&window_);
                qt_->setMaxLength(std::numeric_limits<int>::max());
            }
            setBoxSize(53, 24);
            box->setFont(boxFont());
            box->show();
            box->setFocus(Qt::OtherFocusReason);
            prepare(box, "12", 2, 2);
            box->repaint();
            QGuiApplication::clipboard()->clear();
            for (const std::string& step : steps) {
                run(box, step);
                seen[b].push_back(seenIn(box));
            }
        }
        for (std::size_t i = 0; i < seen[1].size(); ++i) {
            if (seen[0][i] == seen[1][i]) continue;
            if (how != nullptr) {
                const auto show = [](const Seen& s) {
                    return ::testing::PrintToString(s.state) + (s.undo ? " undo" : "") +
                           (s.redo ? " redo" : "");
                };
                *how = "ours " + show(seen[0][i]) + ", QLineEdit " + show(seen[1][i]);
            }
            return static_cast<int>(i);
        }
        return -1;
    }

    // The steps cut down, a piece at a time and then a step at a time, to
    // fewer that still make the boxes part.
    Steps shrink(Steps steps) {
        steps.resize(firstParting(steps) + 1);
        for (std::size_t piece = steps.size() / 2; piece >= 1; piece /= 2) {
            for (std::size_t from = 0; from + piece <= steps.size();) {
                Steps shorter = steps;
                shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(from),
                              shorter.begin() + static_cast<std::ptrdiff_t>(from + piece));
                if (const int parting = firstParting(shorter); parting >= 0) {
                    shorter.resize(parting + 1);
                    steps = shorter;
                } else {
                    from += piece;
                }
            }
        }
        return steps;
    }

    void checkSeeds(unsigned first, unsigned count, int length, bool mouse) {
        for (unsigned seed = first; seed < first + count; ++seed) {
            const Steps steps = draw(seed, length, mouse);
            if (firstParting(steps) < 0) continue;
            const Steps shortest = shrink(steps);
            std::string how;
            firstParting(shortest, &how);
            std::string shown;
            for (const std::string& step : shortest) shown += (shown.empty() ? "" : ", ") + step;
            ADD_FAILURE() << "seed " << seed << " parts after: " << shown << "\n" << how;
            return;  // one shortest sequence at a time
        }
    }
};

TEST_F(LineEditRuns, KeysAndTheClipboardEndAsInQLineEdit) { checkSeeds(1, 1000, 80, false); }

TEST_F(LineEditRuns, KeysClicksAndPaintsEndAsInQLineEdit) { checkSeeds(1001, 1000, 80, true); }


}  // namespace
}  // namespace tallymere::qt
