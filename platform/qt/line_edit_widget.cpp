#include "platform/qt/line_edit_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "platform/qt/line_edit_accessible.h"

namespace tallymere {

namespace {

// Room between the frame's inside and the text, as Qt's line edit leaves it.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
// Characters laid out before the view's first one, so that the glyphs at the
// left edge are shaped with what precedes them.
constexpr int leadingContext = 16;
// How far around a position the boundary finder looks for grapheme clusters.
constexpr int graphemeReach = 64;
// How long after an edit that left the text shared it is copied: time enough
// for the edit to be painted first.
constexpr int unshareDelayMs = 50;
// How much text around the caret the input method sees.
constexpr int surroundingReach = 1024;

// How a character counts when the caret moves by words: Ctrl+arrows stop at
// the edges of runs of word characters and of runs of punctuation, and pass
// over blanks.
enum class CharClass : unsigned char { Word, Space, Separator };

constexpr std::string_view wordSeparators = ".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";

// The class of each ASCII character, looked up while the caret crosses a run
// that may be megabytes long.
constexpr std::array<CharClass, 128> asciiClasses = [] {
    std::array<CharClass, 128> classes{};
    classes.fill(CharClass::Word);
    for (const char c : wordSeparators)
        classes[static_cast<unsigned char>(c)] = CharClass::Separator;
    for (const char c : std::string_view(" \t\n\v\f\r"))
        classes[static_cast<unsigned char>(c)] = CharClass::Space;
    return classes;
}();

CharClass classOf(char16_t c) {
    if (c < 0x80) return asciiClasses[c];
    return QChar::isSpace(c) ? CharClass::Space : CharClass::Word;
}

bool isAsciiPair(char16_t before, char16_t after) {
    // Between two ASCII characters there is always a cluster boundary, but
    // for the one between CR and LF.
    return before < 0x80 && after < 0x80 && !(before == '\r' && after == '\n');
}

// True for a key whose text goes into the box: printable text typed with no
// Ctrl, or with Ctrl and Alt together (AltGr on some keyboards).
bool typesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse) return true;
    return first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
}

bool isRedoKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (modifiers == Qt::ControlModifier && event.key() == Qt::Key_Y) ||
           (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event.key() == Qt::Key_Z);
}

QString withShortcut(const QString& text, QKeySequence::StandardKey key) {
    if (!QGuiApplication::styleHints()->showShortcutsInContextMenus()) return text;
    const QKeySequence sequence(key);
    if (sequence.isEmpty()) return text;
    return text + QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
}

}  // namespace

int LineEditWidget::Slice::layoutPosition(int textPosition) const {
    int position = textPosition - start;
    if (preeditAt >= 0 && textPosition > preeditAt) position += preeditLength;
    return position;
}

int LineEditWidget::Slice::textPosition(int layoutPosition) const {
    if (preeditAt < 0) return start + layoutPosition;
    const int preeditStart = preeditAt - start;
    if (layoutPosition <= preeditStart) return start + layoutPosition;
    if (layoutPosition < preeditStart + preeditLength) return preeditAt;
    return start + layoutPosition - preeditLength;
}

qreal LineEditWidget::Slice::x(int textPosition) const {
    return layout.lineAt(0).cursorToX(layoutPosition(textPosition));
}

LineEditWidget::LineEditWidget(QWidget* parent) : QWidget(parent) {
    installLineEditAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setMouseTracking(true);
    setAcceptDrops(true);
#ifndef QT_NO_CURSOR
    setCursor(Qt::IBeamCursor);
#endif
}

LineEditWidget::~LineEditWidget() = default;

void LineEditWidget::setText(const QString& text) {
    if (hasFocus()) QGuiApplication::inputMethod()->reset();
    preedit_.clear();
    preeditFormats_.clear();
    const QString old = text_;
    text_ = text;
    cursor_ = anchor_ = static_cast<int>(text_.size());
    undo_.clear();
    redo_.clear();
    separated_ = true;
    invalidateLayout();
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text_);
        QAccessible::updateAccessibility(&event);
    }
    updateInputMethod();
}

void LineEditWidget::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (caretShown_) startBlinking();
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.readOnly = true;
        changed.editable = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void LineEditWidget::setCursorPosition(int position) {
    if (position < 0 || position > text_.size()) return;
    moveCursor(position, false);
}

int LineEditWidget::selectionStart() const {
    return hasSelectedText() ? std::min(cursor_, anchor_) : -1;
}

int LineEditWidget::selectionEnd() const {
    return hasSelectedText() ? std::max(cursor_, anchor_) : -1;
}

int LineEditWidget::selectionLength() const { return std::abs(cursor_ - anchor_); }

QString LineEditWidget::selectedText() const {
    if (!hasSelectedText()) return {};
    return text_.mid(selectionStart(), selectionLength());
}

