/*
 * Implements the platform's peer factories and native functions in memory, so that windows become
 * records and input is simulated by calling their events. A peer enters its Window in one shared
 * State when constructed and takes it out when destroyed. Setters write to the record, while
 * click, type and pressKey use the same State to find a target and call its ControlEvents, whose
 * handlers may in turn call the peers again. Modal loops do not wait: they run the actions queued
 * by whileModal, then the idle step. The State lasts as long as the process, so tests that share
 * one need reset between them.
 */
#include "tests/support/recording_backend.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "platform/contract/contrast.h"
#include "platform/contract/virtual_keys.h"

namespace tallymere {

namespace recording {

namespace {

// Shared by the peers and the driving functions. The Window pointers are not owned: they point
// into Recorded objects, whose destructor removes them from here.
struct State {
    std::vector<Window*> windows;
    Window* active = nullptr;
    // Can outlast the activation: hiding the active form clears active but not this, so focused()
    // and hasFocus() look at both.
    Window* focused = nullptr;
    std::deque<std::function<void(Window&)>> modalActions;
    std::function<bool()> idle;
    // Counts modal loops that used up their actions and idle steps without being ended.
    int unanswered = 0;
    int beeps = 0;
    std::string decimalSeparator = ".";
    bool narrowScreen = false;
    std::string clipboard;
    std::vector<std::string> helpRequests;
};

// Built on first use, so that it exists even for a caller that runs while other static objects are
// still being constructed.
State& state() {
    static State s;
    return s;
}

// A window counts as its own ancestor, so destroying the focused window clears the focus just as
// destroying its parent does.
bool isAncestor(const Window& ancestor, const Window* window) {
    for (const Window* w = window; w != nullptr; w = w->parent)
        if (w == &ancestor) return true;
    return false;
}

// Remembers the window in its form before looking at the activation, so that activate can hand
// over the focus later. The form itself is not stored as lastFocus.
void giveFocus(Window& window, FocusReason reason) {
    Window& form = window.form();
    if (&window != &form) form.lastFocus = &window;
    // A window that is hidden or not active takes the focus with its activation.
    if (state().active != &form || !form.visible) return;
    if (state().focused == &window) return;
    // Set before the event, so that a focusIn handler asking hasFocus already sees the new state.
    state().focused = &window;
    window.events->focusIn(reason);
}

// Passes the focus to the window the form last remembered. A form that remembers none leaves
// focused null, and keys then go to the form itself through focusTarget. Activating the active
// form again does nothing, so focusIn is not repeated.
void activate(Window& form) {
    if (state().active == &form) return;
    state().active = &form;
    state().focused = nullptr;
    if (Window* focus = form.lastFocus) {
        state().focused = focus;
        focus->events->focusIn(FocusReason::Activation);
    }
}

// The lines of a text, broken at CR LF, CR or LF, and with WordWrap at blanks to fit.
std::vector<std::string> linesOf(std::string_view text, unsigned flags, int wrapWidth) {
    // Starts with one line, so an empty text still measures one line high, and a break at the end
    // adds an empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // The pair is one break: "a\r\nb" gives two lines, not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else if ((flags & TextFlags::Mnemonic) && c == '&' && i + 1 < text.size()) {
            // The ampersand is dropped and the next character kept as it is: "&File" becomes
            // "File" and "&&" becomes "&". An ampersand at the very end stays.
            lines.back() += text[++i];
        } else {
            lines.back() += c;
        }
    }
    if ((flags & TextFlags::WordWrap) == 0) return lines;
    // At least one character, because with none the loop below would cut nothing off a word and
    // would not end.
    const std::size_t fits = static_cast<std::size_t>(std::max(1, wrapWidth / kCharWidth));
    std::vector<std::string> wrapped;
    for (std::string line : lines) {
        while (line.size() > fits) {
            // Searching from index fits accepts a blank just after a full line. With room for 5,
            // "one two three" is cut at index 3 to "one", then "two three" at 3 to "two", and
            // "three" fits.
            std::size_t cut = line.rfind(' ', fits);
            // A word longer than the line is split at the limit: with room for 4, "abcdef" gives
            // "abcd" and "ef". A blank at index 0 is no use as a cut, since it would give an empty
            // line.
            if (cut == std::string::npos || cut == 0) cut = fits;
            wrapped.push_back(line.substr(0, cut));
            // The blank at the cut is dropped, so the next line does not start with it. The index
            // is valid because cut is at most fits, which is less than the size.
            line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
        }
        wrapped.push_back(line);
    }
    return wrapped;
}

// Keeps the texts drawn and ignores the rest, the clip included, so text outside the clip is
// recorded too. The vector belongs to the caller and must outlive the canvas.
class RecordingCanvas final : public Canvas {
  public:
    RecordingCanvas(int width, int height, std::vector<std::string>& texts)
        : width_(width), height_(height), texts_(texts) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void fillRect(int, int, int, int, TColor) override {}
    void drawLine(int, int, int, int, TColor) override {}
    void drawText(int, int, int, int, std::string_view text, const TFont&, TColor,
                  unsigned) override {
        texts_.emplace_back(text);
    }
    void drawImage(int, int, const Image&) override {}
    void setClip(int, int, int, int) override {}

