/*
 * Paints a text and, with AutoSize, keeps the control's box fitted to it. Changes of caption, font
 * or wrapping go through adjustBounds, which measures with the same flags that paint draws with,
 * so the measured lines match the drawn ones. The link to the focus control reaches the window
 * only once both windows exist, so it is pushed again from siblingsMade.
 */
#include "platform/model/label.h"

#include <algorithm>

#include "platform/model/component_class.h"

namespace tallymere {

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    setParentColor(true);
    setAccessibleRole(AccessibleRole::StaticText);
}

std::unique_ptr<WindowPeer> TLabel::createPeer(WindowPeer* parent) {
    return createPaintedPeer(*parent, peerEvents(), !ownWindow_);
}

unsigned TLabel::textFlags() const { return wordWrap_ ? TextFlags::WordWrap : 0; }

void TLabel::siblingsMade() { pushFocusControl(); }

void TLabel::pushFocusControl() {
    // Without a window there is nothing to set yet; focusControl_ keeps the choice until
    // siblingsMade pushes it.
    if (!HandleAllocated()) return;
    // The control's window may come after the label's in its parent.
    if (focusControl_ != nullptr) focusControl_->HandleNeeded();
    peer()->setAccessibleLabelFor(focusControl_ != nullptr ? focusControl_->peer() : nullptr);
}

void TLabel::setFocusControl(TControl* control) {
    focusControl_ = control;
    pushFocusControl();
}

void TLabel::setCaption(std::string caption) {
    caption_ = std::move(caption);
    setAccessibleName(withoutAcceleratorMarks(caption_));
    adjustBounds();
    invalidate();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    adjustBounds();
}

void TLabel::setWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    adjustBounds();
    invalidate();
}

void TLabel::setTransparent(bool transparent) {
    transparent_ = transparent;
    invalidate();
}

void TLabel::fontChanged() {
    TControl::fontChanged();
    adjustBounds();
}

void TLabel::loaded() {
    // adjustBounds does nothing while Loading() holds, so the size is worked out here, after the
    // base class has run.
    TControl::loaded();
    adjustBounds();
}

void TLabel::adjustBounds() {
    // The size follows font and caption once the whole layout has given them.
    if (!autoSize_ || Loading()) return;
    // An empty caption still takes the height of one line.
    const std::string_view text = caption_.empty() ? std::string_view(" ") : caption_;
    // The width given is kept at 1 or more, so a label of width 0 can still be measured. With
    // WordWrap the height follows from this width, which stays as it is; without it both sides
    // come from the text, except that an empty caption, measured as a blank, gets width 0.
    const TextExtent extent = native::measureText(Font(), text, textFlags(), std::max(1, Width()));
    if (wordWrap_)
        setBounds(Left(), Top(), Width(), extent.height);
    else
        setBounds(Left(), Top(), caption_.empty() ? 0 : extent.width, extent.height);
}

void TLabel::paint(Canvas& canvas) {
    if (!transparent_) canvas.fillRect(0, 0, canvas.width(), canvas.height(), shownColor());
    canvas.drawText(0, 0, canvas.width(), canvas.height(), caption_, Font(), Font().Color(),
                    textFlags());
}

const ComponentClass& TLabel::componentClass() {
    static const ComponentClass table =
        ClassTable<TLabel>("TLabel", &TControl::componentClass())
            .property("Caption", &TLabel::Caption, &TLabel::setCaption)
            .property("AutoSize", &TLabel::AutoSize, &TLabel::setAutoSize)
            .property("WordWrap", &TLabel::WordWrap, &TLabel::setWordWrap)
            .property("Transparent", &TLabel::Transparent, &TLabel::setTransparent)
            .fixed("Alignment", "taLeftJustify")
            .creatable();
    return table;
}

}  // namespace tallymere
