#include "platform/qt/line_edit_buffer.h"

#include <QChar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tallymere::qt {

namespace {

// How far around a position the boundary finder first looks for cluster
// boundaries; a longer cluster widens the search until it is found whole.
constexpr int graphemeReach = 64;
// How long an inserted text may be for its direction to be read at once.
constexpr int eagerReach = 4096;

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

// The character a line edit shows for a character of its text: control
// characters and line breaks show as blanks.
char16_t shownAs(char16_t c) {
    return (c < 0x20 && c != '\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
               ? u' '
               : c;
}

// Between two ASCII characters as they are shown there is always a cluster
// boundary.
bool isAsciiPair(char16_t before, char16_t after) { return before < 0x80 && after < 0x80; }

// The code point at a position, a surrogate pair read whole.
char32_t codePointAt(const QString& text, int position, int* length) {
    const QChar c = text[position];
    if (c.isHighSurrogate() && position + 1 < text.size() && text[position + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[position + 1]);
    }
    *length = 1;
    return c.unicode();
}

// The first position in [from, to) that can hold a character of strong
// direction: every code unit below '@' is a digit, blank, control or
// punctuation. Read four units at a time, as a run of digits megabytes long is
// crossed after each paste.
int firstPossiblyStrong(const char16_t* text, int from, int to) {
    constexpr std::uint64_t high = 0xFFC0FFC0FFC0FFC0ull;
    int at = from;
    for (; at + 16 <= to; at += 16) {
        std::uint64_t words[4];
        std::memcpy(words, text + at, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & high) != 0) break;
    }
    for (; at < to; ++at)
        if (text[at] >= 0x40) return at;
    return to;
}

}  // namespace

void LineEditBuffer::setText(const QString& text) {
    text_ = text;
    cursor_ = anchor_ = size();
    undo_.clear();
    redo_.clear();
    separated_ = true;
    stepEndsOnTop_ = false;
    firstStrong_ = -1;
    strongFreeUpTo_ = 0;
}

int LineEditBuffer::selectionStart() const {
    return hasSelectedText() ? std::min(cursor_, anchor_) : -1;
}

int LineEditBuffer::selectionEnd() const {
    return hasSelectedText() ? std::max(cursor_, anchor_) : -1;
}

int LineEditBuffer::selectionLength() const { return std::abs(cursor_ - anchor_); }

QString LineEditBuffer::selectedText() const {
    if (!hasSelectedText()) return {};
    return text_.mid(selectionStart(), selectionLength());
}

void LineEditBuffer::setCursorAndAnchor(int cursor, int anchor) {
    cursor = std::clamp(cursor, 0, size());
    anchor = std::clamp(anchor, 0, size());
    if (cursor == cursor_ && anchor == anchor_) return;
    const bool selectionMoved = (anchor != cursor || anchor_ != cursor_) &&
                                (std::min(anchor, cursor) != std::min(anchor_, cursor_) ||
                                 std::max(anchor, cursor) != std::max(anchor_, cursor_));
    const bool cursorMoved = cursor != cursor_;
    cursor_ = cursor;
    anchor_ = anchor;
    if (listener_ != nullptr) listener_->caretMoved(cursorMoved, selectionMoved);
}

void LineEditBuffer::moveCursor(int position, bool mark) {
    editing();
    if (position != cursor_) separate();
    setCursorAndAnchor(position, mark ? anchor_ : position);
}

void LineEditBuffer::setCursorPosition(int position) {
    if (position < 0 || position > size()) return;
    moveCursor(position, false);
}

void LineEditBuffer::setSelection(int start, int length) {
    if (start < 0 || start > size()) return;
    editing();
    if (length > 0)
        setCursorAndAnchor(std::min(start + length, size()), start);
    else if (length < 0)
        setCursorAndAnchor(std::max(start + length, 0), start);
    else
        setCursorAndAnchor(start, start);
}

void LineEditBuffer::selectAll() {
    editing();
    // The caret goes to the start and moves to the end as by a key, which
    // ends the step being typed unless the text is empty.
    if (size() > 0) separate();
    setCursorAndAnchor(size(), 0);
}

