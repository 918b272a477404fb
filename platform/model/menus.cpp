/*
 * Runs menu items, finds them by shortcut, and declares which properties a layout may set on them.
 * Each class table is a function-local static, built on the first call and shared afterwards.
 */
#include "platform/model/menus.h"

#include "platform/model/component_class.h"

namespace tallymere {

// A disabled item ignores the call; visibility is not consulted.
void TMenuItem::Click() {
    if (enabled_) dispatchEvent(onClick_, this);
}

TMenuItem* TPopupMenu::findShortCut(TShortCut shortCut) const {
    // 0 is the value of an item without a shortcut, so searching for it would return the first
    // such item.
    if (shortCut == 0) return nullptr;
    // Disabled items are found too; Click is what holds them back.
    for (TMenuItem* item : items_)
        if (item->ShortCut() == shortCut) return item;
    return nullptr;
}

const ComponentClass& TMenuItem::componentClass() {
    static const ComponentClass table =
        ClassTable<TMenuItem>("TMenuItem", &TComponent::componentClass())
            .property("Caption", &TMenuItem::Caption, &TMenuItem::setCaption)
            .property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::setShortCut)
            .property("Enabled", &TMenuItem::Enabled, &TMenuItem::setEnabled)
            .property("Visible", &TMenuItem::Visible, &TMenuItem::setVisible)
            .property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::setHelpContext)
            .event("OnClick", &TMenuItem::setOnClick)
            .creatable();
    return table;
}

const ComponentClass& TPopupMenu::componentClass() {
    static const ComponentClass table =
        ClassTable<TPopupMenu>("TPopupMenu", &TComponent::componentClass())
            .fixed("AutoPopup", "False")
            .creatable();
    return table;
}

}  // namespace tallymere