  private:
    int width_, height_;
    std::vector<std::string>& texts_;
};

// Links the WindowPeer pointer that callers hold to the record inside the object. Recorded is a
// template over the interface, so there is no single class a WindowPeer could be cast to for its
// window.
std::vector<std::pair<const WindowPeer*, Window*>>& peerWindows() {
    static std::vector<std::pair<const WindowPeer*, Window*>> peers;
    return peers;
}

// Gives null for a null peer, which is how a form ends up without a parent.
Window* windowOf(const WindowPeer* peer) {
    for (const auto& [p, w] : peerWindows())
        if (p == peer) return w;
    return nullptr;
}

// The WindowPeer (and ChildPeer) methods over a Window record.
template <class Interface>
class Recorded : public Interface {
  public:
    // The events are kept by address and must outlive the calls made through this record. A new
    // child goes to the end of its parent's list, the same place bringToFront moves one to.
    Recorded(Kind kind, WindowPeer* parent, ControlEvents& events) {
        window_.kind = kind;
        window_.events = &events;
        window_.parent = windowOf(parent);
        if (window_.parent != nullptr) window_.parent->children.push_back(&window_);
        state().windows.push_back(&window_);
        peerWindows().emplace_back(this, &window_);
    }
    // Removes the pointers to this record from the shared state before window_ goes. The parent's
    // record is used here, and isAncestor climbs through parents, so children have to be destroyed
    // before their parent.
    ~Recorded() override {
        std::erase_if(peerWindows(),
                      [this](const auto& entry) { return entry.second == &window_; });
        if (window_.parent != nullptr) std::erase(window_.parent->children, &window_);
        std::erase(state().windows, &window_);
        if (state().focused != nullptr && isAncestor(window_, state().focused))
            state().focused = nullptr;
        if (state().active == &window_) state().active = nullptr;
        // A form keeps its last focused child by pointer. When that child or a parent of it goes,
        // the form is left with nothing to focus at its next activation.
        for (Window* w : state().windows)
            if (w->lastFocus != nullptr && isAncestor(window_, w->lastFocus))
                w->lastFocus = nullptr;
    }
    // The shared lists hold the address of window_, and a copy's record would not be entered in
    // them.
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

    void setVisible(bool visible) override {
        // Counted even when the value stays the same, so a test can notice needless calls.
        ++window_.calls["setVisible"];
        window_.visible = visible;
        // Hiding the active form leaves no window active. Making a form visible here does not
        // activate it; show does that.
        if (!visible && state().active == &window_) state().active = nullptr;
    }
    void setEnabled(bool enabled) override {
        ++window_.calls["setEnabled"];
        window_.enabled = enabled;
    }
    void setFont(const TFont& font) override {
        ++window_.calls["setFont"];
        window_.font.assign(font);
    }
    void setColor(TColor color) override {
        ++window_.calls["setColor"];
        window_.color = color;
    }
    void setAccessibleName(std::string_view name) override { window_.accessibleName = name; }
    void setAccessibleDescription(std::string_view description) override {
        window_.accessibleDescription = description;
    }
    void setAccessibleRole(AccessibleRole role) override { window_.role = role; }
    void setAccessibleLabelFor(WindowPeer* control) override {
        window_.labelFor = windowOf(control);
    }
    void setIdentifier(std::string_view name, int number) override {
        window_.name = name;
        window_.number = number;
    }
    void setFocus(FocusReason reason) override { giveFocus(window_, reason); }
    // The cast is there to reach the non-const form() and to compare pointers; nothing is changed.
    bool hasFocus() const override {
        Window& self = const_cast<Window&>(window_);
        return state().focused == &self && state().active == &self.form();
    }
    void invalidate() override {}

