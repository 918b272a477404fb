// A list box: the system's COMBOBOX control, made anew when it turns editable or back.
#include <cstring>
#include <vector>

#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/native_peer.h"

namespace tallymere {

namespace {

using win32::toUtf8;
using win32::toWide;
using win32::windowText;

class ComboBoxWindow final : public win32::Win32ChildPeer<ComboBoxPeer> {
  public:
    ComboBoxWindow(WindowPeer& parent, ControlEvents& events)
        : Win32ChildPeer(events), parent_(win32::parentWindow(parent)) {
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
        fitClosedHeight();
    }
    // The closed box takes its height from its font; it is made as high as its place.
    void setFont(const TFont& font) override {
        applyFont(font);
        fitClosedHeight();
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
    // The closed box is its selection field and the frame round it, as high as the system makes
    // them for the font: the field is made as high as the place leaves it inside the frame.
    // The frame is measured by giving the field the height the box reports for it (Wine reports
    // two pixels more than it was given: the height given is what is kept to), once for each
    // font and style, as every box of a form has the same: each setting of the field's height
    // moves the box and its list again.
    void fitClosedHeight() {
        if (!placed_) return;
        const int wanted = bounds_.bottom - bounds_.top;
        if (closedHeight() == wanted) return;
        const int frame = frameHeight();
        if (wanted - frame > 0)
            SendMessageW(handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted - frame);
    }
    int closedHeight() const {
        RECT closed{};
        GetWindowRect(handle(), &closed);
        return static_cast<int>(closed.bottom - closed.top);
    }
    int frameHeight() {
        struct Measured {
            LOGFONTW font;
            bool editable;
            int frame;
        };
        static std::vector<Measured> measured;
        LOGFONTW font{};
        const auto handleOfFont = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
        if (handleOfFont != nullptr) GetObjectW(handleOfFont, sizeof font, &font);
        for (const Measured& known : measured)
            if (known.editable == editable_ && std::memcmp(&known.font, &font, sizeof font) == 0)
                return known.frame;
        const auto field = static_cast<int>(
            SendMessageW(handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        SendMessageW(handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        const int frame = closedHeight() - field;
        measured.push_back({font, editable_, frame});
        return frame;
    }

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
        if (GetComboBoxInfo(handle(), &info)) alias(info.hwndList);
    }

    HWND parent_;
    RECT bounds_{};
    bool placed_ = false;
    bool editable_ = false;
    int dropDownCount_ = 8;
    std::vector<std::string> items_;
};

}  // namespace

std::unique_ptr<ComboBoxPeer> createComboBoxPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ComboBoxWindow>(parent, events);
}

}  // namespace tallymere