void LineEditBuffer::selectWordAt(int position) {
    // The word the position lies in or just before, without the blanks after it.
    const int from = previousWord(std::min(position + 1, size()));
    int to = nextWord(from);
    while (to > position && to > from && classOf(text_[to - 1].unicode()) == CharClass::Space) --to;
    moveCursor(from, false);
    moveCursor(to, true);
}

void LineEditBuffer::cursorForward(bool mark, int steps) {
    int position = cursor_;
    for (; steps > 0; --steps) position = nextGrapheme(position);
    for (; steps < 0; ++steps) position = previousGrapheme(position);
    moveCursor(position, mark);
}

void LineEditBuffer::replaceRange(int start, int end, const QString& inserted, EditKind kind) {
    Edit edit{start, text_.mid(start, end - start), inserted, cursor_, anchor_, kind, false};
    if (start == 0 && end == size())
        text_ = inserted;  // shares the string: a paste into an empty box copies nothing
    else
        text_.replace(start, end - start, inserted);
    cursor_ = anchor_ = start + static_cast<int>(inserted.size());
    const QString removed = edit.removed;
    record(std::move(edit));
    replaced(start, removed, inserted);
}

void LineEditBuffer::record(Edit edit) {
    redo_.clear();
    const bool separate = separated_ || stepEndsOnTop_;
    if (!separate && !undo_.empty()) {
        Edit& last = undo_.back();
        if (last.kind == edit.kind) {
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
                case EditKind::RemoveSelection:
                case EditKind::Other:
                    break;
            }
        }
        edit.withPrevious =
            last.kind == EditKind::RemoveSelection || edit.kind == EditKind::RemoveSelection;
    }
    edit.separate = separate;
    undo_.push_back(std::move(edit));
    separated_ = false;
    stepEndsOnTop_ = false;
}

void LineEditBuffer::replaced(int start, const QString& removed, const QString& inserted) {
    // What is known of the text's first strong character holds before the
    // edit; after it, it holds when the rest of the text was known, and then
    // only the inserted text is read.
    if (firstStrong_ < 0 || firstStrong_ >= start) {
        const int removedEnd = start + static_cast<int>(removed.size());
        const int oldSize = size() - static_cast<int>(inserted.size()) + removedEnd - start;
        int after = -1;  // the first strong character after the edit, when known
        bool known = true;
        if (firstStrong_ >= removedEnd)
            after = firstStrong_ + size() - oldSize;
        else
            known = firstStrong_ < 0 && strongFreeUpTo_ >= oldSize;
        // A long insertion (a paste) is read later, when the direction is asked for.
        if (!known || inserted.size() > eagerReach) {
            firstStrong_ = -1;
            strongFreeUpTo_ = std::min(strongFreeUpTo_, start);
        } else if (const int found =
                       firstStrongIn(start, start + static_cast<int>(inserted.size()));
                   found >= 0) {
            firstStrong_ = strongFreeUpTo_ = found;
        } else {
            firstStrong_ = after;
            strongFreeUpTo_ = after >= 0 ? after : size();
        }
    }
    if (listener_ != nullptr) listener_->textReplaced(start, removed, inserted);
}

void LineEditBuffer::insert(const QString& text) {
    if (readOnly_) return;
    editing();
    const int start = hasSelectedText() ? selectionStart() : cursor_;
    const int end = hasSelectedText() ? selectionEnd() : cursor_;
    if (start == end && text.isEmpty()) return;
    replaceRange(start, end, text, EditKind::Other);
}

void LineEditBuffer::type(const QString& text) {
    if (readOnly_) return;
    editing();
    const int start = hasSelectedText() ? selectionStart() : cursor_;
    const int end = hasSelectedText() ? selectionEnd() : cursor_;
    replaceRange(start, end, text, EditKind::Typing);
}

void LineEditBuffer::removeSelection(EditKind kind) {
    replaceRange(selectionStart(), selectionEnd(), QString(), kind);
}

void LineEditBuffer::del() {
    if (readOnly_) return;
    editing();
    if (hasSelectedText())
        removeSelection(EditKind::RemoveSelection);
    else if (cursor_ < size())
        replaceRange(cursor_, nextGrapheme(cursor_), QString(), EditKind::DeleteForward);
}

