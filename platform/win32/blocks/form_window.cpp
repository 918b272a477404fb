/*
 * Makes and runs the top-level window of a form: its frame, icon, background, size limits, place
 * on the screen and messages. The functions outside the class turn settings into window styles and
 * outer sizes, and create and outerSize both go through madeFrame, so that the style and the size
 * computed for it agree. Once the window exists, messages arrive in handleMessage, which offers
 * them to the owner's callbacks and leaves the rest to DefWindowProcW. The constraints, the brush
 * and the remembered focus are members shared between the setters and the message handler. create
 * has to come before show, moveTo, setFrame and setCaption, which use the window handle unchecked.
 */
#include "platform/win32/blocks/form_window.h"

#include <algorithm>

#include "platform/win32/blocks/system_settings.h"
#include "platform/win32/blocks/wide_text.h"

namespace tallymere::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"TallymereForm";

// A dialog frame shows no icon; a window manager that draws the frame itself (as under Wine)
// would show the system's default one, so dialogs get an icon with every pixel transparent.
HICON blankIcon() {
    // Made at the first call and then shared by every dialog, so no window may destroy it.
    static HICON icon = [] {
        // A 32-bit colour bitmap whose every pixel has alpha 0, and a mask that hides them all:
        // Wine hands the window manager an icon with nothing in it.
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = 16;
        format.bmiHeader.biHeight = 16;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP color = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Each WORD is one row of 16 one-bit pixels; a set bit leaves the screen under the icon as
        // it is.
        const WORD maskBits[16] = {0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff,
                                   0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff};
        HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits);
        ICONINFO info{TRUE, 0, 0, mask, color};
        HICON made = CreateIconIndirect(&info);
        // CreateIconIndirect copies both bitmaps, so the originals have to be deleted here or they
        // would leak.
        DeleteObject(color);
        DeleteObject(mask);
        return made;
    }();
    return icon;
}

// Zero means no limit, so a window counts as fixed only when both directions have a positive
// minimum equal to the maximum.
bool isFixedSize(const SizeConstraints& c) {
    return c.minWidth > 0 && c.minWidth == c.maxWidth && c.minHeight > 0 &&
           c.minHeight == c.maxHeight;
}

// Wine's X11 driver tells the window manager that a window cannot be resized only when it has
// no sizing border; with one the manager would resize and maximise it past the constraints. So
// under Wine a window of fixed size loses the border, and its constraints shrink by what the
// border took, which keeps the client area as it was. False when that does not apply.
bool dropSizingBorder(DWORD& style, DWORD exStyle, SizeConstraints& constraints) {
    if ((style & WS_THICKFRAME) == 0 || !isFixedSize(constraints) || !runningUnderWine())
        return false;
    const DWORD thinStyle = style & ~WS_THICKFRAME;
    // The client size of 100 cancels out in the subtraction; only the difference between the
    // frames matters. If the thick frame adds 16 pixels to the width and the thin one 6, a fixed
    // outer width of 500 becomes 490.
    const SIZE thick = outerSizeForClient(100, 100, style, exStyle);
    const SIZE thin = outerSizeForClient(100, 100, thinStyle, exStyle);
    constraints.minWidth = constraints.maxWidth = constraints.maxWidth - (thick.cx - thin.cx);
    constraints.minHeight = constraints.maxHeight = constraints.maxHeight - (thick.cy - thin.cy);
    style = thinStyle;
    return true;
}

// The style a form's window is made with, and its constraints as that style leaves them.
struct MadeFrame {
    DWORD style, exStyle;
    SizeConstraints constraints;
};
MadeFrame madeFrame(const FormSettings& settings) {
    MadeFrame made{boxedStyle(settings.frame, settings.boxes), frameExStyle(settings.frame),
                   settings.constraints};
    // The result can be ignored: when the border stays, the style and constraints are left
    // untouched.
    dropSizingBorder(made.style, made.exStyle, made.constraints);
    return made;
}

// A limit of zero or less is no limit. The upper limit is applied last and wins over a larger
// lower one: 50 with limits 100 and 80 gives 80.
LONG clamped(LONG value, int least, int most) {
    if (least > 0) value = std::max<LONG>(value, least);
    if (most > 0) value = std::min<LONG>(value, most);
    return value;
}

SIZE withinConstraints(SIZE outer, const SizeConstraints& c) {
    return {clamped(outer.cx, c.minWidth, c.maxWidth), clamped(outer.cy, c.minHeight, c.maxHeight)};
}

}  // namespace

// WS_CLIPCHILDREN keeps the form's background from being painted over its controls.
// WS_OVERLAPPEDWINDOW brings the sizing border and the minimise and maximise boxes, which
// boxedStyle may take away again.
DWORD frameStyle(FormFrame frame) {
    return frame == FormFrame::Sizeable ? WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN
                                        : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
}

DWORD frameExStyle(FormFrame frame) {
    return frame == FormFrame::Sizeable ? WS_EX_APPWINDOW : WS_EX_DLGMODALFRAME;
}

