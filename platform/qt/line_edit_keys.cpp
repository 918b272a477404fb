#include "platform/qt/line_edit_keys.h"

#include <QKeySequence>
#include <iterator>

namespace tallymere::qt {

namespace {

using SK = QKeySequence;

struct Row {
    QKeySequence::StandardKey key;
    EditKey what;
    bool edits;
};

// In the order Qt's line edit tries them: where a scheme binds one key to two
// of these, the first row wins.
constexpr Row standardKeys[] = {
    {SK::Undo, EditKey::Undo, true},
    {SK::Redo, EditKey::Redo, true},
    {SK::SelectAll, EditKey::SelectAll, false},
    {SK::Copy, EditKey::Copy, false},
    {SK::Paste, EditKey::Paste, true},
    {SK::Cut, EditKey::Cut, true},
    {SK::DeleteEndOfLine, EditKey::DeleteEndOfLine, true},
    {SK::MoveToStartOfLine, EditKey::Home, false},
    {SK::MoveToStartOfBlock, EditKey::Home, false},
    {SK::MoveToEndOfLine, EditKey::End, false},
    {SK::MoveToEndOfBlock, EditKey::End, false},
    {SK::SelectStartOfLine, EditKey::SelectToHome, false},
    {SK::SelectStartOfBlock, EditKey::SelectToHome, false},
    {SK::SelectEndOfLine, EditKey::SelectToEnd, false},
    {SK::SelectEndOfBlock, EditKey::SelectToEnd, false},
    {SK::MoveToNextChar, EditKey::NextChar, false},
    {SK::SelectNextChar, EditKey::SelectNextChar, false},
    {SK::MoveToPreviousChar, EditKey::PreviousChar, false},
    {SK::SelectPreviousChar, EditKey::SelectPreviousChar, false},
    {SK::MoveToNextWord, EditKey::NextWord, false},
    {SK::MoveToPreviousWord, EditKey::PreviousWord, false},
    {SK::SelectNextWord, EditKey::SelectNextWord, false},
    {SK::SelectPreviousWord, EditKey::SelectPreviousWord, false},
    {SK::Delete, EditKey::Delete, true},
    {SK::DeleteEndOfWord, EditKey::DeleteEndOfWord, true},
    {SK::DeleteStartOfWord, EditKey::DeleteStartOfWord, true},
    {SK::DeleteCompleteLine, EditKey::DeleteCompleteLine, true},
};

// Taken from the window's shortcuts, but left to it as key presses, after
// the keys above and the ones ownedKey() adds have had their turn.
constexpr Row passedOnKeys[] = {
    {SK::MoveToStartOfDocument, EditKey::PassOn, false},
    {SK::MoveToEndOfDocument, EditKey::PassOn, false},
    {SK::SelectStartOfDocument, EditKey::PassOn, false},
    {SK::SelectEndOfDocument, EditKey::PassOn, false},
};

// True for a key whose text goes into the box: printable text typed with no
// Ctrl, or with Ctrl and Alt together (AltGr on some keyboards), or with Ctrl
// on the keypad.
bool typesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse) return true;
    return first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
}

KeyScheme readKeyScheme() {
    const auto binds = [](SK::StandardKey key, const QKeySequence& sequence) {
        return QKeySequence::keyBindings(key).contains(sequence);
    };
    // Only the macOS scheme has the line's start on (Command+) Left, only
    // Windows' redo on Ctrl+Y.
    if (binds(SK::MoveToStartOfLine, QKeySequence(Qt::ControlModifier | Qt::Key_Left)))
        return KeyScheme::Mac;
    if (binds(SK::Redo, QKeySequence(Qt::ControlModifier | Qt::Key_Y))) return KeyScheme::Windows;
    return KeyScheme::X11;
}

}  // namespace

KeyScheme keyScheme() {
    static const KeyScheme scheme = readKeyScheme();
    return scheme;
}

bool ownedKey(const QKeyEvent& event, OwnedKey* owned) {
    for (const Row& row : standardKeys) {
        if (event.matches(row.key)) {
            *owned = {row.what, row.edits};
            return true;
        }
    }
    const bool control = event.modifiers() & Qt::ControlModifier;
    if (event.key() == Qt::Key_Backspace) {
        // Ctrl+Backspace where no standard key takes it (the macOS scheme's
        // Command+Backspace) deletes the word before, as in Qt's line edit.
        *owned = {control ? EditKey::DeleteStartOfWord : EditKey::Backspace, true};
        return true;
    }
    if (keyScheme() == KeyScheme::Mac &&
        (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down)) {
        *owned = {EditKey::LineStartOrEnd, false};
        return true;
    }
    for (const Row& row : passedOnKeys) {
        if (event.matches(row.key)) {
            *owned = {row.what, row.edits};
            return true;
        }
    }
    if (typesText(event)) {
        *owned = {EditKey::Type, true};
        return true;
    }
    return false;
}

}  // namespace tallymere::qt