void LineEditBuffer::backspace() {
    if (readOnly_) return;
    editing();
    if (hasSelectedText()) {
        removeSelection(EditKind::RemoveSelection);
    } else if (cursor_ > 0) {
        // One code point, not a whole cluster: Backspace takes an accent off
        // its letter, as in Qt's line edit.
        int start = cursor_ - 1;
        if (start > 0 && text_[start].isLowSurrogate() && text_[start - 1].isHighSurrogate())
            --start;
        replaceRange(start, cursor_, QString(), EditKind::DeleteBackward);
    }
}

void LineEditBuffer::deleteWord(bool forward) {
    if (readOnly_) return;
    if (forward) {
        // The selection grows from the caret by a word; where that leaves none (a selection
        // back to the caret's word start, undone), what is after the caret goes, as Delete.
        cursorWordForward(true);
        del();
        return;
    }
    cursorWordBackward(true);
    // At the start the move selects nothing, and nothing goes.
    if (hasSelectedText()) del();
}

void LineEditBuffer::apply(const Edit& edit, bool forwards) {
    const QString& from = forwards ? edit.removed : edit.inserted;
    const QString& to = forwards ? edit.inserted : edit.removed;
    text_.replace(edit.position, from.size(), to);
    if (forwards)
        cursor_ = anchor_ = edit.position + static_cast<int>(to.size());
    else
        cursor_ = anchor_ = std::clamp(cursor_, 0, size());
    replaced(edit.position, from, to);
}

void LineEditBuffer::undo() {
    if (readOnly_ || undo_.empty()) return;
    editing();
    int cursor = 0;
    int anchor = 0;
    bool more = true;
    while (more && !undo_.empty()) {
        Edit edit = std::move(undo_.back());
        undo_.pop_back();
        apply(edit, false);
        cursor = edit.cursorBefore;
        anchor = edit.anchorBefore;
        more = edit.withPrevious;
        // As before the step was made: typing on where it began continues the step before
        // it, unless a caret move had ended that one.
        stepEndsOnTop_ = edit.separate;
        redo_.push_back(std::move(edit));
    }
    setCursorAndAnchor(cursor, anchor);
}

void LineEditBuffer::redo() {
    if (readOnly_ || redo_.empty()) return;
    editing();
    do {
        Edit edit = std::move(redo_.back());
        redo_.pop_back();
        apply(edit, true);
        undo_.push_back(std::move(edit));
    } while (!redo_.empty() && redo_.back().withPrevious);
    // As just after the step was made: typing on continues it, unless the
    // step undone after it had been begun by a caret move.
    stepEndsOnTop_ = !redo_.empty() && redo_.back().separate;
}

// The boundary finder runs over a window of the text around the position, as
// the text is shown. A boundary the finder puts at the window's edge may only
// be the edge: the window then widens until the cluster lies in it whole.
int LineEditBuffer::nextGrapheme(int position) const {
    if (position >= size()) return size();
    if (position + 1 == size() ||
        isAsciiPair(shownAs(text_[position].unicode()), shownAs(text_[position + 1].unicode())))
        return position + 1;
    for (int reach = graphemeReach;; reach *= 4) {
        const auto [from, to] = window(position, reach / 2, reach);
        QTextBoundaryFinder finder = finderOver(from, to);
        finder.setPosition(position - from);
        const qsizetype next = finder.toNextBoundary();
        if (next >= 0 && from + next < to) return from + static_cast<int>(next);
        if (to == size()) return to;
    }
}

int LineEditBuffer::previousGrapheme(int position) const {
    if (position <= 0) return 0;
    position = std::min(position, size());
    if (position == 1 ||
        isAsciiPair(shownAs(text_[position - 2].unicode()), shownAs(text_[position - 1].unicode())))
        return position - 1;
    for (int reach = graphemeReach;; reach *= 4) {
        const auto [from, to] = window(position, reach, reach / 2);
        QTextBoundaryFinder finder = finderOver(from, to);
        finder.setPosition(position - from);
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous > 0) return from + static_cast<int>(previous);
        if (from == 0) return 0;
    }
}

int LineEditBuffer::graphemeStartAt(int position) const {
    if (position <= 0) return 0;
    if (position >= size()) return size();
    if (isAsciiPair(shownAs(text_[position - 1].unicode()), shownAs(text_[position].unicode())))
        return position;
    for (int reach = graphemeReach;; reach *= 4) {
        const auto [from, to] = window(position, reach, reach / 2);
        QTextBoundaryFinder finder = finderOver(from, to);
        finder.setPosition(position - from);
        if (finder.isAtBoundary()) return position;
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous > 0) return from + static_cast<int>(previous);
        if (from == 0) return 0;
    }
}

