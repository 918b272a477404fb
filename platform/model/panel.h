#pragma once

#include <string>

#include "platform/model/component.h"

namespace tallymere {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A container with a bevelled frame and a one-line caption painted
// left-aligned inside the bevels. It takes no focus itself; the controls on it
// do. Assistive tools read the caption as its name.
class TPanel : public TControl {
  public:
    explicit TPanel(TComponent* owner);

    static const ComponentClass& componentClass();

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut cut);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

    // The width of the frame round the part inside the bevels, where the
    // caption is painted.
    int frameWidth() const;

    bool canFocus() const override { return false; }

  protected:
    void paint(Canvas& canvas) override;
    std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) override;

  private:
    std::string caption_;
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

}  // namespace tallymere
