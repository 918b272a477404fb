/*
 * Maps between controls and the Qt widgets behind them, in both directions, by treating a
 * control's peer as a WidgetPeer.
 */
#include "tests/support/qt_widget.h"

#include <functional>

#include "platform/model/form.h"
#include "platform/qt/widget_peer.h"

namespace tallymere::qt {

QWidget* widgetOf(const TControl& control) {
    const_cast<TControl&>(control).HandleNeeded();
    auto* peer = dynamic_cast<WidgetPeer*>(control.peer());
    return peer != nullptr ? peer->widget() : nullptr;
}

TControl* controlOf(const TForm& form, const QWidget* widget) {
    const WidgetPeer* peer = WidgetPeer::owning(widget);
    if (peer == nullptr) return nullptr;
    TControl* found = nullptr;
    // The lambda is held in a std::function so that it can call itself; the walk covers the form
    // and the controls nested in it.
    const std::function<void(TControl&)> visit = [&](TControl& control) {
        if (control.peer() != nullptr && dynamic_cast<WidgetPeer*>(control.peer()) == peer)
            found = &control;
        for (TControl* child : control.Controls()) visit(*child);
    };
    visit(const_cast<TForm&>(form));
    return found;
}

}  // namespace tallymere::qt