SIZE outerSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle) {
    RECT rect{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The work area leaves out the taskbar. In one of 1920 by 1040 at the origin, a window of 800 by
// 600 goes to 560, 220. A window larger than the area starts at its top left corner instead of
// beyond it, which keeps the title bar in view.
POINT centredOnWorkArea(SIZE outer) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const LONG left = work.left + std::max<LONG>(0, (work.right - work.left - outer.cx) / 2);
    const LONG top = work.top + std::max<LONG>(0, (work.bottom - work.top - outer.cy) / 2);
    return {left, top};
}

// Fields without a positive limit keep the values the system filled in. The maximised size is only
// ever lowered, so a limit larger than the screen does not enlarge it.
void applyConstraints(const SizeConstraints& constraints, MINMAXINFO& info) {
    if (constraints.minWidth > 0) info.ptMinTrackSize.x = constraints.minWidth;
    if (constraints.minHeight > 0) info.ptMinTrackSize.y = constraints.minHeight;
    if (constraints.maxWidth > 0) {
        info.ptMaxTrackSize.x = constraints.maxWidth;
        info.ptMaxSize.x = std::min<LONG>(info.ptMaxSize.x, constraints.maxWidth);
    }
    if (constraints.maxHeight > 0) {
        info.ptMaxTrackSize.y = constraints.maxHeight;
        info.ptMaxSize.y = std::min<LONG>(info.ptMaxSize.y, constraints.maxHeight);
    }
}

SIZE outerSize(const FormSettings& settings) {
    const MadeFrame made = madeFrame(settings);
    // The constraints are outer sizes, so the frame is added before they are applied. A client
    // area of 400 by 300 in a frame adding 16 and 39 gives 416 by 339; a least width of 450 then
    // makes it 450 by 339.
    return withinConstraints(
        outerSizeForClient(settings.clientWidth, settings.clientHeight, made.style, made.exStyle),
        made.constraints);
}

FormWindow::~FormWindow() {
    // The window goes before the brush, because WM_ERASEBKGND fills with the brush as long as the
    // window exists.
    if (window_ != nullptr) DestroyWindow(window_);
    if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
}

void FormWindow::create(const FormSettings& settings) {
    registerHandledClass({kFormClass, CS_DBLCLKS, settings.icon, nullptr});
    background_ = settings.background;
    backgroundBrush_ = CreateSolidBrush(background_);
    const MadeFrame made = madeFrame(settings);
    // Set before the window is made, since sizing it, as the SetWindowPos below may do, is clamped
    // to these values.
    constraints_ = made.constraints;
    WindowPlacement placement;
    placement.style = made.style | (settings.enabled ? 0 : WS_DISABLED);
    placement.exStyle = made.exStyle;
    const SIZE outer = outerSize(settings);
    placement.width = outer.cx;
    placement.height = outer.cy;
    // The origin is only provisional for a form without a place: placed_ stays false and show
    // centres it.
    placement.left = settings.placed ? settings.corner.x : 0;
    placement.top = settings.placed ? settings.corner.y : 0;
    placement.parent = settings.owner;
    placed_ = settings.placed;
    window_ = createHandledWindow(*this, kFormClass, toWide(settings.caption), placement);
    // The system makes a window no larger than the screen allows (before the constraints are
    // asked for); a larger one is given its size again.
    RECT shown{};
    GetWindowRect(window_, &shown);
    if (shown.right - shown.left != outer.cx || shown.bottom - shown.top != outer.cy)
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    icon_ = settings.icon;
    // The class gives the window its icon; only another one is sent.
    const HICON icon = settings.frame == FormFrame::Dialog ? blankIcon() : icon_;
    if (icon != reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICON)))
        setIcon(settings.frame);
}

