/*
 * Runs menu item clicks, finds a popup menu's item by shortcut, and loads both classes from a
 * layout, where a property name with no branch here goes on to TComponent.
 */
#include "platform/menus.h"

#include "platform/application.h"
#include "platform/load_context.h"

namespace tallymere {

void TMenuItem::Click() {
    // The check sits here, so code calling Click directly cannot run a disabled item's handler
    // either.
    if (enabled_) dispatchEvent(onClick_, this);
}

bool TMenuItem::setProperty(const LayoutProperty& p, LoadContext& context) {
    if (p.name == "Caption")
        setCaption(layoutString(p));
    else if (p.name == "ShortCut")
        setShortCut(layoutInt(p));
    else if (p.name == "Enabled")
        setEnabled(layoutBool(p));
    else if (p.name == "Visible")
        setVisible(layoutBool(p));
    else if (p.name == "HelpContext")
        helpContext_ = layoutInt(p);
    else if (p.name == "OnClick")
        setOnClick(context.handler(p));
    else
        return TComponent::setProperty(p, context);
    return true;
}

TMenuItem* TPopupMenu::findShortCut(TShortCut shortCut) const {
    // Zero matches nothing; among items sharing a shortcut, the first in items_ wins.
    if (shortCut == 0) return nullptr;
    for (TMenuItem* item : items_)
        if (item->ShortCut() == shortCut) return item;
    return nullptr;
}

bool TPopupMenu::setProperty(const LayoutProperty& p, LoadContext& context) {
    if (p.name == "AutoPopup")
        setAutoPopup(layoutBool(p));
    else
        return TComponent::setProperty(p, context);
    return true;
}

}  // namespace tallymere
