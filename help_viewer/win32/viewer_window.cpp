#include "help_viewer/win32/viewer_window.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win32/blocks/wide_text.h"
#include "system/translation.h"

namespace tallymere {

namespace {

constexpr wchar_t kViewerClass[] = L"TallymereHelpViewer";
constexpr UINT kAppendPart = WM_APP + 20;
// A part of a long page holds about this many bytes of text.
constexpr std::size_t kPartBytes = 16 * 1024;
constexpr wchar_t kOriginalProcedure[] = L"TallymereRichEditProcedure";
constexpr wchar_t kViewerWindow[] = L"TallymereHelpViewerWindow";
// The page stands this far clear of the control's edges, as a document does on paper.
constexpr int kPageMargin = 12;
// The body text is at least this large (in half points), larger when the system's message font
// is: the message font of a dialog is too small to read pages in.
constexpr int kLeastBodyHalfPoints = 20;

// What one EM_STREAMIN reads from: the text, which must outlive that call, and how much of it has
// been given.
struct Reading {
    const std::string* text;
    std::size_t at;
};

DWORD CALLBACK readRtf(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* reading = reinterpret_cast<Reading*>(cookie);
    // The control calls again until it is given no bytes. With 10000 bytes of text and 4096 wanted
    // at a time, the counts are 4096, 4096, 1808 and then 0.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(wanted),
                                                    reading->text->size() - reading->at);
    reading->text->copy(reinterpret_cast<char*>(buffer), count, reading->at);
    reading->at += count;
    *given = static_cast<LONG>(count);
    return 0;
}

// The rich edit control's procedure, with its caret taken away after every message: the
// control makes one whenever it has the focus or its selection moves, and the page has none.
// Copying goes to the viewer window, which joins the pieces of long blocks again.
LRESULT CALLBACK withoutCaret(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcedure));
    // Alt must be up, because AltGr arrives as Ctrl and Alt together and types characters on some
    // keyboards.
    const bool control = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
    if (message == WM_COPY ||
        (message == WM_KEYDOWN && control && (wParam == 'C' || wParam == VK_INSERT))) {
        static_cast<ViewerWindow*>(GetPropW(window, kViewerWindow))->copySelection();
        return 0;
    }
    // The control acts first, since the caret to take away is made while it handles the message.
    const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
    // The last message a window gets; its properties have to be removed before it is gone.
    if (message == WM_NCDESTROY) {
        RemovePropW(window, kOriginalProcedure);
        RemovePropW(window, kViewerWindow);
    } else if (GetFocus() == window) {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        // DestroyCaret takes away whatever caret the thread has, so the caret must be this
        // control's.
        if (GetGUIThreadInfo(GetCurrentThreadId(), &thread) && thread.hwndCaret == window)
            DestroyCaret();
    }
    return result;
}

// Places the text control over the window's client area, and the page inside it a margin clear
// of its edges. (The control's own margins do not move the page under Wine: its formatting
// rectangle does, on every system; the control keeps it as it is when resized.)
void placeText(HWND text, int width, int height) {
    MoveWindow(text, 0, 0, width, height, TRUE);
    RECT page{};
    GetClientRect(text, &page);
    InflateRect(&page, -kPageMargin, -kPageMargin);
    if (page.right > page.left && page.bottom > page.top)
        SendMessageW(text, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&page));
}

}  // namespace

ViewerWindow::ViewerWindow() {
    LoadLibraryW(L"Msftedit.dll");
    win32::registerHandledClass({kViewerClass, CS_HREDRAW | CS_VREDRAW,
                                 LoadIconW(win32::moduleInstance(), L"MAINICON"),
                                 GetSysColorBrush(COLOR_WINDOW)});
    win32::WindowPlacement placement;
    placement.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    placement.exStyle = WS_EX_APPWINDOW;
    RECT outer{0, 0, 560, 480};
    AdjustWindowRectEx(&outer, placement.style, FALSE, placement.exStyle);
    placement.width = outer.right - outer.left;
    placement.height = outer.bottom - outer.top;
    window_ = win32::createHandledWindow(*this, kViewerClass,
                                         win32::toWide(tr("Tallymere Help")).c_str(), placement);

    // The body text in the system's message face, at its size or at least ten points.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    look_.face = win32::toUtf8(metrics.lfMessageFont.lfFaceName);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int pixels = metrics.lfMessageFont.lfHeight < 0 ? -metrics.lfMessageFont.lfHeight : 13;
    look_.bodyHalfPoints = std::max(kLeastBodyHalfPoints, (pixels * 144 + dpi / 2) / dpi);

    win32::WindowPlacement edit;
    edit.style = WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
                 ES_AUTOVSCROLL | ES_NOHIDESEL | ES_SAVESEL;
    edit.left = edit.top = 0;
    RECT client{};
    GetClientRect(window_, &client);
    edit.width = client.right;
    edit.height = client.bottom;
    edit.parent = window_;
    edit.id = 1;
    text_ = win32::createControl(MSFTEDIT_CLASS, L"", edit);
    SendMessageW(text_, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    placeText(text_, client.right, client.bottom);
    SetPropW(text_, kOriginalProcedure,
             reinterpret_cast<HANDLE>(GetWindowLongPtrW(text_, GWLP_WNDPROC)));
    SetPropW(text_, kViewerWindow, this);
    SetWindowLongPtrW(text_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&withoutCaret));
}

