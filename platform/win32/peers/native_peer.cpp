#include "platform/win32/peers/native_peer.h"

#include <map>
#include <optional>

#include "platform/contract/virtual_keys.h"
#include "platform/win32/peers/accessibility.h"
#include "platform/win32/blocks/message_loop.h"

namespace tallymere::win32 {

namespace {

// Several handles may lead to one peer, but a handle leads to one peer only: registering it again
// replaces the entry.
std::map<HWND, NativePeer*>& peers() {
    static std::map<HWND, NativePeer*> registered;
    return registered;
}

// One slot serves all peers, so a reason set for one control goes to whichever peer next reports
// the focus.
std::optional<FocusReason>& expectedReason() {
    static std::optional<FocusReason> reason;
    return reason;
}

}  // namespace

COLORREF colorRef(TColor color) { return toColorRef(colorToRgb(color)); }

FontDescription fontDescription(const TFont& font) {
    FontDescription description;
    description.name = font.Name();
    description.height = font.Height();
    description.bold = font.Bold();
    description.charset = font.Charset();
    return description;
}

NativePeer::~NativePeer() {
    // The entries go first: DestroyWindow sends messages before it returns, and a lookup during
    // them would find a peer whose derived part is already gone.
    detach();
    if (owned_ && window_ != nullptr) DestroyWindow(window_);
}

NativePeer* NativePeer::of(HWND window) {
    const auto found = peers().find(window);
    return found != peers().end() ? found->second : nullptr;
}

NativePeer* NativePeer::owning(HWND window) {
    for (HWND w = window; w != nullptr; w = GetParent(w)) {
        if (NativePeer* peer = of(w)) return peer;
        // GetParent gives the owner of a window that is not a child, so the climb ends here;
        // otherwise a dialog without a peer would be taken for part of the form that owns it.
        if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return nullptr;
}

void NativePeer::attach(HWND window, bool owned) {
    window_ = window;
    owned_ = owned;
    peers()[window] = this;
    watchAccessible(window);
    // The system puts a new child below its siblings; it stands above them, as the model makes
    // them in their order. Hidden and without a size yet, it is only relinked.
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0)
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOSENDCHANGING);
}

void NativePeer::alias(HWND window) {
    if (window != nullptr) peers()[window] = this;
}

// Removes entries by peer, not by handle, so aliases go too. window_ keeps its value, which the
// destructor still needs.
void NativePeer::detach() {
    std::erase_if(peers(), [this](const auto& entry) { return entry.second == this; });
}

HBRUSH NativePeer::controlColor(HDC dc) {
    SetTextColor(dc, textColor_);
    SetBkColor(dc, background_);
    return brush_.get();
}

void NativePeer::keepFont(const TFont& font) {
    font_ = sharedFont(fontDescription(font));
    textColor_ = colorRef(font.Color());
}

void NativePeer::applyFont(const TFont& font) {
    keepFont(font);
    // A window not shown is drawn with the font when it is: it is not redrawn now.
    const bool shown = IsWindowVisible(window_) != FALSE;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), shown ? TRUE : FALSE);
    if (shown) InvalidateRect(window_, nullptr, TRUE);
}

void NativePeer::applyColor(TColor color) {
    background_ = colorRef(color);
    // The brush and the text background come from the same colour, so the area behind the letters
    // matches the rest of the control.
    brush_ = Brush(CreateSolidBrush(background_));
    invalidateIfShown(window_);
}

void NativePeer::expectFocusReason(FocusReason reason) { expectedReason() = reason; }

void NativePeer::reportFocusIn() {
    FocusReason reason = FocusReason::Activation;
    if (expectedReason())
        reason = *expectedReason();
    else if (GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0)
        reason = FocusReason::Mouse;
    // Cleared before the event goes out, so that a handler that moves the focus on can set a
    // reason of its own without losing it here.
    expectedReason().reset();
    events_.focusIn(reason);
}