    // ChildPeer's.
    void setBounds(int left, int top, int width, int height) {
        ++window_.calls["setBounds"];
        window_.left = left;
        window_.top = top;
        window_.width = width;
        window_.height = height;
    }
    // The last child is the front one: with A, B, C, bringing A forward gives B, C, A. Needs a
    // parent. Window::find follows this order, so it also decides which of two children with the
    // same name is found.
    void bringToFront() {
        ++window_.calls["bringToFront"];
        auto& siblings = window_.parent->children;
        std::erase(siblings, &window_);
        siblings.push_back(&window_);
    }

  protected:
    Window window_;
};

// Overrides the two ChildPeer methods by forwarding to Recorded, which leaves them unmarked
// because it serves FormPeer as well.
template <class Interface>
class RecordedChild : public Recorded<Interface> {
  public:
    using Recorded<Interface>::Recorded;
    void setBounds(int left, int top, int width, int height) override {
        Recorded<Interface>::setBounds(left, top, width, height);
    }
    void bringToFront() override { Recorded<Interface>::bringToFront(); }
};

class EditRecord final : public RecordedChild<EditPeer> {
  public:
    EditRecord(WindowPeer& parent, ControlEvents& events)
        : RecordedChild(Kind::Edit, &parent, events) {}
    // Puts the caret at the end with nothing selected, so that characters typed next are appended.
    // Positions count bytes, not letters.
    void setText(std::string_view text) override {
        window_.text = text;
        window_.selStart = static_cast<int>(text.size());
        window_.selLength = 0;
    }
    std::string text() const override { return window_.text; }
    void setReadOnly(bool readOnly) override { window_.readOnly = readOnly; }
    void selectAll() override {
        window_.selStart = 0;
        window_.selLength = static_cast<int>(window_.text.size());
    }
    int selStart() const override { return window_.selStart; }
    int selLength() const override { return window_.selLength; }
};

class ComboBoxRecord final : public RecordedChild<ComboBoxPeer> {
  public:
    ComboBoxRecord(WindowPeer& parent, ControlEvents& events)
        : RecordedChild(Kind::ComboBox, &parent, events) {}
    void setEditable(bool editable) override { window_.editable = editable; }
    // New items drop the selection and the text, so an index has to be set after the items, not
    // before.
    void setItems(const std::vector<std::string>& items) override {
        window_.items = items;
        window_.itemIndex = -1;
        window_.text.clear();
    }
    // An index outside the list becomes -1 with an empty text: with three items, 2 is taken, while
    // 3 and -1 both select nothing.
    void setItemIndex(int index) override {
        window_.itemIndex =
            index >= 0 && index < static_cast<int>(window_.items.size()) ? index : -1;
        window_.text = window_.itemIndex >= 0 ? window_.items[static_cast<std::size_t>(index)] : "";
    }
    int itemIndex() const override { return window_.itemIndex; }
    std::string text() const override { return window_.text; }
    void setDropDownCount(int) override { ++window_.calls["setDropDownCount"]; }
    bool droppedDown() const override { return window_.droppedDown; }
};

class ButtonRecord final : public RecordedChild<ButtonPeer> {
  public:
    ButtonRecord(WindowPeer& parent, ControlEvents& events)
        : RecordedChild(Kind::Button, &parent, events) {}
    void setCaption(std::string_view caption) override { window_.text = caption; }
    bool pressed() const override { return window_.pressed; }
};

// Whether the control is painted in its parent changes nothing here but the recorded kind.
class PaintedRecord final : public RecordedChild<ChildPeer> {
  public:
    PaintedRecord(WindowPeer& parent, ControlEvents& events, bool inParent)
        : RecordedChild(inParent ? Kind::PaintedInParent : Kind::Painted, &parent, events) {}
};

class FormRecord final : public Recorded<FormPeer> {
  public:
    explicit FormRecord(ControlEvents& events) : Recorded(Kind::Form, nullptr, events) {}
    ~FormRecord() override {
        for (bool* done : loops_) *done = true;
    }

