/*
 * Keeps components and controls in plain fields and mirrors them into native windows that can
 * come, go and be made again. A setter stores its field first and touches the peer only if there
 * is one; makePeer() later pushes everything the fields hold. Two trees run side by side:
 * components_ decides who deletes whom, controls_ whose window stands inside whose. Font, colour
 * and alignment changes travel down the second tree to the children that follow their parent.
 * Event handlers run behind a guarded call, so an error in one ends as a report.
 */
#include "platform/model/component.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/model/component_class.h"
#include "platform/contract/contrast.h"
#include "platform/contract/native.h"
#include "platform/model/form.h"
#include "platform/model/guarded_call.h"
#include "platform/model/menus.h"

namespace tallymere {

namespace {

// Made at first use, so a hook can be installed even while other static objects are still being
// built.
ErrorHook& errorHook() {
    static ErrorHook hook;
    return hook;
}

// Without a report of the program's own, the error goes to standard error. (C's stream, not
// C++'s: the C++ streams are made at every start of a program that links them in.)
void reportToStandardError(std::string_view message) {
    const std::string text = errorReportText(message) + '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

std::string errorReportText(std::string_view message) {
    std::string text(message);
    // The unsigned comparison puts the bytes of non-ASCII UTF-8 letters after the full stop, where
    // a signed char would make them negative. "Disk full" ends in 'l' (108, above 46) and gains a
    // stop; "Failed!" ends in '!' (33) and stays as it is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

// An empty hook brings back reporting to standard error, since dispatchEvent() tests the hook
// before calling it.
ErrorHook setErrorHook(ErrorHook hook) { return std::exchange(errorHook(), std::move(hook)); }

void dispatchEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    struct Event {
        const TNotifyEvent& handler;
        TObject* sender;
    } event{handler, sender};
    CaughtError failure;
    // The lambdas capture nothing: what they need travels through the void pointer, here the local
    // Event, which outlives the call.
    const auto runHandler = [](void* e) {
        auto& event = *static_cast<Event*>(e);
        event.handler(event.sender);
    };
    if (tallymere_guarded_call(runHandler, &event, &failure)) return;
    const auto report = [](void* m) {
        const auto& message = *static_cast<const std::string*>(m);
        if (errorHook())
            errorHook()(message);
        else
            reportToStandardError(message);
    };
    // The report is guarded too. If the hook itself fails, the handler's message still reaches
    // standard error, not the hook's own error.
    CaughtError reportFailure;
    if (!tallymere_guarded_call(report, &failure.message, &reportFailure))
        reportToStandardError(failure.message);
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr) owner_->components_.push_back(this);
}

// The owned components go while this list still exists, since each of them takes itself out of it;
// only then does this one leave its owner's list.
TComponent::~TComponent() {
    destroyComponents();
    if (owner_ != nullptr) std::erase(owner_->components_, this);
}

// Nothing is popped here: each deleted component erases itself from components_ in its destructor,
// which is what ends the loop.
void TComponent::destroyComponents() {
    // Children are created after their parents, so the reverse order destroys
    // every control before the control whose window holds its window.
    while (!components_.empty()) delete components_.back();
}

// Looks only at components owned directly, compares names exactly, and returns the first created
// when names repeat.
TComponent* TComponent::FindComponent(std::string_view name) const {
    for (TComponent* c : components_)
        if (c->Name() == name) return c;
    return nullptr;
}

const ComponentClass& TComponent::componentClass() {
    static const ComponentClass table = ClassTable<TComponent>("TComponent", nullptr)
                                            .property("Tag", &TComponent::Tag, &TComponent::setTag);
    return table;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.setOnChange([this] { fontChanged(); });
}

// Runs before ~TComponent() deletes the owned components. The children must have parent_ cleared
// here, or their own destructors would reach into the controls_ of a control already gone.
TControl::~TControl() {
    DestroyHandle();
    if (parent_ != nullptr) std::erase(parent_->controls_, this);
    for (TControl* child : controls_) {
        child->DestroyHandle();  // their windows stand in this one's
        child->parent_ = nullptr;
    }
}

// Climbs to the form and lets its makePeer() build downwards. With a button on a panel on a form
// and no windows yet, the calls climb to the form, which makes all three, and the panel and button
// then find their peers set. If only the button lacks a window, it makes just its own.
void TControl::HandleNeeded() {
    if (peer_ != nullptr) return;
    if (parent_ != nullptr) {
        // Making the parent's window makes every child's, this one's too.
        parent_->HandleNeeded();
        // Either the parent's makePeer() has made this window already, or the topmost parent is no
        // form and there is nothing to stand in.
        if (peer_ != nullptr || parent_->peer_ == nullptr) return;
    } else if (asForm() == nullptr) {
        return;  // a control on no form has nowhere to stand
    }
    makePeer();
    // makePeer() tells only the children, so the control where the making started is told here.
    siblingsMade();
}

void TControl::makePeer() {
    peer_ = createPeer(parent_ != nullptr ? parent_->peer_.get() : nullptr);
    // Counted before the pushes, so that values told to an earlier window count as untold. A
    // second window gets its bounds again even though they never changed.
    ++windowsMade_;
    pushState();
    pushPlacement();
    // A new window stands above its siblings: windowed controls, made last,
    // stand above the painted ones, which keep their order.
    for (const bool windowed : {false, true})
        for (TControl* child : controls_)
            if (child->isWindowed() == windowed && child->peer_ == nullptr) {
                child->makePeer();
                native::startPause();
            }
    // A separate loop, because siblingsMade() may refer to any sibling and so has to wait for the
    // last window.
    for (TControl* child : controls_) child->siblingsMade();
}

// Children's windows go before the one that holds them. keepLiveState() comes before the reset
// because it may still have to read the window, as for a list's selected item.
void TControl::DestroyHandle() {
    for (TControl* child : controls_) child->DestroyHandle();
    if (peer_ == nullptr) return;
    keepLiveState();
    peer_.reset();
}

void TControl::pushState() {
    WindowPeer& peer = *peer_;
    pushFont();
    pushColor();
    if (pushNeeded(pushedEnabled_, enabled_)) peer.setEnabled(enabled_);
    peer.setAccessibleRole(accessibleRole_);
    peer.setAccessibleName(accessibleName_);
    peer.setAccessibleDescription(accessibleDescription_);
    // Neither setName() nor setControlId() pushes anything, so a change made after this point
    // reaches only a window made later.
    if (!Name().empty() || controlId_ != 0) peer.setIdentifier(Name(), controlId_);
}

void TControl::pushPlacement() {
    if (parent_ == nullptr) return;
    // The cast relies on createPeer() giving a ChildPeer for each control that has a parent; a
    // control without one has left above.
    auto& child = static_cast<ChildPeer&>(*peer_);
    // Negative sizes are cut to 0 for the window only; the fields keep them, so later arithmetic
    // still sees the stored value.
    const Bounds bounds{left_, top_, std::max(0, width_), std::max(0, height_)};
    if (pushNeeded(pushedBounds_, bounds))
        child.setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    // Shown after it is placed, so that a new window does not appear at the wrong spot first.
    if (pushNeeded(pushedVisible_, visible_)) child.setVisible(visible_);
}

void TControl::pushFont() {
    if (pushNeeded(pushedFont_, font_)) peer_->setFont(font_);
}

// The shown colour depends on the font's colour as well, so both fontChanged() and colorChanged()
// end up here.
void TControl::pushColor() {
    const TColor color = shownColor();
    if (pushNeeded(pushedColor_, color)) peer_->setColor(color);
}

void TControl::setBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    boundsChanged();
}

// Does the alignment that boundsChanged() put off, which works only once setLoading(false) has
// been called.
void TControl::loaded() { boundsChanged(); }

void TControl::boundsChanged() {
    if (peer_ != nullptr && parent_ != nullptr) pushPlacement();
    // Alignment waits for the whole layout; loaded() comes back here.
    if (Loading()) return;
    // This and alignControls() call each other. It ends because alignControls() reports only a
    // child whose bounds it really changed, and the second pass finds them right.
    alignControls();
    if (parent_ != nullptr && align_ != TAlign::alNone) parent_->alignControls();
}

void TControl::setParent(TControl* parent) {
    if (parent_ == parent) return;
    if (parent_ != nullptr) std::erase(parent_->controls_, this);
    // A native window cannot move to another parent's; it is made again there.
    DestroyHandle();
    parent_ = parent;
    if (parent_ == nullptr) return;
    // Added at the end, which makes it the last of its kind in z-order. The old window is gone by
    // now, so the next lines only set fields until HandleNeeded() makes a new one.
    parent_->controls_.push_back(this);
    if (parentFont_) font_.assign(parent_->font_);
    if (parentColor_) colorChanged();
    if (parent_->peer_ != nullptr) HandleNeeded();
    boundsChanged();
}

// A following colour is looked up at each call, not copied as fonts are. color_ keeps its value
// meanwhile and counts again once ParentColor is turned off.
TColor TControl::Color() const {
    if (parentColor_ && parent_ != nullptr) return parent_->Color();
    return color_;
}

TColor TControl::shownColor() const { return readableBackground(Color(), font_.Color()); }

void TControl::setColor(TColor color) {
    color_ = color;
    // Cleared before colorChanged(), which would otherwise still resolve to the parent's colour.
    parentColor_ = false;
    colorChanged();
}

void TControl::setParentColor(bool parentColor) {
    parentColor_ = parentColor;
    colorChanged();
}

// A child with a colour of its own ends the walk on its branch, since everything following below
// it resolves to that colour.
void TControl::colorChanged() {
    if (peer_ != nullptr) pushColor();
    for (TControl* child : controls_)
        if (child->parentColor_) child->colorChanged();
}

// Turning it off leaves the copied font in place as the starting point for the control's own
// changes.
void TControl::setParentFont(bool parentFont) {
    parentFont_ = parentFont;
    if (parentFont_ && parent_ != nullptr) font_.assign(parent_->font_);
}

void TControl::fontChanged() {
    if (peer_ != nullptr) {
        pushFont();
        // The text's colour decides what it is shown on.
        pushColor();
    }
    for (TControl* child : controls_)
        if (child->parentFont_) child->font_.assign(font_);
}

void TControl::setVisible(bool visible) {
    visible_ = visible;
    if (peer_ != nullptr && parent_ != nullptr && pushNeeded(pushedVisible_, visible))
        peer_->setVisible(visible);
}

void TControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    // pushNeeded() is false without a peer, so no separate test is needed here.
    if (pushNeeded(pushedEnabled_, enabled)) peer_->setEnabled(enabled);
}

