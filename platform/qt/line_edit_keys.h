#pragma once

#include <QKeyEvent>

namespace tallymere::qt {

// The key schemes Qt's platform themes define their standard keys by.
enum class KeyScheme { Windows, X11, Mac };

// The scheme of the platform the program runs on, read from the standard
// keys it binds (Qt says which scheme a theme uses only to its own classes).
KeyScheme keyScheme();

// What a key does in a line edit. Every key the box acts on is one row of
// one table, which decides both which keys the box takes before the window's
// shortcuts see them and what each of them does.
enum class EditKey {
    Undo,
    Redo,
    SelectAll,
    Copy,
    Paste,
    Cut,
    DeleteEndOfLine,
    DeleteCompleteLine,
    Home,
    End,
    SelectToHome,
    SelectToEnd,
    NextChar,
    PreviousChar,
    SelectNextChar,
    SelectPreviousChar,
    NextWord,
    PreviousWord,
    SelectNextWord,
    SelectPreviousWord,
    Delete,
    DeleteEndOfWord,
    DeleteStartOfWord,
    Backspace,
    // Up and Down in the macOS scheme: to the start or the end, with Shift
    // selecting, or nothing with other modifiers.
    LineStartOrEnd,
    // Taken from the window's shortcuts but left to the window as a key
    // press, as Qt's line edit does with Ctrl+Home and Ctrl+End.
    PassOn,
    Type,  // the key's text goes into the box
};

struct OwnedKey {
    EditKey what;
    bool edits;  // changes the text: a read-only box lets the window have it
};

// What a key press does in the box; false when the box has no use for it.
bool ownedKey(const QKeyEvent& event, OwnedKey* owned);

}  // namespace tallymere::qt
