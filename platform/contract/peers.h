#pragma once

// The native windows behind the components (peers), the events they report to the model, and
// the functions of the backend that make them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/contract/canvas.h"
#include "platform/contract/graphics.h"

namespace tallymere {

// Why a window took the focus: by Tab or another key, by a mouse click, by the
// program, or with its window becoming active again.
enum class FocusReason { Keyboard, Mouse, Program, Activation };

// What assistive tools are told a window is, where its kind of native window
// does not say it by itself.
enum class AccessibleRole {
    Default,     // what the native window is
    StaticText,  // a text to be read: its name is the text
    // The window's status line: its name is what it shows, less trailing
    // blanks, and each new name is told to assistive tools as it comes, without
    // the focus moving.
    StatusBar,
    // A window that asks the user something: read whole, its texts included,
    // as it opens.
    Alert,
};

// What a native window reports to the component that owns it.
class ControlEvents {
  public:
    virtual ~ControlEvents() = default;
    // A key went down while this window has the focus, before the native control
    // sees it; shift holds scShift, scCtrl, scAlt. True: taken, the native control
    // must not see it.
    virtual bool keyDown(int virtualKey, int shift) = 0;
    // The window took the keyboard focus.
    virtual void focusIn(FocusReason reason) = 0;
    // A button was pressed, by the mouse or by the keyboard.
    virtual void clicked() {}
    // The user asked a top-level window to close (title bar, Alt+F4); the window
    // stays as it is until the model hides it.
    virtual void closeRequested() {}
    // A window the model draws needs painting; the peer has already drawn what it
    // draws natively (a button's face).
    virtual void paint(Canvas& canvas) { (void)canvas; }
};

// Where a window `outerLength` pixels long starts when it is centred on a span
// of the screen `length` long from `start`: in the middle, but for a window
// longer than the span at the span's start, so that its title bar and its left
// edge stay on the screen. The model centres forms by it, and a backend that
// centres again by the frame it learns from the window system does too.
constexpr int centredStart(int start, int length, int outerLength) {
    return start + (length > outerLength ? (length - outerLength) / 2 : 0);
}

// Every native window.
class WindowPeer {
  public:
    virtual ~WindowPeer() = default;  // destroys the native window
    // Shows or hides the window.
    virtual void setVisible(bool visible) = 0;
    // Lets the window take input, or greys it.
    virtual void setEnabled(bool enabled) = 0;
    // The font of the window's own text, its colour included.
    virtual void setFont(const TFont& font) = 0;
    // The background colour (painted windows only repaint).
    virtual void setColor(TColor color) = 0;
    // What assistive tools call the window, and what they say it is.
    virtual void setAccessibleName(std::string_view name) = 0;
    virtual void setAccessibleDescription(std::string_view description) = 0;
    // A backend whose windows tell assistive tools nothing more than their name
    // and description may keep these defaults.
    virtual void setAccessibleRole(AccessibleRole role) { (void)role; }
    // This window is the caption of `control`: assistive tools read the control
    // by it. Null for none.
    virtual void setAccessibleLabelFor(WindowPeer* control) { (void)control; }
    // What tools and tests that read windows tell the window by among its
    // siblings: the component's name and, where the window system numbers a
    // window's children, a number (0: none given).
    virtual void setIdentifier(std::string_view name, int number) { (void)name, (void)number; }
    // Gives the window the keyboard focus; reported back through focusIn with this reason.
    virtual void setFocus(FocusReason reason) = 0;
    // True while the window has the keyboard focus of an active window.
    virtual bool hasFocus() const = 0;
    // Asks for the window to be painted again soon.
    virtual void invalidate() = 0;
};

// A window inside another: every control.
class ChildPeer : public WindowPeer {
  public:
    // Place and size in the parent's client area.
    virtual void setBounds(int left, int top, int width, int height) = 0;
    // Stands the window above its siblings.
    virtual void bringToFront() = 0;
};

// A one-line edit box with no length limit.
class EditPeer : public ChildPeer {
  public:
    // Replaces the text.
    virtual void setText(std::string_view text) = 0;
    // The text as it stands now.
    virtual std::string text() const = 0;
    // Keeps the user from changing the text.
    virtual void setReadOnly(bool readOnly) = 0;
    // Selects the whole text.
    virtual void selectAll() = 0;
    // The selection, in characters: its start (the caret without one) and length.
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
};

// A drop-down list, or with an edit box, a drop-down combo.
class ComboBoxPeer : public ChildPeer {
  public:
    // With an edit box the user can type; without, only pick.
    virtual void setEditable(bool editable) = 0;
    // Replaces the items; none is then selected.
    virtual void setItems(const std::vector<std::string>& items) = 0;
    // Selects an item, -1 for none.
    virtual void setItemIndex(int index) = 0;
    // The selected item now, -1 for none.
    virtual int itemIndex() const = 0;
    // The selected item's text, or what was typed.
    virtual std::string text() const = 0;
    // How many items the dropped-down list shows at once.
    virtual void setDropDownCount(int count) = 0;
    // True while the list is dropped down.
    virtual bool droppedDown() const = 0;
};

// A push button. The backend draws its face; the model paints its glyph and
// caption over it (ControlEvents::paint) and reports presses through clicked().
// Space presses it; Enter and every other key are the model's.
class ButtonPeer : public ChildPeer {
  public:
    // The caption, "&" before the accelerator, for tools that read the
    // window's text; the model paints it.
    virtual void setCaption(std::string_view caption) = 0;
    // True while the button is held down (the face's content then moves by a pixel).
    virtual bool pressed() const = 0;
};

// The boxes a window's title bar offers beside its caption.
struct TitleBarBoxes {
    bool close = true;  // the close box, with the window menu
    bool minimize = true;
    bool maximize = true;
};

// A top-level window. Its size is the client area's; the frame is the window system's.
class FormPeer : public WindowPeer {
  public:
    // The title bar's text.
    virtual void setCaption(std::string_view caption) = 0;
    // The client area's size.
    virtual void setClientSize(int width, int height) = 0;
    // Moves the window's outer top-left corner to this point of the screen.
    virtual void moveTo(int left, int top) = 0;
    // Places the window, frame included, in the middle of the screen before it
    // is first shown. `left`, `top` is the outer corner the model works out for
    // a frame of the size layouts assume; a backend that learns the real frame
    // from the window system centres by that.
    virtual void moveToScreenCentre(int left, int top) { moveTo(left, top); }
    // Smallest and largest client sizes the user may give the window.
    virtual void setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) = 0;
    // A dialog frame (no icon; the model asks it for no minimise or maximise box) or a window's,
    // with the title-bar boxes given, as far as the window system lets a window choose them.
    virtual void setFrame(bool dialogFrame, TitleBarBoxes boxes) = 0;
    // Shows the window above the others and makes it the active one.
    virtual void show() = 0;
    // Makes the window the active one.
    virtual void activate() = 0;
    // True while the window is the active one.
    virtual bool isActive() const = 0;
    // While modal, every other window of the program takes no input.
    virtual void setModal(bool modal) = 0;
    // Handles events until endModalLoop() is called.
    virtual void runModalLoop() = 0;
    // Ends the innermost runModalLoop() of this window once the current event is handled.
    virtual void endModalLoop() = 0;
};