void FormWindow::setIcon(FormFrame frame) {
    HICON icon = frame == FormFrame::Dialog ? blankIcon() : icon_;
    // WM_SETICON does not take the handle over, so the icon has to outlive its use by the window.
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

// A dialog frame has neither a minimise nor a maximise box to begin with, so for it only the close
// box makes a difference.
DWORD boxedStyle(FormFrame frame, FrameBoxes boxes) {
    DWORD style = frameStyle(frame);
    // Without the window menu the title bar has no box at all.
    if (!boxes.close) style &= ~static_cast<DWORD>(WS_SYSMENU);
    if (!boxes.minimize) style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
    if (!boxes.maximize) style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
    return style;
}

void FormWindow::setFrame(FormFrame frame, FrameBoxes boxes) {
    const auto old = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    // Writing GWL_STYLE replaces the whole style; without the old WS_VISIBLE bit a shown window
    // would be marked as hidden.
    const DWORD style = boxedStyle(frame, boxes) | (old & WS_VISIBLE);
    SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowLongPtrW(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(frameExStyle(frame)));
    // The system keeps using the old frame measurements until SWP_FRAMECHANGED makes it work them
    // out again. The outer size stays, so a frame of another thickness changes the client area.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    setIcon(frame);
}

void FormWindow::setCaption(const std::string& caption) {
    SetWindowTextW(window_, toWide(caption).c_str());
}

void FormWindow::setBackground(COLORREF color) {
    // The same colour again costs neither a new brush nor a repaint.
    if (color == background_ && backgroundBrush_ != nullptr) return;
    background_ = color;
    if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
    backgroundBrush_ = CreateSolidBrush(color);
    if (window_ != nullptr) invalidateIfShown(window_);
}

void FormWindow::show(int showCommand) {
    // Only a form that was never placed is centred. moveTo sets placed_, so a form hidden and
    // shown again stays where the user left it.
    if (!placed_) {
        RECT outer{};
        GetWindowRect(window_, &outer);
        moveTo(centredOnWorkArea({outer.right - outer.left, outer.bottom - outer.top}));
    }
    ShowWindow(window_, showCommand);
    // Paints at once instead of waiting for the message loop to reach WM_PAINT.
    UpdateWindow(window_);
}

void FormWindow::moveTo(POINT corner) {
    SetWindowPos(window_, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
}

void FormWindow::setConstraints(const SizeConstraints& constraints) {
    constraints_ = constraints;
    if (window_ == nullptr) return;
    auto style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    // Without a border to drop, the window is not resized here, and the new limits take effect the
    // next time it is sized. Otherwise constraints_ has been shrunk in place, and as minimum and
    // maximum are equal, the maximum is the new outer size.
    if (!dropSizingBorder(style, exStyle, constraints_)) return;
    SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style));
    SetWindowPos(window_, nullptr, 0, 0, constraints_.maxWidth, constraints_.maxHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Changes the proposed size in place before the system applies it: with a least width of 400, a
// proposed 300 becomes 400.
void FormWindow::clampToConstraints(WINDOWPOS& position) const {
    const SizeConstraints& c = constraints_;
    if (c.minWidth > 0) position.cx = std::max(position.cx, c.minWidth);
    if (c.maxWidth > 0) position.cx = std::min(position.cx, c.maxWidth);
    if (c.minHeight > 0) position.cy = std::max(position.cy, c.minHeight);
    if (c.maxHeight > 0) position.cy = std::min(position.cy, c.maxHeight);
}

LRESULT FormWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The owner sees every message first; when it returns true, its result stands and nothing
    // below runs.
    if (onMessage && onMessage(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_GETMINMAXINFO:
            applyConstraints(constraints_, *reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, backgroundBrush_);
            // A nonzero result tells the system that the background is done, so it does not erase
            // again.
            return 1;
        }
        case WM_PAINT:
            return paintClientArea(window, onPaint);
        case WM_PRINTCLIENT: {
            // Drawn into a given device context, as a window is printed or captured.
            const auto dc = reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(window, &client);
            if ((lParam & PRF_ERASEBKGND) != 0) FillRect(dc, &client, backgroundBrush_);
            if (onPaint) onPaint(dc, client);
            return 0;
        }
        case WM_COMMAND:
            if (onCommand &&
                onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
                return 0;
            break;
        case WM_DRAWITEM:
            if (onDrawItem && onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
            if (onControlColor) {
                // The system does not free the returned brush, which stays with whoever made it. A
                // null brush leaves the control its default colours.
                if (HBRUSH brush = onControlColor(message, reinterpret_cast<HDC>(wParam),
                                                  reinterpret_cast<HWND>(lParam)))
                    return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case WM_WINDOWPOSCHANGING: {
            // The system applies WM_GETMINMAXINFO to overlapped and sizeable windows only; the
            // constraints hold for every frame and every way of sizing.
            auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
            // With SWP_NOSIZE the width and height carry no meaning and are left alone.
            if ((position.flags & SWP_NOSIZE) == 0) clampToConstraints(position);
            break;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                // Remembers which control had the focus as the form loses activation; when the
                // focus is elsewhere, the earlier one is kept.
                if (focus != nullptr && IsChild(window, focus)) focusedChild_ = focus;
                return 0;
            }
            // DefWindowProcW would give the focus to the form itself, so it is skipped once the
            // control has it back. The control may have been destroyed meanwhile, hence IsWindow;
            // a nonzero high word means the form is minimised.
            if (focusedChild_ != nullptr && IsWindow(focusedChild_) && HIWORD(wParam) == 0) {
                SetFocus(focusedChild_);
                return 0;
            }
            break;
        case WM_CLOSE:
            // True from onClose keeps the window open; without a callback, or on false, it is
            // destroyed.
            if (onClose && onClose()) return 0;
            DestroyWindow(window);
            return 0;
        case WM_NCDESTROY:
            // This is the last message a window gets. Clearing the handle first keeps the
            // destructor from destroying it a second time, and onDestroyed already finds the form
            // without a window.
            window_ = nullptr;
            if (onDestroyed) onDestroyed();
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tallymere::win32
