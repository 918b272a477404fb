/*
 * Keeps a combo box's style, items and selection, and mirrors them to a window peer while one
 * exists. Without a peer the fields answer every query; with one, ItemIndex and Text ask the peer,
 * where the user may have changed them. pushState fills a new peer from the fields, and
 * keepLiveState copies the selection back.
 */
#include "platform/model/combo_box.h"

#include <algorithm>

#include "platform/model/component_class.h"

namespace tallymere {

TComboBox::TComboBox(TComponent* owner) : TControl(owner) { setColor(clWindow); }

std::unique_ptr<WindowPeer> TComboBox::createPeer(WindowPeer* parent) {
    return createComboBoxPeer(*parent, peerEvents());
}

void TComboBox::pushState() {
    TControl::pushState();
    ComboBoxPeer& box = *boxPeer();
    box.setEditable(style_ == TComboBoxStyle::csDropDown);
    box.setItems(items_);
    // Comes after the items, because the index refers to them.
    box.setItemIndex(itemIndex_);
    pushDropDownCount();
}

void TComboBox::pushDropDownCount() {
    // Only the pushed value is raised: 0 reaches the peer as 1, while dropDownCount_ keeps the 0.
    const int count = std::max(1, dropDownCount_);
    if (pushNeeded(pushedDropDownCount_, count)) boxPeer()->setDropDownCount(count);
}

// Uses the peer unchecked, so it must run while the peer still exists.
void TComboBox::keepLiveState() { itemIndex_ = boxPeer()->itemIndex(); }

void TComboBox::setStyle(TComboBoxStyle style) {
    if (HandleAllocated()) {
        // The selection survives the change of style.
        itemIndex_ = ItemIndex();
        boxPeer()->setEditable(style == TComboBoxStyle::csDropDown);
        boxPeer()->setItemIndex(itemIndex_);
    }
    style_ = style;
}

void TComboBox::setItems(const std::vector<std::string>& items) {
    items_ = items;
    // The old index could lie past the new list's end or name another string.
    itemIndex_ = -1;
    if (HandleAllocated()) boxPeer()->setItems(items_);
}

int TComboBox::ItemIndex() const { return HandleAllocated() ? boxPeer()->itemIndex() : itemIndex_; }

void TComboBox::setItemIndex(int index) {
    // With three items, 2 is kept and 3 becomes -1. Text relies on this when it indexes items_
    // unchecked.
    itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    if (HandleAllocated()) boxPeer()->setItemIndex(itemIndex_);
}

std::string TComboBox::Text() const {
    if (HandleAllocated()) return boxPeer()->text();
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
}

void TComboBox::setDropDownCount(int count) {
    dropDownCount_ = count;
    pushDropDownCount();
}

bool TComboBox::DroppedDown() const { return HandleAllocated() && boxPeer()->droppedDown(); }

const ComponentClass& TComboBox::componentClass() {
    // A layout has to give Items.Strings before ItemIndex: setItems clears the selection, and
    // setItemIndex turns an index beyond the current list into -1.
    static const ComponentClass table =
        ClassTable<TComboBox>("TComboBox", &TControl::componentClass())
            .choice("Style", &TComboBox::Style, &TComboBox::setStyle,
                    {"csDropDown", "csDropDownList"})
            .property("Items.Strings", &TComboBox::Items, &TComboBox::setItems)
            .property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::setItemIndex)
            // The window system draws the items of both styles in the list's font: the height
            // a layout stores with them is the one that font gave, and nothing to set.
            .custom("ItemHeight", [](TComboBox&, const LayoutProperty& p) { layoutInt(p); })
            .property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::setDropDownCount)
            .custom("Sorted",
                    [](TComboBox&, const LayoutProperty& p) {
                        // False is accepted and changes nothing.
                        if (layoutBool(p)) layoutBadValue(p, "must be False");
                    })
            .creatable();
    return table;
}

}  // namespace tallymere
