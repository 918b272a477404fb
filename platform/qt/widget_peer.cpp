#include "platform/qt/widget_peer.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>

namespace tallymere::qt {

namespace {

QHash<const QWidget*, WidgetPeer*>& peers() {
    static QHash<const QWidget*, WidgetPeer*> registered;
    return registered;
}

// Qt offers an unhandled key to each parent in turn; the filter acts once, for
// the widget that has the focus, and only for the windows of peers.
class KeyFilter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget != QApplication::focusWidget()) return false;
        WidgetPeer* peer = WidgetPeer::owning(widget);
        if (peer == nullptr) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const int virtualKey = virtualKeyOf(key->key());
        if (virtualKey == 0) return false;
        return peer->events().keyDown(virtualKey, shiftStateOf(key->modifiers()));
    }
};

}  // namespace

WidgetPeer::WidgetPeer(QWidget* widget, ControlEvents& events)
    : widget_(widget), key_(widget), events_(events) {
    peers().insert(widget, this);
    installKeyFilter();
}

WidgetPeer::~WidgetPeer() {
    peers().remove(key_);
    delete widget_.data();
}

WidgetPeer* WidgetPeer::owning(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (WidgetPeer* peer = peers().value(w, nullptr)) return peer;
        if (w->isWindow()) break;
    }
    return nullptr;
}

void setWidgetFont(QWidget& widget, const QFont& font) {
    // A window always has its own, so that the application's font, which the
    // desktop may change, reaches none of the program's controls.
    if (!widget.isWindow() && widget.font() == font) return;
    for (QObject* child : widget.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && peers().contains(control) && !control->isWindow() &&
            !control->testAttribute(Qt::WA_SetFont))
            control->setFont(control->font());
    }
    widget.setFont(font);
}

void setRoleColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
    QPalette palette = widget.palette();
    palette.setColor(role, toQColor(color));
    widget.setPalette(palette);
    widget.update();
}

void installKeyFilter() { installApplicationFilter<KeyFilter>(); }

}  // namespace tallymere::qt
