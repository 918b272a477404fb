#pragma once

#include <string>
#include <vector>

#include "platform/model/component.h"
#include "platform/contract/image.h"
#include "platform/contract/modal_result.h"

namespace tallymere {

enum class TBitBtnKind { bkCustom, bkOK };

// A push button with an optional glyph beside its caption. The glyph is a
// bitmap holding NumGlyphs images side by side (enabled, disabled); the colour
// of its bottom-left pixel is transparent. A "&" in the caption underlines the
// next letter as the button's accelerator. The backend draws the face; the
// button paints glyph and caption on it.
class TBitBtn : public TControl {
  public:
    explicit TBitBtn(TComponent* owner);

    static const ComponentClass& componentClass();

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    // The accelerator letter in upper case, or 0 when the caption has none.
    char accelerator() const;

    TBitBtnKind Kind() const { return kind_; }
    // bkOK gives the stock OK button: caption "OK", Default, result mrOK and
    // the stock glyph.
    void setKind(TBitBtnKind kind);
    // The glyph's name among the images built into the program, e.g.
    // "BBCLOSE.xpm" for "glyphs/BBCLOSE.xpm". One that is missing leaves the
    // button without a glyph.
    const std::string& Glyph() const { return glyph_; }
    void setGlyph(std::string name);
    bool hasGlyph() const { return !glyphs_.empty(); }
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int count);
    // Margin: pixels from the face's left edge to the glyph; -1 centres glyph
    // and caption together. Spacing: pixels between glyph and caption; -1
    // centres the caption in the room right of the glyph.
    int Margin() const { return margin_; }
    void setMargin(int margin);
    int Spacing() const { return spacing_; }
    void setSpacing(int spacing);

    bool Default() const { return default_; }
    void setDefault(bool isDefault) { default_ = isDefault; }
    bool Cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }
    TModalResult ModalResult() const { return modalResult_; }
    void setModalResult(TModalResult result) { modalResult_ = result; }

    // Presses the button: stores its modal result in its form, then runs
    // OnClick through the event dispatch.
    void Click();

    // Where glyph and caption stand, relative to the button's top-left corner.
    struct ContentLayout {
        int glyphLeft = 0, glyphTop = 0, glyphWidth = 0, glyphHeight = 0;
        int textLeft = 0, textTop = 0, textWidth = 0, textHeight = 0;
    };
    ContentLayout contentLayout() const;

    void loaded() override;

  protected:
    void clicked() override { Click(); }
    void paint(Canvas& canvas) override;
    std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) override;
    void pushState() override;
    bool takesFocus() const override { return true; }

  private:
    ButtonPeer* buttonPeer() const { return static_cast<ButtonPeer*>(peer()); }
    void loadGlyph();

    std::string caption_;
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    std::string glyph_;
    std::vector<Image> glyphs_;  // one image per state, the transparent colour cleared
    int numGlyphs_ = 1;
    int margin_ = -1;
    int spacing_ = 4;
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

}  // namespace tallymere
