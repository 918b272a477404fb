#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

namespace tallymere {

enum class TComboBoxStyle { csDropDown, csDropDownList };

// A drop-down list. In the csDropDownList style the user can only pick one of
// the items; nothing can be typed.
class TComboBox : public TControl {
  public:
    explicit TComboBox(TComponent* owner);

    TComboBoxStyle Style() const { return style_; }
    void setStyle(TComboBoxStyle style);
    std::vector<std::string> Items() const;
    void setItems(const std::vector<std::string>& items);
    // -1 when no item is selected.
    int ItemIndex() const;
    void setItemIndex(int index);
    // The selected item's text (or the typed text in the csDropDown style).
    std::string Text() const;
    int DropDownCount() const { return dropDownCount_; }
    void setDropDownCount(int count);
    int ItemHeight() const { return itemHeight_; }
    bool DroppedDown() const;

    bool setProperty(const LayoutProperty& property, LoadContext& context) override;

  protected:
    void colorChanged() override;

  private:
    // A list to pick from unless told otherwise: making the box editable
    // costs a text box of its own.
    TComboBoxStyle style_ = TComboBoxStyle::csDropDownList;
    int dropDownCount_ = 8;
    int itemHeight_ = 16;
};

}  // namespace tallymere
