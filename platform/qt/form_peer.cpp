// The form's native window: a top-level widget whose client area the form
// paints, that hands Qt's close requests to the form and never lets Qt choose
// the next control for Tab. Where the window system leaves a dialog's frame to
// the program, the widget holds a title strip above the client area.
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "platform/contract/virtual_keys.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/canvas.h"
#include "platform/qt/title_strip.h"
#include "platform/qt/widget_peer.h"
#include "platform/qt/window_manager.h"

namespace tallymere {

namespace {

class FormWidget : public QWidget {
  public:
    explicit FormWidget(ControlEvents& events) : events_(events) {
        setWindowFlag(Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose, false);
        // A screen reader looks for a window's title and status bar in its frame.
        qt::setAccessibleRole(*this, QAccessible::Window);
    }

    int clientTop() const { return strip_ != nullptr ? strip_->stripHeight() : 0; }

    // Gives the window a title strip of its own, or takes it away; the
    // controls move with the client area, whose size the caller sets again.
    // False when nothing changed.
    bool setOwnStrip(bool own) {
        if (own == (strip_ != nullptr)) return false;
        const int before = clientTop();
        if (own) {
            strip_ = new qt::TitleStrip(*this);
            strip_->setCaption(caption_);
        } else {
            delete strip_;
            strip_ = nullptr;
        }
        const int shift = clientTop() - before;
        for (QObject* child : children())
            if (auto* control = qobject_cast<QWidget*>(child);
                control != nullptr && control != strip_)
                control->move(control->pos() + QPoint(0, shift));
        return true;
    }

    void setCaption(const QString& caption) {
        caption_ = caption;
        if (strip_ != nullptr) strip_->setCaption(caption);
    }

    // Whether the title strip, where the window has one, offers its close box.
    void setStripCloseBox(bool shown) {
        if (strip_ != nullptr) strip_->setCloseBox(shown);
    }

  protected:
    // Qt asks for the next control where Tab would move the focus.
    bool focusNextPrevChild(bool next) override {
        events_.keyDown(vkTab, next ? 0 : scShift);
        return true;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.translate(0, clientTop());
        qt::QtCanvas canvas(painter, width(), height() - clientTop());
        events_.paint(canvas);
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (strip_ != nullptr) strip_->fitWidth();
    }

    // A window of fixed size is never maximised, whatever the window manager
    // or the launcher asks for.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange &&
            windowState().testFlag(Qt::WindowMaximized) && minimumSize() == maximumSize()) {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            resize(minimumSize());
        }
    }

    // A key pressed while no control of the window has the focus comes to the
    // window itself: it is the form's.
    void keyPressEvent(QKeyEvent* event) override {
        const int virtualKey = qt::virtualKeyOf(event->key());
        if (QApplication::focusWidget() == nullptr && virtualKey != 0 &&
            events_.keyDown(virtualKey, qt::shiftStateOf(event->modifiers())))
            return;
        QWidget::keyPressEvent(event);
    }

    // The form decides: it hides the window, or ends its modal loop.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        events_.closeRequested();
    }

  private:
    ControlEvents& events_;
    qt::TitleStrip* strip_ = nullptr;
    QString caption_;
};

class FormWindow final : public qt::QtPeer<FormPeer> {
  public:
    explicit FormWindow(ControlEvents& events) : QtPeer(new FormWidget(events), events) {
        qt::keepModalWindowsInView();
    }
    ~FormWindow() override {
        if (loop_ != nullptr) loop_->quit();
    }

