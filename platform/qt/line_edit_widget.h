#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <vector>

class QMenu;
class QStyleOptionFrame;

namespace tallymere {

// A one-line text box that stays quick however long its text grows.
//
// Qt's own line edit lays out and shapes its whole text on every change and
// every paint, so a box holding megabytes takes seconds for each key and keeps
// a core busy just blinking its caret. This box keeps the text in one string
// and lays out only the slice of it that can be seen: a thousand or so
// characters from where the view starts. Its scroll is a text position plus a
// pixel offset from it, the caret's blink repaints only the caret, and undo
// keeps the edits made rather than copies of the text.
//
// Towards the user it behaves as Qt's line edit does: the same frame, margins,
// colours and scrolling; the same keys, mouse selection (click, drag, double
// click for a word, triple click for all, Shift+click), clipboard and X11
// selection, undo and redo, context menu, drops, input method and accessible
// text.
class LineEditWidget : public QWidget {
    Q_OBJECT

  public:
    explicit LineEditWidget(QWidget* parent = nullptr);
    ~LineEditWidget() override;

    const QString& text() const { return text_; }
    // Replaces the whole text, puts the caret at its end and forgets the undo
    // history, as a program's change does.
    void setText(const QString& text);

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return cursor_ != anchor_; }
    // The selected range; -1 for start and end when nothing is selected.
    int selectionStart() const;
    int selectionEnd() const;
    int selectionLength() const;
    QString selectedText() const;
    // Selects `length` characters from `start`; a negative length selects
    // backwards, leaving the caret at the range's start.
    void setSelection(int start, int length);
    void selectAll();
    void deselect();

    // Editing as the keys do it; each change is a step for undo. A read-only
    // box changes only by setText.
    void insert(const QString& text);
    void del();        // the selection, or the character after the caret
    void backspace();  // the selection, or the character before the caret
    void cursorForward(bool mark, int steps = 1);
    void cursorBackward(bool mark, int steps = 1);
    void cursorWordForward(bool mark);
    void cursorWordBackward(bool mark);
    void home(bool mark);
    void end(bool mark);

    bool isUndoAvailable() const { return !readOnly_ && !undo_.empty(); }
    bool isRedoAvailable() const { return !readOnly_ && !redo_.empty(); }
    void undo();
    void redo();

    void cut();
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);

    // The area the caret is drawn in and repainted by when it blinks, in the
    // widget's coordinates.
    QRect cursorRect() const;
    // The text position nearest to a point of the widget; outside the part
    // shown it gives the position at the nearest edge of what is laid out.
    int cursorPositionAt(const QPoint& point) const;
    // The rectangle, in the widget's coordinates, of the character at a text
    // position; empty when that character is out of view.
    QRect characterRect(int position) const;

    // Undo, Redo, Cut, Copy, Paste, Delete and Select All, as Qt's line edit
    // offers them; the caller owns the menu.
    QMenu* createStandardContextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    void initStyleOption(QStyleOptionFrame* option) const;

  private:
    // What made an edit: consecutive edits of one kind, with nothing between
    // them, are undone together, as typing a word is.
    enum class EditKind { Typing, DeleteBackward, DeleteForward, Other };
    struct Edit {
        int position;      // where the text was replaced
        QString removed;   // what stood there before
        QString inserted;  // what stands there since
        int cursorBefore;
        int anchorBefore;
        EditKind kind;
    };

    // A laid-out piece of the text, with the input method's composition
    // inserted at the caret when the caret lies in it.
    struct Slice {
        int start = 0;
        int end = 0;
        int preeditAt = -1;  // text position of the composition, -1 for none
        int preeditLength = 0;
        QTextLayout layout;
        int layoutPosition(int textPosition) const;
        int textPosition(int layoutPosition) const;
        qreal x(int textPosition) const;
    };

    void replaceRange(int start, int end, const QString& inserted, EditKind kind);
    void record(Edit edit);
    void textReplaced(int start, const QString& removed, const QString& inserted);
    void moveCursor(int position, bool mark);
    void setCursorAndAnchor(int cursor, int anchor);
    void selectionChanged();
    void separate() { separated_ = true; }
    void removeSelection(EditKind kind);
    void commitPreedit();
    void selectWordAt(int position);
    void copySelectionToX11Selection() const;

    int nextGrapheme(int position) const;
    int previousGrapheme(int position) const;
    int graphemeStartAt(int position) const;
    int nextWord(int position) const;
    int previousWord(int position) const;

    QRect lineRect() const;
    int sliceLimit() const;
    std::unique_ptr<Slice> makeSlice(int start, int end) const;
    void ensureLayout() const;
    void updateScroll() const;
    void scrollToPlace(int position, bool caret, qreal viewX) const;
    QPoint textOrigin() const;
    int caretLayoutPosition(const Slice& slice) const;
    void invalidateLayout();

    void startBlinking();
    void stopBlinking();
    void updateCaret();
    void updateInputMethod();
    void notifyAccessibleCursor();
    QString surroundingText(int* start) const;

    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;
    bool readOnly_ = false;

    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    bool separated_ = true;

    QString preedit_;
    int preeditCursor_ = 0;
    bool preeditHidesCursor_ = false;
    QList<QTextLayout::FormatRange> preeditFormats_;
    mutable int imWindowStart_ = 0;

    // The view: the text position its left edge lies at or after, and how far
    // past that position's left edge the view starts, in pixels.
    mutable int scrollPosition_ = 0;
    mutable qreal scrollOffset_ = 0;
    mutable std::unique_ptr<Slice> shown_;
    mutable bool layoutDirty_ = true;

    QBasicTimer blinkTimer_;
    bool caretOn_ = false;
    bool caretShown_ = false;

    // A pasted text is shared with the clipboard, and the first edit after
    // the paste would copy megabytes; this makes the copy soon after the
    // paste, while the user is not waiting on a key.
    QBasicTimer unshareTimer_;

    QBasicTimer tripleClickTimer_;
    QPoint tripleClickAt_;
    bool dropCaret_ = false;
};

}  // namespace tallymere
