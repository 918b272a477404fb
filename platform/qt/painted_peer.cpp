// The native window of labels and panels: a widget that takes no focus and
// that the component paints whole.
#include <QPainter>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/widget_peer.h"

namespace tallymere {

namespace {

class PaintedWidget : public QWidget {
  public:
    explicit PaintedWidget(ControlEvents& events) : events_(events) { setFocusPolicy(Qt::NoFocus); }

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
};

}  // namespace

std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<PaintedWindow>(parent, events);
}

}  // namespace tallymere
