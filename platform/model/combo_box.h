#pragma once

#include <string>
#include <vector>

#include "platform/model/component.h"

namespace tallymere {

enum class TComboBoxStyle { csDropDown, csDropDownList };

// A drop-down list. In the csDropDownList style the user can only pick one of
// the items; nothing can be typed.
class TComboBox : public TControl {
  public:
    explicit TComboBox(TComponent* owner);

    static const ComponentClass& componentClass();

    TComboBoxStyle Style() const { return style_; }
    void setStyle(TComboBoxStyle style);
    const std::vector<std::string>& Items() const { return items_; }
    // Filling the list selects nothing, as a freshly loaded list shows no item.
    void setItems(const std::vector<std::string>& items);
    // -1 when no item is selected; the user's choice while the list is on screen.
    int ItemIndex() const;
    void setItemIndex(int index);
    // The selected item's text (or the typed text in the csDropDown style).
    std::string Text() const;
    int DropDownCount() const { return dropDownCount_; }
    void setDropDownCount(int count);
    bool DroppedDown() const;

  protected:
    std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) override;
    void pushState() override;
    void keepLiveState() override;
    bool takesFocus() const override { return true; }

  private:
    void pushDropDownCount();

    ComboBoxPeer* boxPeer() const { return static_cast<ComboBoxPeer*>(peer()); }

    // A list to pick from unless told otherwise: making the box editable
    // costs a text box of its own.
    TComboBoxStyle style_ = TComboBoxStyle::csDropDownList;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int dropDownCount_ = 8;
    Pushed<int> pushedDropDownCount_;
};

}  // namespace tallymere