// What the program as a whole hears from the system.
class ApplicationEvents {
  public:
    virtual ~ApplicationEvents() = default;
    // The user's regional settings changed.
    virtual void settingsChanged() = 0;
    // The screen changed its size (a phone turned, a page zoomed), which may change its class.
    virtual void screenChanged() = 0;
    // The system asked the program to end (a signal, a session ending).
    virtual void endRequested() = 0;
};

// The program's connection to the window system and its message loop.
class ApplicationPeer {
  public:
    virtual ~ApplicationPeer() = default;
    // The program's icon, shown by windows without one of their own.
    virtual void setIcon(const Image& icon) = 0;
    // Handles events until quit() (at once if quit() came first).
    virtual void run() = 0;
    // Ends run() once the events already waiting are handled.
    virtual void quit() = 0;
};

// Makes the peers. A child's native window goes inside its parent's, which
// exists already, above its siblings; the peer reports to `events`, which
// outlives it. A new window is hidden until setVisible or show.
std::unique_ptr<FormPeer> createFormPeer(ControlEvents& events);
std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events);
std::unique_ptr<ComboBoxPeer> createComboBoxPeer(WindowPeer& parent, ControlEvents& events);
std::unique_ptr<ButtonPeer> createButtonPeer(WindowPeer& parent, ControlEvents& events);
// A window that takes no focus and is drawn wholly by the model (label, panel);
// where the model paints nothing (a transparent label) the parent shows through.
// With `inParent` the control may be painted inside its parent's window: the
// parent's peer then paints it, after its own painting and in z-order, cut off
// at its bounds, and a backend need make no window for it (a label). Without,
// it has a window of its own, which clips what stands in it (a panel).
std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events,
                                             bool inParent);
std::unique_ptr<ApplicationPeer> createApplicationPeer(int& argc, char** argv,
                                                       ApplicationEvents& events);

}  // namespace tallymere