    void setCaption(std::string_view caption) override {
        ++window_.calls["setCaption"];
        window_.text = caption;
    }
    void setClientSize(int width, int height) override {
        ++window_.calls["setClientSize"];
        window_.width = width;
        window_.height = height;
    }
    void moveTo(int left, int top) override {
        window_.left = left;
        window_.top = top;
    }
    // Keeps the position asked for in centredAt as well, so a test can tell a centred form from
    // one placed by moveTo.
    void moveToScreenCentre(int left, int top) override {
        window_.centredAt[0] = left;
        window_.centredAt[1] = top;
        moveTo(left, top);
    }
    void setSizeLimits(int, int, int, int) override { ++window_.calls["setSizeLimits"]; }
    void setFrame(bool dialogFrame, TitleBarBoxes boxes) override {
        ++window_.calls["setFrame"];
        window_.dialogFrame = dialogFrame;
        window_.boxes = boxes;
    }
    void show() override {
        window_.visible = true;
        // Qualified, because inside the class the plain name would find the member function, which
        // takes no argument.
        recording::activate(window_);
    }
    void activate() override {
        // A hidden form stays inactive, so its controls do not receive the focus early.
        if (window_.visible) recording::activate(window_);
    }
    bool isActive() const override { return state().active == &window_; }
    void setModal(bool modal) override { window_.modal = modal; }
    // The flag lives in this call, and endModalLoop sets it through loops_, so an action can end
    // the loop by way of the handlers it triggers. Actions still queued at that point stay for the
    // next modal loop.
    void runModalLoop() override {
        bool done = false;
        loops_.push_back(&done);
        // Each queued action is one answer to the window; a window left open when they are
        // used up is closed by its title bar, once, and then nothing waits for it any more.
        while (!done && !state().modalActions.empty()) {
            // Taken off the queue before it runs, because the action may open another modal window
            // whose loop draws on the same queue. With A and B queued, and A opening a second
            // dialog, B answers that dialog.
            auto action = std::move(state().modalActions.front());
            state().modalActions.pop_front();
            action(window_);
        }
        // The step runs inside the condition, again and again, until it returns false or the loop
        // is ended.
        while (!done && state().idle && state().idle()) {
        }
        if (!done) {
            // Counted before the form is asked to close and whatever it answers, so a test can
            // tell that it queued too few actions.
            ++state().unanswered;
            window_.events->closeRequested();
        }
        std::erase(loops_, &done);
    }
    // Ends the loop entered last, leaving outer loops of the same form running. Does nothing when
    // no loop runs.
    void endModalLoop() override {
        if (!loops_.empty()) *loops_.back() = true;
    }

