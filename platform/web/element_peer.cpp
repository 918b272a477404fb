// The element of a peer, and the page's events for the elements: keys, focus, clicks, closing
// and painting.
#include "platform/web/element_peer.h"

#include <emscripten/emscripten.h>

#include "platform/web/canvas.h"

namespace tallymere::web {

// Every peer of this backend is a DomPeer of one of these bases.
int elementOf(const WindowPeer& peer) {
    if (auto* p = dynamic_cast<const DomPeer<FormPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<EditPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<ComboBoxPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<ButtonPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<ChildPeer>*>(&peer)) return p->id();
    return 0;
}

}  // namespace tallymere::web

// The page's events, each handed to the component whose element it came from.
extern "C" {

EMSCRIPTEN_KEEPALIVE int tm_key_down(tallymere::ControlEvents* events, int key, int shift) {
    return events->keyDown(key, shift) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tm_focus_in(tallymere::ControlEvents* events, int reason) {
    events->focusIn(static_cast<tallymere::FocusReason>(reason));
}

EMSCRIPTEN_KEEPALIVE void tm_clicked(tallymere::ControlEvents* events) { events->clicked(); }

EMSCRIPTEN_KEEPALIVE void tm_close_requested(tallymere::ControlEvents* events) {
    events->closeRequested();
}

EMSCRIPTEN_KEEPALIVE void tm_paint(tallymere::ControlEvents* events, int width, int height) {
    tallymere::web::DomCanvas canvas(width, height);
    events->paint(canvas);
}

}  // extern "C"
