#pragma once

// The peers of the web backend: each native window is a DOM element of the page (a <dialog>
// for a form, <input>, <select> and <button> for the controls, a <div> for what the model paints
// whole), made and changed through platform/web/dom.js. What every element does is here; each
// peer's own file adds what its kind does. The elements' events come back through the exports
// of element_peer.cpp.
#include <string_view>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/web_font.h"

namespace tallymere::web {

// The element of a peer of this backend.
int elementOf(const WindowPeer& peer);

// What every element does; the element goes with the peer.
template <typename Base>
class DomPeer : public Base {
  public:
    DomPeer(ElementKind kind, const WindowPeer* parent, ControlEvents& events)
        : id_(tm_create(static_cast<int>(kind), parent ? elementOf(*parent) : 0, &events)) {}
    ~DomPeer() override { tm_destroy(id_); }
    DomPeer(const DomPeer&) = delete;
    DomPeer& operator=(const DomPeer&) = delete;

    int id() const { return id_; }

    void setVisible(bool visible) override { tm_set_visible(id_, visible); }
    void setEnabled(bool enabled) override { tm_set_enabled(id_, enabled); }
    void setFont(const TFont& font) override {
        const web::WebFont shown = web::webFont(font);
        tm_set_font(id_, shown.face.c_str(), shown.pixels, shown.bold, colorToRgb(font.Color()));
    }
    void setColor(TColor color) override { tm_set_color(id_, colorToRgb(color)); }
    void setAccessibleName(std::string_view name) override {
        web::setText(id_, TextSlot::AccessibleName, name);
    }
    void setAccessibleDescription(std::string_view description) override {
        web::setText(id_, TextSlot::AccessibleDescription, description);
    }
    void setAccessibleRole(AccessibleRole role) override {
        tm_set_role(id_, static_cast<int>(role));
    }
    void setAccessibleLabelFor(WindowPeer* control) override {
        tm_set_label_for(id_, control != nullptr ? elementOf(*control) : 0);
    }
    void setIdentifier(std::string_view name, int) override {
        web::setText(id_, TextSlot::Identifier, name);
    }
    void setFocus(FocusReason reason) override { tm_focus(id_, static_cast<int>(reason)); }
    bool hasFocus() const override { return tm_has_focus(id_) != 0; }
    void invalidate() override { tm_invalidate(id_); }

  private:
    int id_;
};

template <typename Base>
class DomChild : public DomPeer<Base> {
  public:
    using DomPeer<Base>::DomPeer;
    void setBounds(int left, int top, int width, int height) override {
        tm_set_bounds(this->id(), left, top, width, height);
    }
    void bringToFront() override { tm_bring_to_front(this->id()); }
};

}  // namespace tallymere::web
