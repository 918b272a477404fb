#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/contract/backend.h"
#include "platform/contract/graphics.h"
#include "platform/model/pushed.h"

namespace tallymere {

class ComponentClass;
class TForm;
class TPopupMenu;

class TObject {
  public:
    virtual ~TObject() = default;
};

// An event handler: a method of the form, called with the component that raised
// the event.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Runs an event handler that a component raises. An error escaping it goes to
// the error hook the application installs (its error report) or, with none, to
// standard error; nothing is thrown on into the backend's event code.
void dispatchEvent(const TNotifyEvent& handler, TObject* sender);
using ErrorHook = std::function<void(std::string_view message)>;
// Installs the hook and returns the one installed until now.
ErrorHook setErrorHook(ErrorHook hook);
// The text of the default error report for an error's message: the message
// followed by a full stop when its last character sorts after the full stop.
std::string errorReportText(std::string_view message);

// Anything a layout can hold. A component is owned by another (its Owner), which
// destroys it, and has the name the layout gives it.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // The stored properties every component has (Name is the layout's own).
    static const ComponentClass& componentClass();

    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

    // True while the component's layout is being applied; sizes that follow
    // from other properties (alignment, a label's AutoSize) wait until it ends.
    bool Loading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }
    // Called once the whole layout has been read, references resolved and the
    // layout scaled.
    virtual void loaded() {}

  protected:
    // Destroys the owned components, the last created first.
    void destroyComponents();

  private:
    std::string name_;
    int tag_ = 0;
    TComponent* owner_;
    bool loading_ = false;
    std::vector<TComponent*> components_;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A component on screen, with its place in its parent's client area in the
// layout's units (pixels at 96 per inch), its colour, font and help context.
// The control keeps all of it in its own fields. Its native window (its peer,
// platform/contract/backend.h) is made when the control stands on a form whose window
// exists, or when something needs it; the control then pushes its whole state
// in pushState(), and each setter afterwards updates the field and the peer.
class TControl : public TComponent {
  public:
    ~TControl() override;

