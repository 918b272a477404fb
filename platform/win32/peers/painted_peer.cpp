// What the model paints whole (panels): a painted window of its own, or no window at all, the
// control painted in its parent's (labels: WindowlessPeer).
#include "platform/win32/blocks/painted_window.h"
#include "platform/win32/blocks/wide_text.h"
#include "platform/win32/peers/canvas.h"
#include "platform/win32/peers/native_peer.h"
#include "platform/win32/peers/windowless_peer.h"

namespace tallymere {

namespace {

using win32::NativePeer;
using win32::toWide;

class PaintedPeer final : public win32::Win32ChildPeer<ChildPeer> {
  public:
    PaintedPeer(WindowPeer& parent, ControlEvents& events) : Win32ChildPeer(events) {
        window_.onPaint = [this](HDC dc, const RECT& client) {
            paintParent(dc);
            win32::paintThroughModel(this->events(), dc, client.right, client.bottom);
            win32::WindowlessPeer::paintChildren(handle(), dc);
        };
        window_.create(win32::parentWindow(parent), RECT{0, 0, 0, 0}, L"", false);
        attach(window_.handle(), false);  // the PaintedWindow destroys it
    }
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
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&here), 2);
        RECT client{};
        GetClientRect(parent, &client);
        POINT previous{};
        SetViewportOrgEx(dc, -here.left, -here.top, &previous);
        win32::paintThroughModel(parentPeer->events(), dc, client.right, client.bottom);
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }

    win32::PaintedWindow window_;
};

}  // namespace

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
