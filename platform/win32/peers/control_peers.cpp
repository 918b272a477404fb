// The native windows of the controls: the system's EDIT and COMBOBOX, an owner-drawn BUTTON
// whose face is drawn here and whose glyph and caption the model paints, and a painted window
// for panels; labels have no window (WindowlessPeer).
#include <cctype>
#include <vector>

#include "platform/win32/blocks/button_face.h"
#include "platform/win32/blocks/painted_window.h"
#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/model_canvas.h"
#include "platform/win32/peers/native_peer.h"
#include "platform/win32/peers/windowless_peer.h"

namespace tallymere {

namespace {

using win32::NativePeer;
using win32::toUtf8;
using win32::toWide;

// The length query leaves out the terminating null, so the buffer gets one more place. For "Save"
// it holds 5, GetWindowTextW copies 4 and returns 4, and the resize cuts the null off. Sizing by
// the copied count rather than the queried one also holds when the two differ.
std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

class EditWindow final : public win32::Win32ChildPeer<EditPeer> {
  public:
    EditWindow(WindowPeer& parent, ControlEvents& events) : Win32ChildPeer(events) {
        win32::WindowPlacement placement =
            win32::childPlacement(parent, WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT);
        placement.exStyle = WS_EX_CLIENTEDGE;
        attach(win32::createControl(L"EDIT", L"", placement));
        SendMessageW(handle(), EM_SETLIMITTEXT, 0, 0);  // as long as memory allows
    }

    void command(int code) override {
        // Other codes the control sends are ignored here.
        if (code == EN_SETFOCUS) reportFocusIn();
    }

