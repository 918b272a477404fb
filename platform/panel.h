#pragma once

#include <string>

#include "platform/component.h"

namespace tallymere {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A container with a bevelled frame and a one-line caption drawn left-aligned
// inside the bevels. It takes no focus itself; the controls on it do.
class TPanel : public TControl {
  public:
    explicit TPanel(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }

    // The part of the panel inside its bevels, where the caption is drawn.
    int frameWidth() const;

    bool canFocus() const override { return false; }
    bool setProperty(const LayoutProperty& property, LoadContext& context) override;

  private:
    std::string caption_;
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

}  // namespace tallymere
