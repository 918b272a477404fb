#pragma once

#include <QString>
#include <QTextBoundaryFinder>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace tallymere::qt {

// The content of a one-line text box, with no window: its text, the caret and
// the selection, the edits with their undo history, and the moves by
// character cluster and by word. It is written against Qt Core alone, and
// looks at no more of a long text than a move or an edit needs.
//
// Clusters and words are those of the text as a line edit shows it: control
// characters and line breaks count as the blanks they are shown as, so CR LF
// is two characters. The box that shows the buffer hears of each change
// through its Listener.
class LineEditBuffer {
  public:
    class Listener {
      public:
        // Before the caret moves or the text changes by the user's doing, so
        // that a composition in progress can be ended first.
        virtual void aboutToEdit() = 0;
        // The text from `start` that was `removed` now reads `inserted`.
        virtual void textReplaced(int start, const QString& removed, const QString& inserted) = 0;
        // The caret moved, or the selected range changed (or both).
        virtual void caretMoved(bool cursorMoved, bool selectionMoved) = 0;

      protected:
        ~Listener() = default;
    };

    // What made an edit. Consecutive edits of one kind with nothing between
    // them are undone together, as typing a word is; an undo or a redo
    // between them does not count, so typing on after one continues the step
    // it left on top. An edit right after a selection was removed, or removing
    // one, is undone together with the one before it.
    enum class EditKind { Typing, DeleteBackward, DeleteForward, RemoveSelection, Other };

    explicit LineEditBuffer(Listener* listener = nullptr) : listener_(listener) {}

    const QString& text() const { return text_; }
    int size() const { return static_cast<int>(text_.size()); }
    // Replaces the whole text, puts the caret at its end and forgets the undo
    // history, as a program's change does. Tells the listener nothing.
    void setText(const QString& text);
    // Lets the text stop sharing its characters with the string it came from.
    void detach() { text_.detach(); }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    int cursor() const { return cursor_; }
    int anchor() const { return anchor_; }
    bool hasSelectedText() const { return cursor_ != anchor_; }
    // The selected range; -1 for start and end when nothing is selected.
    int selectionStart() const;
    int selectionEnd() const;
    int selectionLength() const;
    QString selectedText() const;

    // Puts the caret and the anchor at the given positions (clamped to the
    // text), telling the listener when either moved.
    void setCursorAndAnchor(int cursor, int anchor);
    // Moves the caret, keeping the anchor when `mark`; a move ends the undo
    // step being typed.
    void moveCursor(int position, bool mark);
    void setCursorPosition(int position);
    // Selects `length` characters from `start`; a negative length selects
    // backwards, leaving the caret at the range's start.
    void setSelection(int start, int length);
    void selectAll();
    void deselect() { setCursorAndAnchor(cursor_, cursor_); }
    // Selects the word at a position as a double click does.
    void selectWordAt(int position);

    void cursorForward(bool mark, int steps = 1);
    void cursorWordForward(bool mark) { moveCursor(nextWord(cursor_), mark); }
    void cursorWordBackward(bool mark) { moveCursor(previousWord(cursor_), mark); }
    void home(bool mark) { moveCursor(0, mark); }
    void end(bool mark) { moveCursor(size(), mark); }

    // Edits, each a step for undo; none changes a read-only buffer.
    // `insert` and `type` replace the selection, or insert at the caret.
    void insert(const QString& text);
    void type(const QString& text);
    void del();        // the selection, or the cluster after the caret
    void backspace();  // the selection, or the code point before the caret
    // The selection grown by a word from the caret (forward or backward),
    // when that selects anything.
    void deleteWord(bool forward);
    // Replaces a range of the text as one edit of the given kind, leaving the
    // caret after what was inserted.
    void replaceRange(int start, int end, const QString& inserted, EditKind kind);
    void removeSelection(EditKind kind);
    // Makes the next edit a step of its own for undo.
    void separate() { separated_ = true; }

    bool isUndoAvailable() const { return !readOnly_ && !undo_.empty(); }
    bool isRedoAvailable() const { return !readOnly_ && !redo_.empty(); }
    void undo();
    void redo();

    // Cluster boundaries: the one after and before a position, and the start
    // of the cluster a position lies in.
    int nextGrapheme(int position) const;
    int previousGrapheme(int position) const;
    int graphemeStartAt(int position) const;
    // Where Ctrl+Right and Ctrl+Left go from a position: past a run of word
    // characters or of punctuation and the blanks after it, or back to the
    // start of the run before the blanks.
    int nextWord(int position) const;
    int previousWord(int position) const;

    // True when the text's first character with a strong direction is a
    // right-to-left one, as a line edit decides its text's direction.
    bool isRightToLeft() const { return *isRightToLeft(std::numeric_limits<int>::max()); }
    // The same, reading at most `budget` more characters of a long text to
    // find out; nothing when those did not suffice.
    std::optional<bool> isRightToLeft(int budget) const;
    // The position of the last tab before a position, and not before `from`;
    // -1 for none.
    int lastTabBefore(int position, int from = 0) const;
    // Whether [from, to) holds a character of right-to-left direction, and
    // whether a left-to-right letter (a strong one) starts at a position.
    bool hasRightToLeftIn(int from, int to) const;
    bool isLeftToRightAt(int position) const;

  private:
    struct Edit {
        int position;      // where the text was replaced
        QString removed;   // what stood there before
        QString inserted;  // what stands there since
        int cursorBefore;
        int anchorBefore;
        EditKind kind;
        bool withPrevious;  // undone and redone together with the edit before it
        // Made after a caret move or the like, which ended the step before it:
        // that end stays in the history when this edit is undone or redone.
        bool separate = true;
    };

    void record(Edit edit);
    void replaced(int start, const QString& removed, const QString& inserted);
    void editing() {
        if (listener_ != nullptr) listener_->aboutToEdit();
    }
    // Applies one edit of the history, forwards (redo) or backwards (undo).
    void apply(const Edit& edit, bool forwards);
    // The range around a position that the boundary finder looks at, not
    // splitting a surrogate pair, and a finder over it as the text is shown.
    // The first character of strong direction in [from, to), -1 for none;
    // sets firstStrongIsRtl_ when one is found.
    int firstStrongIn(int from, int to) const;
    std::pair<int, int> window(int position, int before, int after) const;
    QTextBoundaryFinder finderOver(int from, int to) const;

    Listener* listener_;
    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;
    bool readOnly_ = false;

    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    // The next edit starts a step of its own: the caret moved since the last
    // one (or the text was set), or an undo or redo left the history at the
    // start of a step that a caret move had begun.
    bool separated_ = true;
    bool stepEndsOnTop_ = false;

    // The position of the first character of strong direction, and whether
    // it runs right to left; -1 when not known. Before strongFreeUpTo_ there
    // is none. Kept across edits, so that a long text of digits is not read
    // again for each key.
    mutable int firstStrong_ = -1;
    mutable bool firstStrongIsRtl_ = false;
    mutable int strongFreeUpTo_ = 0;
};

}  // namespace tallymere::qt