void LineEditWidget::setSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    if (start < 0 || start > size) return;
    commitPreedit();
    if (length > 0)
        setCursorAndAnchor(std::min(start + length, size), start);
    else if (length < 0)
        setCursorAndAnchor(std::max(start + length, 0), start);
    else
        setCursorAndAnchor(start, start);
}

void LineEditWidget::selectAll() {
    commitPreedit();
    setCursorAndAnchor(static_cast<int>(text_.size()), 0);
}

void LineEditWidget::deselect() { setCursorAndAnchor(cursor_, cursor_); }

void LineEditWidget::moveCursor(int position, bool mark) {
    commitPreedit();
    if (position != cursor_) separate();
    setCursorAndAnchor(position, mark ? anchor_ : position);
}

void LineEditWidget::setCursorAndAnchor(int cursor, int anchor) {
    const int size = static_cast<int>(text_.size());
    cursor = std::clamp(cursor, 0, size);
    anchor = std::clamp(anchor, 0, size);
    if (cursor == cursor_ && anchor == anchor_) return;
    const bool selectionMoved = (anchor != cursor || anchor_ != cursor_) &&
                                (std::min(anchor, cursor) != std::min(anchor_, cursor_) ||
                                 std::max(anchor, cursor) != std::max(anchor_, cursor_));
    const bool cursorMoved = cursor != cursor_;
    cursor_ = cursor;
    anchor_ = anchor;
    invalidateLayout();
    update();
    if (caretShown_) startBlinking();
    if (cursorMoved) notifyAccessibleCursor();
    if (selectionMoved) selectionChanged();
    updateInputMethod();
}

void LineEditWidget::selectionChanged() {
    if (!QAccessible::isActive()) return;
    QAccessibleTextSelectionEvent event(this, hasSelectedText() ? selectionStart() : cursor_,
                                        hasSelectedText() ? selectionEnd() : cursor_);
    event.setCursorPosition(cursor_);
    QAccessible::updateAccessibility(&event);
}

void LineEditWidget::notifyAccessibleCursor() {
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent event(this, cursor_);
    QAccessible::updateAccessibility(&event);
}

void LineEditWidget::replaceRange(int start, int end, const QString& inserted, EditKind kind) {
    Edit edit{start, text_.mid(start, end - start), inserted, cursor_, anchor_, kind};
    if (start == 0 && end == text_.size())
        text_ = inserted;  // shares the string: a paste into an empty box copies nothing
    else
        text_.replace(start, end - start, inserted);
    cursor_ = anchor_ = start + static_cast<int>(inserted.size());
    const QString removed = edit.removed;
    record(std::move(edit));
    textReplaced(start, removed, inserted);
}

void LineEditWidget::record(Edit edit) {
    redo_.clear();
    if (!separated_ && !undo_.empty() && undo_.back().kind == edit.kind &&
        edit.kind != EditKind::Other) {
        Edit& last = undo_.back();
        switch (edit.kind) {
            case EditKind::Typing:
                if (edit.removed.isEmpty() &&
                    edit.position == last.position + last.inserted.size()) {
                    last.inserted += edit.inserted;
                    return;
                }
                break;
            case EditKind::DeleteBackward:
                if (last.inserted.isEmpty() &&
                    edit.position + edit.removed.size() == last.position) {
                    last.removed.prepend(edit.removed);
                    last.position = edit.position;
                    return;
                }
                break;
            case EditKind::DeleteForward:
                if (last.inserted.isEmpty() && edit.position == last.position) {
                    last.removed += edit.removed;
                    return;
                }
                break;
            case EditKind::Other:
                break;
        }
    }
    undo_.push_back(std::move(edit));
    separated_ = false;
}

void LineEditWidget::textReplaced(int start, const QString& removed, const QString& inserted) {
    if (!text_.isDetached()) unshareTimer_.start(unshareDelayMs, this);
    invalidateLayout();
    update();
    if (caretShown_) startBlinking();
    if (QAccessible::isActive()) {
        if (!removed.isEmpty() && !inserted.isEmpty()) {
            QAccessibleTextUpdateEvent event(this, start, removed, inserted);
            QAccessible::updateAccessibility(&event);
        } else if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, start, removed);
            QAccessible::updateAccessibility(&event);
        } else if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(this, start, inserted);
            QAccessible::updateAccessibility(&event);
        }
        notifyAccessibleCursor();
    }
    updateInputMethod();
}

void LineEditWidget::insert(const QString& text) {
    if (readOnly_) return;
    commitPreedit();
    const int start = hasSelectedText() ? selectionStart() : cursor_;
    const int end = hasSelectedText() ? selectionEnd() : cursor_;
    if (start == end && text.isEmpty()) return;
    replaceRange(start, end, text, EditKind::Other);
}

void LineEditWidget::removeSelection(EditKind kind) {
    replaceRange(selectionStart(), selectionEnd(), QString(), kind);
}