ViewerWindow::~ViewerWindow() {
    // WM_NCDESTROY sets window_ to null, so a window already gone is not destroyed again. The
    // control goes with its parent.
    if (window_ != nullptr) DestroyWindow(window_);
}

void ViewerWindow::stream(const std::string& rtf, bool append) {
    Reading reading{&rtf, 0};
    EDITSTREAM source{reinterpret_cast<DWORD_PTR>(&reading), 0, &readRtf};
    // SF_RTF alone replaces the whole text, and SFF_SELECTION only the selection. The control has
    // read everything when SendMessageW returns, so `reading` can live on the stack.
    SendMessageW(text_, EM_STREAMIN, append ? (SF_RTF | SFF_SELECTION) : SF_RTF,
                 reinterpret_cast<LPARAM>(&source));
}

void ViewerWindow::showPage(const HelpPage& page) {
    // Kept as a copy, since the later parts are written from it after this call has returned.
    page_ = page;
    next_ = {};
    length_ = 0;
    joins_.clear();
    SetWindowTextW(window_, win32::toWide(page_.windowTitle).c_str());
    appendPart();
    SendMessageW(text_, EM_SETSEL, 0, 0);
    SendMessageW(text_, EM_SCROLLCARET, 0, 0);
}

// Streams the next part of the page in: the first replaces what the control held, the others
// go at its end, with the user's selection and scrolling kept as they were.
void ViewerWindow::appendPart() {
    const RtfPosition begin = next_;
    const RtfPart part = pageRtf(page_, look_, begin, kPartBytes);
    next_ = part.next;
    // Joins are counted from the start of their part, so length_ must not yet include this one:
    // after 5000 units, a join at 300 is stored as 5300.
    for (const long join : part.joins) joins_.push_back(length_ + join);
    length_ += part.length;
    const std::string& rtf = part.rtf;
    if (begin == RtfPosition{}) {
        stream(rtf, false);
    } else {
        CHARRANGE selection{};
        POINT scrolled{};
        SendMessageW(text_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        SendMessageW(text_, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
        // Keeps the jump to the end and back from being seen. Turning drawing on again repaints
        // nothing by itself, hence the InvalidateRect.
        SendMessageW(text_, WM_SETREDRAW, FALSE, 0);
        // A position past the end stands for the end.
        CHARRANGE atEnd{0x7FFFFFFF, 0x7FFFFFFF};
        SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&atEnd));
        stream(rtf, true);
        SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        SendMessageW(text_, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
        SendMessageW(text_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(text_, nullptr, TRUE);
    }
    if (building()) {
        // Posted and not called, so that showPage returns after the first part and the window can
        // be raised before the rest is in.
        PostMessageW(window_, kAppendPart, 0, 0);
    } else {
        page_.blocks.clear();  // the control holds it now
        page_.blocks.shrink_to_fit();
    }
}

void ViewerWindow::copySelection() {
    CHARRANGE range{};
    SendMessageW(text_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    if (range.cpMax <= range.cpMin) return;
    // One more than the selection, for the terminating null that EM_GETTEXTRANGE writes; the
    // resize to the returned count drops it again.
    std::wstring selected(static_cast<std::size_t>(range.cpMax - range.cpMin) + 1, L'\0');
    TEXTRANGEW request{range, selected.data()};
    selected.resize(static_cast<std::size_t>(
        SendMessageW(text_, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&request))));
    std::wstring text;
    text.reserve(selected.size() + selected.size() / 16);
    // Needs joins_ in ascending order, which appending part after part gives.
    auto join = std::lower_bound(joins_.begin(), joins_.end(), range.cpMin);
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const long at = range.cpMin + static_cast<long>(i);
        while (join != joins_.end() && *join < at) ++join;
        // With a join at 100 and a selection from 98, the units at 98 and 99 are kept and the
        // paragraph end at 100 is left out, so the two pieces run on as one.
        if (join != joins_.end() && *join == at) continue;
        // The control ends a paragraph with a lone carriage return, while clipboard text ends its
        // lines with CR LF.
        if (selected[i] == L'\r')
            text += L"\r\n";
        else
            text += selected[i];
    }
    if (!OpenClipboard(window_)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // Once this succeeds the memory belongs to the system and must not be freed here.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

void ViewerWindow::bringUp() {
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    SetFocus(text_);
}

// A minimized window still counts as visible to IsWindowVisible.
bool ViewerWindow::inView() const { return IsWindowVisible(window_) && !IsIconic(window_); }

void ViewerWindow::closeByUser() {
    // Hidden and not destroyed, so the control keeps its page for the next bringUp.
    ShowWindow(window_, SW_HIDE);
    if (onClosed) onClosed();
}

LRESULT ViewerWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kAppendPart:
            // A part still to come belongs to the page on show, not to one replaced meanwhile.
            if (next_ != RtfPosition{} && building()) appendPart();
            return 0;
        case WM_SIZE:
            if (text_ != nullptr) placeText(text_, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SETFOCUS:
            if (text_ != nullptr) SetFocus(text_);
            return 0;
        case WM_CLOSE:
            closeByUser();
            return 0;
        case WM_NCDESTROY:
            window_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tallymere
