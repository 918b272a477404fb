// A form: a <dialog> element, modal or not, its modal loop put aside with Asyncify.
#include <string>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/element_peer.h"

namespace tallymere {

namespace {

using web::DomPeer;
using web::ElementKind;
using web::TextSlot;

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
    void setFrame(bool, TitleBarBoxes) override {}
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

}  // namespace tallymere