  private:
    // Flags of the running runModalLoop calls of this form, innermost last.
    std::vector<bool*> loops_;
};

// run returns at once, since events come from the driving functions and not from a loop.
class ApplicationRecord final : public ApplicationPeer {
  public:
    void setIcon(const Image&) override {}
    void run() override {}
    void quit() override {}
};

// A viewer that starts at once, keeps each request it is sent and reports nothing back.
class HelpProcessRecord final : public HelpProcess {
  public:
    bool start(const std::string&) override {
        running_ = true;
        return true;
    }
    // Requests are lines, and a line may arrive in pieces, so an unfinished one waits in pending_.
    // Writing "a\nqu" and then "it\n" records "a" and leaves out the "quit" put together from
    // both. While the viewer is not running, the bytes are refused and not kept.
    bool write(std::string_view bytes) override {
        if (!running_) return false;
        pending_.append(bytes);
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            if (pending_.compare(0, end, "quit") != 0)
                state().helpRequests.push_back(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        return true;
    }
    void poll() override {}
    bool running() override { return running_; }
    int lifetimeMs() override { return running_ ? -1 : 0; }
    void finish(int) override { running_ = false; }
    void stop() override { running_ = false; }

  private:
    bool running_ = false;
    std::string pending_;
};

// Without a focused control the active form gets the keys; null means there is nowhere to send
// them.
Window* focusTarget() {
    if (state().focused != nullptr) return state().focused;
    return state().active;
}

}  // namespace

// A window without a parent is its own form.
Window& Window::form() {
    Window* w = this;
    while (w->parent != nullptr) w = w->parent;
    return *w;
}

// Searches depth first: a child's whole subtree comes before its next sibling, and the first match
// wins. The window itself is not compared.
Window* Window::find(std::string_view childName) {
    for (Window* child : children) {
        if (child->name == childName) return child;
        if (Window* found = child->find(childName)) return found;
    }
    return nullptr;
}

const std::vector<Window*>& windows() { return state().windows; }

// Windows are listed in the order they were made, so the oldest form of that name is returned,
// hidden ones included.
Window* findForm(std::string_view name) {
    for (Window* w : state().windows)
        if (w->kind == Kind::Form && w->name == name) return w;
    return nullptr;
}

Window* focused() { return state().active != nullptr ? state().focused : nullptr; }
Window* activeWindow() { return state().active; }

// The handler sees the key first, and true from it means handled, which skips the native behaviour
// below. On false the target is read again, so a handler that destroys it has to return true.
void pressKey(int virtualKey, int shift) {
    Window* target = focusTarget();
    if (target == nullptr) return;
    if (target->events->keyDown(virtualKey, shift)) return;
    // The native control's own: Space presses a button, Ctrl+C and Ctrl+Insert copy an edit
    // box's selection.
    if (virtualKey == vkSpace && shift == 0 && target->kind == Kind::Button && target->enabled)
        target->events->clicked();
    // The virtual key code of a letter is its capital, hence 'C'. With nothing selected the
    // clipboard keeps what it had.
    if ((virtualKey == 'C' || virtualKey == vkInsert) && shift == scCtrl &&
        target->kind == Kind::Edit && target->selLength > 0)
        state().clipboard = target->text.substr(static_cast<std::size_t>(target->selStart),
                                                static_cast<std::size_t>(target->selLength));
}

// The target is looked up afresh for each character, since a key handler may move the focus; the
// rest of the text then goes to the new control.
void type(std::string_view text) {
    for (char c : text) {
        Window* target = focusTarget();
        if (target == nullptr) return;
        // Letters and digits have key codes equal to their capital ASCII characters, so 'a' is
        // sent as 'A'. Other characters skip keyDown and go straight to the edit box.
        const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        const bool key = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
        if (key && target->events->keyDown(upper, 0)) continue;
        if (target->kind == Kind::Edit && !target->readOnly) {
            // What is selected is replaced.
            target->text.replace(static_cast<std::size_t>(target->selStart),
                                 static_cast<std::size_t>(target->selLength), 1, c);
            // The caret ends up after the new character: in "abcd" with "bc" selected, typing x
            // gives "axd" with the caret at 2.
            target->selStart += 1;
            target->selLength = 0;
        }
    }
}

// The form is activated before the focus moves, because giveFocus merely remembers the window
// while its form is inactive. The control that had the focus there may therefore get focusIn
// first.
void click(Window& window) {
    if (!window.enabled || !window.visible) return;
    activate(window.form());
    if (window.kind == Kind::Edit || window.kind == Kind::ComboBox || window.kind == Kind::Button)
        giveFocus(window, FocusReason::Mouse);
    // Comes last, so that the handler finds the button already focused.
    if (window.kind == Kind::Button) window.events->clicked();
}

// Sends the request and leaves the record alone; closing is up to the handler.
void closeByTitleBar(Window& form) { form.events->closeRequested(); }

// Has the window paint itself at its recorded size and returns the texts in drawing order.
std::vector<std::string> paintedTexts(Window& window) {
    std::vector<std::string> texts;
    RecordingCanvas canvas(window.width, window.height, texts);
    window.events->paint(canvas);
    return texts;
}

// Actions are used one by one in order, not one for each loop: a dialog that stays open after the
// first action gets the next one too.
void whileModal(std::function<void(Window& modal)> action) {
    state().modalActions.push_back(std::move(action));
}

// Holds a single step, so a second call replaces the first. It stays in force for later modal
// loops until replaced or reset.
void whileIdle(std::function<bool()> step) { state().idle = std::move(step); }

int unansweredModalLoops() { return state().unanswered; }
const std::vector<std::string>& helpRequests() { return state().helpRequests; }
const std::string& clipboard() { return state().clipboard; }
int beeps() { return state().beeps; }
void setDecimalSeparator(std::string separator) { state().decimalSeparator = std::move(separator); }
void setNarrowScreen(bool narrow) { state().narrowScreen = narrow; }

// Windows, activation and focus are left alone, because they belong to peers that may still be
// alive and whose destructors clear them.
void reset() {
    state().modalActions.clear();
    state().idle = nullptr;
    state().helpRequests.clear();
    state().unanswered = 0;
    state().beeps = 0;
    state().decimalSeparator = ".";
    state().narrowScreen = false;
    state().clipboard.clear();
}

}  // namespace recording

