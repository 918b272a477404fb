#pragma once

#include <QMainWindow>
#include <QTextEdit>
#include <QTextFormat>
#include <QTimer>
#include <cstddef>
#include <string_view>
#include <vector>

#include "help_viewer/help_window.h"

namespace tallymere {

// The text view of the help window: a read-only QTextEdit with a caret, so that the text can
// be read line by line from the keyboard (and by a screen reader, which follows the caret),
// whose list bullets it paints itself. A block longer than a piece (text_pieces.h) is held as
// several text blocks, so that none takes long to lay out; copying joins them again.
class HelpTextView : public QTextEdit {
  public:
    explicit HelpTextView(QWidget* parent = nullptr);

    // The text from position `from` to `to`, as it is copied: blocks one a line, the pieces of
    // one block joined.
    QString textBetween(int from, int to) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
};

// The help viewer's one window on Linux: a topic's title, headings, paragraphs and lists laid
// out from the parsed blocks, headings bold and larger, list items behind a bullet with their
// lines aligned. It shows text only, every character as it stands, so nothing in a help file
// can run a program, open an address or change how the window works. The text can be
// selected and copied, with the mouse and from the keyboard. Closing it, by its title bar or
// with Escape, only hides it.
//
// A page goes into the document a slice at a time, a few milliseconds each turn of the event
// loop, so that however long it is the window shows its start at once and the viewer goes on
// answering its input while the rest is added.
class ViewerWindow : public QMainWindow, public HelpWindow {
    Q_OBJECT

  public:
    explicit ViewerWindow(QWidget* parent = nullptr);

    void showPage(const HelpPage& page) override;
    void bringUp() override;
    bool inView() const override;

    QString topicTitle() const { return QString::fromStdString(page_.title); }
    // The text as it would be copied: title, then the blocks, one a line.
    QString topicText() const;
    HelpTextView* textView() const { return text_; }
    // The page is still being added to the document.
    bool building() const { return buildTimer_.isActive(); }

  signals:
    // The user closed the window; it is hidden now.
    void closedByUser();
    // The whole page is in the document.
    void pageBuilt();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct PieceFormat {
        QTextBlockFormat block;
        QTextCharFormat chars;
    };
    static int formatIndex(HelpBlock::Kind kind, bool first, bool last, bool afterList);
    void makeFormats();
    void buildSome();
    void appendPiece(QTextCursor& cursor);

    HelpTextView* text_;
    HelpPage page_;
    // Where the building stands: the block, its pieces and the next of them.
    std::size_t nextBlock_ = 0;
    std::vector<std::string_view> pieces_;
    std::size_t nextPiece_ = 0;
    QTimer buildTimer_;
    PieceFormat formats_[3 * 8];
};

}  // namespace tallymere
