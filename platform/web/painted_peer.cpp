// What the model paints whole (labels, panels): a <div> element.
#include <string>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/element_peer.h"

namespace tallymere {

namespace {

using web::DomChild;
using web::ElementKind;

class PaintedElement final : public DomChild<ChildPeer> {
  public:
    PaintedElement(WindowPeer& parent, ControlEvents& events)
        : DomChild(ElementKind::Painted, &parent, events) {}
};

}  // namespace

// Every painted control gets an element of its own, so that assistive tools find every label.
std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events, bool) {
    return std::make_unique<PaintedElement>(parent, events);
}

}  // namespace tallymere
