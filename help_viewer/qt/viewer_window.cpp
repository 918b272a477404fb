#include "help_viewer/qt/viewer_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/help_protocol.h"
#include "help_viewer/help_file.h"

namespace tallymere {

namespace {

const QString kWindowTitle = QStringLiteral("Tallymere Help");

// A help file is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxFileSize = 1 << 20;

}  // namespace

ViewerWindow::ViewerWindow(QStringList searchDirs, QWidget* parent)
    : QWidget(parent),
      searchDirs_(std::move(searchDirs)),
      title_(new QLabel(this)),
      text_(new QPlainTextEdit(this)) {
    setWindowTitle(kWindowTitle);

    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title_->setFont(titleFont);

    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(text_, 1);
    resize(560, 480);
}

QString ViewerWindow::topicTitle() const { return title_->text(); }

QString ViewerWindow::topicText() const { return text_->toPlainText(); }

void ViewerWindow::showMessage(const QString& title, const QString& text) {
    setWindowTitle(kWindowTitle);
    title_->setText(title);
    text_->setPlainText(text);
}

void ViewerWindow::showTopic(const QString& file, int context) {
    const QByteArray name = file.toUtf8();
    if (!isBareFileName(std::string_view(name.constData(), name.size()))) {
        showMessage(QStringLiteral("Help is not available"),
                    QStringLiteral("The help file \"%1\" was asked for with a folder in its name. "
                                   "The help viewer opens help files by their bare name only.")
                        .arg(file));
        return;
    }

    QString path;
    for (const QString& dir : searchDirs_) {
        const QString candidate = QDir(dir).filePath(file);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        showMessage(QStringLiteral("Help is not available"),
                    QStringLiteral("The help file \"%1\" was not found. The help viewer looked in "
                                   "these folders:\n\n%2")
                        .arg(file, searchDirs_.join(QLatin1Char('\n'))));
        return;
    }

    QFile input(path);
    if (!input.open(QIODevice::ReadOnly) || input.size() > kMaxFileSize) {
        showMessage(QStringLiteral("Help is not available"),
                    QStringLiteral("The help file \"%1\" could not be read.").arg(path));
        return;
    }
    const QByteArray bytes = input.read(kMaxFileSize + 1);
    if (input.error() != QFileDevice::NoError || bytes.size() > kMaxFileSize) {
        showMessage(QStringLiteral("Help is not available"),
                    QStringLiteral("The help file \"%1\" could not be read.").arg(path));
        return;
    }

    const HelpFileParse parse = parseHelpFile(std::string_view(bytes.constData(), bytes.size()));
    if (!parse.file) {
        showMessage(QStringLiteral("Help is not available"),
                    QStringLiteral("The help file \"%1\" is damaged: line %2: %3.")
                        .arg(path)
                        .arg(parse.error.line)
                        .arg(QString::fromStdString(parse.error.message)));
        return;
    }

    const HelpTopic* topic = parse.file->find(context);
    if (topic == nullptr) {
        showMessage(
            QStringLiteral("Help is not available"),
            QStringLiteral("The help file \"%1\" has no topic number %2.").arg(path).arg(context));
        return;
    }
    const QString title = QString::fromStdString(topic->title);
    setWindowTitle(kWindowTitle + QStringLiteral(": ") + title);
    title_->setText(title);
    text_->setPlainText(QString::fromStdString(plainText(*topic)));
}

}  // namespace tallymere
