#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

class QWidget;

namespace tallymere {

struct LayoutProperty;
class LoadContext;
class TPopupMenu;

class TObject {
  public:
    virtual ~TObject() = default;
};

// An event handler: a method of the form, called with the component that raised
// the event. Events are raised through the application's dispatch, which reports
// any error that escapes the handler.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Anything a layout can hold. A component is owned by another (its Owner), which
// destroys it, and has the name the layout gives it.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

    // True while the component's layout is being applied; sizes that follow
    // from other properties (a label's AutoSize) wait until it ends.
    bool Loading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }

    // Applies one stored property of a layout; false when the class has no
    // property of that name. Wrong value types raise LayoutError.
    virtual bool setProperty(const LayoutProperty& property, LoadContext& context);
    // Called once the whole layout has been read, references resolved and the
    // layout scaled.
    virtual void loaded() {}

  protected:
    // Destroys the owned components, the last created first.
    void destroyComponents();

  private:
    std::string name_;
    TComponent* owner_;
    bool loading_ = false;
    std::vector<TComponent*> components_;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A component on screen, with its place in its parent's client area in the
// layout's units (pixels at 96 per inch), its colour, font and help context.
// Each control class owns the Qt widget that shows it and pushes its state to
// that widget; the values read back are always the control's own.
class TControl : public TComponent {
  public:
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int left) { setBounds(left, top_, width_, height_); }
    void setTop(int top) { setBounds(left_, top, width_, height_); }
    void setWidth(int width) { setBounds(left_, top_, width, height_); }
    void setHeight(int height) { setBounds(left_, top_, width_, height); }
    virtual void setBounds(int left, int top, int width, int height);

    TControl* Parent() const { return parent_; }
    void setParent(TControl* parent);
    const std::vector<TControl*>& Controls() const { return controls_; }

    int HelpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    TColor Color() const;
    void setColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void setParentColor(bool parentColor);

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
    void setAccessibleName(std::string_view name);
    void setAccessibleDescription(std::string_view description);

    // True for a control that can hold the keyboard focus (a windowed control
    // with a widget of its own, shown, enabled, in the tab cycle).
    virtual bool canFocus() const;
    bool Focused() const;
    void SetFocus();

    const TNotifyEvent& OnClick() const { return onClick_; }
    const TNotifyEvent& OnEnter() const { return onEnter_; }
    const TNotifyEvent& OnExit() const { return onExit_; }
    void setOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    void setOnEnter(TNotifyEvent handler) { onEnter_ = std::move(handler); }
    void setOnExit(TNotifyEvent handler) { onExit_ = std::move(handler); }

    // Size of the area children are placed in.
    virtual int clientWidth() const { return width_; }
    virtual int clientHeight() const { return height_; }

    // Scales position, size and (unless it follows its parent) font by m / d,
    // and then the children.
    virtual void changeScale(int m, int d);
    // Places the aligned children against the edges of the client area.
    void alignControls();

    // The Qt widget that shows the control; for the layer's own use and tests.
    QWidget* widget() const { return widget_; }

    bool setProperty(const LayoutProperty& property, LoadContext& context) override;
    // Pushes font, colour and place to the widget, which loading leaves alone
    // until the whole layout is applied.
    void loaded() override;

  protected:
    // The control takes ownership of the widget.
    TControl(TComponent* owner, QWidget* widget);
    // Where a control whose widget lays out text as it is made makes that
    // widget: in its owner's widget when the owner is a control, so that it
    // starts in the font of the window it will stand in. Null otherwise.
    static QWidget* holderWidget(TComponent* owner);

    virtual void fontChanged();
    virtual void colorChanged();
    virtual void boundsChanged();
    // Windowed controls (edits, buttons, panels) stand above labels.
    virtual bool isWindowed() const { return true; }

  private:
    friend class TForm;
    friend class FormLoader;

    QWidget* widget_;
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
    TNotifyEvent onClick_, onEnter_, onExit_;
};

}  // namespace tallymere
