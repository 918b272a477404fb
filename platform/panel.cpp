/*
 * Paints a bevelled panel with a one-line caption and fills its settings from layout properties.
 * The setters store a value and call update(), which only schedules a repaint; paintEvent later
 * reads the current values back through the panel's getters. Painting works inwards from the
 * widget's edge: background, outer bevel, border gap, inner bevel, then the caption clipped to
 * what remains. frameWidth repeats that sum without painting, so the two must change together.
 */
#include "platform/panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "platform/load_context.h"
#include "platform/qt_bridge.h"

namespace tallymere {

namespace {

// Draws `width` nested one-pixel frames: top and left edges in `topLeft`,
// bottom and right edges in `bottomRight`; returns the rectangle inside.
QRect frame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight,
              int width) {
    // A width of 0 draws nothing and returns the rectangle unchanged. The second pen overwrites
    // the top right and bottom left corner pixels, so these take the `bottomRight` colour. A 100
    // by 40 rectangle with width 2 comes back as 96 by 36, moved by (2, 2).
    for (int i = 0; i < width; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.left(), rect.bottom(), rect.left(), rect.top());
        painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        painter.setPen(bottomRight);
        painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        painter.drawLine(rect.right(), rect.bottom(), rect.left(), rect.bottom());
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

class PanelWidget : public QWidget {
  public:
    explicit PanelWidget(TPanel& panel) : panel_(panel) { setFocusPolicy(Qt::NoFocus); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(panel_.Color()));
        const QColor light = toQColor(clBtnHighlight);
        const QColor dark = toQColor(clBtnShadow);
        QRect inner = rect();
        // Captures `inner` by reference, so each bevel starts where the previous step stopped;
        // bvNone takes no space.
        const auto bevel = [&](TBevelCut cut) {
            if (cut == TBevelCut::bvNone) return;
            const bool raised = cut == TBevelCut::bvRaised;
            inner = frame3D(painter, inner, raised ? light : dark, raised ? dark : light,
                            panel_.BevelWidth());
        };
        bevel(panel_.BevelOuter());
        inner.adjust(panel_.BorderWidth(), panel_.BorderWidth(), -panel_.BorderWidth(),
                     -panel_.BorderWidth());
        bevel(panel_.BevelInner());
        if (panel_.Caption().empty()) return;

        // One line, left-aligned, centred on the height of a capital W and cut
        // off at the bevels.
        const QFontMetrics metrics(font());
        const int lineHeight = metrics.height();
        // With 37 pixels inside and a line height of 16, the text starts 10 below the inner top.
        const int top = inner.top() + (inner.height() - lineHeight) / 2;
        painter.setClipRect(inner);
        painter.setFont(font());
        painter.setPen(toQColor(panel_.Font().Color()));
        // The rectangle is far wider than a panel, so the clip set above, not the text layout,
        // ends a long caption.
        painter.drawText(QRect(inner.left(), top, 1 << 20, lineHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         toQString(panel_.Caption()));
    }

  private:
    TPanel& panel_;
};

}  // namespace

// The widget is made before the panel's own fields are initialised, so its constructor may bind
// the reference but not read through it.
TPanel::TPanel(TComponent* owner) : TControl(owner, new PanelWidget(*this)) { setColor(clBtnFace); }

void TPanel::setCaption(std::string caption) {
    caption_ = std::move(caption);
    // The caption is painted, not a child label, so screen readers learn it
    // from the accessible name, blanks and all; Qt tells them when it changes.
    widget()->setAccessibleName(toQString(caption_));
    widget()->update();
}
void TPanel::setBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    widget()->update();
}
void TPanel::setBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    widget()->update();
}
void TPanel::setBevelWidth(int width) {
    bevelWidth_ = width;
    widget()->update();
}

// Pixels taken on each side: border 3 and bevel width 2 with both bevels drawn give 3 + 2 + 2 = 7.
int TPanel::frameWidth() const {
    int width = borderWidth_;
    if (bevelOuter_ != TBevelCut::bvNone) width += bevelWidth_;
    if (bevelInner_ != TBevelCut::bvNone) width += bevelWidth_;
    return width;
}

bool TPanel::setProperty(const LayoutProperty& p, LoadContext& context) {
    // The choice is cast straight to TBevelCut, so this order must match the enum's.
    const std::vector<std::string> cuts{"bvNone", "bvLowered", "bvRaised"};
    if (p.name == "Caption")
        setCaption(layoutString(p));
    else if (p.name == "BevelOuter")
        setBevelOuter(static_cast<TBevelCut>(layoutChoice(p, cuts)));
    else if (p.name == "BevelInner")
        setBevelInner(static_cast<TBevelCut>(layoutChoice(p, cuts)));
    else if (p.name == "BevelWidth")
        setBevelWidth(layoutInt(p));
    else if (p.name == "BorderWidth") {
        borderWidth_ = layoutInt(p);
        widget()->update();
    } else if (p.name == "Alignment") {
        // Checked but not stored, since the caption is painted left-aligned regardless.
        if (layoutIdentifier(p) != "taLeftJustify") layoutBadValue(p, "must be taLeftJustify");
    } else
        return TControl::setProperty(p, context);
    return true;
}

}  // namespace tallymere
