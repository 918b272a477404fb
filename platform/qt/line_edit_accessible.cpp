/*
 * Lets screen readers and other assistive tools read, select and edit the text of a
 * LineEditWidget. Once the factory is installed, Qt calls it when it needs an accessible interface
 * for a widget, and the object it returns forwards each request to that widget, keeping no text,
 * caret or selection of its own. Offsets count UTF-16 code units, as QString does. Requests for
 * the character, word or sentence at, before or after an offset meet in segment(), which examines
 * only a stretch of text near that offset.
 */
#include "platform/qt/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/qt/line_edit_widget.h"

namespace tallymere::qt {

namespace {

// How far around an offset the text is searched for the word, sentence or
// character it lies in; a longer word is cut at this reach.
constexpr int segmentReach = 512;

// What a screen reader sees of a LineEditWidget: the role, name, description
// and states of Qt's line edit, and its text through the text interfaces. The
// pieces of text asked for by offset come from a window around the offset,
// never from a copy of the whole text.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(LineEditWidget* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The cast holds because the constructor takes nothing but a LineEditWidget.
    LineEditWidget* edit() const { return static_cast<LineEditWidget*>(widget()); }

    // The text interfaces are separate base classes, each at its own address inside the object.
    // The cast to the exact base must come before the conversion to void*, or the caller would use
    // the wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value && !edit()->text().isEmpty()) return edit()->text();
        return QAccessibleWidget::text(type);
    }

    // Only the value can be set. LineEditBuffer::setText, unlike its insert(), makes no read-only
    // check, so the one here matters.
    void setText(QAccessible::Text type, const QString& text) override {
        if (type != QAccessible::Value || edit()->isReadOnly()) return;
        edit()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    // There is at most one selection, with index 0; any other index, or no selection, gives the
    // empty range 0 to 0.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // With room for one selection only, adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        // The widget takes a length where the interface gives an end: 3 to 8 becomes start 3,
        // length 5.
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    // An `end` beyond the text is cut there by mid(); a negative start or a reversed range gives
    // an empty string.
    QString text(int start, int end) const override {
        if (start < 0 || end < start) return {};
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    // Screen readers work in screen coordinates, the widget in its own. A null rectangle is
    // returned before the mapping, which would otherwise give it a position on the screen.
    QRect characterRect(int offset) const override {
        const QRect rect = edit()->characterRect(offset);
        if (rect.isNull()) return {};
        return {edit()->mapToGlobal(rect.topLeft()), rect.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local)) return -1;
        return edit()->cursorPositionAt(local);
    }
    // Works by moving the caret, to the end first and then to the start, so the caret is left at
    // `start`.
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        // The box's text has no attributes of its own: one run without any holds all of it, which
        // screen readers read in one piece.
        (void)offset;
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return segment(offset, type, 0, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return segment(offset, type, -1, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return segment(offset, type, 1, start, end);
    }

    void deleteText(int start, int end) override {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString& text) override {
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setSelection(start, end - start);
        edit()->insert(text);
    }

  private:
    // The segment of the given boundary type that holds `offset` (which 0),
    // or the one before (-1) or after (1) it.
    QString segment(int offset, QAccessible::TextBoundaryType type, int which, int* start,
                    int* end) const {
        const QString& all = edit()->text();
        const int size = static_cast<int>(all.size());
        *start = *end = -1;
        // An offset of -2 stands for the caret. The offset just past the last character is
        // accepted, since the caret can be there; other offsets outside the text leave both
        // results at -1.
        if (offset == -2) offset = edit()->cursorPosition();
        if (offset < 0 || offset > size) return {};
        // The box is a single line, so the whole text is the one line or paragraph, with none
        // before or after it.
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
            type == QAccessible::NoBoundary) {
            if (which != 0) return {};
            *start = 0;
            *end = size;
            return all;
        }
        const QTextBoundaryFinder::BoundaryType finderType =
            type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
            : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                : QTextBoundaryFinder::Sentence;
        // In a text of 10000 units, offset 2000 gives the window 1488 to 2512, and offset 100
        // gives 0 to 612. An edge that would split a surrogate pair moves outwards by one unit.
        int from = std::max(0, offset - segmentReach);
        if (from > 0 && all[from].isLowSurrogate()) --from;
        int to = std::min(size, offset + segmentReach);
        if (to < size && all[to].isLowSurrogate()) ++to;
        // The finder reads the characters of `all` in place, and its positions count from `from`:
        // each one is shifted on the way in and out.
        QTextBoundaryFinder finder(finderType, all.constData() + from, to - from);
        // Finds the stretch between two neighbouring boundaries that holds `at`; one that starts
        // exactly at `at` counts as holding it. Without a further boundary it ends at the window's
        // edge.
        const auto segmentAround = [&](int at, int* first, int* last) {
            finder.setPosition(at - from);
            int begin = at;
            if (!finder.isAtBoundary())
                begin = from + static_cast<int>(finder.toPreviousBoundary());
            finder.setPosition(begin - from);
            const qsizetype next = finder.toNextBoundary();
            *first = begin;
            *last = next < 0 ? to : from + static_cast<int>(next);
        };
        int first = 0;
        int last = 0;
        if (which == 0) {
            // There is no character at the end; a word or sentence reaches
            // over the boundaries that neither start nor end one (the blanks
            // after a comma belong with it), as in Qt's own text interface.
            if (offset == size && type == QAccessible::CharBoundary) return {};
            // Unlike a character, a word or sentence asked for at the end gets a valid but empty
            // range there instead of -1.
            if (offset == size) {
                *start = *end = size;
                return {};
            }
            constexpr auto edges =
                QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
            finder.setPosition(offset - from);
            // boundaryReasons() is zero between boundaries, so an offset inside a word also steps
            // back. In "ab, cd", offset 3 steps back to 2, where "ab" ends, then forward past 3 to
            // 4, where "cd" starts: the result is ", ".
            while (!(finder.boundaryReasons() & edges) && finder.toPreviousBoundary() > 0) {
            }
            *start = from + static_cast<int>(finder.position());
            qsizetype next = 0;
            while ((next = finder.toNextBoundary()) >= 0 && from + next < to &&
                   !(finder.boundaryReasons() & edges)) {
            }
            *end = next < 0 ? to : from + static_cast<int>(next);
            return all.mid(*start, *end - *start);
        }
        // Before and after go by each boundary of the finder, not only by the edges used above.
        // For characters in "abc", the one before offset 3 is "c", and the one after offset 0 is
        // "b".
        segmentAround(offset, &first, &last);
        if (which < 0) {
            // A neighbour is looked for inside the window only; with none there, both results stay
            // at -1.
            if (first <= from) return {};
            finder.setPosition(first - from);
            last = first;
            first = from + static_cast<int>(std::max<qsizetype>(0, finder.toPreviousBoundary()));
        } else if (which > 0) {
            if (last >= to) return {};
            first = last;
            finder.setPosition(first - from);
            const qsizetype next = finder.toNextBoundary();
            last = next < 0 ? to : from + static_cast<int>(next);
        }
        *start = first;
        *end = last;
        return all.mid(first, last - first);
    }
};

// Qt tries the class name of the object and then those of its base classes, so widgets derived
// from LineEditWidget are served too. Null leaves the object to other factories; a returned
// interface belongs to Qt.
QAccessibleInterface* lineEditAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(LineEditWidget::staticMetaObject.className())) return nullptr;
    auto* edit = qobject_cast<LineEditWidget*>(object);
    return edit != nullptr ? new LineEditAccessible(edit) : nullptr;
}

}  // namespace

void installLineEditAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(lineEditAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace tallymere::qt
