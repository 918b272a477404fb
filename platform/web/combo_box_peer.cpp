// A list box: a <select> element.
#include <string>
#include <vector>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"
#include "platform/web/element_peer.h"

namespace tallymere {

namespace {

using web::DomChild;
using web::ElementKind;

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

}  // namespace

std::unique_ptr<ComboBoxPeer> createComboBoxPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ComboBoxElement>(parent, events);
}

}  // namespace tallymere
