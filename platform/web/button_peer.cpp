// A button: a <button> element; the model paints its glyph and caption in it.
#include <string>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/element_peer.h"

namespace tallymere {

namespace {

using web::DomChild;
using web::ElementKind;
using web::TextSlot;

class ButtonElement final : public DomChild<ButtonPeer> {
  public:
    ButtonElement(WindowPeer& parent, ControlEvents& events)
        : DomChild(ElementKind::Button, &parent, events) {}

    void setCaption(std::string_view caption) override {
        web::setText(id(), TextSlot::Caption, caption);
    }
    bool pressed() const override { return tm_pressed(id()) != 0; }
};

}  // namespace

std::unique_ptr<ButtonPeer> createButtonPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ButtonElement>(parent, events);
}

}  // namespace tallymere