void LineEditWidget::del() {
    if (readOnly_) return;
    commitPreedit();
    if (hasSelectedText())
        removeSelection(EditKind::Other);
    else if (cursor_ < text_.size())
        replaceRange(cursor_, nextGrapheme(cursor_), QString(), EditKind::DeleteForward);
}

void LineEditWidget::backspace() {
    if (readOnly_) return;
    commitPreedit();
    if (hasSelectedText()) {
        removeSelection(EditKind::Other);
    } else if (cursor_ > 0) {
        // One code point, not a whole cluster: Backspace takes an accent off
        // its letter, as in Qt's line edit.
        int start = cursor_ - 1;
        if (start > 0 && text_[start].isLowSurrogate() && text_[start - 1].isHighSurrogate())
            --start;
        replaceRange(start, cursor_, QString(), EditKind::DeleteBackward);
    }
}

void LineEditWidget::undo() {
    if (readOnly_ || undo_.empty()) return;
    commitPreedit();
    Edit edit = std::move(undo_.back());
    undo_.pop_back();
    text_.replace(edit.position, edit.inserted.size(), edit.removed);
    const int cursor = edit.cursorBefore;
    const int anchor = edit.anchorBefore;
    const int position = edit.position;
    const QString removed = edit.inserted;
    const QString inserted = edit.removed;
    redo_.push_back(std::move(edit));
    separated_ = true;
    cursor_ = anchor_ = std::clamp(cursor_, 0, static_cast<int>(text_.size()));
    textReplaced(position, removed, inserted);
    setCursorAndAnchor(cursor, anchor);
}

void LineEditWidget::redo() {
    if (readOnly_ || redo_.empty()) return;
    commitPreedit();
    Edit edit = std::move(redo_.back());
    redo_.pop_back();
    text_.replace(edit.position, edit.removed.size(), edit.inserted);
    const int position = edit.position;
    const QString removed = edit.removed;
    const QString inserted = edit.inserted;
    undo_.push_back(std::move(edit));
    separated_ = true;
    cursor_ = anchor_ = position + static_cast<int>(inserted.size());
    textReplaced(position, removed, inserted);
}

void LineEditWidget::cut() {
    if (readOnly_ || !hasSelectedText()) return;
    copy();
    del();
}

void LineEditWidget::copy(QClipboard::Mode mode) const {
    if (!hasSelectedText()) return;
    QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void LineEditWidget::paste(QClipboard::Mode mode) {
    if (readOnly_) return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (clip.isEmpty() && !hasSelectedText()) return;
    separate();
    insert(clip);
    separate();
}

void LineEditWidget::copySelectionToX11Selection() const {
    if (QGuiApplication::clipboard()->supportsSelection()) copy(QClipboard::Selection);
}

int LineEditWidget::nextGrapheme(int position) const {
    const int size = static_cast<int>(text_.size());
    if (position >= size) return size;
    if (position + 1 == size ||
        isAsciiPair(text_[position].unicode(), text_[position + 1].unicode()))
        return position + 1;
    int from = std::max(0, position - graphemeReach / 2);
    if (from > 0 && text_[from].isLowSurrogate()) --from;
    int to = std::min(size, position + graphemeReach);
    if (to < size && text_[to].isLowSurrogate()) ++to;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, to - from);
    finder.setPosition(position - from);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? to : from + static_cast<int>(next);
}

int LineEditWidget::previousGrapheme(int position) const {
    if (position <= 0) return 0;
    const int size = static_cast<int>(text_.size());
    position = std::min(position, size);
    if (position == 1 || isAsciiPair(text_[position - 2].unicode(), text_[position - 1].unicode()))
        return position - 1;
    int from = std::max(0, position - graphemeReach);
    if (from > 0 && text_[from].isLowSurrogate()) --from;
    int to = std::min(size, position + graphemeReach / 2);
    if (to < size && text_[to].isLowSurrogate()) ++to;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, to - from);
    finder.setPosition(position - from);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + static_cast<int>(previous);
}

int LineEditWidget::graphemeStartAt(int position) const {
    const int size = static_cast<int>(text_.size());
    if (position <= 0) return 0;
    if (position >= size) return size;
    if (isAsciiPair(text_[position - 1].unicode(), text_[position].unicode())) return position;
    int from = std::max(0, position - graphemeReach);
    if (from > 0 && text_[from].isLowSurrogate()) --from;
    int to = std::min(size, position + graphemeReach / 2);
    if (to < size && text_[to].isLowSurrogate()) ++to;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, to - from);
    finder.setPosition(position - from);
    if (finder.isAtBoundary()) return position;
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + static_cast<int>(previous);
}