std::pair<int, int> LineEditBuffer::window(int position, int before, int after) const {
    int from = std::max(0, position - before);
    if (from > 0 && text_[from].isLowSurrogate()) --from;
    int to = std::min(size(), position + after);
    if (to < size() && text_[to].isLowSurrogate()) ++to;
    return {from, to};
}

QTextBoundaryFinder LineEditBuffer::finderOver(int from, int to) const {
    QString shown(to - from, Qt::Uninitialized);
    for (int i = from; i < to; ++i) shown[i - from] = QChar(shownAs(text_[i].unicode()));
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, shown);
}

int LineEditBuffer::nextWord(int position) const {
    const auto* text = reinterpret_cast<const char16_t*>(text_.constData());
    if (position >= size()) return size();
    const CharClass run =
        classOf(text[position]) == CharClass::Separator ? CharClass::Separator : CharClass::Word;
    while (position < size() && classOf(text[position]) == run) ++position;
    while (position < size() && classOf(text[position]) == CharClass::Space) ++position;
    return position;
}

int LineEditBuffer::previousWord(int position) const {
    const auto* text = reinterpret_cast<const char16_t*>(text_.constData());
    position = std::min(position, size());
    while (position > 0 && classOf(text[position - 1]) == CharClass::Space) --position;
    if (position == 0) return 0;
    const CharClass run = classOf(text[position - 1]);
    while (position > 0 && classOf(text[position - 1]) == run) --position;
    return position;
}

std::optional<bool> LineEditBuffer::isRightToLeft(int budget) const {
    if (firstStrong_ < 0 && strongFreeUpTo_ < size()) {
        const int to = size() - strongFreeUpTo_ > budget ? strongFreeUpTo_ + budget : size();
        firstStrong_ = firstStrongIn(strongFreeUpTo_, to);
        strongFreeUpTo_ = firstStrong_ >= 0 ? firstStrong_ : to;
        if (firstStrong_ < 0 && to < size()) return std::nullopt;
    }
    return firstStrong_ >= 0 && firstStrongIsRtl_;
}

int LineEditBuffer::firstStrongIn(int from, int to) const {
    const auto* text = reinterpret_cast<const char16_t*>(text_.constData());
    for (int at = from; at < to;) {
        at = firstPossiblyStrong(text, at, to);
        if (at == to) break;
        int length = 1;
        const QChar::Direction direction = QChar::direction(codePointAt(text_, at, &length));
        if (direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL) {
            firstStrongIsRtl_ = direction != QChar::DirL;
            return at;
        }
        at += length;
    }
    return -1;
}

bool LineEditBuffer::hasRightToLeftIn(int from, int to) const {
    const auto* text = reinterpret_cast<const char16_t*>(text_.constData());
    from = std::max(from, 0);
    to = std::min(to, size());
    for (int at = from; at < to;) {
        at = firstPossiblyStrong(text, at, to);
        if (at == to) break;
        int length = 1;
        const QChar::Direction direction = QChar::direction(codePointAt(text_, at, &length));
        if (direction == QChar::DirR || direction == QChar::DirAL) return true;
        at += length;
    }
    return false;
}

bool LineEditBuffer::isLeftToRightAt(int position) const {
    if (position < 0 || position >= size() || text_[position].isLowSurrogate()) return false;
    int length = 1;
    return QChar::direction(codePointAt(text_, position, &length)) == QChar::DirL;
}

int LineEditBuffer::lastTabBefore(int position, int from) const {
    from = std::max(from, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.constData() + from);
    std::size_t length =
        static_cast<std::size_t>(std::max(0, std::min(position, size()) - from)) * 2;
    // Each byte 9 is looked at: a tab's own, or one half of another code unit.
    while (length > 0) {
        const void* found = memrchr(bytes, 9, length);
        if (found == nullptr) return -1;
        const std::size_t at = static_cast<const unsigned char*>(found) - bytes;
        const int unit = from + static_cast<int>(at / 2);
        if (text_[unit] == u'\t') return unit;
        length = at;
    }
    return -1;
}

}  // namespace tallymere::qt
