// The button's native window: a QPushButton whose face the style draws and
// whose glyph and caption the component paints over it.
#include <QKeySequence>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/qt/qt_canvas.h"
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
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);
        qt::QtCanvas canvas(painter, width(), height());
        events_.paint(canvas);
    }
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