int LineEditWidget::nextWord(int position) const {
    const auto* text = reinterpret_cast<const char16_t*>(text_.constData());
    const int size = static_cast<int>(text_.size());
    if (position >= size) return size;
    const CharClass run =
        classOf(text[position]) == CharClass::Separator ? CharClass::Separator : CharClass::Word;
    while (position < size && classOf(text[position]) == run) ++position;
    while (position < size && classOf(text[position]) == CharClass::Space) ++position;
    return position;
}

int LineEditWidget::previousWord(int position) const {
    const auto* text = reinterpret_cast<const char16_t*>(text_.constData());
    position = std::min(position, static_cast<int>(text_.size()));
    while (position > 0 && classOf(text[position - 1]) == CharClass::Space) --position;
    if (position == 0) return 0;
    const CharClass run = classOf(text[position - 1]);
    while (position > 0 && classOf(text[position - 1]) == run) --position;
    return position;
}

void LineEditWidget::cursorForward(bool mark, int steps) {
    int position = cursor_;
    for (; steps > 0; --steps) position = nextGrapheme(position);
    for (; steps < 0; ++steps) position = previousGrapheme(position);
    moveCursor(position, mark);
}

void LineEditWidget::cursorBackward(bool mark, int steps) { cursorForward(mark, -steps); }
void LineEditWidget::cursorWordForward(bool mark) { moveCursor(nextWord(cursor_), mark); }
void LineEditWidget::cursorWordBackward(bool mark) { moveCursor(previousWord(cursor_), mark); }
void LineEditWidget::home(bool mark) { moveCursor(0, mark); }
void LineEditWidget::end(bool mark) { moveCursor(static_cast<int>(text_.size()), mark); }

void LineEditWidget::selectWordAt(int position) {
    // The word the position lies in or just before, without the blanks after it.
    const int from = previousWord(std::min(position + 1, static_cast<int>(text_.size())));
    int to = nextWord(from);
    while (to > position && to > from && classOf(text_[to - 1].unicode()) == CharClass::Space) --to;
    moveCursor(from, false);
    moveCursor(to, true);
}

void LineEditWidget::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (readOnly_) option->state |= QStyle::State_ReadOnly;
    option->features = QStyleOptionFrame::None;
}

QRect LineEditWidget::lineRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int height = fontMetrics().height();
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return {contents.x() + horizontalMargin, top, contents.width() - 2 * horizontalMargin, height};
}

int LineEditWidget::sliceLimit() const { return std::max(1024, 4 * lineRect().width()); }

std::unique_ptr<LineEditWidget::Slice> LineEditWidget::makeSlice(int start, int end) const {
    auto slice = std::make_unique<Slice>();
    slice->start = start;
    slice->end = end;
    QString shown = text_.mid(start, end - start);
    if (!preedit_.isEmpty() && cursor_ >= start && cursor_ <= end) {
        slice->preeditAt = cursor_;
        slice->preeditLength = static_cast<int>(preedit_.size());
        shown.insert(cursor_ - start, preedit_);
    }
    // Line breaks and other control characters show as blanks rather than as
    // boxes; the text itself keeps them.
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t') || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    QTextLayout& layout = slice->layout;
    layout.setText(shown);
    layout.setFont(font());
    layout.setCacheEnabled(true);
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    if (slice->preeditAt >= 0 && !preeditFormats_.isEmpty()) {
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& range : formats) range.start += cursor_ - start;
        layout.setFormats(formats);
    }
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return slice;
}

int LineEditWidget::caretLayoutPosition(const Slice& slice) const {
    return slice.layoutPosition(cursor_) + (preedit_.isEmpty() ? 0 : preeditCursor_);
}

void LineEditWidget::invalidateLayout() { layoutDirty_ = true; }

void LineEditWidget::ensureLayout() const {
    if (!layoutDirty_ && shown_ != nullptr) return;
    updateScroll();
    layoutDirty_ = false;
}