std::unique_ptr<FormPeer> createFormPeer(ControlEvents& events) {
    return std::make_unique<recording::FormRecord>(events);
}
// The parent has to be a peer made by this backend; windowOf finds no record for another, and the
// child would be recorded without a parent.
std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<recording::EditRecord>(parent, events);
}
std::unique_ptr<ComboBoxPeer> createComboBoxPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<recording::ComboBoxRecord>(parent, events);
}
std::unique_ptr<ButtonPeer> createButtonPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<recording::ButtonRecord>(parent, events);
}
std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events,
                                             bool inParent) {
    return std::make_unique<recording::PaintedRecord>(parent, events, inParent);
}
std::unique_ptr<ApplicationPeer> createApplicationPeer(int&, char**, ApplicationEvents&) {
    return std::make_unique<recording::ApplicationRecord>();
}

std::unique_ptr<HelpProcess> createHelpProcess(HelpProcessEvents&) {
    return std::make_unique<recording::HelpProcessRecord>();
}

namespace native {

// Fixed values, so that layouts computed from them do not depend on the machine's screen.
int screenPixelsPerInch() { return 96; }
int screenWidth() { return recording::kScreenWidth; }
int screenHeight() { return recording::kScreenHeight; }
// Independent of screenWidth, which stays the same when a test asks for a narrow screen.
bool screenIsNarrow() { return recording::state().narrowScreen; }

// A negative height is that of the characters alone and is scaled up to a line: -13 gives 16 and
// -26 gives 32. Zero or a positive height is taken as the line height itself.
int fontLineHeight(const TFont& font) {
    return font.Height() < 0 ? mulDiv(-font.Height(), 16, 13) : font.Height();
}

// The font is ignored and bytes are counted, so "ab\ncde" is three character widths wide and two
// lines high, and a letter of two bytes counts twice.
TextExtent measureText(const TFont&, std::string_view text, unsigned flags, int wrapWidth) {
    const std::vector<std::string> lines = recording::linesOf(text, flags, wrapWidth);
    std::size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line.size());
    return {static_cast<int>(widest) * recording::kCharWidth,
            static_cast<int>(lines.size()) * recording::kLineHeight};
}

std::uint32_t themeColorRgb(TColor color) { return lightDefaultRgb(color); }

// A flat colour, so a single pixel tells an error icon from a question; the remaining kinds share
// the third colour.
Image systemIcon(SystemIcon icon) {
    Image image;
    image.width = image.height = recording::kIconSize;
    const std::uint32_t colour = icon == SystemIcon::Error      ? 0xFFFF0000u
                                 : icon == SystemIcon::Question ? 0xFF0000FFu
                                                                : 0xFFFFFF00u;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), colour);
    return image;
}

void beep() { ++recording::state().beeps; }

bool formWindowsMadeAtLoad() { return false; }

void startPause() {}

std::string decimalSeparator() { return recording::state().decimalSeparator; }

// Writes to the same string as the copy keys in pressKey, so clipboard() shows whichever came
// last.
void setClipboardText(std::string_view text) { recording::state().clipboard = text; }

}  // namespace native

}  // namespace tallymere
