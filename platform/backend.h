#pragma once

// The contract between the component model and a window system. The model
// (components, forms, keyboard and focus rules, painting of the controls it
// draws, the message dialog's rules) knows only this header; a backend
// (platform/qt/, platform/win32/) implements the peer classes for its native
// windows and defines the free functions at the end. Which backend a program
// gets is decided when it is linked (TALLYMERE_BACKEND in platform/CMakeLists.txt).
//
// State. A component keeps every property in its own fields, in the layouts'
// units (pixels at 96 per inch, negative font heights, colour constants,
// texts). When the native window is made, the component pushes its whole state
// through the peer's setters in one place; after that, each change goes
// through the component's setter, which updates the field and calls the peer.
// A peer never calls back about what the program set.
//
// Live state. What the user changes inside a native control (an edit box's
// text and selection, a combo box's item index, whether its list is dropped
// down) lives in the native control while the peer exists. The component asks
// the peer for it (text(), selStart(), itemIndex(), ...), copies it into its
// fields just before the peer is destroyed, and uses its own fields while
// there is no peer; peers do not report such changes.
//
// Events. A peer reports to the component that owns it, through the events
// object it was made with, only: a key going down, the focus coming in (with
// its reason), a button pressed, a request to close a window, a paint where
// the model draws; the application reports changed regional settings and a
// request to end the program. Everything else (tab cycle, Escape and Enter,
// accelerators, shortcuts, F1, entry and exit events, AutoSelect, modal
// results) is the model's work on top of these. Events come on the one user
// interface thread, from the backend's message handling; the model lets no
// exception escape them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/modal_result.h"

namespace tallymere {

// Why a window took the focus: by Tab or another key, by a mouse click, by the
// program, or with its window becoming active again.
enum class FocusReason { Keyboard, Mouse, Program, Activation };

// Flags for drawing and measuring text. Text without WordWrap is one line.
namespace TextFlags {
inline constexpr unsigned WordWrap = 1;  // break lines at blanks to fit the width
inline constexpr unsigned Mnemonic = 2;  // "&x" underlines x, "&&" shows "&"
}  // namespace TextFlags

// What assistive tools are told a window is, where its kind of native window
// does not say it by itself.
enum class AccessibleRole {
    Default,     // what the native window is
    StaticText,  // a text to be read: its name is the text
    // The window's status line: its name is what it shows, less trailing
    // blanks, and each new name is told to assistive tools as it comes, without
    // the focus moving.
    StatusBar,
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

// Where the model paints, in the painted window's own pixels, top-left at 0,0.
class Canvas {
  public:
    virtual ~Canvas() = default;
    // The size of the window being painted.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Fills the rectangle with the colour.
    virtual void fillRect(int left, int top, int width, int height, TColor color) = 0;
    // A one-pixel line from the first point to the second, both drawn.
    virtual void drawLine(int x1, int y1, int x2, int y2, TColor color) = 0;
    // Text from the top-left corner of the box, in the font and colour, cut off at the box.
    virtual void drawText(int left, int top, int width, int height, std::string_view text,
                          const TFont& font, TColor color, unsigned flags) = 0;
    // The picture with its top-left corner at x, y; pixels with alpha 0 are skipped.
    virtual void drawImage(int x, int y, const Image& image) = 0;
    // Cuts everything drawn afterwards off at the rectangle.
    virtual void setClip(int left, int top, int width, int height) = 0;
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
// Enter on a focused button presses it, as Space does.
class ButtonPeer : public ChildPeer {
  public:
    // True while the button is held down (the face's content then moves by a pixel).
    virtual bool pressed() const = 0;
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
    // A dialog frame (no minimise, maximise or icon) or a window's; with or without maximise.
    virtual void setFrame(bool dialogFrame, bool maximizeButton) = 0;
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

// What a message dialog shows: kind, caption, the text exactly as passed (CR LF
// breaks lines; blanks stay), the buttons left to right, and which button is
// the default one, focused when the dialog opens.
struct MessageDialogContent {
    enum class Icon { Warning, Error, Question };
    struct Button {
        std::string caption;  // "&" before the accelerator
        std::string name;     // an identifier for assistive tools and tests
    };
    Icon icon = Icon::Warning;
    std::string caption;
    std::string text;
    std::vector<Button> buttons;
    int defaultButton = 0;
};

class MessageDialogEvents {
  public:
    virtual ~MessageDialogEvents() = default;
    // A key went down that the focused button did not take.
    virtual bool keyDown(int virtualKey, int shift) = 0;
    // The button of this index was pressed.
    virtual void buttonClicked(int index) = 0;
    // The user asked to close the dialog by its title bar.
    virtual void closeRequested() = 0;
};

// A modal dialog window made for one question; destroying the peer destroys it.
class MessageDialogPeer {
  public:
    virtual ~MessageDialogPeer() = default;
    // Shows the dialog centred on the screen, application-modal over the active
    // window, and handles events until close(); returns close()'s result.
    virtual TModalResult run() = 0;
    // Closes the dialog, making run() return the result.
    virtual void close(TModalResult result) = 0;
    // Presses the button of this index as a click does.
    virtual void clickButton(int index) = 0;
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
std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events);
std::unique_ptr<ApplicationPeer> createApplicationPeer(int& argc, char** argv,
                                                       ApplicationEvents& events);
std::unique_ptr<MessageDialogPeer> createMessageDialogPeer(const MessageDialogContent& content,
                                                           MessageDialogEvents& events);

// Screen, fonts, theme, sound, locale and clipboard.
namespace native {
// The screen's resolution in pixels per inch.
int screenPixelsPerInch();
// The primary screen's size in pixels.
int screenWidth();
int screenHeight();
// The height of one line of text in the font, the figure layouts store as TextHeight.
int fontLineHeight(const TFont& font);
// The size the text takes in the font; with WordWrap, broken to fit wrapWidth.
TextExtent measureText(const TFont& font, std::string_view text, unsigned flags, int wrapWidth);
// The RGB value (0xRRGGBB) a theme colour (clWindow, clBtnFace, ...) has now.
std::uint32_t themeColorRgb(TColor color);
// Plays the system's default sound.
void beep();
// The decimal separator of the user's regional settings, as UTF-8.
std::string decimalSeparator();
// Puts the text (UTF-8) on the system's clipboard, where Paste takes it from (on X the
// clipboard, not the primary selection).
void setClipboardText(std::string_view text);
}  // namespace native

}  // namespace tallymere
