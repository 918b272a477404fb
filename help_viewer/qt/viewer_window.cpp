#include "help_viewer/qt/viewer_window.h"

#include "help_viewer/text_pieces.h"
#include "system/translation.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace tallymere {

namespace {

// The face the calculator's window lays its text out in. Asked for by name, it is the one the
// package depends on, whatever the system's generic "sans-serif" would pick.
const QString kFace = QStringLiteral("Liberation Sans");

// Sizes relative to the body text, and the space around blocks in pixels.
constexpr double kTitleScale = 1.5;
constexpr double kHeadingScale = 1.2;
constexpr int kDocumentMargin = 12;
constexpr int kParagraphSpace = 8;
constexpr int kHeadingSpaceAbove = 14;
constexpr int kListIndent = 32;  // where an item's lines begin
constexpr int kBulletGap = 14;   // from the bullet's centre to the item's text

// What one turn of the event loop spends adding pieces.
constexpr int kSliceMilliseconds = 8;

// Block properties: the first piece of a list item (the view paints its bullet), and a piece
// that goes on the text of the one before it.
constexpr int kBulletProperty = QTextFormat::UserProperty + 1;
constexpr int kContinuationProperty = QTextFormat::UserProperty + 2;

QTextCharFormat scaledBold(const QFont& body, double scale) {
    QFont font = body;
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    QTextCharFormat chars;
    chars.setFont(font);
    return chars;
}

}  // namespace

HelpTextView::HelpTextView(QWidget* parent) : QTextEdit(parent) {
    // A caret always: a screen reader reads the line the caret moves to, and a sighted user of
    // the keyboard sees where a selection with Shift and the arrows begins. Nothing can be
    // typed: the text is read-only.
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

QString HelpTextView::textBetween(int from, int to) const {
    QString text;
    const QTextDocument* document = this->document();
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = std::max(from, block.position());
        const int end = std::min(to, block.position() + block.length() - 1);
        if (block.position() > from && !block.blockFormat().boolProperty(kContinuationProperty))
            text += QLatin1Char('\n');
        if (end > start) text += block.text().mid(start - block.position(), end - start);
    }
    return text;
}

QMimeData* HelpTextView::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void HelpTextView::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Text));
    const QPointF scrolled(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const qreal bottom = event->rect().bottom() - scrolled.y();
    for (QTextBlock block = cursorForPosition(event->rect().topLeft()).block(); block.isValid();
         block = block.next()) {
        QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->position().y() > bottom) break;
        if (!block.blockFormat().boolProperty(kBulletProperty) || layout->lineCount() == 0)
            continue;
        const QTextLine line = layout->lineAt(0);
        const QFontMetricsF metrics(block.charFormat().font());
        const qreal radius = std::max(1.5, metrics.xHeight() / 3);
        const QPointF centre(line.x() - kBulletGap,
                             line.y() + line.ascent() - metrics.xHeight() / 2);
        painter.drawEllipse(layout->position() + centre + scrolled, radius, radius);
    }
}

ViewerWindow::ViewerWindow(QWidget* parent) : QMainWindow(parent), text_(new HelpTextView(this)) {
    setWindowTitle(QString::fromStdString(tallymere::tr("Tallymere Help")));
    QFont font(kFace);
    font.setPointSizeF(QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF()
                                                             : 10);
    text_->setFont(font);
    text_->document()->setDefaultFont(font);
    setCentralWidget(text_);
    setFocusProxy(text_);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    makeFormats();
    buildTimer_.setInterval(0);
    connect(&buildTimer_, &QTimer::timeout, this, &ViewerWindow::buildSome);
    resize(560, 480);
}

QString ViewerWindow::topicText() const {
    return text_->textBetween(0, text_->document()->characterCount() - 1);
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
    event->accept();  // hides the window; the viewer runs on
    emit closedByUser();
}

void ViewerWindow::bringUp() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool ViewerWindow::inView() const { return isVisible() && !isMinimized(); }

