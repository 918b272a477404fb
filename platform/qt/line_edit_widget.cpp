/*
 * Turns what reaches the box from outside (keys, mouse, input method, clipboard, drag and drop,
 * focus and timers) into calls on `buffer_`, which holds the text, the caret and the anchor.
 * `caretMoved()` and `textReplaced()` do what must follow a change: they mark the layout stale,
 * ask for a repaint, light the caret again and tell screen readers and the input method. Nothing
 * is laid out at that point; the next paint or question about a position does it. An unfinished
 * composition lives apart from the text in `preedit_`, so code that needs positions in the text
 * ends the composition first.
 */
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
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/qt/line_edit_accessible.h"
#include "system/translation.h"

namespace tallymere::qt {

namespace {

// How long after an edit that left the text shared it is copied: time enough
// for the edit to be painted first.
constexpr int unshareDelayMs = 50;
// How much text around the caret the input method sees.
constexpr int surroundingReach = 1024;

// A menu shows what follows a tab in its shortcut column, so "&Copy" becomes "&Copy", a tab and
// "Ctrl+C" where that is the binding. The text comes back unchanged when the platform hides
// shortcuts in context menus or binds no key.
QString withShortcut(const QString& text, QKeySequence::StandardKey key) {
    if (!QGuiApplication::styleHints()->showShortcutsInContextMenus()) return text;
    const QKeySequence sequence(key);
    if (sequence.isEmpty()) return text;
    return text + QLatin1Char('\t') + sequence.toString(QKeySequence::NativeText);
}

}  // namespace

LineEditWidget::LineEditWidget(QWidget* parent) : QWidget(parent) {
    // Runs for each box constructed, so it has to bear being called again.
    installLineEditAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    // Lets Qt merge keys typed faster than they are handled into one event, so the text of a Type
    // key can hold several characters.
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    // With tracking on, moves arrive with no button held too, which is why `mouseMoveEvent()`
    // tests for the left button before it selects.
    setMouseTracking(true);
    setAcceptDrops(true);
#ifndef QT_NO_CURSOR
    setCursor(Qt::IBeamCursor);
#endif
}

LineEditWidget::~LineEditWidget() = default;

// The input method is reset before the composition is dropped, so that it does not go on composing
// over a text that is gone. Screen readers are told of one replacement from position 0, with the
// new text read back from the buffer rather than taken from the argument.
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
    // The timer runs only while the box can be edited, so a change of mode under a shown caret has
    // to decide afresh whether to blink.
    if (caretShown_) startBlinking();
    update();
    if (QAccessible::isActive()) {
        // The bits set here name the states that changed, not their new values. Both are set
        // because read-only and editable flip together.
        QAccessible::State changed;
        changed.readOnly = true;
        changed.editable = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// While `focusChanging_` is set, the two accessibility events are held back; the repaint and the
// input method's update still happen. The focus handlers use this to change the selection
// silently.
void LineEditWidget::caretMoved(bool cursorMoved, bool selectionMoved) {
    invalidateLayout();
    update();
    if (caretShown_) startBlinking();
    if (cursorMoved && !focusChanging_) notifyAccessibleCursor();
    if (selectionMoved && !focusChanging_ && QAccessible::isActive()) {
        const int cursor = buffer_.cursor();
        // With nothing selected both ends are given as the caret, which reports an empty
        // selection.
        QAccessibleTextSelectionEvent event(this, hasSelectedText() ? selectionStart() : cursor,
                                            hasSelectedText() ? selectionEnd() : cursor);
        // The caret can be at either end of the selection: dragging from 8 back to 3 selects 3 to
        // 8 with the caret at 3, so it is given on its own.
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

// The kind of accessibility event follows from which strings are empty: both filled is an update,
// one alone a removal or an insertion, and with neither only the caret is reported.
void LineEditWidget::textReplaced(int start, const QString& removed, const QString& inserted) {
    // Starting a running timer begins its wait again, so edits in quick succession that each leave
    // the text shared put the copy off until 50 ms after the last of them.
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

// Copies before deleting, since afterwards there is no selection to copy. A read-only box leaves
// the clipboard alone too.
void LineEditWidget::cut() {
    if (isReadOnly() || !hasSelectedText()) return;
    copy();
    del();
}

void LineEditWidget::copy(QClipboard::Mode mode) const {
    // An empty selection must not wipe what the clipboard holds.
    if (!hasSelectedText()) return;
    QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void LineEditWidget::paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard ends the paste only when nothing is selected; with a selection the empty
    // text still goes to `insert()`.
    if (clip.isEmpty() && !hasSelectedText()) return;
    // `separate()` on both sides keeps the paste apart from the edits before and after it, as for
    // a drop and an input method's commit.
    buffer_.separate();
    insert(clip);
    buffer_.separate();
}

void LineEditWidget::copySelectionToX11Selection() const {
    if (QGuiApplication::clipboard()->supportsSelection()) copy(QClipboard::Selection);
}

// Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the key
// arrive as an ordinary press in `keyPressEvent()`; otherwise a shortcut of the window may take
// it. Both places ask `ownedKey()`, so they agree on which keys are the box's.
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
        // An ignored key press goes on to the parent widget, so keys the box has no use for, and
        // typing into a read-only box, can still act there.
        event->ignore();
        return;
    }
    runKey(owned.what, *event);
    // Runs after any handled key that leaves a selection, not only after those that changed it.
    if (hasSelectedText()) copySelectionToX11Selection();
    event->accept();
}

// Carries out one key's action, with the key event consulted only where the action alone does not
// say enough: which paste, which arrow, what text. Changes go through the buffer, and the
// clipboard through `copy()`, `cut()` and `paste()`.
void LineEditWidget::runKey(EditKey key, const QKeyEvent& event) {
    LineEditBuffer& b = buffer_;
    // The arrows follow the direction the text is shown in, which a long text
    // not yet read through has left to right.
    const bool leftToRight = textDirection() == Qt::LeftToRight;
    // The step in text positions that the "next" keys take: 1 in left-to-right text, -1 in
    // right-to-left text. The "previous" keys take its negative.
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
        // Cuts rather than just deletes: with the caret at 4 in a text of 10, the 6 characters
        // from there are selected, put on the clipboard and removed. At the text's end nothing is
        // selected, and `copy()` leaves the clipboard as it was.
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
            // With 2 to 6 selected, NextChar puts the caret at 6 and PreviousChar at 2, and the
            // selection is dropped instead of the caret stepping on from where it stood.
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
            // A word step takes no sign as a character step does, so right-to-left text swaps the
            // two functions instead.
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
        // Whether the arrow is on the keypad makes no difference, and Shift extends the selection.
        // Of the other modifiers, none, Ctrl alone or Alt alone are acted on; Ctrl and Alt
        // together move nothing, though the key still counts as handled.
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
        // `keyPressEvent()` turns these away before they get here.
        case EditKey::PassOn:
            break;
    }
}

// Tells the timers apart by their ids. Such timers repeat until stopped, so those meant to fire
// once stop themselves here, while the blink goes on.
void LineEditWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        caretOn_ = !caretOn_;
        updateCaret();
    } else if (event->timerId() == unshareTimer_.timerId()) {
        unshareTimer_.stop();
        buffer_.detach();
    } else if (event->timerId() == directionTimer_.timerId()) {
        // A quarter of a million characters a turn, some 35 microseconds: the
        // event loop stays free for the user.
        const std::optional<bool> rightToLeft = buffer_.isRightToLeft(1 << 18);
        // No value means the text is not read through yet, and the timer stays on for the next
        // piece.
        if (rightToLeft.has_value()) {
            directionTimer_.stop();
            // `direction_` is what the text was last laid out with, so only a different answer
            // costs a new layout.
            if (*rightToLeft != (direction_ == Qt::RightToLeft)) {
                invalidateLayout();
                update();
            }
        }
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        // Once this runs out, the next press counts as an ordinary click again:
        // `mousePressEvent()` only asks whether the timer is still active.
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

// Order matters: the old composition goes first, then the selection it would replace, then the
// commit enters the text, then the caret is set, and only then is the new composition taken over,
// since it is shown at the caret.
void LineEditWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // Worked out before `preedit_` is cleared, as it compares with the old composition. An event
    // that only moves the caret within the composition or restyles it is no input and leaves the
    // selection alone.
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ ||
                       event->replacementLength() > 0;
    // The composition is shown at the caret until it is committed; the text
    // itself changes only by the commit, as one typed edit with what it replaces.
    preedit_.clear();
    if (input && hasSelectedText())
        buffer_.removeSelection(LineEditBuffer::EditKind::RemoveSelection);
    const int size = buffer_.size();
    // The replacement counts from the caret and may start before it: with the caret at 10, a start
    // of -3 and a length of 3 replace 7 to 10. Clamping keeps both ends inside the text.
    const int from = std::clamp(buffer_.cursor() + event->replacementStart(), 0, size);
    const int to = std::clamp(from + event->replacementLength(), from, size);
    // A commit with nothing to replace inserts, and a range with an empty commit deletes. With
    // neither, the text is not touched, as while a composition is merely growing.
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
        // With a window starting at 1000, an attribute at 24 of length 5 puts the anchor at 1024
        // and the caret at 1029. A negative length puts the caret before the anchor.
        buffer_.setCursorAndAnchor(start + attribute.length, start);
    }

