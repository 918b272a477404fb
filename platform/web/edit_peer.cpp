// An edit box: an <input> element.
#include <string>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/element_peer.h"

namespace tallymere {

namespace {

using web::DomChild;
using web::ElementKind;
using web::TextSlot;

// Keeps no copy of the text or the selection: each query asks the page's element, so there is
// nothing here to bring up to date as the user types.
class EditElement final : public DomChild<EditPeer> {
  public:
    EditElement(WindowPeer& parent, ControlEvents& events)
        : DomChild(ElementKind::Edit, &parent, events) {}

    void setText(std::string_view text) override { web::setText(id(), TextSlot::Value, text); }
    // The buffer from tm_text is this side's to free; takeText copies it first, and turns null
    // into an empty string.
    std::string text() const override { return web::takeText(tm_text(id())); }
    void setReadOnly(bool readOnly) override { tm_set_read_only(id(), readOnly); }
    void selectAll() override { tm_select_all(id()); }
    int selStart() const override {
        // The page gets the enumerator as a number, here 0, matching its Selection table.
        return tm_selection(id(), static_cast<int>(web::SelectionPart::Start));
    }
    int selLength() const override {
        return tm_selection(id(), static_cast<int>(web::SelectionPart::Length));
    }
};

}  // namespace

std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<EditElement>(parent, events);
}

}  // namespace tallymere
