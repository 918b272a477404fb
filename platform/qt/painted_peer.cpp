// The native window of labels and panels: a widget that takes no focus and
// that the component paints whole. It is a QLabel that never holds a text of
// its own, so that a control it captions is read by it, as Qt reads a
// control's buddy label.
#include <QLabel>
#include <QPainter>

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

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        qt::QtCanvas canvas(painter, width(), height());
        events_.paint(canvas);
    }

  private:
    ControlEvents& events_;
};

class PaintedWindow final : public qt::QtChildPeer<ChildPeer> {
  public:
    PaintedWindow(WindowPeer& parent, ControlEvents& events)
        : QtChildPeer(new PaintedWidget(events), parent, events) {}

    void setAccessibleRole(AccessibleRole role) override {
        role_ = role;
        qt::setAccessibleRole(*widget(), qt::qtAccessibleRole(role, QAccessible::Client));
    }
    void setAccessibleLabelFor(WindowPeer* control) override {
        auto* peer = dynamic_cast<qt::WidgetPeer*>(control);
        qt::setLabelFor(*static_cast<QLabel*>(widget()),
                        peer != nullptr ? peer->widget() : nullptr);
    }
    void setAccessibleName(std::string_view name) override {
        // Assistive tools on this desktop break lines at line feeds alone.
        const QString shown = qt::withLineFeeds(name);
        widget()->setAccessibleName(shown);
        // What a status bar shows is told each time it is set, the same answer
        // again included: the user asked for it.
        if (role_ == AccessibleRole::StatusBar)
            qt::announce(*widget(), qt::withoutTrailingBlanks(shown));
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
