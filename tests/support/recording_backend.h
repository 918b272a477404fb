#pragma once

// A backend of platform/contract/backend.h with no toolkit, for the model's tests: each
// peer is a record of what the model set on it, the focus and the active
// window are kept here by simple rules, and a test injects what a user or the
// system would report (keys, clicks, a title bar's close) through the events
// objects the peers were made with. Text is measured with a fixed metric:
// every character 6 pixels wide, every line 13 high. A modal loop runs the
// actions queued with whileModal() and closes the window by its title bar
// when they leave it open. A program gets this backend by setting its target
// property TALLYMERE_RECORDING_BACKEND.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/contract/backend.h"
#include "system/help_process.h"

namespace tallymere::recording {

inline constexpr int kCharWidth = 6;
inline constexpr int kLineHeight = 13;
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
inline constexpr int kIconSize = 32;

enum class Kind { Form, Edit, ComboBox, Button, Painted, PaintedInParent };

// One native window, as the model left it.
struct Window {
    Kind kind = Kind::Form;
    ControlEvents* events = nullptr;
    Window* parent = nullptr;
    std::vector<Window*> children;  // in z-order, lowest first
    std::string name;               // from setIdentifier
    int number = 0;
    bool visible = false;
    bool enabled = true;
    TFont font;
    TColor color = clBtnFace;
    std::string accessibleName, accessibleDescription;
    AccessibleRole role = AccessibleRole::Default;
    Window* labelFor = nullptr;
    int left = 0, top = 0, width = 0, height = 0;
    // Edit boxes, combo boxes and buttons.
    std::string text;  // an edit's or combo's text, a button's caption, a form's title
    bool readOnly = false;
    int selStart = 0, selLength = 0;
    std::vector<std::string> items;
    int itemIndex = -1;
    bool editable = false;
    bool droppedDown = false;
    bool pressed = false;
    // Forms.
    bool modal = false;
    bool dialogFrame = false;
    TitleBarBoxes boxes;          // the title bar's boxes the model last asked for
    int centredAt[2] = {-1, -1};  // where moveToScreenCentre was asked to put it, if it was
    Window* lastFocus = nullptr;  // the control that gets the focus with the window
    // How many times the model called each setter that changes how the window looks or stands
    // (setBounds, setVisible, setFont, setColor, setEnabled, bringToFront; a form's
    // setCaption, setClientSize, setSizeLimits, setFrame; a combo box's setDropDownCount).
    std::map<std::string, int> calls;

    // The window, or the nearest one above it, of kind Form.
    Window& form();
    // The child (at any depth) of this name, or none.
    Window* find(std::string_view childName);
};

// Every window made and not yet destroyed, in the order they were made.
const std::vector<Window*>& windows();
// The top-level window of this identifier name, or none.
Window* findForm(std::string_view name);
// The window with the keyboard focus of the active window, or none.
Window* focused();
// The active top-level window, or none.
Window* activeWindow();

// What a user does, as the window system would report it. Keys go to the
// focused window (or the active form without one); one the model does not
// take is the native control's: Space presses a focused button, a character
// types into a focused edit box, Ctrl+C and Ctrl+Insert copy its selection.
void pressKey(int virtualKey, int shift = 0);
void type(std::string_view text);
// A click: the focus moves to the window (Mouse), a button is pressed.
void click(Window& window);
// The title bar's close box.
void closeByTitleBar(Window& form);
// What the window's model paints: every text it draws, in order.
std::vector<std::string> paintedTexts(Window& window);

// Runs `action` in the next modal loop, once its window is shown.
void whileModal(std::function<void(Window& modal)> action);
// Calls `step` from each modal loop once its queued actions are used up, until the loop ends
// or `step` returns false.
void whileIdle(std::function<bool()> step);
// The modal loops that found nothing more to do and were closed by their title bar.
int unansweredModalLoops();

// Every request the help viewer was sent (its help viewer starts no process), line by line.
const std::vector<std::string>& helpRequests();

// What was last put on the clipboard.
const std::string& clipboard();
// Times the system's sound played; the decimal separator the settings give.
int beeps();
void setDecimalSeparator(std::string separator);
// Whether the screen counts as narrow, where forms take their narrow layouts; it does not until
// a test says so.
void setNarrowScreen(bool narrow);

// Forgets the counts, the help requests and the queued actions.
void reset();

}  // namespace tallymere::recording
