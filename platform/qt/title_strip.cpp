/*
 * Paints a dialog's title bar through the style and lays an unpainted button over the close box,
 * so that the box can be hovered, pressed and found by assistive tools. option() describes the bar
 * from the caption, the close box flag and the window's active state, and the measuring, the
 * button's placing and the painting all start from it. The strip does not watch its window's size,
 * so fitWidth() has to be called when the width changes.
 */
#include "platform/qt/title_strip.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include "platform/qt/accessibility.h"

namespace tallymere::qt {

namespace {

// The close box: a button a screen reader finds and presses, painted by the
// strip as part of the style's title bar.
class CloseBox final : public QAbstractButton {
  public:
    explicit CloseBox(QWidget& strip) : QAbstractButton(&strip) {
        setFocusPolicy(Qt::NoFocus);
        // Repaints the button as the pointer enters and leaves; being transparent, it has the
        // strip beneath repainted too, which is where the highlight is drawn.
        setAttribute(Qt::WA_Hover);
        setText(QStringLiteral("Close"));
        setAccessibleName(text());
        // close() sends the window a close event, which the window may still refuse.
        connect(this, &QAbstractButton::clicked, this, [this] { window()->close(); });
    }

  protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

TitleStrip::TitleStrip(QWidget& window) : QWidget(&window), closeBox_(new CloseBox(*this)) {
    setFocusPolicy(Qt::NoFocus);
    // The desktop's title font, not the form's.
    setFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    setAccessibleRole(*this, QAccessible::TitleBar);
    // The font has to be set by now, as a style may measure the bar by it, and height_ has to be
    // known before fitWidth() uses it. option() still sees a height of 0 here.
    const QStyleOptionTitleBar shape = option();
    height_ = style()->pixelMetric(QStyle::PM_TitleBarHeight, &shape, this);
    fitWidth();
    raise();
    // A child added to a window already on screen stays hidden until shown.
    show();
}

int TitleStrip::stripHeight() const { return height_; }

void TitleStrip::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void TitleStrip::setCloseBox(bool shown) {
    closeBoxShown_ = shown;
    closeBox_->setVisible(shown);
    update();
}

void TitleStrip::fitWidth() { setGeometry(0, 0, parentWidget()->width(), height_); }

bool TitleStrip::drawnByProgram() {
    // A prefix, since the platform plugin's name can be longer, such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QStyleOptionTitleBar TitleStrip::option() const {
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.rect = QRect(0, 0, width(), height_);
    option.text = caption_;
    option.subControls = QStyle::SC_TitleBarLabel;
    option.titleBarFlags = Qt::Dialog | Qt::WindowTitleHint;
    if (closeBoxShown_) {
        // Styles lay out and draw the close box of a title bar that has a system menu.
        option.subControls |= QStyle::SC_TitleBarCloseButton;
        option.titleBarFlags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    option.titleBarState = 0;
    // Styles differ in where they look for the active state, so the title bar state, the general
    // state and the palette group are kept in agreement.
    if (isActiveWindow()) {
        option.titleBarState |= QStyle::State_Active;
        option.state |= QStyle::State_Active;
        option.palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option.state &= ~QStyle::State_Active;
        option.palette.setCurrentColorGroup(QPalette::Inactive);
    }
    return option;
}

bool TitleStrip::event(QEvent* event) {
    // Styles draw an active window's title bar in other colours.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void TitleStrip::paintEvent(QPaintEvent*) {
    QStyleOptionTitleBar shape = option();
    // isDown() counts by itself because a button pressed from code has no pointer over it.
    if (closeBoxShown_ && (closeBox_->underMouse() || closeBox_->isDown())) {
        shape.activeSubControls = QStyle::SC_TitleBarCloseButton;
        shape.state |= QStyle::State_MouseOver;
        if (closeBox_->isDown()) shape.state |= QStyle::State_Sunken;
    }
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_TitleBar, &shape, &painter, this);
}

void TitleStrip::resizeEvent(QResizeEvent*) {
    const QStyleOptionTitleBar shape = option();
    // The option's rectangle starts at the strip's own corner, so the style's answer serves as the
    // child's geometry unchanged.
    closeBox_->setGeometry(
        style()->subControlRect(QStyle::CC_TitleBar, &shape, QStyle::SC_TitleBarCloseButton, this));
}

// Dragging the strip moves the window, as the window system moves it.
void TitleStrip::mousePressEvent(QMouseEvent* event) {
    // There is no window handle before the native window exists, and startSystemMove() returns
    // false where the platform cannot move windows; the press then gets QWidget's usual handling.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr &&
        window()->windowHandle()->startSystemMove())
        return;
    QWidget::mousePressEvent(event);
}

}  // namespace tallymere::qt