bool NativePeer::focusedNow() const {
    // The focus is this control's when its window has it or a window of its own inside it does
    // (the edit box of a combo box), not when it is in a control placed on this one (a button
    // on a panel): that control has the focus, and its container has not.
    HWND focus = GetFocus();
    if (focus == nullptr || owning(focus) != this) return false;
    return GetActiveWindow() == GetAncestor(window_, GA_ROOT);
}

void NativePeer::giveFocus(FocusReason reason) {
    HWND root = GetAncestor(window_, GA_ROOT);
    // A form's own window takes the focus with no reason set beforehand.
    if (root == window_) {
        SetFocus(window_);
        return;
    }
    // A window that is hidden or not active takes the focus when it is next activated, which
    // reports it then; activating it here would steal the activation.
    if (!IsWindowVisible(root) || GetActiveWindow() != root) {
        if (NativePeer* form = of(root)) form->rememberFocus(window_);
        expectFocusReason(reason);
        return;
    }
    HWND focus = GetFocus();
    // Nothing would change, so no reason is left behind: no report would use it up, and it would
    // be given to a later, unrelated focus change. A control inside this one that has the focus
    // also keeps it.
    if (focus == window_ || (focus != nullptr && IsChild(window_, focus))) return;
    expectFocusReason(reason);
    SetFocus(window_);
}

HWND parentWindow(WindowPeer& parent) {
    auto& peer = dynamic_cast<NativePeer&>(parent);
    peer.makeWindow();
    return peer.handle();
}

WindowPlacement childPlacement(WindowPeer& parent, DWORD style) {
    WindowPlacement placement;
    placement.style = WS_CHILD | WS_CLIPSIBLINGS | style;
    placement.left = 0;
    placement.top = 0;
    placement.width = 0;
    placement.height = 0;
    placement.parent = parentWindow(parent);
    return placement;
}

// The result is written only when the return value is true.
bool routeControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            // Menu and accelerator commands come with lParam 0 and are left to the caller. The
            // high word of wParam is the notification code.
            if (NativePeer* peer = NativePeer::of(reinterpret_cast<HWND>(lParam));
                peer != nullptr && lParam != 0) {
                peer->command(HIWORD(wParam));
                result = 0;
                return true;
            }
            return false;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (NativePeer* peer = NativePeer::of(item.hwndItem)) {
                peer->drawItem(item);
                result = TRUE;
                return true;
            }
            return false;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
            // Climbs from the window named, since an inner window such as a combo box's edit box
            // may have no entry of its own.
            if (NativePeer* peer = NativePeer::owning(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = peer->controlColor(reinterpret_cast<HDC>(wParam))) {
                    result = reinterpret_cast<LRESULT>(brush);
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

// Letters and digits have virtual keys equal to their character codes. Function keys are
// consecutive, so VK_F5 becomes vkF1 + 4.
int modelKey(WPARAM key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<int>(key);
    if (key >= VK_F1 && key <= VK_F24) return vkF1 + static_cast<int>(key - VK_F1);
    switch (key) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_SPACE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_INSERT:
        case VK_DELETE:
            return static_cast<int>(key);  // the model counts these keys as Windows does
        default:
            return 0;
    }
}

int shiftState() {
    const Modifiers held = heldModifiers();
    return (held.shift ? scShift : 0) | (held.control ? scCtrl : 0) | (held.alt ? scAlt : 0);
}

bool filterKey(const MSG& message) {
    // Keys pressed with Alt held arrive as WM_SYSKEYDOWN, so both messages are needed for Alt
    // shortcuts.
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    NativePeer* peer = NativePeer::owning(message.hwnd);
    if (peer == nullptr) return false;
    const int key = modelKey(message.wParam);
    // A key the model does not know skips the model but is still offered to the peer below.
    if (key != 0 && peer->events().keyDown(key, shiftState())) return true;
    // What the model did with the key may have destroyed the window's peer.
    peer = NativePeer::owning(message.hwnd);
    return peer != nullptr && peer->unhandledKey(message);
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace tallymere::win32
