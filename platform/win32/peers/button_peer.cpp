// A button: an owner-drawn BUTTON whose face is drawn here and whose glyph and caption the
// model paints.
#include <cctype>
#include <string>

#include "platform/win32/blocks/button_face.h"
#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/canvas.h"
#include "platform/win32/peers/native_peer.h"

namespace tallymere {

namespace {

using win32::toWide;

// The keys that press a button whose caption marks its accelerator with "&" ("&Close": "Alt+C");
// empty without one. "&&" shows an "&".
std::string acceleratorKeys(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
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
    ButtonWindow(WindowPeer& parent, ControlEvents& events) : Win32ChildPeer(events) {
        attach(win32::createControl(
            L"BUTTON", L"", win32::childPlacement(parent, WS_TABSTOP | BS_OWNERDRAW | BS_NOTIFY)));
        win32::setAccessibleKind(handle(), win32::ControlKind::PushButton);
    }

    void command(int code) override {
        if (code == BN_SETFOCUS) reportFocusIn();
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED) events().clicked();
    }
    void drawItem(const DRAWITEMSTRUCT& item) override {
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
        return (SendMessageW(handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    }
};

}  // namespace

std::unique_ptr<ButtonPeer> createButtonPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<ButtonWindow>(parent, events);
}

}  // namespace tallymere