// Scrolls as Qt's line edit does, from one paint to the next: while the text
// fits it starts at the left edge; a caret past either edge brings the text
// just far enough to show it there; text ending before the right edge moves
// back right. A short text is laid out whole and scrolled in pixels. A long
// one is only ever measured over a slice from the view's start or up to the
// caret, so none of this looks at more than a slice of the text.
void LineEditWidget::updateScroll() const {
    const int width = lineRect().width();
    const int size = static_cast<int>(text_.size());
    const int limit = sliceLimit();
    if (size + preedit_.size() <= limit) {
        std::unique_ptr<Slice> slice = makeSlice(0, size);
        const QTextLine line = slice->layout.lineAt(0);
        int hscroll = qRound(slice->x(std::min(scrollPosition_, size)) + scrollOffset_);
        const int widthUsed = qRound(line.naturalTextWidth()) + 1;
        const int cix = qRound(line.cursorToX(caretLayoutPosition(*slice)));
        if (widthUsed <= width)
            hscroll = 0;
        else if (cix - hscroll >= width)
            hscroll = cix - width + 1;
        else if (cix - hscroll < 0 && hscroll < widthUsed)
            hscroll = cix;
        else if (widthUsed - hscroll < width)
            hscroll = widthUsed - width + 1;
        else
            hscroll = std::max(0, hscroll);
        scrollPosition_ = 0;
        scrollOffset_ = hscroll;
        shown_ = std::move(slice);
        return;
    }

    const auto sliceFrom = [&](int position) {
        const int start = graphemeStartAt(std::max(0, position - leadingContext));
        int end = std::min(size, position + limit);
        if (end < size) end = std::max(graphemeStartAt(end), std::min(cursor_, end));
        return makeSlice(start, std::max(end, start));
    };
    shown_.reset();
    scrollPosition_ = graphemeStartAt(std::min(scrollPosition_, size));
    if (cursor_ < scrollPosition_) {
        scrollPosition_ = cursor_;
        scrollOffset_ = 0;
    } else if (cursor_ - scrollPosition_ > limit) {
        scrollToPlace(cursor_, true, width - 1);
    } else {
        std::unique_ptr<Slice> slice = sliceFrom(scrollPosition_);
        const QTextLine line = slice->layout.lineAt(0);
        const qreal left = slice->x(scrollPosition_) + scrollOffset_;
        const qreal caret = line.cursorToX(caretLayoutPosition(*slice));
        const int cix = qRound(caret - left);
        if (cix >= width) {
            scrollToPlace(cursor_, true, width - 1);
        } else if (cix < 0) {
            scrollPosition_ = cursor_;
            scrollOffset_ = caret - slice->x(cursor_);
        } else if (slice->end == size && qRound(line.naturalTextWidth() - left) + 1 < width) {
            scrollToPlace(size, false, width - 2);
        } else {
            shown_ = std::move(slice);
        }
    }
    if (shown_ == nullptr) shown_ = sliceFrom(scrollPosition_);
}

// Scrolls so that a position, or the caret, shows at `viewX` from the line's
// left edge.
void LineEditWidget::scrollToPlace(int position, bool caret, qreal viewX) const {
    const int start = graphemeStartAt(std::max(0, position - sliceLimit()));
    const std::unique_ptr<Slice> slice = makeSlice(start, position);
    const QTextLine line = slice->layout.lineAt(0);
    const qreal at = caret ? line.cursorToX(caretLayoutPosition(*slice)) : slice->x(position);
    const qreal target = qRound(at) - viewX;
    scrollPosition_ = start;
    scrollOffset_ = 0;
    if (target <= slice->x(start)) return;
    int first = graphemeStartAt(
        slice->textPosition(line.xToCursor(target, QTextLine::CursorBetweenCharacters)));
    while (first > start && slice->x(first) > target) first = previousGrapheme(first);
    scrollPosition_ = first;
    scrollOffset_ = target - slice->x(first);
}

QPoint LineEditWidget::textOrigin() const {
    ensureLayout();
    const QRect line = lineRect();
    const QTextLine laidOut = shown_->layout.lineAt(0);
    const int x = line.x() - qRound(shown_->x(scrollPosition_) + scrollOffset_);
    const int y = line.y() - (qRound(laidOut.ascent()) - fontMetrics().ascent());
    return {x, y};
}

QRect LineEditWidget::cursorRect() const {
    const QPoint origin = textOrigin();
    const QTextLine line = shown_->layout.lineAt(0);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    const int x = qRound(line.cursorToX(caretLayoutPosition(*shown_)));
    return {origin.x() + x - 5, origin.y(), width + 9, static_cast<int>(line.height()) + 1};
}

int LineEditWidget::cursorPositionAt(const QPoint& point) const {
    const QPoint origin = textOrigin();
    const QTextLine line = shown_->layout.lineAt(0);
    const int at = line.xToCursor(point.x() - origin.x(), QTextLine::CursorBetweenCharacters);
    return std::clamp(shown_->textPosition(at), 0, static_cast<int>(text_.size()));
}

QRect LineEditWidget::characterRect(int position) const {
    const QPoint origin = textOrigin();
    if (position < shown_->start || position >= shown_->end) return {};
    const qreal left = shown_->x(position);
    const qreal right = shown_->x(std::min(nextGrapheme(position), shown_->end));
    const QTextLine line = shown_->layout.lineAt(0);
    QRect rect(origin.x() + qRound(std::min(left, right)), origin.y(),
               std::max(1, qRound(std::abs(right - left))), static_cast<int>(line.height()));
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return rect.intersects(contents) ? rect : QRect();
}

void LineEditWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const QPoint origin = textOrigin();
    const QPalette& colours = palette();
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = std::max(selectionStart(), shown_->start);
        const int to = std::min(selectionEnd(), shown_->end);
        if (from < to) {
            QTextLayout::FormatRange range;
            range.start = shown_->layoutPosition(from);
            range.length = shown_->layoutPosition(to) - range.start;
            range.format.setBackground(colours.brush(QPalette::Highlight));
            range.format.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    shown_->layout.draw(&painter, origin, selections, contents);
    const bool caretVisible = (caretShown_ || dropCaret_) && caretOn_ && !readOnly_;
    if (caretVisible && !(preeditHidesCursor_ && !preedit_.isEmpty())) {
        const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        shown_->layout.drawCursor(&painter, origin, caretLayoutPosition(*shown_), width);
    }
}

void LineEditWidget::startBlinking() {
    caretShown_ = true;
    caretOn_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (flashTime >= 2 && !readOnly_)
        blinkTimer_.start(flashTime / 2, this);
    else
        blinkTimer_.stop();
    updateCaret();
}

void LineEditWidget::stopBlinking() {
    blinkTimer_.stop();
    caretShown_ = false;
    caretOn_ = false;
    updateCaret();
}

void LineEditWidget::updateCaret() {
    if (isVisible()) update(cursorRect());
}

void LineEditWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        caretOn_ = !caretOn_;
        updateCaret();
    } else if (event->timerId() == unshareTimer_.timerId()) {
        unshareTimer_.stop();
        text_.detach();
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

bool LineEditWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box acts on are the box's, not a shortcut's of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        static constexpr QKeySequence::StandardKey moves[] = {
            QKeySequence::Copy,
            QKeySequence::SelectAll,
            QKeySequence::MoveToNextChar,
            QKeySequence::MoveToPreviousChar,
            QKeySequence::MoveToNextWord,
            QKeySequence::MoveToPreviousWord,
            QKeySequence::MoveToStartOfLine,
            QKeySequence::MoveToEndOfLine,
            QKeySequence::MoveToStartOfBlock,
            QKeySequence::MoveToEndOfBlock,
            QKeySequence::MoveToStartOfDocument,
            QKeySequence::MoveToEndOfDocument,
            QKeySequence::SelectNextChar,
            QKeySequence::SelectPreviousChar,
            QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord,
            QKeySequence::SelectStartOfLine,
            QKeySequence::SelectEndOfLine,
            QKeySequence::SelectStartOfBlock,
            QKeySequence::SelectEndOfBlock,
            QKeySequence::SelectStartOfDocument,
            QKeySequence::SelectEndOfDocument,
        };
        static constexpr QKeySequence::StandardKey edits[] = {
            QKeySequence::Paste,
            QKeySequence::Cut,
            QKeySequence::Undo,
            QKeySequence::Redo,
            QKeySequence::Delete,
            QKeySequence::DeleteStartOfWord,
            QKeySequence::DeleteEndOfWord,
            QKeySequence::DeleteEndOfLine,
            QKeySequence::DeleteCompleteLine,
        };
        bool ours = std::any_of(std::begin(moves), std::end(moves),
                                [key](auto k) { return key->matches(k); });
        if (!readOnly_) {
            ours = ours || isRedoKey(*key) || typesText(*key) ||
                   std::any_of(std::begin(edits), std::end(edits),
                               [key](auto k) { return key->matches(k); });
        }
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
            switch (key->key()) {
                case Qt::Key_Delete:
                case Qt::Key_Home:
                case Qt::Key_End:
                case Qt::Key_Backspace:
                case Qt::Key_Left:
                case Qt::Key_Right:
                    ours = true;
                    break;
                default:
                    break;
            }
        }
        if (ours) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void LineEditWidget::keyPressEvent(QKeyEvent* event) {
    using SK = QKeySequence;
    const int forward = layoutDirection() == Qt::LeftToRight ? 1 : -1;
    const auto is = [event](SK::StandardKey key) { return event->matches(key); };
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    bool handled = true;
    if (is(SK::Undo)) {
        undo();
    } else if (is(SK::Redo) || isRedoKey(*event)) {
        redo();
    } else if (is(SK::SelectAll)) {
        selectAll();
    } else if (is(SK::Copy)) {
        copy();
    } else if (is(SK::Paste)) {
        paste();
    } else if (is(SK::Cut)) {
        cut();
    } else if (is(SK::DeleteEndOfLine)) {
        if (!readOnly_) {
            setSelection(cursor_, static_cast<int>(text_.size()) - cursor_);
            copy();
            del();
        }
    } else if (is(SK::DeleteCompleteLine)) {
        if (!readOnly_) {
            selectAll();
            copy();
            del();
        }
    } else if (is(SK::MoveToStartOfLine) || is(SK::MoveToStartOfBlock) ||
               is(SK::MoveToStartOfDocument)) {
        home(false);
    } else if (is(SK::MoveToEndOfLine) || is(SK::MoveToEndOfBlock) || is(SK::MoveToEndOfDocument)) {
        end(false);
    } else if (is(SK::SelectStartOfLine) || is(SK::SelectStartOfBlock) ||
               is(SK::SelectStartOfDocument)) {
        home(true);
    } else if (is(SK::SelectEndOfLine) || is(SK::SelectEndOfBlock) || is(SK::SelectEndOfDocument)) {
        end(true);
    } else if (is(SK::MoveToNextChar)) {
        cursorForward(false, forward);
    } else if (is(SK::MoveToPreviousChar)) {
        cursorForward(false, -forward);
    } else if (is(SK::SelectNextChar)) {
        cursorForward(true, forward);
    } else if (is(SK::SelectPreviousChar)) {
        cursorForward(true, -forward);
    } else if (is(SK::MoveToNextWord) || is(SK::SelectNextWord)) {
        const bool mark = is(SK::SelectNextWord);
        forward > 0 ? cursorWordForward(mark) : cursorWordBackward(mark);
    } else if (is(SK::MoveToPreviousWord) || is(SK::SelectPreviousWord)) {
        const bool mark = is(SK::SelectPreviousWord);
        forward > 0 ? cursorWordBackward(mark) : cursorWordForward(mark);
    } else if (is(SK::Delete)) {
        del();
    } else if (is(SK::DeleteEndOfWord)) {
        if (!readOnly_) {
            if (!hasSelectedText()) cursorWordForward(true);
            del();
        }
    } else if (is(SK::DeleteStartOfWord)) {
        if (!readOnly_) {
            if (!hasSelectedText()) cursorWordBackward(true);
            del();
        }
    } else if (event->key() == Qt::Key_Backspace &&
               (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        backspace();
    } else if (!readOnly_ && typesText(*event)) {
        commitPreedit();
        const int start = hasSelectedText() ? selectionStart() : cursor_;
        const int end = hasSelectedText() ? selectionEnd() : cursor_;
        replaceRange(start, end, event->text(), EditKind::Typing);
    } else {
        handled = false;
    }
    if (!handled) {
        event->ignore();
        return;
    }
    if (hasSelectedText()) copySelectionToX11Selection();
    event->accept();
}

void LineEditWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ ||
                       event->replacementLength() > 0;
    // The composition is shown at the caret until it is committed; the text
    // itself changes only by the commit, as one typed edit with what it replaces.
    preedit_.clear();
    if (input && hasSelectedText()) removeSelection(EditKind::Other);
    const int size = static_cast<int>(text_.size());
    const int from = std::clamp(cursor_ + event->replacementStart(), 0, size);
    const int to = std::clamp(from + event->replacementLength(), from, size);
    if (!event->commitString().isEmpty() || to > from) {
        separate();
        replaceRange(from, to, event->commitString(), EditKind::Typing);
        separate();
    }
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type != QInputMethodEvent::Selection) continue;
        // Positions count from the start of the surrounding text last given
        // to the input method.
        const int start = imWindowStart_ + attribute.start;
        setCursorAndAnchor(start + attribute.length, start);
    }

    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditHidesCursor_ = false;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditHidesCursor_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                preeditFormats_.append({attribute.start, attribute.length, format});
        }
    }
    invalidateLayout();
    update();
    updateInputMethod();
    event->accept();
}

