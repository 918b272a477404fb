// An edit box: the system's EDIT control.
#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/native_peer.h"

namespace tallymere {

namespace {

using win32::toUtf8;
using win32::toWide;
using win32::windowText;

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
    std::pair<int, int> selection() const {
        DWORD start = 0, end = 0;
        SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
};

}  // namespace

std::unique_ptr<EditPeer> createEditPeer(WindowPeer& parent, ControlEvents& events) {
    return std::make_unique<EditWindow>(parent, events);
}

}  // namespace tallymere