    void setText(std::string_view text) override { SetWindowTextW(handle(), toWide(text).c_str()); }
    std::string text() const override { return toUtf8(windowText(handle())); }
    void setReadOnly(bool readOnly) override {
        SendMessageW(handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    }
    void selectAll() override { SendMessageW(handle(), EM_SETSEL, 0, -1); }
    int selStart() const override { return selection().first; }
    int selLength() const override { return selection().second - selection().first; }

  private:
    // The end is the place after the last selected character, so places 2 and 5 give a length of
    // 3. Without a selection both are the caret's place and the length is 0.
    std::pair<int, int> selection() const {
        DWORD start = 0, end = 0;
        // The message's return value packs both places into 16 bits each, which a long text
        // overflows. The pointers receive them in full.
        SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
};

class ComboBoxWindow final : public win32::Win32ChildPeer<ComboBoxPeer> {
  public:
    ComboBoxWindow(WindowPeer& parent, ControlEvents& events)
        : Win32ChildPeer(events), parent_(win32::parentWindow(parent)) {
        // The first window is a plain drop-down list. This matches editable_, so a later
        // setEditable(false) makes nothing anew.
        make(false);
    }

    void command(int code) override {
        if (code == CBN_SETFOCUS) reportFocusIn();
    }

    void setBounds(int left, int top, int width, int height) override {
        bounds_ = {left, top, left + width, top + height};
        placed_ = true;
        // A combo box's window holds its dropped-down list too.
        const int itemHeight = static_cast<int>(SendMessageW(handle(), CB_GETITEMHEIGHT, 0, 0));
        MoveWindow(handle(), left, top, width, height + dropDownCount_ * itemHeight + 2,
                   IsWindowVisible(handle()));
    }
    void setEditable(bool editable) override {
        if (editable == editable_) return;
        // The style cannot change on a made window: it is made again with the items, place,
        // font and selection it had.
        const int index = itemIndex();
        const bool visible = IsWindowVisible(handle()) != FALSE;
        const bool enabled = IsWindowEnabled(handle()) != FALSE;
        const auto font = static_cast<WPARAM>(SendMessageW(handle(), WM_GETFONT, 0, 0));
        HWND old = handle();
        detach();
        make(editable);
        SendMessageW(handle(), WM_SETFONT, font, FALSE);
        SetWindowPos(handle(), old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        DestroyWindow(old);
        setItems(items_);
        setItemIndex(index);
        if (placed_)
            setBounds(bounds_.left, bounds_.top, bounds_.right - bounds_.left,
                      bounds_.bottom - bounds_.top);
        EnableWindow(handle(), enabled ? TRUE : FALSE);
        if (visible) ShowWindow(handle(), SW_SHOWNA);
    }
    void setItems(const std::vector<std::string>& items) override {
        items_ = items;
        SendMessageW(handle(), CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items) {
            const std::wstring wide = toWide(item);
            SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        }
        SendMessageW(handle(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    void setItemIndex(int index) override {
        if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
        SendMessageW(handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    int itemIndex() const override {
        return static_cast<int>(SendMessageW(handle(), CB_GETCURSEL, 0, 0));
    }
    std::string text() const override { return toUtf8(windowText(handle())); }
    void setDropDownCount(int count) override {
        dropDownCount_ = count > 0 ? count : 1;
        // A box not placed yet gets the list's height with its place.
        if (placed_)
            setBounds(bounds_.left, bounds_.top, bounds_.right - bounds_.left,
                      bounds_.bottom - bounds_.top);
    }
    bool droppedDown() const override {
        return SendMessageW(handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    }

  private:
    // Makes the window for the constructor and for setEditable. It starts hidden and without a
    // size, at the remembered place; the callers or a later setBounds do the rest.
    void make(bool editable) {
        editable_ = editable;
        win32::WindowPlacement placement;
        placement.style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL |
                          (editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST);
        placement.left = bounds_.left;
        placement.top = bounds_.top;
        placement.parent = parent_;
        placement.width = 0;
        placement.height = 0;
        attach(win32::createControl(L"COMBOBOX", L"", placement));
        win32::setAccessibleKind(handle(), win32::ControlKind::ComboBox);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        // The dropped-down list is a window of its own, with its own handle. It is new each time
        // the combo box is made, so it is registered here and not once in the constructor.
        if (GetComboBoxInfo(handle(), &info)) alias(info.hwndList);
    }

    HWND parent_;
    RECT bounds_{};
    bool placed_ = false;
    bool editable_ = false;
    int dropDownCount_ = 8;
    std::vector<std::string> items_;
};

// The keys that press a button whose caption marks its accelerator with "&" ("&Close": "Alt+C");
// empty without one. "&&" shows an "&".
std::string acceleratorKeys(std::string_view caption) {
    // Stopping one short of the end means a lone "&" at the end marks nothing and an empty caption
    // is never read. "Save && E&xit" skips the pair and gives "Alt+X".
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            // Together with the loop's own step this passes both characters, so the second "&" is
            // not taken for a mark.
            ++i;
            continue;
        }
        return std::string("Alt+") +
               static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return {};
}

class ButtonWindow final : public win32::Win32ChildPeer<ButtonPeer> {
  public:
    // BS_OWNERDRAW is what makes the system ask for drawItem, and BS_NOTIFY is what makes it send
    // BN_SETFOCUS and BN_DOUBLECLICKED to command.
    ButtonWindow(WindowPeer& parent, ControlEvents& events) : Win32ChildPeer(events) {
        attach(win32::createControl(
            L"BUTTON", L"", win32::childPlacement(parent, WS_TABSTOP | BS_OWNERDRAW | BS_NOTIFY)));
        win32::setAccessibleKind(handle(), win32::ControlKind::PushButton);
    }

    void command(int code) override {
        if (code == BN_SETFOCUS) reportFocusIn();
        // The second of two quick clicks arrives as a double click. Counted as a click too, it is
        // not lost when a button is pressed rapidly.
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED) events().clicked();
    }
    void drawItem(const DRAWITEMSTRUCT& item) override {
        // The face goes first, because the model paints over it.
        win32::paintButtonFace(item, false);
        win32::paintThroughModel(events(), item.hDC, item.rcItem.right - item.rcItem.left,
                                 item.rcItem.bottom - item.rcItem.top);
    }
    // Tools that read windows find the caption in the window's text, its
    // accelerator marked.
    void setCaption(std::string_view caption) override {
        SetWindowTextW(handle(), toWide(caption).c_str());
        win32::setAccessibleShortcut(handle(), acceleratorKeys(caption));
    }

    bool pressed() const override {
        // The state is a set of bits that also tells of focus and check marks, so the pushed bit
        // is picked out.
        return (SendMessageW(handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    }
};

class PaintedPeer final : public win32::Win32ChildPeer<ChildPeer> {
  public:
    PaintedPeer(WindowPeer& parent, ControlEvents& events) : Win32ChildPeer(events) {
        // The order builds the picture from back to front: the parent's painting, this control's
        // own, then the children that have no window and are drawn into this one.
        window_.onPaint = [this](HDC dc, const RECT& client) {
            paintParent(dc);
            win32::paintThroughModel(this->events(), dc, client.right, client.bottom);
            win32::WindowlessPeer::paintChildren(handle(), dc);
        };
        window_.create(win32::parentWindow(parent), RECT{0, 0, 0, 0}, L"", false);
        attach(window_.handle(), false);  // the PaintedWindow destroys it
    }
    // The body of a destructor runs before the members are destroyed, so the peer lets go of the
    // handle while window_ still has its window.
    ~PaintedPeer() override { detach(); }

    // Tools that read windows find what the model shows in the window's text.
    void setAccessibleName(std::string_view name) override {
        window_.setText(toWide(name));
        win32::setAccessibleName(handle(), name);
    }

  private:
    // Where the model paints nothing the parent shows through: the parent, if the model paints
    // it, is painted first under this window.
    void paintParent(HDC dc) {
        HWND parent = GetParent(handle());
        NativePeer* parentPeer = NativePeer::of(parent);
        if (parentPeer == nullptr) return;
        RECT here{};
        GetWindowRect(handle(), &here);
        // A RECT is two points, hence the 2. The result is this window's rectangle in the parent's
        // client coordinates.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&here), 2);
        RECT client{};
        GetClientRect(parent, &client);
        POINT previous{};
        // For a window at 10, 20 in its parent the origin moves to -10, -20, so what the parent
        // paints at 10, 20 lands on this window's corner. The parent's full client size is passed
        // on, so its model paints as it would in its own window.
        SetViewportOrgEx(dc, -here.left, -here.top, &previous);
        win32::paintThroughModel(parentPeer->events(), dc, client.right, client.bottom);
        // The model and the children painted next count from this window's own corner, so the
        // origin is put back.
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }

    win32::PaintedWindow window_;
};

}  // namespace

std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<EditWindow>(parent, events);
}

std::unique_ptr<ComboBoxPeer> createComboBoxPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ComboBoxWindow>(parent, events);
}

std::unique_ptr<ButtonPeer> createButtonPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ButtonWindow>(parent, events);
}

std::unique_ptr<ChildPeer> createPaintedPeer(WindowPeer& parent, ControlEvents& events,
                                             bool inParent) {
    // What may be is painted in its parent's window. Otherwise the control keeps a window of
    // its own, which clips what it holds, and whose text tools that read windows find its
    // caption in.
    if (inParent)
        return std::make_unique<win32::WindowlessPeer>(win32::parentWindow(parent), events);
    return std::make_unique<PaintedPeer>(parent, events);
}

}  // namespace tallymere