void LineEditWidget::commitPreedit() {
    if (preedit_.isEmpty()) return;
    QGuiApplication::inputMethod()->commit();
    if (preedit_.isEmpty()) return;
    preedit_.clear();
    preeditFormats_.clear();
    invalidateLayout();
    update();
}

QString LineEditWidget::surroundingText(int* start) const {
    const int size = static_cast<int>(text_.size());
    int from = std::max(0, std::min(cursor_, anchor_) - surroundingReach);
    if (from > 0 && text_[from].isLowSurrogate()) --from;
    int to = std::min(size, std::max(cursor_, anchor_) + surroundingReach);
    if (to < size && text_[to].isLowSurrogate()) ++to;
    *start = from;
    return text_.mid(from, to - from);
}

QVariant LineEditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method sees the text around the caret, not all of it: the
    // surrounding text, and the positions in it, start at imWindowStart_.
    int start = 0;
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled() && !readOnly_;
        case Qt::ImCursorRectangle:
            return cursorRect();
        case Qt::ImAnchorRectangle: {
            const QRect anchor = characterRect(anchor_);
            return anchor.isValid() ? anchor : cursorRect();
        }
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
            surroundingText(&start);
            imWindowStart_ = start;
            return cursor_ - start;
        case Qt::ImAnchorPosition:
            surroundingText(&start);
            imWindowStart_ = start;
            return anchor_ - start;
        case Qt::ImSurroundingText: {
            QString text = surroundingText(&start);
            imWindowStart_ = start;
            return text;
        }
        case Qt::ImCurrentSelection: {
            const QString text = surroundingText(&start);
            if (!hasSelectedText()) return QString();
            return text.mid(selectionStart() - start, selectionLength());
        }
        case Qt::ImAbsolutePosition:
            return cursor_;
        case Qt::ImTextBeforeCursor: {
            const int from = std::max(0, cursor_ - surroundingReach);
            return text_.mid(from, cursor_ - from);
        }
        case Qt::ImTextAfterCursor:
            return text_.mid(cursor_, surroundingReach);
        case Qt::ImMaximumTextLength:
            return std::numeric_limits<int>::max();
        case Qt::ImReadOnly:
            return readOnly_;
        case Qt::ImHints:
            return static_cast<int>(inputMethodHints());
        default:
            return QWidget::inputMethodQuery(query);
    }
}

