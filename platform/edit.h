#pragma once

#include <string>

#include "platform/component.h"

namespace tallymere {

// A one-line text box with no length limit. With AutoSelect, entering the box
// in any way but a mouse click selects its whole text.
class TEdit : public TControl {
  public:
    explicit TEdit(TComponent* owner);

    std::string Text() const;
    void setText(std::string_view text);
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);
    // The selected part of the text, in characters.
    int SelStart() const;
    int SelLength() const;
    void SelectAll();

    bool setProperty(const LayoutProperty& property, LoadContext& context) override;

  protected:
    void colorChanged() override;

  private:
    bool autoSelect_ = true;
};

}  // namespace tallymere