    preedit_ = event->preeditString();
    // Without a Cursor attribute the caret shows at the composition's end; the loop below
    // overrides this.
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditHidesCursor_ = false;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditHidesCursor_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            // These ranges count from the composition's start; `makeSlice()` shifts them to where
            // the composition stands in the slice.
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

// Ends the composition, so that what follows can work with positions in the text alone.
void LineEditWidget::commitPreedit() {
    if (preedit_.isEmpty()) return;
    QGuiApplication::inputMethod()->commit();
    // A commit that was answered has already been through `inputMethodEvent()`, which cleared the
    // composition and laid things out anew. If the input method did not answer, the composition is
    // dropped without entering the text.
    if (preedit_.isEmpty()) return;
    preedit_.clear();
    preeditFormats_.clear();
    invalidateLayout();
    update();
}

// The window takes in both the caret and the anchor, with 1024 characters on either side: a caret
// at 5000 and an anchor at 6000 give 3976 to 7024. A long selection is therefore included whole.
QString LineEditWidget::surroundingText(int* start) const {
    const int size = buffer_.size();
    int from = std::max(0, std::min(buffer_.cursor(), buffer_.anchor()) - surroundingReach);
    // Starting on the low half of a surrogate pair would cut a character in two, so the window
    // grows by one to take in the high half. The far end does the same the other way.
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
            // The rectangle is invalid when the anchor is at the text's end, outside the laid-out
            // slice or scrolled out of view; the caret's then stands in for it.
            const QRect anchor = characterRect(buffer_.anchor());
            return anchor.isValid() ? anchor : cursorRect();
        }
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
            // The caret, the anchor and the surrounding text are given relative to the same
            // window, and each answer records its start so that `inputMethodEvent()` can turn
            // positions back. With the caret at 5000 and no selection the window starts at 3976
            // and the answer is 1024.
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
            // The window covers both ends of the selection, so this cut stays inside it.
            return text.mid(selectionStart() - start, selectionLength());
        }
        case Qt::ImAbsolutePosition:
            // Counted from the start of the whole text, unlike ImCursorPosition.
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
    // The input method serves the widget with the focus, so a box without it has nothing to
    // report.
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void LineEditWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!preedit_.isEmpty()) {
        // A click into the composition is the input method's; one beside it
        // ends the composition first.
        ensureLayout();
        const QTextLine line = shown_->layout.lineAt(0);
        // A position in the layout, where the composition takes up room, not in the text. With the
        // caret at 5 in a slice from 0 and a composition of 3, the composition spans 5 to 8, and a
        // click at 7 is passed on as offset 2.
        const int clicked = line.xToCursor(at.x() - textOrigin().x());
        const int preeditStart = shown_->layoutPosition(buffer_.cursor());
        if (clicked >= preeditStart && clicked <= preeditStart + preedit_.size()) {
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click,
                                                         clicked - preeditStart);
            return;
        }
        // Done before the click is turned into a text position below, because the commit can
        // change the text and its layout.
        commitPreedit();
    }
    // The right button leaves caret and selection as they are, so the context menu acts on what
    // was selected.
    if (event->button() == Qt::RightButton) return;
    // Qt reports the second press as a double click, so a third comes here as a plain press. It
    // counts as a triple click while the timer runs and the pointer has stayed near the double
    // click.
    if (event->button() == Qt::LeftButton && tripleClickTimer_.isActive() &&
        (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    buffer_.moveCursor(cursorPositionAt(at), event->modifiers() & Qt::ShiftModifier);
}

void LineEditWidget::mouseMoveEvent(QMouseEvent* event) {
    // Marking keeps the anchor where the press put it, so the selection stretches from there to
    // the pointer.
    if (event->buttons() & Qt::LeftButton)
        buffer_.moveCursor(cursorPositionAt(event->position().toPoint()), true);
}

void LineEditWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Without a mouse selection on the platform there is neither one to fill nor one to paste with
    // the middle button.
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
    // Committed first, so that the position under the pointer is taken from the text the word is
    // then looked up in.
    commitPreedit();
    buffer_.selectWordAt(cursorPositionAt(event->position().toPoint()));
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    tripleClickAt_ = event->position().toPoint();
}

