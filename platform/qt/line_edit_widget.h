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

#include "platform/qt/line_edit_buffer.h"
#include "platform/qt/line_edit_keys.h"

class QMenu;
class QStyleOptionFrame;

namespace tallymere::qt {

// A one-line text box that stays quick however long its text grows.
//
// Qt's own line edit lays out and shapes its whole text on every change and
// every paint, so a box holding megabytes takes seconds for each key and keeps
// a core busy just blinking its caret. This box keeps the text in one string
// and lays out only the slice of it that can be seen: a thousand or so
// characters from where the view starts (a right-to-left text is laid out
// whole, as Qt's box does). Its scroll is a text position plus a
// pixel offset from it, the caret's blink repaints only the caret, and undo
// keeps the edits made rather than copies of the text.
//
// Towards the user it behaves as Qt's line edit does: the same frame, margins,
// colours and scrolling; the same keys, mouse selection (click, drag, double
// click for a word, triple click for all, Shift+click), clipboard and X11
// selection, undo and redo, context menu, drops, input method and accessible
// text.
//
// The text, caret, selection, undo and moves are a LineEditBuffer's; this
// class is the view: the slices, the scroll, painting, the caret's blink,
// the input method, the mouse, the keys and the context menu.
class LineEditWidget : public QWidget, private LineEditBuffer::Listener {
    Q_OBJECT

  public:
    explicit LineEditWidget(QWidget* parent = nullptr);
    ~LineEditWidget() override;

    const LineEditBuffer& buffer() const { return buffer_; }
    const QString& text() const { return buffer_.text(); }
    // Replaces the whole text, puts the caret at its end and forgets the undo
    // history, as a program's change does.
    void setText(const QString& text);

    bool isReadOnly() const { return buffer_.isReadOnly(); }
    void setReadOnly(bool readOnly);

    int cursorPosition() const { return buffer_.cursor(); }
    void setCursorPosition(int position) { buffer_.setCursorPosition(position); }
    bool hasSelectedText() const { return buffer_.hasSelectedText(); }
    // The selected range; -1 for start and end when nothing is selected.
    int selectionStart() const { return buffer_.selectionStart(); }
    int selectionEnd() const { return buffer_.selectionEnd(); }
    int selectionLength() const { return buffer_.selectionLength(); }
    QString selectedText() const { return buffer_.selectedText(); }
    // Selects `length` characters from `start`; a negative length selects
    // backwards, leaving the caret at the range's start.
    void setSelection(int start, int length) { buffer_.setSelection(start, length); }
    void selectAll() { buffer_.selectAll(); }
    void deselect() { buffer_.deselect(); }

    // Editing as the keys do it; each change is a step for undo. A read-only
    // box changes only by setText.
    void insert(const QString& text) { buffer_.insert(text); }
    void del() { buffer_.del(); }  // the selection, or the character after the caret
    bool isUndoAvailable() const { return buffer_.isUndoAvailable(); }
    bool isRedoAvailable() const { return buffer_.isRedoAvailable(); }
    void undo() { buffer_.undo(); }
    void redo() { buffer_.redo(); }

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

    // LineEditBuffer::Listener
    void aboutToEdit() override { commitPreedit(); }
    void textReplaced(int start, const QString& removed, const QString& inserted) override;
    void caretMoved(bool cursorMoved, bool selectionMoved) override;

    void runKey(EditKey key, const QKeyEvent& event);
    void commitPreedit();
    void copySelectionToX11Selection() const;

    // The direction the text is laid out in, and the arrows turn by: that of
    // the text's first strongly directed character, as in Qt's line edit.
    Qt::LayoutDirection textDirection() const;
    QRect lineRect() const;
    int sliceLimit() const;
    std::unique_ptr<Slice> makeSlice(int start, int end) const;
    qreal tabPhase(int start) const;
    // Lays the text out at the scroll last painted; the paint lets the
    // scroll follow the caret first.
    void ensureLayout() const;
    void followCaret() const;
    void scrollInPixels() const;
    void updateScroll() const;
    std::unique_ptr<Slice> sliceFrom(int position) const;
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

    LineEditBuffer buffer_{this};

    QString preedit_;
    int preeditCursor_ = 0;
    bool preeditHidesCursor_ = false;
    // While the focus comes or goes: the selection made or dropped then is read with the focus,
    // not told on its own.
    bool focusChanging_ = false;
    QList<QTextLayout::FormatRange> preeditFormats_;
    mutable int imWindowStart_ = 0;

    // The view: the text position its left edge lies at or after, and how far
    // past that position's left edge the view starts, in pixels. A text laid
    // out whole scrolls by the offset alone, from the line's left end.
    mutable int scrollPosition_ = 0;
    mutable qreal scrollOffset_ = 0;
    mutable bool wholeLine_ = true;
    mutable std::unique_ptr<Slice> shown_;
    mutable bool layoutDirty_ = true;
    mutable bool scrollDirty_ = true;  // the caret or the text changed since the last paint
    QPoint paintedOrigin_;

    QBasicTimer blinkTimer_;
    bool caretOn_ = false;
    bool caretShown_ = false;

    // A pasted text is shared with the clipboard, and the first edit after
    // the paste would copy megabytes; this makes the copy soon after the
    // paste, while the user is not waiting on a key.
    QBasicTimer unshareTimer_;

    // The direction the text was last laid out in, and the timer that reads
    // a long text through for its direction after it was laid out.
    mutable Qt::LayoutDirection direction_ = Qt::LeftToRight;
    mutable QBasicTimer directionTimer_;

    QBasicTimer tripleClickTimer_;
    QPoint tripleClickAt_;
    bool dropCaret_ = false;
};

}  // namespace tallymere::qt
