#include "platform/model/panel.h"

#include "platform/model/component_class.h"

namespace tallymere {

namespace {

// A rectangle by its edges, both included, as the bevels are drawn.
struct Edges {
    int left, top, right, bottom;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    void inset(int by) {
        left += by;
        top += by;
        right -= by;
        bottom -= by;
    }
};

// Draws `width` nested one-pixel frames: top and left edges in `topLeft`,
// bottom and right edges in `bottomRight`; leaves `edges` inside them.
void frame3D(Canvas& canvas, Edges& edges, TColor topLeft, TColor bottomRight, int width) {
    for (int i = 0; i < width; ++i) {
        canvas.drawLine(edges.left, edges.bottom, edges.left, edges.top, topLeft);
        canvas.drawLine(edges.left, edges.top, edges.right, edges.top, topLeft);
        canvas.drawLine(edges.right, edges.top, edges.right, edges.bottom, bottomRight);
        canvas.drawLine(edges.right, edges.bottom, edges.left, edges.bottom, bottomRight);
        edges.inset(1);
    }
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TControl(owner) { setColor(clBtnFace); }

std::unique_ptr<WindowPeer> TPanel::createPeer(WindowPeer* parent) {
    return createPaintedPeer(*parent, peerEvents(), false);
}

void TPanel::setCaption(std::string caption) {
    caption_ = std::move(caption);
    // The caption is painted, not a child label, so screen readers learn it
    // from the accessible name, blanks and all.
    setAccessibleName(caption_);
    invalidate();
}

void TPanel::setBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    invalidate();
}

void TPanel::setBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    invalidate();
}

void TPanel::setBevelWidth(int width) {
    bevelWidth_ = width;
    invalidate();
}

void TPanel::setBorderWidth(int width) {
    borderWidth_ = width;
    invalidate();
}

int TPanel::frameWidth() const {
    int width = borderWidth_;
    if (bevelOuter_ != TBevelCut::bvNone) width += bevelWidth_;
    if (bevelInner_ != TBevelCut::bvNone) width += bevelWidth_;
    return width;
}

void TPanel::paint(Canvas& canvas) {
    canvas.fillRect(0, 0, canvas.width(), canvas.height(), shownColor());
    Edges inner{0, 0, canvas.width() - 1, canvas.height() - 1};
    const auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone) return;
        const bool raised = cut == TBevelCut::bvRaised;
        frame3D(canvas, inner, raised ? clBtnHighlight : clBtnShadow,
                raised ? clBtnShadow : clBtnHighlight, bevelWidth_);
    };
    bevel(bevelOuter_);
    inner.inset(borderWidth_);
    bevel(bevelInner_);
    if (caption_.empty()) return;

    // One line, left-aligned, centred on the height of a capital W and cut
    // off at the bevels.
    const int lineHeight = native::measureText(Font(), caption_, 0, 0).height;
    const int top = inner.top + (inner.height() - lineHeight) / 2;
    canvas.setClip(inner.left, inner.top, inner.width(), inner.height());
    canvas.drawText(inner.left, top, 1 << 20, lineHeight, caption_, Font(), Font().Color(), 0);
}

const ComponentClass& TPanel::componentClass() {
    const std::vector<std::string> cuts{"bvNone", "bvLowered", "bvRaised"};
    static const ComponentClass table =
        ClassTable<TPanel>("TPanel", &TControl::componentClass())
            .property("Caption", &TPanel::Caption, &TPanel::setCaption)
            .choice("BevelOuter", &TPanel::BevelOuter, &TPanel::setBevelOuter, cuts)
            .choice("BevelInner", &TPanel::BevelInner, &TPanel::setBevelInner, cuts)
            .property("BevelWidth", &TPanel::BevelWidth, &TPanel::setBevelWidth)
            .property("BorderWidth", &TPanel::BorderWidth, &TPanel::setBorderWidth)
            .fixed("Alignment", "taLeftJustify")
            .creatable();
    return table;
}

}  // namespace tallymere
