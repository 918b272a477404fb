// The peers of the web backend: each native window is a DOM element of the page (a <dialog>
// for a form, <input>, <select> and <button> for the controls, a <div> for what the model paints
// whole), made and changed through platform/web/dom.js. The element's events come back through
// the exports at the end of this file.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/web_font.h"

namespace tallymere {

namespace {

using web::ElementKind;
using web::TextSlot;

int elementOf(const WindowPeer& peer);

// The canvas of the element being painted, the model's pixels being CSS pixels.
class DomCanvas final : public Canvas {
  public:
    DomCanvas(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void fillRect(int left, int top, int width, int height, TColor color) override {
        tm_fill(left, top, width, height, colorToRgb(color));
    }
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override {
        tm_line(x1, y1, x2, y2, colorToRgb(color));
    }
    void drawText(int left, int top, int width, int height, std::string_view text,
                  const TFont& font, TColor color, unsigned flags) override {
        const web::WebFont shown = web::webFont(font);
        tm_draw_text(left, top, width, height, text.data(), text.size(), shown.face.c_str(),
                     shown.pixels, shown.bold, colorToRgb(color), flags);
    }
    void drawImage(int x, int y, const Image& image) override {
        if (!image.empty()) tm_draw_image(x, y, image.width, image.height, image.pixels.data());
    }
    void setClip(int left, int top, int width, int height) override {
        tm_clip(left, top, width, height);
    }

  private:
    int width_;
    int height_;
};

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

// Every peer of this backend is a DomPeer of one of these bases.
int elementOf(const WindowPeer& peer) {
    if (auto* p = dynamic_cast<const DomPeer<FormPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<EditPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<ComboBoxPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<ButtonPeer>*>(&peer)) return p->id();
    if (auto* p = dynamic_cast<const DomPeer<ChildPeer>*>(&peer)) return p->id();
    return 0;
}

class EditElement final : public DomChild<EditPeer> {
  public:
    EditElement(WindowPeer& parent, ControlEvents& events)
        : DomChild(ElementKind::Edit, &parent, events) {}

    void setText(std::string_view text) override { web::setText(id(), TextSlot::Value, text); }
    std::string text() const override { return web::takeText(tm_text(id())); }
    void setReadOnly(bool readOnly) override { tm_set_read_only(id(), readOnly); }
    void selectAll() override { tm_select_all(id()); }
    int selStart() const override { return tm_selection(id(), 0); }
    int selLength() const override { return tm_selection(id(), 1); }
};

class ComboBoxElement final : public DomChild<ComboBoxPeer> {
  public:
    ComboBoxElement(WindowPeer& parent, ControlEvents& events)
        : DomChild(ElementKind::ComboBox, &parent, events) {}

    // The page's list is for picking only; the layouts' lists are all of that kind.
    void setEditable(bool) override {}
    void setItems(const std::vector<std::string>& items) override {
        std::string joined;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) joined += '\n';
            joined += items[i];
        }
        tm_set_items(id(), joined.data(), joined.size(), static_cast<int>(items.size()));
    }
    void setItemIndex(int index) override { tm_set_item_index(id(), index); }
    int itemIndex() const override { return tm_item_index(id()); }
    std::string text() const override { return web::takeText(tm_text(id())); }
    void setDropDownCount(int count) override { tm_set_drop_down_count(id(), count); }
    // The browser drops the list down as a menu of its own, which takes every key while open.
    bool droppedDown() const override { return false; }
};

class ButtonElement final : public DomChild<ButtonPeer> {
  public:
    ButtonElement(WindowPeer& parent, ControlEvents& events)
        : DomChild(ElementKind::Button, &parent, events) {}

    void setCaption(std::string_view caption) override {
        web::setText(id(), TextSlot::Caption, caption);
    }
    bool pressed() const override { return tm_pressed(id()) != 0; }
};

class PaintedElement final : public DomChild<ChildPeer> {
  public:
    PaintedElement(WindowPeer& parent, ControlEvents& events)
        : DomChild(ElementKind::Painted, &parent, events) {}
};

class FormElement final : public DomPeer<FormPeer> {
  public:
    explicit FormElement(ControlEvents& events) : DomPeer(ElementKind::Form, nullptr, events) {}
    ~FormElement() override {
        if (waiting_) tm_modal_end(id());
    }

    void setCaption(std::string_view caption) override {
        web::setText(id(), TextSlot::Caption, caption);
    }
    void setClientSize(int width, int height) override { tm_set_client_size(id(), width, height); }
    // The page centres its forms; a page has no screen position to move to.
    void moveTo(int, int) override {}
    void setSizeLimits(int, int, int, int) override {}
    void setFrame(bool, bool) override {}
    void show() override { tm_show(id(), modal_); }
    void activate() override { tm_activate(id()); }
    bool isActive() const override { return tm_is_active(id()) != 0; }
    void setModal(bool modal) override {
        modal_ = modal;
        tm_set_modal(id(), modal);
    }
    // The browser's event loop cannot be run from inside an event: the model's stack is put
    // aside (Asyncify) until endModalLoop wakes it, and the page handles events meanwhile.
    void runModalLoop() override {
        if (tm_modal_busy()) {
            // One loop at a time can be put aside; the program opens no dialog from a dialog.
            return;
        }
        waiting_ = true;
        ended_ = false;
        while (!ended_) tm_modal_wait(id());
        waiting_ = false;
    }
    void endModalLoop() override {
        ended_ = true;
        if (waiting_) tm_modal_end(id());
    }

  private:
    bool modal_ = false;
    bool waiting_ = false;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<FormPeer> createFormPeer(ControlEvents& events) {
    return std::make_unique<FormElement>(events);
}
std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<EditElement>(parent, events);
}
std::unique_ptr<ComboBoxPeer> createComboBoxPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ComboBoxElement>(parent, events);
}
std::unique_ptr<ButtonPeer> createButtonPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ButtonElement>(parent, events);
}
// Every painted control gets an element of its own, so that assistive tools find every label.
std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events, bool) {
    return std::make_unique<PaintedElement>(parent, events);
}

}  // namespace tallymere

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
    tallymere::DomCanvas canvas(width, height);
    events->paint(canvas);
}

}  // extern "C"