    void setCaption(std::string_view caption) override {
        widget()->setWindowTitle(qt::literalTitle(caption));
        form().setCaption(qt::toQString(caption));
    }
    void setClientSize(int width, int height) override {
        widget()->resize(width, height + form().clientTop());
    }
    void moveTo(int left, int top) override { widget()->move(left, top); }
    void moveToScreenCentre(int left, int top) override {
        qt::centreOnScreen(*widget(), QPoint(left, top));
    }
    void setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override {
        limits_ = {minWidth, minHeight, maxWidth, maxHeight};
        const int top = form().clientTop();
        widget()->setMinimumSize(minWidth, minHeight + top);
        widget()->setMaximumSize(std::min(maxWidth, QWIDGETSIZE_MAX),
                                 std::min(maxHeight, QWIDGETSIZE_MAX - top) + top);
    }
    void setFrame(bool dialogFrame, TitleBarBoxes boxes) override {
        dialogFrame_ = dialogFrame;
        // A dialog offers its close box at most: no minimise, maximise or menu.
        // Where the window system leaves that to the program, it draws the
        // dialog's title strip itself and asks for no frame.
        const bool ownStrip = dialogFrame && qt::TitleStrip::drawnByProgram();
        Qt::WindowFlags flags = dialogFrame
                                    ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                    : Qt::Window | Qt::WindowTitleHint;
        // A window without one of its usual boxes says which it has.
        if (!dialogFrame && !(boxes.close && boxes.minimize)) flags |= Qt::CustomizeWindowHint;
        if (boxes.close) {
            flags |= Qt::WindowCloseButtonHint;
            if (!dialogFrame) flags |= Qt::WindowSystemMenuHint;
        }
        if (boxes.minimize) flags |= Qt::WindowMinimizeButtonHint;
        if (boxes.maximize) flags |= Qt::WindowMaximizeButtonHint;
        // Qt drops the frameless hint from a window that asks for a title or boxes.
        if (ownStrip) flags = Qt::Dialog | Qt::FramelessWindowHint;
        // New flags hide the window; a shown one is shown again.
        const bool visible = widget()->isVisible();
        widget()->setWindowFlags(flags);
        const QSize client(widget()->width(), widget()->height() - form().clientTop());
        if (form().setOwnStrip(ownStrip)) {
            setSizeLimits(limits_.minWidth, limits_.minHeight, limits_.maxWidth, limits_.maxHeight);
            setClientSize(client.width(), client.height());
        }
        form().setStripCloseBox(boxes.close);
        // A window shows the program's icon; an empty one set here would leave the choice to the
        // icon theme, which gives a generic picture.
        widget()->setWindowIcon(dialogFrame ? qt::blankWindowIcon() : QApplication::windowIcon());
        pushRole();
        if (visible) widget()->show();
    }
    void setAccessibleRole(AccessibleRole role) override {
        alert_ = role == AccessibleRole::Alert;
        pushRole();
    }
    void show() override {
        // A dialog belongs to the window it was opened from.
        if (dialogFrame_ && !widget()->isVisible())
            qt::setTransientOwner(*widget(), qt::originWindow(widget()));
        widget()->show();
        widget()->raise();
        widget()->activateWindow();
    }
    void activate() override { widget()->activateWindow(); }
    bool isActive() const override { return QApplication::activeWindow() == widget(); }
    void setModal(bool modal) override {
        widget()->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    }
    void runModalLoop() override {
        QEventLoop loop;
        QPointer<QEventLoop> outer = loop_;
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = outer;
    }
    void endModalLoop() override {
        if (loop_ != nullptr) loop_->quit();
    }

    QPoint clientOrigin() const override { return {0, form().clientTop()}; }

  private:
    FormWidget& form() const { return *static_cast<FormWidget*>(widget()); }

    // An alert is read whole by screen readers as it opens.
    void pushRole() {
        qt::setAccessibleRole(*widget(), alert_         ? QAccessible::AlertMessage
                                         : dialogFrame_ ? QAccessible::Dialog
                                                        : QAccessible::Window);
    }

    struct SizeLimits {
        int minWidth = 0, minHeight = 0, maxWidth = QWIDGETSIZE_MAX, maxHeight = QWIDGETSIZE_MAX;
    };

    QPointer<QEventLoop> loop_;
    SizeLimits limits_;
    bool dialogFrame_ = false;
    bool alert_ = false;
};

}  // namespace

std::unique_ptr<FormPeer> createFormPeer(ControlEvents& events) {
    return std::make_unique<FormWindow>(events);
}

}  // namespace tallymere
