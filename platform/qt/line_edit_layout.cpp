// The line edit's view as it is laid out: the slices of the text it lays
// out, the scroll, painting, the caret's place and the box's size.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/line_edit_widget.h"

namespace tallymere::qt {

namespace {

// Room between the frame's inside and the text, as Qt's line edit leaves it.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
// Characters laid out before the view's first one, so that the glyphs at the
// left edge are shaped with what precedes them.
constexpr int leadingContext = 16;
// How much of a long text is read at once for its direction.
constexpr int directionReach = 16384;
// How far a slice reaches past its ends for a left-to-right letter to start
// and end at, where right-to-left text is near.
constexpr int bidiReach = 256;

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
    // A slice that cuts through right-to-left text with its digits and blanks would order
    // them otherwise than the whole line does. Where such text is near, the slice starts at
    // a left-to-right letter, before which nothing changes how the rest is ordered, and ends
    // after one, so that the caret before it stands where it does in the whole line.
    const int size = buffer_.size();
    if ((start > 0 || end < size) && buffer_.hasRightToLeftIn(start - bidiReach, end + bidiReach)) {
        int back = start;
        while (back > std::max(0, start - bidiReach) && !buffer_.isLeftToRightAt(back)) --back;
        if (back == 0 || buffer_.isLeftToRightAt(back)) start = back;
        int on = end;
        while (on < std::min(size, end + bidiReach) && !buffer_.isLeftToRightAt(on)) ++on;
        if (on == size)
            end = size;
        else if (buffer_.isLeftToRightAt(on))
            end = buffer_.nextGrapheme(on);
    }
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
    // A long text of digits just pasted is read through after it is shown,
    // a piece each millisecond, rather than while the user waits for the
    // paste or in the same turns of the event loop as the paste's own events:
    // until then it is laid out left to right, and afresh should a
    // right-to-left letter turn up.
    const std::optional<bool> rightToLeft = buffer_.isRightToLeft(directionReach);
    if (!rightToLeft.has_value()) {
        directionTimer_.start(1, Qt::PreciseTimer, const_cast<LineEditWidget*>(this));
        return Qt::LeftToRight;
    }
    return *rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

int LineEditWidget::caretLayoutPosition(const Slice& slice) const {
    return slice.layoutPosition(buffer_.cursor()) + (preedit_.isEmpty() ? 0 : preeditCursor_);
}

void LineEditWidget::invalidateLayout() {
    layoutDirty_ = true;
    scrollDirty_ = true;
}

// The text as it is now, at the scroll it was last painted with: what a click
// lands on is what the user saw, and the view follows the caret when it is
// painted next, as in Qt's line edit. A click that comes before the box was
// painted after a caret move so lands where the user aimed.
void LineEditWidget::ensureLayout() const {
    if (!layoutDirty_ && shown_ != nullptr) return;
    direction_ = textDirection();
    const int size = buffer_.size();
    if (size + preedit_.size() <= sliceLimit() || direction_ == Qt::RightToLeft) {
        shown_ = makeSlice(0, size);
        if (!wholeLine_) scrollPosition_ = std::min(scrollPosition_, size);
        if (direction_ == Qt::RightToLeft) scrollInPixels();
    } else {
        if (wholeLine_) {
            // A scroll kept from a text laid out whole counts from its start.
            wholeLine_ = false;
            scrollPosition_ = 0;
        }
        scrollPosition_ = buffer_.graphemeStartAt(std::min(scrollPosition_, size));
        shown_ = sliceFrom(scrollPosition_);
    }
    layoutDirty_ = false;
}

// A scroll kept from slices of a text that ran left to right, as a position
// and an offset, turned into pixels from the line's left end as Qt's box keeps
// it: the text now runs right to left, and a position's place in it no longer
// says where the view stood.
void LineEditWidget::scrollInPixels() const {
    if (wholeLine_) return;
    const int position = std::min(scrollPosition_, buffer_.size());
    scrollOffset_ +=
        QFontMetricsF(font()).horizontalAdvance(shownText(buffer_.text(), 0, position));
    scrollPosition_ = 0;
    wholeLine_ = true;
}

void LineEditWidget::followCaret() const {
    if (!scrollDirty_ && shown_ != nullptr) return;
    updateScroll();
    layoutDirty_ = false;
    scrollDirty_ = false;
}

std::unique_ptr<LineEditWidget::Slice> LineEditWidget::sliceFrom(int position) const {
    const int size = buffer_.size();
    const int start = buffer_.graphemeStartAt(std::max(0, position - leadingContext));
    int end = std::min(size, position + sliceLimit());
    if (end < size) end = std::max(buffer_.graphemeStartAt(end), std::min(buffer_.cursor(), end));
    return makeSlice(start, std::max(end, start));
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
        if (rightToLeft) scrollInPixels();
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
    shown_.reset();
    // The rules applied until they hold, as for a text laid out whole: a caret
    // brought to the left edge can leave the text's end short of the right one.
    // Placing the caret or the end at the right edge ends it.
    for (bool again = true; again && shown_ == nullptr;) {
        again = false;
        scrollPosition_ = buffer_.graphemeStartAt(std::min(scrollPosition_, size));
        if (buffer_.cursor() < scrollPosition_) {
            scrollPosition_ = buffer_.cursor();
            scrollOffset_ = 0;
            again = true;
        } else if (buffer_.cursor() - scrollPosition_ > limit) {
            scrollToPlace(buffer_.cursor(), true, width - 1);
        } else {
            std::unique_ptr<Slice> slice = sliceFrom(scrollPosition_);
            const QTextLine line = slice->layout.lineAt(0);
            const qreal left = slice->x(scrollPosition_) + scrollOffset_;
            const qreal caret = line.cursorToX(caretLayoutPosition(*slice));
            const int cix = qRound(caret - left);
            // Whether the view starts before the text's end, as it can lie past it after an
            // edit.
            const bool beforeTheEnd =
                slice->end < size || left < qRound(line.naturalTextWidth()) + 1;
            if (cix >= width) {
                scrollToPlace(buffer_.cursor(), true, width - 1);
            } else if (cix < 0 && beforeTheEnd) {
                scrollPosition_ = buffer_.cursor();
                scrollOffset_ = caret - slice->x(buffer_.cursor());
                again = true;
            } else if (slice->end == size && qRound(line.naturalTextWidth() - left) + 1 < width) {
                // The line's end to the right edge: right-to-left text at the end leaves the
                // last position elsewhere than the end.
                const qreal target = qRound(line.naturalTextWidth()) - width + 2;
                int first = std::clamp(
                    slice->textPosition(line.xToCursor(target, QTextLine::CursorBetweenCharacters)),
                    slice->start, slice->end);
                first = buffer_.graphemeStartAt(first);
                while (first > slice->start && slice->x(first) > target)
                    first = buffer_.previousGrapheme(first);
                scrollPosition_ = first;
                scrollOffset_ = target - slice->x(first);
            } else {
                shown_ = std::move(slice);
            }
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

    followCaret();
    const QPoint origin = textOrigin();
    if (origin != paintedOrigin_) {
        paintedOrigin_ = origin;
        // The caret stands elsewhere on the screen than the input method was told.
        if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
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
    if (!isVisible()) return;
    // A change waiting to be laid out has the whole box repainted already; the
    // caret's place is known once the paint has let the view follow it.
    if (layoutDirty_)
        update();
    else
        update(cursorRect());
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
