// The button's native window: a QPushButton whose face the style draws and
// whose glyph and caption the component paints over it.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/qt/canvas.h"
#include "platform/qt/style_fallback.h"
#include "platform/qt/widget_peer.h"

namespace tallymere {

namespace {

class ButtonWidget : public qt::FocusReporting<QPushButton> {
  public:
    explicit ButtonWidget(ControlEvents& events) : FocusReporting(events) {
        // Enter and Escape are the form's business, not Qt's dialog defaults.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, [this] { events_.clicked(); });
    }

  protected:
    // A button that gets the focus other than by the mouse (a dialog opening on it, its window
    // coming back) shows it at once, as after Tab: its window is used from the keyboard.
    void focusInEvent(QFocusEvent* event) override {
        if (event->reason() != Qt::MouseFocusReason && window() != nullptr &&
            !window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            update();
        }
        FocusReporting::focusInEvent(event);
    }
    void changeEvent(QEvent* event) override {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            styleCheck_.changed(*this, [this] { refit(); });
    }
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        styleCheck_.changed(*this, [this] { refit(); });
    }
    void showEvent(QShowEvent* event) override {
        QPushButton::showEvent(event);
        styleCheck_.shown([this] { refit(); });
    }

    // A style that paints the face in a colour of its own, on which the caption's colour is
    // not readable, gives way to the fallback style, which paints the palette's colour.
    void refit() {
        QStyle* style = QApplication::style();
        const QPalette& colours = palette();
        const QColor text = colours.color(QPalette::ButtonText);
        const auto key = [&] {
            return QStringList{
                QStringLiteral("button"),  style->name(), QString::number(width()),
                QString::number(height()), text.name(),   colours.color(QPalette::Button).name()}
                .join(QLatin1Char(' '));
        };
        qt::chooseStyle(*this, key, [&] {
            QImage face(size(), QImage::Format_ARGB32_Premultiplied);
            face.fill(Qt::transparent);
            QPainter painter(&face);
            style->drawControl(QStyle::CE_PushButton, &faceOption(), &painter, this);
            painter.end();
            return qt::readableOn(text, qt::faceColour(face));
        });
    }

    // The face without the style's own caption and icon: the component paints them.
    const QStyleOptionButton& faceOption() {
        initStyleOption(&option_);
        option_.text.clear();
        option_.icon = QIcon();
        return option_;
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_PushButton, faceOption());
        qt::QtCanvas canvas(painter, width(), height());
        events_.paint(canvas);
    }

  private:
    QStyleOptionButton option_;
    qt::StyleCheckTiming styleCheck_;
};

class ButtonWindow final : public qt::QtChildPeer<ButtonPeer> {
  public:
    ButtonWindow(WindowPeer& parent, ControlEvents& events)
        : QtChildPeer(new ButtonWidget(events), parent, events) {}

    // The style draws the face in the palette's button colour.
    void setColor(TColor color) override { qt::setRoleColor(*widget(), QPalette::Button, color); }
    bool pressed() const override { return button().isDown(); }
    void setCaption(std::string_view caption) override {
        button().setText(qt::toQString(caption));
        // The accelerators are the form's, which press at once; Qt's mnemonic
        // would take Alt and the letter first.
        button().setShortcut(QKeySequence());
    }

  private:
    QPushButton& button() const { return *static_cast<QPushButton*>(widget()); }
};

}  // namespace

std::unique_ptr<ButtonPeer> createButtonPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ButtonWindow>(parent, events);
}

}  // namespace tallymere