// Arriving by keyboard selects the whole text unless a selection is already there; a click does
// not, as it places the caret itself.
void LineEditWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText()) {
        // Selected before the focus is told, which a screen reader reads with the selection;
        // told apart, the selection would be read on its own and again with the focus.
        focusChanging_ = true;
        selectAll();
        focusChanging_ = false;
    }
    startBlinking();
    QWidget::focusInEvent(event);
}

// The selection survives a switch to another window and the opening of a popup. The context menu
// is such a popup, and its Cut and Copy need the selection still there.
void LineEditWidget::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // The box the focus leaves drops its selection without a word: a screen reader would
        // say so while the focus is on its way elsewhere.
        focusChanging_ = true;
        deselect();
        focusChanging_ = false;
    }
    stopBlinking();
    QWidget::focusOutEvent(event);
}

namespace {

// The menu's texts are the program's own, in the user's language.
QString menuText(std::string_view text) {
    // The length is passed along because a string view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The menu is a child of the box, but whoever asks for it decides when it goes, as
// `contextMenuEvent()` does. Which actions are enabled is settled once, as the menu is built. A
// read-only box gets only Copy and Select All.
QMenu* LineEditWidget::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    QAction* action = nullptr;
    if (!isReadOnly()) {
        action = menu->addAction(withShortcut(menuText(translate("&Undo")), QKeySequence::Undo),
                                 this, &LineEditWidget::undo);
        action->setEnabled(isUndoAvailable());
        action = menu->addAction(withShortcut(menuText(translate("&Redo")), QKeySequence::Redo),
                                 this, &LineEditWidget::redo);
        action->setEnabled(isRedoAvailable());
        menu->addSeparator();
        action = menu->addAction(withShortcut(menuText(translate("Cu&t")), QKeySequence::Cut), this,
                                 &LineEditWidget::cut);
        action->setEnabled(hasSelectedText());
    }
    // The action's signal has no clipboard mode to give, so the lambda calls `copy()` with its
    // default; Paste below does the same.
    action = menu->addAction(withShortcut(menuText(translate("&Copy")), QKeySequence::Copy), this,
                             [this] { copy(); });
    action->setEnabled(hasSelectedText());
    if (!isReadOnly()) {
        action = menu->addAction(withShortcut(menuText(translate("&Paste")), QKeySequence::Paste),
                                 this, [this] { paste(); });
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        // The clipboard may have no data to offer at all, hence the null test.
        action->setEnabled(clip != nullptr && clip->hasText());
        action = menu->addAction(menuText(translate("Delete")), this, [this] {
            // Tested again when the action runs, as the enabled state dates from when the menu was
            // built.
            if (hasSelectedText()) del();
        });
        action->setEnabled(hasSelectedText());
    }
    if (!menu->isEmpty()) menu->addSeparator();
    action =
        menu->addAction(withShortcut(menuText(translate("Select All")), QKeySequence::SelectAll),
                        this, &LineEditWidget::selectAll);
    // Greyed out when there is nothing to select or all of it is selected already.
    action->setEnabled(!buffer_.text().isEmpty() && selectionLength() != buffer_.size());
    return menu;
}

void LineEditWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // `popup()` returns at once and the menu outlives this call, so it is left to delete itself
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The same test and caret placing apply on entering; a drag not accepted here would bring no move
// events.
void LineEditWidget::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void LineEditWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The caret itself follows the pointer to show where the text would land, which drops any
    // selection in the box.
    buffer_.moveCursor(cursorPositionAt(event->position().toPoint()), false);
    // Lets `paintEvent()` draw the caret although the box may not have the focus. `caretOn_` is
    // needed as well, since the blink may have left it dark.
    dropCaret_ = true;
    caretOn_ = true;
    update();
}

void LineEditWidget::dragLeaveEvent(QDragLeaveEvent*) {
    // Only the drawing ends; the caret keeps the position the drag gave it.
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
    // Placed afresh from the drop's own point rather than relying on the last move.
    buffer_.moveCursor(cursorPositionAt(event->position().toPoint()), false);
    buffer_.separate();
    insert(event->mimeData()->text());
    buffer_.separate();
    event->acceptProposedAction();
}

// A slice keeps the font and direction it was laid out with, and the style decides the room inside
// the frame, so the old layout cannot be painted after these changes.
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
    // The width decides the scroll and how much text is laid out at once: 300 pixels allow 1200
    // characters, while 200 fall back to the minimum of 1024. Qt repaints a resized widget by
    // itself, so no `update()` is needed.
    invalidateLayout();
    QWidget::resizeEvent(event);
}

}  // namespace tallymere::qt