    static const ComponentClass& componentClass();

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int left) { setBounds(left, top_, width_, height_); }
    void setTop(int top) { setBounds(left_, top, width_, height_); }
    void setWidth(int width) { setBounds(left_, top_, width, height_); }
    void setHeight(int height) { setBounds(left_, top_, width_, height); }
    virtual void setBounds(int left, int top, int width, int height);
    // Size of the area children are placed in.
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }

    TControl* Parent() const { return parent_; }
    void setParent(TControl* parent);
    const std::vector<TControl*>& Controls() const { return controls_; }

    int HelpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    TColor Color() const;
    void setColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void setParentColor(bool parentColor);
    // The colour the control is painted on: Color(), or its light default where
    // the font's fixed colour would be hard to read on the theme's
    // (platform/contract/contrast.h).
    TColor shownColor() const;

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void setParentFont(bool parentFont);

    int TabOrder() const { return tabOrder_; }
    void setTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool tabStop) { tabStop_ = tabStop; }

    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    TAlign Align() const { return align_; }
    void setAlign(TAlign align);

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void setPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    // Names and describes the control for assistive technologies.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(std::string_view name);
    const std::string& accessibleDescription() const { return accessibleDescription_; }
    void setAccessibleDescription(std::string_view description);
    // What they are told the control is, where its kind does not say so.
    AccessibleRole accessibleRole() const { return accessibleRole_; }
    void setAccessibleRole(AccessibleRole role);
    // The number that tools reading windows tell the control's window by, where
    // the window system numbers them (beside its Name); 0 for none. Given
    // before the window is made.
    int controlId() const { return controlId_; }
    void setControlId(int id) { controlId_ = id; }

    // True for a control that can hold the keyboard focus (a windowed control
    // that takes the focus, shown, enabled, in the tab cycle).
    virtual bool canFocus() const;
    bool Focused() const;
    void SetFocus();

    const TNotifyEvent& OnClick() const { return onClick_; }
    const TNotifyEvent& OnEnter() const { return onEnter_; }
    const TNotifyEvent& OnExit() const { return onExit_; }
    void setOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    void setOnEnter(TNotifyEvent handler) { onEnter_ = std::move(handler); }
    void setOnExit(TNotifyEvent handler) { onExit_ = std::move(handler); }

    // Scales position, size and (unless it follows its parent) font by m / d,
    // and then the children.
    virtual void changeScale(int m, int d);
    // Places the aligned children against the edges of the client area.
    void alignControls();

    // The native window, made on demand with those of its parents and children;
    // none for a control on no form.
    bool HandleAllocated() const { return peer_ != nullptr; }
    void HandleNeeded();
    // Destroys the native windows of the control and its children.
    void DestroyHandle();
    WindowPeer* peer() const { return peer_.get(); }

    // The control as a form, or none for any other control.
    virtual TForm* asForm() { return nullptr; }
    // Windowed controls (edits, buttons, panels) stand above painted text.
    virtual bool isWindowed() const { return true; }
    // True when the control and every parent are enabled.
    bool enabledWithParents() const;

    void loaded() override;

  protected:
    explicit TControl(TComponent* owner);

    // What the native window reports (platform/contract/backend.h), through the events
    // object the control's peer is made with. Keys and focus go to the form's
    // rules; a class whose window reports more takes the rest.
    virtual bool keyDown(int virtualKey, int shift);
    virtual void focusIn(FocusReason reason);
    virtual void clicked() {}
    virtual void closeRequested() {}
    virtual void paint(Canvas& canvas) { (void)canvas; }
    // The events object a peer of this control reports to.
    ControlEvents& peerEvents() { return events_; }

    // Makes the control's native window inside the parent's (none for a form).
    virtual std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) = 0;
    // Pushes the whole state to a peer just made; classes push their own
    // fields after calling their base. The window's place and visibility come
    // after it, and its children's windows after those.
    virtual void pushState();
    // The windows of the control's parent and siblings made with it all exist
    // now: what refers to another window is pushed here.
    virtual void siblingsMade() {}
    // True when the peer exists and has not been told `value` through `slot`
    // yet; it counts as told then. Setters push through it, so the window
    // system hears only of changes.
    template <class T>
    bool pushNeeded(Pushed<T>& slot, const T& value) {
        return peer_ != nullptr && slot.needs(value, windowsMade_);
    }
    // Called before the native window goes: keeps in the fields what the user
    // changed in it, for a window made again later.
    virtual void keepLiveState() {}
    // True for controls whose native window can take the focus.
    virtual bool takesFocus() const { return false; }
    // Told by the form when the control took the focus; `entry` is false for a
    // mouse click and for the focus coming back with its window.
    virtual void focusEntered(bool entry) { (void)entry; }

    // Asks for the native window, if made, to be painted again.
    void invalidate() const {
        if (peer_ != nullptr) peer_->invalidate();
    }

    virtual void fontChanged();
    virtual void colorChanged();
    virtual void boundsChanged();

  private:
    friend class FocusRules;
    friend class TForm;

    // Hands what the peer reports to the control; no one else sees it.
    class PeerEvents final : public ControlEvents {
      public:
        explicit PeerEvents(TControl& control) : control_(control) {}
        bool keyDown(int virtualKey, int shift) override {
            return control_.keyDown(virtualKey, shift);
        }
        void focusIn(FocusReason reason) override { control_.focusIn(reason); }
        void clicked() override { control_.clicked(); }
        void closeRequested() override { control_.closeRequested(); }
        void paint(Canvas& canvas) override { control_.paint(canvas); }

      private:
        TControl& control_;
    };

    // Makes the window, then those of its children: the painted ones, then the
    // windowed ones, each in the order of Controls(), so that every window is
    // made in its final z-order.
    void makePeer();
    void pushPlacement();
    void pushFont();
    void pushColor();

    PeerEvents events_{*this};
    std::unique_ptr<WindowPeer> peer_;
    unsigned windowsMade_ = 0;  // counts the peers made; tells them apart for Pushed
    struct Bounds {
        int left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Bounds&) const = default;
    };
    Pushed<Bounds> pushedBounds_;
    Pushed<bool> pushedVisible_, pushedEnabled_;
    Pushed<TFont> pushedFont_;
    Pushed<TColor> pushedColor_;
    TControl* parent_ = nullptr;
    std::vector<TControl*> controls_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int helpContext_ = 0;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    int tabOrder_ = -1;
    bool tabStop_ = true;
    bool visible_ = true;
    bool enabled_ = true;
    TAlign align_ = TAlign::alNone;
    TPopupMenu* popupMenu_ = nullptr;
    std::string accessibleName_;
    std::string accessibleDescription_;
    AccessibleRole accessibleRole_ = AccessibleRole::Default;
    int controlId_ = 0;
    TNotifyEvent onClick_, onEnter_, onExit_;
};

// A caption without its accelerator marks ("&&" stands for "&"), as assistive
// tools read it.
std::string withoutAcceleratorMarks(std::string_view caption);

// The form a control stands on (the control itself for a form), or none.
TForm* parentForm(const TControl* control);

}  // namespace tallymere
