#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "help_viewer/help_file.h"

class QTextEdit;

namespace tallymere {

// The help viewer's one window: a topic's title, headings, paragraphs and
// lists, laid out from the help file's structure. It shows text only, every
// character as it stands, so nothing in a help file can run a program, open an
// address or change how the window works. The text can be selected with the
// mouse and copied; there is no caret. When a file or topic cannot be shown,
// the window says why in the same place. Closing it, by its title bar or with
// Escape, only hides it.
class ViewerWindow : public QWidget {
    Q_OBJECT

  public:
    // searchDirs: the folders a bare help file name is looked for in, in order.
    explicit ViewerWindow(QStringList searchDirs, QWidget* parent = nullptr);

    // Loads `file` and shows topic `context`, or a message saying what went
    // wrong. Does not show the window itself.
    void showTopic(const QString& file, int context);

    QString topicTitle() const { return title_; }
    // The text as it would be copied: title, then the blocks, one a line.
    QString topicText() const;
    QTextEdit* textView() const { return text_; }

  signals:
    // The user closed the window; it is hidden now.
    void closedByUser();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showMessage(const QString& title, const QString& text);
    void setTopic(const QString& title, const std::vector<HelpBlock>& blocks);

    // The topic on show and the file it came from, as it was when read, so
    // that showing it again needs no reading while the file stays unchanged.
    struct Loaded {
        QString path;
        int context = 0;
        qint64 size = -1;
        qint64 modified = 0;  // nanoseconds
        bool operator==(const Loaded&) const = default;
    };
    static Loaded stamp(const QString& path, int context);

    QStringList searchDirs_;
    QString title_;
    QTextEdit* text_;
    Loaded loaded_;
};

}  // namespace tallymere