bool TControl::enabledWithParents() const {
    for (const TControl* c = this; c != nullptr; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void TControl::setAlign(TAlign align) {
    align_ = align;
    if (parent_ != nullptr) parent_->alignControls();
}

// Fits a child to the client area, keeping its height. In an area of 400 by 300, an alBottom child
// 25 high gets left 0, width 400 and top 275. The fields are written directly and only when one
// differs, since an unconditional boundsChanged() would recurse without end.
void TControl::alignControls() {
    for (TControl* child : controls_) {
        switch (child->align_) {
            case TAlign::alBottom:
                if (child->left_ != 0 || child->width_ != ClientWidth() ||
                    child->top_ != ClientHeight() - child->height_) {
                    child->left_ = 0;
                    child->width_ = ClientWidth();
                    child->top_ = ClientHeight() - child->height_;
                    child->boundsChanged();
                }
                break;
            case TAlign::alTop:
                if (child->left_ != 0 || child->top_ != 0 || child->width_ != ClientWidth()) {
                    child->left_ = 0;
                    child->top_ = 0;
                    child->width_ = ClientWidth();
                    child->boundsChanged();
                }
                break;
            default:
                break;
        }
    }
}

void TControl::setAccessibleName(std::string_view name) {
    accessibleName_ = name;
    if (peer_ != nullptr) peer_->setAccessibleName(accessibleName_);
}

void TControl::setAccessibleDescription(std::string_view description) {
    accessibleDescription_ = description;
    if (peer_ != nullptr) peer_->setAccessibleDescription(accessibleDescription_);
}

void TControl::setAccessibleRole(AccessibleRole role) {
    accessibleRole_ = role;
    if (peer_ != nullptr) peer_->setAccessibleRole(accessibleRole_);
}

// "Save && E&xit" becomes "Save & Exit": the pair yields one "&" and is skipped whole, while a
// single mark is dropped, also at the very end.
std::string withoutAcceleratorMarks(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            plain += '&';
            ++i;
        } else if (caption[i] != '&') {
            plain += caption[i];
        }
    }
    return plain;
}