void LineEditWidget::updateInputMethod() {
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void LineEditWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!preedit_.isEmpty()) {
        // A click into the composition is the input method's; one beside it
        // ends the composition first.
        ensureLayout();
        const QTextLine line = shown_->layout.lineAt(0);
        const int clicked = line.xToCursor(at.x() - textOrigin().x());
        const int preeditStart = shown_->layoutPosition(cursor_);
        if (clicked >= preeditStart && clicked <= preeditStart + preedit_.size()) {
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click,
                                                         clicked - preeditStart);
            return;
        }
        commitPreedit();
    }
    if (event->button() == Qt::RightButton) return;
    if (event->button() == Qt::LeftButton && tripleClickTimer_.isActive() &&
        (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    moveCursor(cursorPositionAt(at), event->modifiers() & Qt::ShiftModifier);
}

void LineEditWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        moveCursor(cursorPositionAt(event->position().toPoint()), true);
}

void LineEditWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!QGuiApplication::clipboard()->supportsSelection()) return;
    if (event->button() == Qt::LeftButton) {
        copySelectionToX11Selection();
    } else if (event->button() == Qt::MiddleButton && !readOnly_ &&
               rect().contains(event->position().toPoint())) {
        deselect();
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

void LineEditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    commitPreedit();
    selectWordAt(cursorPositionAt(event->position().toPoint()));
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
}

void LineEditWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    startBlinking();
    QWidget::focusInEvent(event);
}

void LineEditWidget::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
    stopBlinking();
    QWidget::focusOutEvent(event);
}

QMenu* LineEditWidget::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    QAction* action = nullptr;
    if (!readOnly_) {
        action = menu->addAction(withShortcut(tr("&Undo"), QKeySequence::Undo), this,
                                 &LineEditWidget::undo);
        action->setEnabled(isUndoAvailable());
        action = menu->addAction(withShortcut(tr("&Redo"), QKeySequence::Redo), this,
                                 &LineEditWidget::redo);
        action->setEnabled(isRedoAvailable());
        menu->addSeparator();
        action = menu->addAction(withShortcut(tr("Cu&t"), QKeySequence::Cut), this,
                                 &LineEditWidget::cut);
        action->setEnabled(hasSelectedText());
    }
    action =
        menu->addAction(withShortcut(tr("&Copy"), QKeySequence::Copy), this, [this] { copy(); });
    action->setEnabled(hasSelectedText());
    if (!readOnly_) {
        action = menu->addAction(withShortcut(tr("&Paste"), QKeySequence::Paste), this,
                                 [this] { paste(); });
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        action->setEnabled(clip != nullptr && clip->hasText());
        action = menu->addAction(tr("Delete"), this, [this] {
            if (hasSelectedText()) del();
        });
        action->setEnabled(hasSelectedText());
    }
    if (!menu->isEmpty()) menu->addSeparator();
    action = menu->addAction(withShortcut(tr("Select All"), QKeySequence::SelectAll), this,
                             &LineEditWidget::selectAll);
    action->setEnabled(!text_.isEmpty() && selectionLength() != text_.size());
    return menu;
}

void LineEditWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEditWidget::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void LineEditWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    moveCursor(cursorPositionAt(event->position().toPoint()), false);
    dropCaret_ = true;
    caretOn_ = true;
    update();
}

void LineEditWidget::dragLeaveEvent(QDragLeaveEvent*) {
    dropCaret_ = false;
    update();
}

void LineEditWidget::dropEvent(QDropEvent* event) {
    dropCaret_ = false;
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        update();
        return;
    }
    moveCursor(cursorPositionAt(event->position().toPoint()), false);
    separate();
    insert(event->mimeData()->text());
    separate();
    event->acceptProposedAction();
}

void LineEditWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
            invalidateLayout();
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void LineEditWidget::resizeEvent(QResizeEvent* event) {
    invalidateLayout();
    QWidget::resizeEvent(event);
}

QSize LineEditWidget::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * verticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineEditWidget::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * verticalMargin, metrics.leading());
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                     QSize(metrics.maxWidth(), height), this);
}

}  // namespace tallymere
