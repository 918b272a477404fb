#include "help_viewer/qt/viewer_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/help_protocol.h"

namespace tallymere {

namespace {

const QString kWindowTitle = QStringLiteral("Tallymere Help");

// A help file is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxFileSize = 1 << 20;

// Sizes relative to the body text, and the space around blocks in pixels.
constexpr double kTitleScale = 1.5;
constexpr double kHeadingScale = 1.2;
constexpr int kParagraphSpace = 8;
constexpr int kHeadingSpaceAbove = 14;

// The font of `chars`, bold and `scale` times as large.
void setHeadingFont(QTextCharFormat& chars, const QFont& body, double scale) {
    QFont font = body;
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    chars.setFont(font);
}

}  // namespace

ViewerWindow::ViewerWindow(QStringList searchDirs, QWidget* parent)
    : QWidget(parent), searchDirs_(std::move(searchDirs)), text_(new QTextEdit(this)) {
    setWindowTitle(kWindowTitle);

    // Selectable by mouse only: keyboard selection would bring a caret with
    // it. Copying (Ctrl+C) and selecting all (Ctrl+A) work all the same.
    text_->setReadOnly(true);
    text_->setUndoRedoEnabled(false);
    text_->setAcceptRichText(false);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    setFocusProxy(text_);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(560, 480);
}

QString ViewerWindow::topicText() const { return text_->document()->toPlainText(); }

void ViewerWindow::closeEvent(QCloseEvent* event) {
    event->accept();  // hides the window; the viewer runs on
    emit closedByUser();
}

ViewerWindow::Loaded ViewerWindow::stamp(const QString& path, int context) {
    std::error_code error;
    const std::filesystem::path file(path.toStdString());
    const auto size = std::filesystem::file_size(file, error);
    if (error) return {};
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return {};
    return {
        path, context, static_cast<qint64>(size),
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count()};
}

void ViewerWindow::showMessage(const QString& title, const QString& text) {
    loaded_ = {};
    setWindowTitle(kWindowTitle);
    std::vector<HelpBlock> blocks;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        blocks.push_back({HelpBlock::Kind::Paragraph, line.toStdString()});
    setTopic(title, blocks);
}

// Builds the document block by block from the parsed topic. Every text goes in
// through insertText, which takes it as plain characters.
void ViewerWindow::setTopic(const QString& title, const std::vector<HelpBlock>& blocks) {
    title_ = title;
    QTextDocument* document = text_->document();
    document->clear();
    document->setDocumentMargin(12);

    QTextCharFormat body;
    body.setFont(text_->font());
    QTextCharFormat heading;
    setHeadingFont(heading, text_->font(), kHeadingScale);
    QTextCharFormat titleChars;
    setHeadingFont(titleChars, text_->font(), kTitleScale);

    QTextBlockFormat titleFormat;
    titleFormat.setHeadingLevel(1);
    titleFormat.setBottomMargin(kParagraphSpace);
    QTextBlockFormat headingFormat;
    headingFormat.setHeadingLevel(2);
    headingFormat.setTopMargin(kHeadingSpaceAbove);
    headingFormat.setBottomMargin(kParagraphSpace / 2);
    QTextBlockFormat paragraph;
    paragraph.setBottomMargin(kParagraphSpace);
    // After a list, whose items stand closer together, a paragraph gets the
    // rest of its space above it.
    QTextBlockFormat paragraphAfterList = paragraph;
    paragraphAfterList.setTopMargin(kParagraphSpace / 2);
    QTextBlockFormat item;
    item.setBottomMargin(kParagraphSpace / 2);
    QTextListFormat listFormat;
    listFormat.setStyle(QTextListFormat::ListDisc);
    listFormat.setIndent(1);

    QTextCursor cursor(document);
    cursor.setBlockFormat(titleFormat);
    cursor.setBlockCharFormat(titleChars);
    cursor.insertText(title, titleChars);
    QTextList* list = nullptr;
    for (const HelpBlock& block : blocks) {
        const QString text = QString::fromStdString(block.text);
        switch (block.kind) {
            case HelpBlock::Kind::Heading:
                cursor.insertBlock(headingFormat, heading);
                cursor.insertText(text, heading);
                list = nullptr;
                break;
            case HelpBlock::Kind::Paragraph:
                cursor.insertBlock(list != nullptr ? paragraphAfterList : paragraph, body);
                cursor.insertText(text, body);
                list = nullptr;
                break;
            case HelpBlock::Kind::ListItem:
                cursor.insertBlock(item, body);
                if (list == nullptr)
                    list = cursor.createList(listFormat);
                else
                    list->add(cursor.block());
                cursor.insertText(text, body);
                break;
        }
    }
    text_->moveCursor(QTextCursor::Start);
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
                                   "these folders:\n%2")
                        .arg(file, searchDirs_.join(QLatin1Char('\n'))));
        return;
    }

    const Loaded loading = stamp(path, context);
    if (loading.size >= 0 && loading == loaded_) return;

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
    setTopic(title, topic->blocks);
    loaded_ = loading;
}

}  // namespace tallymere