TForm* parentForm(const TControl* control) {
    const TControl* top = control;
    while (top != nullptr && top->Parent() != nullptr) top = top->Parent();
    return top != nullptr ? const_cast<TControl*>(top)->asForm() : nullptr;
}

// Keys and focus moves that a control's native window reports go to its form.
bool TControl::keyDown(int virtualKey, int shift) {
    TForm* form = parentForm(this);
    return form != nullptr && form->focusRules().keyDown(*this, virtualKey, shift);
}

void TControl::focusIn(FocusReason reason) {
    if (TForm* form = parentForm(this)) form->focusRules().focusMovedTo(*this, reason);
}

// One hidden or disabled parent is enough to rule the control out.
bool TControl::canFocus() const {
    if (!isWindowed() || !takesFocus() || !tabStop_) return false;
    for (const TControl* c = this; c != nullptr; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

bool TControl::Focused() const { return peer_ != nullptr && peer_->hasFocus(); }

// Without a window the request is dropped, not remembered for later.
void TControl::SetFocus() {
    if (peer_ != nullptr) peer_->setFocus(FocusReason::Program);
}

void TControl::changeScale(int m, int d) {
    const int left = mulDiv(left_, m, d);
    const int top = mulDiv(top_, m, d);
    // Scaling the far edges keeps neighbouring controls that touched touching.
    const int width = mulDiv(left_ + width_, m, d) - left;
    // Take left 3, width 3 and a neighbour at 6, scaled by 3 / 2. The far edge and the neighbour
    // both land on 9, while 4.5 rounded either way and doubled gives 8 or 10, a gap or an overlap.
    const int height = mulDiv(top_ + height_, m, d) - top;
    // A following font is left alone because the parent's change has already been copied down;
    // scaling it again would turn a height of 12 at 2 / 1 into 48.
    if (!parentFont_) font_.setHeight(mulDiv(font_.Height(), m, d));
    setBounds(left, top, width, height);
    // After setBounds(), because an aligned child is fitted to the parent's new size.
    for (TControl* child : controls_) child->changeScale(m, d);
}

const ComponentClass& TControl::componentClass() {
    // Font properties stored with a control give it a font of its own.
    const auto font = [](auto change) {
        // ParentFont goes off before the change, so that a later change of the parent's font no
        // longer overwrites the stored one.
        return [change](TControl& c, auto value) {
            c.setParentFont(false);
            change(c.Font(), value);
        };
    };
    static const ComponentClass table =
        ClassTable<TControl>("TControl", &TComponent::componentClass())
            .property("Left", &TControl::Left, &TControl::setLeft)
            .property("Top", &TControl::Top, &TControl::setTop)
            .property("Width", &TControl::Width, &TControl::setWidth)
            .property("Height", &TControl::Height, &TControl::setHeight)
            .property("HelpContext", &TControl::HelpContext, &TControl::setHelpContext)
            .property("Color", &TControl::Color, &TControl::setColor)
            .property("ParentColor", &TControl::ParentColor, &TControl::setParentColor)
            .property("ParentFont", &TControl::ParentFont, &TControl::setParentFont)
            .property(
                "Font.Name", [](const TControl& c) { return c.Font().Name(); },
                font([](TFont& f, const std::string& name) { f.setName(name); }))
            .property(
                "Font.Height", [](const TControl& c) { return c.Font().Height(); },
                font([](TFont& f, int height) { f.setHeight(height); }))
            .property(
                "Font.Color", [](const TControl& c) { return c.Font().Color(); },
                font([](TFont& f, TColor color) { f.setColor(color); }))
            .custom(
                "Font.Charset",
                [](TControl& c, const LayoutProperty& p) {
                    c.setParentFont(false);
                    if (layoutIdentifier(p) != "DEFAULT_CHARSET")
                        layoutBadValue(p, "must be DEFAULT_CHARSET");
                    c.Font().setCharset(DEFAULT_CHARSET);
                },
                [](const TControl&) { return stored::identifier("DEFAULT_CHARSET"); })
            .custom(
                "Font.Style",
                [](TControl& c, const LayoutProperty& p) {
                    c.setParentFont(false);
                    // Starts as false, so a set without fsBold, the empty one included, takes bold
                    // away.
                    bool bold = false;
                    for (const std::string& style : layoutSet(p)) {
                        if (style == "fsBold")
                            bold = true;
                        else
                            layoutBadValue(p, "has an unknown style " + style);
                    }
                    c.Font().setBold(bold);
                },
                [](const TControl& c) {
                    LayoutValue set;
                    // Set even when nothing is bold, so that a plain font is stored as an empty
                    // set.
                    set.kind = LayoutValue::Kind::Set;
                    if (c.Font().Bold()) set.items.push_back("fsBold");
                    return set;
                })
            .property("TabOrder", &TControl::TabOrder, &TControl::setTabOrder)
            .property("TabStop", &TControl::TabStop, &TControl::setTabStop)
            .property("Visible", &TControl::Visible, &TControl::setVisible)
            .property("Enabled", &TControl::Enabled, &TControl::setEnabled)
            .choice("Align", &TControl::Align, &TControl::setAlign,
                    {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"})
            .reference<TPopupMenu>("PopupMenu", &TControl::setPopupMenu, "a TPopupMenu")
            .event("OnClick", &TControl::setOnClick)
            .event("OnEnter", &TControl::setOnEnter)
            .event("OnExit", &TControl::setOnExit);
    return table;
}

}  // namespace tallymere