void ViewerWindow::showPage(const HelpPage& page) {
    buildTimer_.stop();
    page_ = page;
    setWindowTitle(QString::fromStdString(page_.windowTitle));
    QTextDocument* document = text_->document();
    document->clear();
    document->setDocumentMargin(kDocumentMargin);

    QTextBlockFormat titleFormat;
    titleFormat.setHeadingLevel(1);
    titleFormat.setBottomMargin(kParagraphSpace);
    const QTextCharFormat titleChars = scaledBold(text_->font(), kTitleScale);
    QTextCursor cursor(document);
    cursor.setBlockFormat(titleFormat);
    cursor.setBlockCharFormat(titleChars);
    cursor.insertText(QString::fromStdString(page_.title), titleChars);

    nextBlock_ = 0;
    nextPiece_ = 0;
    buildSome();
    text_->moveCursor(QTextCursor::Start);
    if (nextBlock_ < page_.blocks.size()) buildTimer_.start();
}

void ViewerWindow::buildSome() {
    QElapsedTimer slice;
    slice.start();
    QTextCursor cursor(text_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    while (nextBlock_ < page_.blocks.size() && slice.elapsed() < kSliceMilliseconds)
        for (int i = 0; i < 64 && nextBlock_ < page_.blocks.size(); ++i) appendPiece(cursor);
    cursor.endEditBlock();
    if (nextBlock_ < page_.blocks.size()) return;
    buildTimer_.stop();
    page_.blocks.clear();  // the document holds it now
    page_.blocks.shrink_to_fit();
    emit pageBuilt();
}

int ViewerWindow::formatIndex(HelpBlock::Kind kind, bool first, bool last, bool afterList) {
    return static_cast<int>(kind) * 8 + first * 4 + last * 2 + afterList;
}

// The formats of every kind of piece, made once: a page may have hundreds of thousands.
void ViewerWindow::makeFormats() {
    for (const HelpBlock::Kind kind :
         {HelpBlock::Kind::Heading, HelpBlock::Kind::Paragraph, HelpBlock::Kind::ListItem})
        for (const bool first : {false, true})
            for (const bool last : {false, true})
                for (const bool afterList : {false, true}) {
                    PieceFormat& format = formats_[formatIndex(kind, first, last, afterList)];
                    format.chars.setFont(text_->font());
                    int above = 0;
                    int below = kParagraphSpace;
                    switch (kind) {
                        case HelpBlock::Kind::Heading:
                            format.block.setHeadingLevel(2);
                            format.chars = scaledBold(text_->font(), kHeadingScale);
                            above = kHeadingSpaceAbove;
                            below = kParagraphSpace / 2;
                            break;
                        case HelpBlock::Kind::Paragraph:
                            // After a list, whose items stand closer together, a paragraph
                            // gets the rest of its space above it.
                            if (afterList) above = kParagraphSpace / 2;
                            break;
                        case HelpBlock::Kind::ListItem:
                            format.block.setLeftMargin(kListIndent);
                            format.block.setProperty(kBulletProperty, first);
                            below = kParagraphSpace / 2;
                            break;
                    }
                    format.block.setTopMargin(first ? above : 0);
                    format.block.setBottomMargin(last ? below : 0);
                    if (!first) format.block.setProperty(kContinuationProperty, true);
                }
}

// Adds the next piece of the page: a whole block, or as much of a long one as makes a piece.
void ViewerWindow::appendPiece(QTextCursor& cursor) {
    const HelpBlock& block = page_.blocks[nextBlock_];
    if (nextPiece_ == 0) pieces_ = textPieces(block.text);
    const bool first = nextPiece_ == 0;
    const bool last = nextPiece_ + 1 == pieces_.size();
    const bool afterList =
        nextBlock_ > 0 && page_.blocks[nextBlock_ - 1].kind == HelpBlock::Kind::ListItem;
    const PieceFormat& format = formats_[formatIndex(block.kind, first, last, afterList)];
    cursor.insertBlock(format.block, format.chars);
    const std::string_view piece = pieces_[nextPiece_];
    cursor.insertText(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())),
                      format.chars);
    if (last) {
        ++nextBlock_;
        nextPiece_ = 0;
    } else {
        ++nextPiece_;
    }
}

}  // namespace tallymere
