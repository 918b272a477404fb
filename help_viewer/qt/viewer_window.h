#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tallymere {

// The help viewer's one window: the title of the topic above its text. It shows
// plain text only, so nothing in a help file can run a program or open an
// address. When a file or topic cannot be shown, it says why in the same place.
class ViewerWindow : public QWidget {
    Q_OBJECT

  public:
    // searchDirs: the folders a bare help file name is looked for in, in order.
    explicit ViewerWindow(QStringList searchDirs, QWidget* parent = nullptr);

    // Loads `file` and shows topic `context`, or a message saying what went
    // wrong. Does not show the window itself.
    void showTopic(const QString& file, int context);

    QString topicTitle() const;
    QString topicText() const;

  private:
    void showMessage(const QString& title, const QString& text);

    QStringList searchDirs_;
    QLabel* title_;
    QPlainTextEdit* text_;
};

}  // namespace tallymere
