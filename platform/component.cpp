/*
 * Keeps two trees: owners, which destroy what they own, and parents, which place controls and pass
 * down font and colour. A control's fields hold its state, and fontChanged, colorChanged and
 * boundsChanged push it to the Qt widget. While Loading is true these leave the widget alone, so
 * loaded() runs all three and needs the flag cleared first. A followed font is copied down into
 * the children, while a followed colour is looked up through the parents when asked for.
 */
#include "platform/component.h"

#include <QWidget>
#include <algorithm>

#include "platform/load_context.h"
#include "platform/menus.h"
#include "platform/qt_bridge.h"

namespace tallymere {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    destroyComponents();
    if (owner_ != nullptr) std::erase(owner_->components_, this);
}

// Each deleted component takes itself out of components_ in its destructor, which is what moves
// the loop on and ends it.
void TComponent::destroyComponents() {
    // Children are created after their parents, so the reverse order destroys
    // every control before the control whose widget holds its widget.
    while (!components_.empty()) delete components_.back();
}

// Looks only at directly owned components, in order of creation and with case significant; of two
// with the same name the older is returned.
TComponent* TComponent::FindComponent(std::string_view name) const {
    for (TComponent* c : components_)
        if (c->Name() == name) return c;
    return nullptr;
}

bool TComponent::setProperty(const LayoutProperty& property, LoadContext&) {
    if (property.name == "Tag") {
        // The value is read only so that a wrong type is still reported; the number is not kept.
        layoutInt(property);
        return true;
    }
    return false;
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    // Setters on the font reach the widget and the children through this callback, so code that
    // changes font_ does not call fontChanged itself.
    font_.setOnChange([this] { fontChanged(); });
}

QWidget* TControl::holderWidget(TComponent* owner) {
    const auto* control = dynamic_cast<TControl*>(owner);
    return control != nullptr ? control->widget_ : nullptr;
}

TControl::~TControl() {
    if (parent_ != nullptr) std::erase(parent_->controls_, this);
    // Children that outlive this control must not reach back into its controls_ list when they are
    // destroyed or moved.
    for (TControl* child : controls_) child->parent_ = nullptr;
    delete widget_;
}

void TControl::setBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    boundsChanged();
}

void TControl::loaded() {
    fontChanged();
    colorChanged();
    boundsChanged();
}

// The fields keep a negative size as given; only the widget's size is raised to 0. An aligned
// control also has its parent place it again, so moving it by hand does not take it off its edge.
void TControl::boundsChanged() {
    if (Loading()) return;
    if (widget_ != nullptr)
        widget_->setGeometry(left_, top_, std::max(0, width_), std::max(0, height_));
    alignControls();
    if (parent_ != nullptr && align_ != TAlign::alNone) parent_->alignControls();
}

void TControl::setParent(TControl* parent) {
    if (parent_ == parent) return;
    if (parent_ != nullptr) std::erase(parent_->controls_, this);
    parent_ = parent;
    if (parent_ == nullptr) return;
    parent_->controls_.push_back(this);
    if (widget_ != nullptr) {
        // Qt hides a widget when its parent changes, so visibility has to be applied again below.
        widget_->setParent(parent_->widget_);
        // Shown with no size of its own, a widget is sized to its contents,
        // which measures its text; it gets its bounds first.
        widget_->setGeometry(left_, top_, std::max(0, width_), std::max(0, height_));
        widget_->setVisible(visible_);
    }
    // Assigning the font runs fontChanged. The closing boundsChanged also lets the new parent
    // align this control.
    if (parentFont_) font_.assign(parent_->font_);
    if (parentColor_) colorChanged();
    boundsChanged();
}

TColor TControl::Color() const {
    if (parentColor_ && parent_ != nullptr) return parent_->Color();
    return color_;
}

// An own colour ends following the parent, so whichever of Color and ParentColor is applied last
// decides.
void TControl::setColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    colorChanged();
}

void TControl::setParentColor(bool parentColor) {
    parentColor_ = parentColor;
    colorChanged();
}

// The walk down stops at a child with its own colour, since nothing below it can see the change.
void TControl::colorChanged() {
    if (widget_ != nullptr && !Loading()) widget_->update();
    for (TControl* child : controls_)
        if (child->parentColor_) child->colorChanged();
}

void TControl::setParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont_ && parent_ != nullptr) font_.assign(parent_->font_);
}

void TControl::fontChanged() {
    if (widget_ != nullptr && !Loading()) {
        // A control that takes its parent's font already shows it, as Qt hands
        // a widget's font to its children; setting it again would make Qt lay
        // the text out again, and make a combo box its drop-down list.
        const QFont font = toQFont(font_);
        if (!parentFont_ || widget_->font() != font) widget_->setFont(font);
        // Starting from the widget's current palette keeps roles set elsewhere, such as the Base
        // colour of a combo box.
        QPalette palette = widget_->palette();
        const QColor text = toQColor(font_.Color());
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        widget_->setPalette(palette);
        widget_->update();
    }
    // Each assignment triggers the child's own fontChanged, which carries the font further down.
    // This runs during loading too, so the children's fields stay in step.
    for (TControl* child : controls_)
        if (child->parentFont_) child->font_.assign(font_);
}

void TControl::setVisible(bool visible) {
    visible_ = visible;
    // Without a parent the wish is only recorded, and setParent applies it; Qt would show a widget
    // that has no parent as a window of its own.
    if (widget_ != nullptr && parent_ != nullptr) widget_->setVisible(visible);
}

void TControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_ != nullptr) widget_->setEnabled(enabled);
}

void TControl::setAlign(TAlign align) {
    align_ = align;
    if (parent_ != nullptr) parent_->alignControls();
}

void TControl::alignControls() {
    // In a client area of 300 by 200, an alBottom child 30 high gets left 0, top 170 and width
    // 300. The child's boundsChanged calls back into this method, so the fields are set first and
    // the comparison then finds nothing to do, which ends the recursion.
    for (TControl* child : controls_) {
        switch (child->align_) {
            case TAlign::alBottom:
                if (child->left_ != 0 || child->width_ != clientWidth() ||
                    child->top_ != clientHeight() - child->height_) {
                    child->left_ = 0;
                    child->width_ = clientWidth();
                    child->top_ = clientHeight() - child->height_;
                    child->boundsChanged();
                }
                break;
            case TAlign::alTop:
                if (child->left_ != 0 || child->top_ != 0 || child->width_ != clientWidth()) {
                    child->left_ = 0;
                    child->top_ = 0;
                    child->width_ = clientWidth();
                    child->boundsChanged();
                }
                break;
            default:
                break;
        }
    }
}

void TControl::setAccessibleName(std::string_view name) {
    if (widget_ != nullptr) widget_->setAccessibleName(toQString(name));
}

void TControl::setAccessibleDescription(std::string_view description) {
    if (widget_ != nullptr) widget_->setAccessibleDescription(toQString(description));
}

bool TControl::canFocus() const {
    if (!isWindowed() || widget_ == nullptr || !tabStop_) return false;
    if (widget_->focusPolicy() == Qt::NoFocus) return false;
    // A hidden or disabled ancestor rules out focus as well, so the whole parent chain is checked.
    for (const TControl* c = this; c != nullptr; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

bool TControl::Focused() const { return widget_ != nullptr && widget_->hasFocus(); }

void TControl::SetFocus() {
    if (widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

void TControl::changeScale(int m, int d) {
    // At 5/4, a control at left 5 with width 15 goes to left 6 and its right edge from 20 to 25,
    // giving width 19; a neighbour at left 20 lands on 25.
    const int left = mulDiv(left_, m, d);
    const int top = mulDiv(top_, m, d);
    // Scaling the far edges keeps neighbouring controls that touched touching.
    const int width = mulDiv(left_ + width_, m, d) - left;
    const int height = mulDiv(top_ + height_, m, d) - top;
    // A font that follows the parent gets the scaled height through the parent's fontChanged;
    // scaling it here would apply the factor twice.
    if (!parentFont_) font_.setHeight(mulDiv(font_.Height(), m, d));
    setBounds(left, top, width, height);
    for (TControl* child : controls_) child->changeScale(m, d);
}

bool TControl::setProperty(const LayoutProperty& p, LoadContext& context) {
    const std::string& n = p.name;
    if (n == "Left")
        setLeft(layoutInt(p));
    else if (n == "Top")
        setTop(layoutInt(p));
    else if (n == "Width")
        setWidth(layoutInt(p));
    else if (n == "Height")
        setHeight(layoutInt(p));
    else if (n == "HelpContext")
        setHelpContext(layoutInt(p));
    else if (n == "Color")
        setColor(layoutColor(p));
    else if (n == "ParentColor")
        setParentColor(layoutBool(p));
    else if (n == "ParentFont")
        setParentFont(layoutBool(p));
    else if (n == "Font.Name") {
        // Cleared before the font changes, because fontChanged reads the flag, and a later change
        // of the parent's font would otherwise overwrite this one.
        parentFont_ = false;
        font_.setName(layoutString(p));
    } else if (n == "Font.Height") {
        parentFont_ = false;
        font_.setHeight(layoutInt(p));
    } else if (n == "Font.Color") {
        parentFont_ = false;
        font_.setColor(layoutColor(p));
    } else if (n == "Font.Charset") {
        parentFont_ = false;
        if (layoutIdentifier(p) != "DEFAULT_CHARSET") layoutBadValue(p, "must be DEFAULT_CHARSET");
        font_.setCharset(DEFAULT_CHARSET);
    } else if (n == "Font.Style") {
        parentFont_ = false;
        bool bold = false;
        for (const std::string& style : layoutSet(p)) {
            if (style == "fsBold")
                bold = true;
            else
                layoutBadValue(p, "has an unknown style " + style);
        }
        // Set after the whole set is read, so an empty set turns bold off.
        font_.setBold(bold);
    } else if (n == "TabOrder")
        setTabOrder(layoutInt(p));
    else if (n == "TabStop")
        setTabStop(layoutBool(p));
    else if (n == "Visible")
        setVisible(layoutBool(p));
    else if (n == "Enabled")
        setEnabled(layoutBool(p));
    else if (n == "Align")
        setAlign(static_cast<TAlign>(
            layoutChoice(p, {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"})));
    else if (n == "PopupMenu")
        context.reference(p, [this, p](TComponent* c) {
            auto* menu = dynamic_cast<TPopupMenu*>(c);
            if (menu == nullptr) layoutBadValue(p, "must name a TPopupMenu");
            setPopupMenu(menu);
        });
    else if (n == "OnClick")
        setOnClick(context.handler(p));
    else if (n == "OnEnter")
        setOnEnter(context.handler(p));
    else if (n == "OnExit")
        setOnExit(context.handler(p));
    else
        return TComponent::setProperty(p, context);
    return true;
}

}  // namespace tallymere
