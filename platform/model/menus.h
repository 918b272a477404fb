#pragma once

#include <string>
#include <vector>

#include "platform/model/component.h"
#include "platform/contract/virtual_keys.h"

namespace tallymere {

// A keyboard shortcut as menus store it: the key code in the low byte, plus
// the flags scShift, scCtrl and scAlt of platform/contract/virtual_keys.h for the
// modifiers held.
using TShortCut = int;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}

    static const ComponentClass& componentClass();

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    TShortCut ShortCut() const { return shortCut_; }
    void setShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    int HelpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    const TNotifyEvent& OnClick() const { return onClick_; }
    void setOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    // Runs the item's OnClick through the event dispatch.
    void Click();

  private:
    std::string caption_;
    TShortCut shortCut_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    int helpContext_ = 0;
    TNotifyEvent onClick_;
};

// A menu of commands attached to a control, for its items' shortcuts: it is
// never displayed, on a right click or otherwise, so a layout may give its
// AutoPopup only as False.
class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}

    static const ComponentClass& componentClass();

    const std::vector<TMenuItem*>& Items() const { return items_; }
    void add(TMenuItem* item) { items_.push_back(item); }

    // The first item whose shortcut is `shortCut`, or none.
    TMenuItem* findShortCut(TShortCut shortCut) const;

  private:
    std::vector<TMenuItem*> items_;
};

}  // namespace tallymere
