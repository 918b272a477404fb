// The native window of labels and panels: a widget that takes no focus and
// that the component paints whole. It is a QLabel that never holds a text of
// its own, so that a control it captions is read by it, as Qt reads a
// control's buddy label.
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include "platform/qt/accessibility.h"
#include "platform/qt/canvas.h"
#include "platform/qt/widget_peer.h"

namespace tallymere {

namespace {

class PaintedWidget : public QLabel {
  public:
    explicit PaintedWidget(ControlEvents& events) : events_(events) {
        setFocusPolicy(Qt::NoFocus);
        qt::setAccessibleRole(*this, QAccessible::Client);
    }

    // The object that stands for the widget's text to assistive tools, as
    // wide and high as the widget, when its text is told apart from the
    // controls that stand in it (a status bar's); none before.
    QWidget* textObject() const { return textObject_; }
    QWidget& makeTextObject() {
        if (textObject_ == nullptr) {
            textObject_ = new QWidget(this);
            textObject_->setAttribute(Qt::WA_TransparentForMouseEvents);
            textObject_->setFocusPolicy(Qt::NoFocus);
            textObject_->setGeometry(rect());
            textObject_->lower();
            textObject_->show();
        }
        return *textObject_;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        qt::QtCanvas canvas(painter, width(), height());
        events_.paint(canvas);
    }
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (textObject_ != nullptr) textObject_->setGeometry(rect());
    }

  private:
    ControlEvents& events_;
    QPointer<QWidget> textObject_;
};

class PaintedWindow final : public qt::QtChildPeer<ChildPeer> {
  public:
    PaintedWindow(WindowPeer& parent, ControlEvents& events)
        : QtChildPeer(new PaintedWidget(events), parent, events) {}

    // A status bar's text is an object of its own, with the status bar's role
    // and the text as its name and nothing inside it but the notification
    // that tells each new text, so that a reader's read-status-bar says the
    // text alone; the controls that stand in the panel (a notice, a button)
    // stay the children of the panel, which is a plain panel then.
    void setAccessibleRole(AccessibleRole role) override {
        role_ = role;
        auto& painted = *static_cast<PaintedWidget*>(widget());
        if (role == AccessibleRole::StatusBar) {
            qt::setAccessibleRole(painted, QAccessible::Pane);
            QWidget& text = painted.makeTextObject();
            qt::setAccessibleRole(text, QAccessible::StatusBar);
            text.setAccessibleName(painted.accessibleName());
            painted.setAccessibleName(QString());
            return;
        }
        if (QWidget* text = painted.textObject()) {
            painted.setAccessibleName(text->accessibleName());
            delete text;
        }
        qt::setAccessibleRole(painted, qt::qtAccessibleRole(role, QAccessible::Client));
    }
    void setAccessibleLabelFor(WindowPeer* control) override {
        auto* peer = dynamic_cast<qt::WidgetPeer*>(control);
        qt::setLabelFor(*static_cast<QLabel*>(widget()),
                        peer != nullptr ? peer->widget() : nullptr);
    }
    void setAccessibleName(std::string_view name) override {
        // Assistive tools on this desktop break lines at line feeds alone.
        const QString shown = qt::withLineFeeds(name);
        QWidget* text = static_cast<PaintedWidget*>(widget())->textObject();
        (text != nullptr ? text : widget())->setAccessibleName(shown);
        // What a status bar shows is told each time it is set, the same answer
        // again included: the user asked for it.
        if (role_ == AccessibleRole::StatusBar && text != nullptr)
            qt::announce(*text, qt::withoutTrailingBlanks(shown));
    }

  private:
    AccessibleRole role_ = AccessibleRole::Default;
};

}  // namespace

// Every painted control gets a widget of its own, so that assistive tools,
// which read widgets, find every label.
std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events, bool) {
    return std::make_unique<PaintedWindow>(parent, events);
}

}  // namespace tallymere
