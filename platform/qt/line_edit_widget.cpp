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
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt/line_edit_accessible.h"

namespace tallymere::qt {

namespace {

// Room between the frame's inside and the text, as Qt's line edit leaves it.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
// Characters laid out before the view's first one, so that the glyphs at the
// left edge are shaped with what precedes them.
constexpr int leadingContext = 16;
// How long after an edit that left the text shared it is copied: time enough
// for the edit to be painted first.
constexpr int unshareDelayMs = 50;
// How much of a long text is read at once for its direction.
constexpr int directionReach = 65536;
// How much text around the caret the input method sees.
constexpr int surroundingReach = 1024;

// The text as the box shows it: line breaks and other control characters
// show as blanks rather than as boxes; the text itself keeps them.
QString shownText(const QString& text, int start, int end) {
    QString shown = text.mid(start, end - start);
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t') || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return shown;
}

// The distance between tab stops a layout with these options uses.
qreal tabStopDistance(const QTextOption& option) {
    return option.tabStopDistance() > 0 ? option.tabStopDistance() : 80;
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
    const QString old = buffer_.text();
    buffer_.setText(text);
    invalidateLayout();
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, buffer_.text());
        QAccessible::updateAccessibility(&event);
    }
    updateInputMethod();
}

void LineEditWidget::setReadOnly(bool readOnly) {
    if (isReadOnly() == readOnly) return;
    buffer_.setReadOnly(readOnly);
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

void LineEditWidget::caretMoved(bool cursorMoved, bool selectionMoved) {
    invalidateLayout();
    update();
    if (caretShown_) startBlinking();
    if (cursorMoved) notifyAccessibleCursor();
    if (selectionMoved && QAccessible::isActive()) {
        const int cursor = buffer_.cursor();
        QAccessibleTextSelectionEvent event(this, hasSelectedText() ? selectionStart() : cursor,
                                            hasSelectedText() ? selectionEnd() : cursor);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    }
    updateInputMethod();
}

void LineEditWidget::notifyAccessibleCursor() {
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent event(this, buffer_.cursor());
    QAccessible::updateAccessibility(&event);
}

void LineEditWidget::textReplaced(int start, const QString& removed, const QString& inserted) {
    if (!buffer_.text().isDetached()) unshareTimer_.start(unshareDelayMs, this);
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

void LineEditWidget::cut() {
    if (isReadOnly() || !hasSelectedText()) return;
    copy();
    del();
}

void LineEditWidget::copy(QClipboard::Mode mode) const {
    if (!hasSelectedText()) return;
    QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void LineEditWidget::paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (clip.isEmpty() && !hasSelectedText()) return;
    buffer_.separate();
    insert(clip);
    buffer_.separate();
}

void LineEditWidget::copySelectionToX11Selection() const {
    if (QGuiApplication::clipboard()->supportsSelection()) copy(QClipboard::Selection);
}

bool LineEditWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box acts on are the box's, not a shortcut's of the window;
        // those that edit only while the box can be edited.
        auto* key = static_cast<QKeyEvent*>(event);
        OwnedKey owned{};
        if (ownedKey(*key, &owned) && (!owned.edits || !isReadOnly())) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void LineEditWidget::keyPressEvent(QKeyEvent* event) {
    OwnedKey owned{};
    if (!ownedKey(*event, &owned) || owned.what == EditKey::PassOn ||
        (owned.what == EditKey::Type && isReadOnly())) {
        event->ignore();
        return;
    }
    runKey(owned.what, *event);
    if (hasSelectedText()) copySelectionToX11Selection();
    event->accept();
}

void LineEditWidget::runKey(EditKey key, const QKeyEvent& event) {
    LineEditBuffer& b = buffer_;
    const bool leftToRight = !b.isRightToLeft();
    const int forward = leftToRight ? 1 : -1;
    // Outside Windows' scheme an arrow with a selection goes to its edge.
    const bool toSelectionEdge = b.hasSelectedText() && keyScheme() != KeyScheme::Windows;
    switch (key) {
        case EditKey::Undo:
            b.undo();
            break;
        case EditKey::Redo:
            b.redo();
            break;
        case EditKey::SelectAll:
            b.selectAll();
            break;
        case EditKey::Copy:
            copy();
            break;
        case EditKey::Paste: {
            // The X11 scheme's Ctrl+Shift+Insert pastes the mouse selection.
            const bool selection = keyScheme() == KeyScheme::X11 &&
                                   event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   event.key() == Qt::Key_Insert;
            paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
            break;
        }
        case EditKey::Cut:
            cut();
            break;
        case EditKey::DeleteEndOfLine:
            if (!b.isReadOnly()) {
                b.setSelection(b.cursor(), b.size() - b.cursor());
                copy();
                b.del();
            }
            break;
        case EditKey::DeleteCompleteLine:
            if (!b.isReadOnly()) {
                b.setSelection(0, b.size());
                copy();
                b.del();
            }
            break;
        case EditKey::Home:
        case EditKey::SelectToHome:
            b.home(key == EditKey::SelectToHome);
            break;
        case EditKey::End:
        case EditKey::SelectToEnd:
            b.end(key == EditKey::SelectToEnd);
            break;
        case EditKey::NextChar:
            if (toSelectionEdge)
                b.moveCursor(b.selectionEnd(), false);
            else
                b.cursorForward(false, forward);
            break;
        case EditKey::PreviousChar:
            if (toSelectionEdge)
                b.moveCursor(b.selectionStart(), false);
            else
                b.cursorForward(false, -forward);
            break;
        case EditKey::SelectNextChar:
            b.cursorForward(true, forward);
            break;
        case EditKey::SelectPreviousChar:
            b.cursorForward(true, -forward);
            break;
        case EditKey::NextWord:
        case EditKey::SelectNextWord: {
            const bool mark = key == EditKey::SelectNextWord;
            leftToRight ? b.cursorWordForward(mark) : b.cursorWordBackward(mark);
            break;
        }
        case EditKey::PreviousWord:
        case EditKey::SelectPreviousWord: {
            const bool mark = key == EditKey::SelectPreviousWord;
            leftToRight ? b.cursorWordBackward(mark) : b.cursorWordForward(mark);
            break;
        }
        case EditKey::Delete:
            b.del();
            break;
        case EditKey::DeleteEndOfWord:
            b.deleteWord(true);
            break;
        case EditKey::DeleteStartOfWord:
            b.deleteWord(false);
            break;
        case EditKey::Backspace:
            b.backspace();
            break;
        case EditKey::LineStartOrEnd: {
            const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
            const Qt::KeyboardModifiers rest = modifiers & ~Qt::ShiftModifier;
            if (rest == Qt::NoModifier || rest == Qt::ControlModifier || rest == Qt::AltModifier) {
                const bool mark = modifiers & Qt::ShiftModifier;
                event.key() == Qt::Key_Up ? b.home(mark) : b.end(mark);
            }
            break;
        }
        case EditKey::Type:
            b.type(event.text());
            break;
        case EditKey::PassOn:
            break;
    }
}

void LineEditWidget::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (isReadOnly()) option->state |= QStyle::State_ReadOnly;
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
    const int cursor = buffer_.cursor();
    QString shown = shownText(buffer_.text(), start, end);
    const bool tabs = start > 0 && buffer_.lastTabBefore(end, start) >= 0;
    if (!preedit_.isEmpty() && cursor >= start && cursor <= end) {
        slice->preeditAt = cursor;
        slice->preeditLength = static_cast<int>(preedit_.size());
        shown.insert(cursor - start, preedit_);
    }
    QTextLayout& layout = slice->layout;
    layout.setText(shown);
    layout.setFont(font());
    layout.setCacheEnabled(true);
    QTextOption option = layout.textOption();
    option.setTextDirection(direction_);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    if (tabs) {
        // Tab stops count from the start of the text, not of the slice: the
        // slice gets stops of its own up to its width, which shifting every
        // stop changes by less than one stop.
        const qreal distance = tabStopDistance(option);
        const qreal phase = tabPhase(start);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const qreal reach = layout.lineAt(0).naturalTextWidth() + 2 * distance;
        QList<QTextOption::Tab> stops;
        for (qreal at = distance - phase; at <= reach; at += distance)
            stops.append(QTextOption::Tab(at, QTextOption::LeftTab));
        option.setTabs(stops);
    }
    layout.setTextOption(option);
    if (slice->preeditAt >= 0 && !preeditFormats_.isEmpty()) {
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& range : formats) range.start += cursor - start;
        layout.setFormats(formats);
    }
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return slice;
}

