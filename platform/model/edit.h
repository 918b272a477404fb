#pragma once

#include <string>

#include "platform/model/component.h"

namespace tallymere {

// A one-line text box with no length limit. With AutoSelect, entering the box
// in any way but a mouse click selects its whole text.
class TEdit : public TControl {
  public:
    explicit TEdit(TComponent* owner);

    static const ComponentClass& componentClass();

    // The text as the user left it (read from the native box while it exists).
    std::string Text() const;
    void setText(std::string_view text);
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // The selected part of the text, in characters.
    int SelStart() const;
    int SelLength() const;
    void SelectAll();

  protected:
    std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) override;
    void pushState() override;
    void keepLiveState() override;
    bool takesFocus() const override { return true; }
    void focusEntered(bool entry) override;

  private:
    EditPeer* editPeer() const { return static_cast<EditPeer*>(peer()); }

    std::string text_;
    bool autoSelect_ = true;
    bool readOnly_ = false;
};

}  // namespace tallymere