// How far past a tab stop the text at `start` stands when the whole text is
// laid out: the width from the last tab before it (which ends at a stop), or
// from the text's start. Measured only for slices that hold a tab.
qreal LineEditWidget::tabPhase(int start) const {
    const int from = buffer_.lastTabBefore(start) + 1;
    QTextLayout layout(shownText(buffer_.text(), from, std::min(buffer_.size(), start + 1)),
                       font());
    QTextOption option = layout.textOption();
    option.setTextDirection(direction_);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return std::fmod(line.cursorToX(start - from), tabStopDistance(option));
}

Qt::LayoutDirection LineEditWidget::textDirection() const {
    // A long text of digits just pasted is read through a moment later, as
    // the user would wait on that read: until then it is laid out left to
    // right, and afresh should a right-to-left letter turn up.
    const std::optional<bool> rightToLeft = buffer_.isRightToLeft(directionReach);
    if (!rightToLeft.has_value()) {
        directionTimer_.start(0, const_cast<LineEditWidget*>(this));
        return Qt::LeftToRight;
    }
    return *rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

int LineEditWidget::caretLayoutPosition(const Slice& slice) const {
    return slice.layoutPosition(buffer_.cursor()) + (preedit_.isEmpty() ? 0 : preeditCursor_);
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
    const int size = buffer_.size();
    const int limit = sliceLimit();
    direction_ = textDirection();
    const bool rightToLeft = direction_ == Qt::RightToLeft;
    if (size + preedit_.size() <= limit || rightToLeft) {
        std::unique_ptr<Slice> slice = makeSlice(0, size);
        const QTextLine line = slice->layout.lineAt(0);
        int hscroll = qRound(
            wholeLine_ ? scrollOffset_ : slice->x(std::min(scrollPosition_, size)) + scrollOffset_);
        const int widthUsed = qRound(line.naturalTextWidth()) + 1;
        const int cix = qRound(line.cursorToX(caretLayoutPosition(*slice)));
        // The rules applied until they hold, as Qt's box comes to after a
        // paint or two: after an edit that shortened the text the scroll can
        // lie past the text's end, and the first step shows the end only.
        for (int step = 0; step < 4; ++step) {
            const int before = hscroll;
            if (widthUsed <= width)
                hscroll = rightToLeft ? widthUsed - width + 1 : 0;  // on its start's side
            else if (cix - hscroll >= width)
                hscroll = cix - width + 1;
            else if (cix - hscroll < 0 && hscroll < widthUsed)
                hscroll = cix;
            else if (widthUsed - hscroll < width)
                hscroll = widthUsed - width + 1;
            else
                hscroll = std::max(0, hscroll);
            if (hscroll == before) break;
        }
        wholeLine_ = true;
        scrollPosition_ = 0;
        scrollOffset_ = hscroll;
        shown_ = std::move(slice);
        return;
    }

    // A scroll kept from a text laid out whole counts from its start, as it
    // does from position 0 here.
    wholeLine_ = false;
    const auto sliceFrom = [&](int position) {
        const int start = buffer_.graphemeStartAt(std::max(0, position - leadingContext));
        int end = std::min(size, position + limit);
        if (end < size)
            end = std::max(buffer_.graphemeStartAt(end), std::min(buffer_.cursor(), end));
        return makeSlice(start, std::max(end, start));
    };
    shown_.reset();
    scrollPosition_ = buffer_.graphemeStartAt(std::min(scrollPosition_, size));
    if (buffer_.cursor() < scrollPosition_) {
        scrollPosition_ = buffer_.cursor();
        scrollOffset_ = 0;
    } else if (buffer_.cursor() - scrollPosition_ > limit) {
        scrollToPlace(buffer_.cursor(), true, width - 1);
    } else {
        std::unique_ptr<Slice> slice = sliceFrom(scrollPosition_);
        const QTextLine line = slice->layout.lineAt(0);
        const qreal left = slice->x(scrollPosition_) + scrollOffset_;
        const qreal caret = line.cursorToX(caretLayoutPosition(*slice));
        const int cix = qRound(caret - left);
        if (cix >= width) {
            scrollToPlace(buffer_.cursor(), true, width - 1);
        } else if (cix < 0) {
            scrollPosition_ = buffer_.cursor();
            scrollOffset_ = caret - slice->x(buffer_.cursor());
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
    const int start = buffer_.graphemeStartAt(std::max(0, position - sliceLimit()));
    const std::unique_ptr<Slice> slice = makeSlice(start, position);
    const QTextLine line = slice->layout.lineAt(0);
    const qreal at = caret ? line.cursorToX(caretLayoutPosition(*slice)) : slice->x(position);
    const qreal target = qRound(at) - viewX;
    scrollPosition_ = start;
    scrollOffset_ = 0;
    if (target <= slice->x(start)) return;
    int first = buffer_.graphemeStartAt(
        slice->textPosition(line.xToCursor(target, QTextLine::CursorBetweenCharacters)));
    while (first > start && slice->x(first) > target) first = buffer_.previousGrapheme(first);
    scrollPosition_ = first;
    scrollOffset_ = target - slice->x(first);
}

QPoint LineEditWidget::textOrigin() const {
    ensureLayout();
    const QRect line = lineRect();
    const QTextLine laidOut = shown_->layout.lineAt(0);
    const qreal scroll = wholeLine_ ? scrollOffset_ : shown_->x(scrollPosition_) + scrollOffset_;
    const int x = line.x() - qRound(scroll);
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
    return std::clamp(shown_->textPosition(at), 0, buffer_.size());
}

QRect LineEditWidget::characterRect(int position) const {
    const QPoint origin = textOrigin();
    if (position < shown_->start || position >= shown_->end) return {};
    const qreal left = shown_->x(position);
    const qreal right = shown_->x(std::min(buffer_.nextGrapheme(position), shown_->end));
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
    const bool caretVisible = (caretShown_ || dropCaret_) && caretOn_ && !isReadOnly();
    if (caretVisible && !(preeditHidesCursor_ && !preedit_.isEmpty())) {
        const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        shown_->layout.drawCursor(&painter, origin, caretLayoutPosition(*shown_), width);
    }
}

void LineEditWidget::startBlinking() {
    caretShown_ = true;
    caretOn_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (flashTime >= 2 && !isReadOnly())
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
        buffer_.detach();
    } else if (event->timerId() == directionTimer_.timerId()) {
        directionTimer_.stop();
        if (buffer_.isRightToLeft() != (direction_ == Qt::RightToLeft)) {
            invalidateLayout();
            update();
        }
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void LineEditWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ ||
                       event->replacementLength() > 0;
    // The composition is shown at the caret until it is committed; the text
    // itself changes only by the commit, as one typed edit with what it replaces.
    preedit_.clear();
    if (input && hasSelectedText())
        buffer_.removeSelection(LineEditBuffer::EditKind::RemoveSelection);
    const int size = buffer_.size();
    const int from = std::clamp(buffer_.cursor() + event->replacementStart(), 0, size);
    const int to = std::clamp(from + event->replacementLength(), from, size);
    if (!event->commitString().isEmpty() || to > from) {
        buffer_.separate();
        buffer_.replaceRange(from, to, event->commitString(), LineEditBuffer::EditKind::Typing);
        buffer_.separate();
    }
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type != QInputMethodEvent::Selection) continue;
        // Positions count from the start of the surrounding text last given
        // to the input method.
        const int start = imWindowStart_ + attribute.start;
        buffer_.setCursorAndAnchor(start + attribute.length, start);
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
    const int size = buffer_.size();
    int from = std::max(0, std::min(buffer_.cursor(), buffer_.anchor()) - surroundingReach);
    if (from > 0 && buffer_.text()[from].isLowSurrogate()) --from;
    int to = std::min(size, std::max(buffer_.cursor(), buffer_.anchor()) + surroundingReach);
    if (to < size && buffer_.text()[to].isLowSurrogate()) ++to;
    *start = from;
    return buffer_.text().mid(from, to - from);
}

QVariant LineEditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The input method sees the text around the caret, not all of it: the
    // surrounding text, and the positions in it, start at imWindowStart_.
    int start = 0;
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled() && !isReadOnly();
        case Qt::ImCursorRectangle:
            return cursorRect();
        case Qt::ImAnchorRectangle: {
            const QRect anchor = characterRect(buffer_.anchor());
            return anchor.isValid() ? anchor : cursorRect();
        }
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
            surroundingText(&start);
            imWindowStart_ = start;
            return buffer_.cursor() - start;
        case Qt::ImAnchorPosition:
            surroundingText(&start);
            imWindowStart_ = start;
            return buffer_.anchor() - start;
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
            return buffer_.cursor();
        case Qt::ImTextBeforeCursor: {
            const int from = std::max(0, buffer_.cursor() - surroundingReach);
            return buffer_.text().mid(from, buffer_.cursor() - from);
        }
        case Qt::ImTextAfterCursor:
            return buffer_.text().mid(buffer_.cursor(), surroundingReach);
        case Qt::ImMaximumTextLength:
            return std::numeric_limits<int>::max();
        case Qt::ImReadOnly:
            return isReadOnly();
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
        const int preeditStart = shown_->layoutPosition(buffer_.cursor());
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
    buffer_.moveCursor(cursorPositionAt(at), event->modifiers() & Qt::ShiftModifier);
}

void LineEditWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        buffer_.moveCursor(cursorPositionAt(event->position().toPoint()), true);
}

void LineEditWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!QGuiApplication::clipboard()->supportsSelection()) return;
    if (event->button() == Qt::LeftButton) {
        copySelectionToX11Selection();
    } else if (event->button() == Qt::MiddleButton && !isReadOnly()) {
        // Wherever the button comes up: the press in the box chose the box.
        deselect();
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

void LineEditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    commitPreedit();
    buffer_.selectWordAt(cursorPositionAt(event->position().toPoint()));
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
    if (!isReadOnly()) {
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
    if (!isReadOnly()) {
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
    action->setEnabled(!buffer_.text().isEmpty() && selectionLength() != buffer_.size());
    return menu;
}

void LineEditWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEditWidget::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void LineEditWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    buffer_.moveCursor(cursorPositionAt(event->position().toPoint()), false);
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
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        update();
        return;
    }
    buffer_.moveCursor(cursorPositionAt(event->position().toPoint()), false);
    buffer_.separate();
    insert(event->mimeData()->text());
    buffer_.separate();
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

}  // namespace tallymere::qt
