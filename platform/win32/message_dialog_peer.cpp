// The message dialog's native window: the system's icon beside a STATIC text over one centred
// row of push buttons, on a form window of a dialog frame. The model decides what the keys and
// buttons do; the window moves the focus between the buttons and lets Enter press the focused
// one. The text control (id 101) holds the text exactly as passed, for tools that read it.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/backend.h"
#include "platform/virtual_keys.h"
#include "platform/win32/accessibility.h"
#include "platform/win32/form_window.h"
#include "platform/win32/gdi.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/native_peer.h"
#include "platform/win32/wide_text.h"

namespace tallymere {

namespace {

// Lengths are in pixels and go into the client size as well as the controls' places, so a change
// here moves both together.
constexpr int kOuterMargin = 16;
constexpr int kIconTextGap = 14;
constexpr int kTextButtonGap = 16;
constexpr int kButtonGap = 6;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kIconId = 100;
constexpr int kTextId = 101;

// The names are the system's predefined icons, to be loaded with a null instance. The last return
// covers a value outside the enumeration.
const wchar_t* iconName(MessageDialogContent::Icon icon) {
    switch (icon) {
        case MessageDialogContent::Icon::Warning:
            return IDI_EXCLAMATION;
        case MessageDialogContent::Icon::Error:
            return IDI_HAND;
        case MessageDialogContent::Icon::Question:
            return IDI_QUESTION;
    }
    return IDI_EXCLAMATION;
}

win32::Font messageFont() {
    NONCLIENTMETRICSW metrics{};
    // The size must be filled in before the call, as Windows uses it to tell which form of the
    // structure it is given.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return win32::Font(CreateFontIndirectW(&metrics.lfMessageFont));
}

// Keeps the visible windows that are enabled now. One disabled earlier, by an outer dialog for
// instance, is not in the list and so stays disabled when run() enables the list again. Returning
// TRUE continues the enumeration.
BOOL CALLBACK collectEnabledWindow(HWND window, LPARAM list) {
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Shows the content and reports clicks, close requests and keys to events_. None of these ends the
// dialog by itself: run() goes on until close() is called with a result.
class MessageDialogWindow final : public MessageDialogPeer {
  public:
    MessageDialogWindow(const MessageDialogContent& content, MessageDialogEvents& events)
        : content_(content), events_(events) {}

    TModalResult run() override {
        // Read before build(), because the new window can take the activation. This window becomes
        // the dialog's owner and gets the activation back at the end.
        HWND wasActive = GetActiveWindow();
        build(wasActive);
        std::vector<HWND> disabled;
        EnumThreadWindows(GetCurrentThreadId(), collectEnabledWindow,
                          reinterpret_cast<LPARAM>(&disabled));
        // The dialog must not be in the list, or it would disable itself and take no input.
        std::erase(disabled, window_.handle());
        for (HWND other : disabled) EnableWindow(other, FALSE);
        window_.show(SW_SHOW);
        SetForegroundWindow(window_.handle());
        win32::announceDialog(window_.handle(), true);
        // An index outside the row, such as -1, means no default button, and no focus is set here.
        if (content_.defaultButton >= 0 && content_.defaultButton < static_cast<int>(row_.size()))
            SetFocus(row_[static_cast<std::size_t>(content_.defaultButton)]);
        // close() may already have been called from an event raised while the window was being
        // shown. The loop is then skipped and result_ holds the answer.
        if (!done_)
            win32::runModalLoop(done_, [this](const MSG& message) {
                // The dialog's own keys come first; the general filter gets just those it did not
                // take.
                return filterKey(message) || win32::filterKey(message);
            });
        // The others are enabled before the dialog goes, so the one below it becomes active,
        // with the focus where it was.
        for (HWND other : disabled)
            if (IsWindow(other)) EnableWindow(other, TRUE);
        // The window is hidden, not destroyed, so its handle is still there for calls made after
        // run() returns.
        ShowWindow(window_.handle(), SW_HIDE);
        // The window that was active may have been closed or hidden by a handler while the dialog
        // was open.
        if (wasActive != nullptr && IsWindow(wasActive) && IsWindowVisible(wasActive)) {
            SetForegroundWindow(wasActive);
            SetActiveWindow(wasActive);
        }
        return result_;
    }
    // The first result stands and later calls are ignored. The empty WM_NULL message wakes a loop
    // that is waiting for input, so that it can see done_ even when no other message follows.
    void close(TModalResult result) override {
        if (done_) return;
        result_ = result;
        done_ = true;
        if (window_.handle() != nullptr) PostMessageW(window_.handle(), WM_NULL, 0, 0);
    }
    // Reports the click straight to events_ without the native button; an index outside the row is
    // ignored.
    void clickButton(int index) override {
        if (index >= 0 && index < static_cast<int>(row_.size())) events_.buttonClicked(index);
    }

  private:
    void build(HWND owner) {
        font_ = messageFont();
        const std::wstring text = win32::toWide(content_.text);
        HDC dc = GetDC(nullptr);
        RECT textBox{0, 0, 0, 0};
        {
            // The measuring font must be the one setFont() gives the label. The block ends the
            // selection before ReleaseDC.
            win32::Selected selected(dc, font_.get());
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
                      DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        }
        ReleaseDC(nullptr, dc);
        const int iconSize = GetSystemMetrics(SM_CXICON);
        const int count = static_cast<int>(content_.buttons.size());
        // max() keeps a row without buttons at width 0 instead of -6.
        const int rowWidth = count * kButtonWidth + std::max(0, count - 1) * kButtonGap;
        const int messageWidth = iconSize + kIconTextGap + textBox.right;
        const int messageHeight = std::max<int>(iconSize, textBox.bottom);
        // The wider part decides. Four buttons need 4 * 75 + 3 * 6 = 318, so a text 50 wide beside
        // a 32 pixel icon (96 in all) gives 32 + 318 = 350, and the row starts at (350 - 318) / 2
        // = 16.
        const int clientWidth = 2 * kOuterMargin + std::max(messageWidth, rowWidth);
        const int clientHeight = 2 * kOuterMargin + messageHeight + kTextButtonGap + kButtonHeight;

        win32::FormSettings form;
        form.caption = content_.caption;
        form.frame = win32::FormFrame::Dialog;
        form.clientWidth = clientWidth;
        form.clientHeight = clientHeight;
        form.background = GetSysColor(COLOR_BTNFACE);
        form.owner = owner;
        // Set before create(), as messages already arrive during creation.
        window_.onCommand = [this](int id, int code, HWND) { return command(id, code); };
        // The close box just asks. The window stays open unless the handler of closeRequested()
        // calls close().
        window_.onClose = [this] {
            events_.closeRequested();
            return true;
        };
        // focused_ stays null without a valid default button until some button gets the focus;
        // till then activation is left alone.
        window_.onMessage = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            // Activation gives the focus back to the button that had it.
            if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && focused_ != nullptr) {
                SetFocus(focused_);
                result = 0;
                return true;
            }
            return false;
        };
        window_.onControlColor = [](UINT message, HDC dc, HWND) -> HBRUSH {
            if (message != WM_CTLCOLORSTATIC) return nullptr;
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return GetSysColorBrush(COLOR_BTNFACE);
        };
        window_.create(form);
        HWND dialog = window_.handle();
        win32::watchAccessible(dialog);
        win32::setAccessibleDialog(dialog, true);

        win32::WindowPlacement icon;
        icon.style = WS_VISIBLE | SS_ICON;
        icon.left = kOuterMargin;
        icon.top = kOuterMargin;
        icon.width = iconSize;
        icon.height = iconSize;
        icon.parent = dialog;
        icon.id = kIconId;
        HWND iconControl = win32::createControl(L"STATIC", L"", icon);
        SendMessageW(iconControl, STM_SETICON,
                     reinterpret_cast<WPARAM>(LoadIconW(nullptr, iconName(content_.icon))), 0);

        win32::WindowPlacement label;
        // The label must lay out text as DrawTextW measured it: no wrapping, and ampersands shown
        // as they are.
        label.style = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        label.left = kOuterMargin + iconSize + kIconTextGap;
        label.top = kOuterMargin + (messageHeight - textBox.bottom) / 2;
        label.width = textBox.right;
        label.height = textBox.bottom;
        label.parent = dialog;
        label.id = kTextId;
        HWND message = win32::createControl(L"STATIC", text, label);
        setFont(message);
        win32::watchAccessible(message);
        win32::setAccessibleRole(message, AccessibleRole::StaticText);

        int left = (clientWidth - rowWidth) / 2;
        for (int i = 0; i < count; ++i) {
            win32::WindowPlacement button;
            button.style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
            button.left = left;
            button.top = kOuterMargin + messageHeight + kTextButtonGap;
            button.width = kButtonWidth;
            button.height = kButtonHeight;
            button.parent = dialog;
            // Ids are the positions + 1, which keeps 0 free; command() subtracts the 1 again.
            button.id = i + 1;
            HWND control = win32::createControl(
                L"BUTTON", win32::toWide(content_.buttons[static_cast<std::size_t>(i)].caption),
                button);
            setFont(control);
            win32::watchAccessible(control);
            win32::setAccessibleKind(control, win32::ControlKind::PushButton);
            const std::string& caption = content_.buttons[static_cast<std::size_t>(i)].caption;
            // The letter after the first ampersand gives the shortcut announced to accessibility
            // tools: "&yes" gives "Alt+Y". A caption without an ampersand, or with one at its very
            // end, gets none.
            const std::size_t mark = caption.find('&');
            if (mark != std::string::npos && mark + 1 < caption.size()) {
                // The cast to unsigned char is needed because toupper is undefined for negative
                // values, which bytes above 127 can be as plain char.
                const std::string keys =
                    std::string("Alt+") +
                    static_cast<char>(std::toupper(static_cast<unsigned char>(caption[mark + 1])));
                // The lambda holds its own copy of the string, as keys ends with this block.
                win32::setAccessibleShortcut(control, [keys] { return keys; });
            }
            // Positions in row_ equal those in content_.buttons, so one index serves the events,
            // the focus and the default button.
            row_.push_back(control);
            left += kButtonWidth + kButtonGap;
        }
        if (content_.defaultButton >= 0 && content_.defaultButton < count)
            showAsDefault(row_[static_cast<std::size_t>(content_.defaultButton)]);
    }

    void setFont(HWND control) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }

    // The focused button looks like the default one, as Enter presses it.
    void showAsDefault(HWND button) {
        focused_ = button;
        for (HWND control : row_) {
            const LONG_PTR style = control == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            // BS_NOTIFY is repeated because BM_SETSTYLE replaces the style; without it BN_SETFOCUS
            // would stop coming and focused_ would go stale.
            SendMessageW(control, BM_SETSTYLE, static_cast<WPARAM>(style | BS_NOTIFY), TRUE);
        }
    }

    // Gives -1 when the focus is not on a button of the row.
    int focusedIndex() const {
        const auto at = std::find(row_.begin(), row_.end(), GetFocus());
        return at == row_.end() ? -1 : static_cast<int>(at - row_.begin());
    }

    bool command(int id, int code) {
        if (id < 1 || id > static_cast<int>(row_.size())) return false;
        if (code == BN_SETFOCUS) showAsDefault(row_[static_cast<std::size_t>(id - 1)]);
        if (code == BN_CLICKED) events_.buttonClicked(id - 1);
        return true;
    }

    void moveFocus(int step) {
        const int count = static_cast<int>(row_.size());
        // An empty row would make the % below divide by zero.
        if (count == 0) return;
        // Focus outside the row counts as the first button. With two buttons, a step of 1 from the
        // second gives (1 + 1 + 2) % 2 = 0, back to the first.
        const int index = std::max(0, focusedIndex());
        SetFocus(row_[static_cast<std::size_t>((index + step + count) % count)]);
    }

    // Handles Enter on a focused button, Tab and the arrows here and offers the other keys to the
    // model. False hands the message to the general filter in run().
    bool filterKey(const MSG& message) {
        HWND dialog = window_.handle();
        if (dialog == nullptr || (message.hwnd != dialog && !IsChild(dialog, message.hwnd)))
            return false;
        if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
        const int shift = win32::shiftState();
        switch (message.wParam) {
            case VK_RETURN:
                // The focused button takes Enter itself.
                if (const int index = focusedIndex(); index >= 0 && shift == 0) {
                    clickButton(index);
                    return true;
                }
                // Enter with a modifier held, or with no button focused, goes on to the model
                // below.
                break;
            case VK_TAB:
                moveFocus((shift & scShift) ? -1 : 1);
                return true;
            case VK_LEFT:
            case VK_UP:
                moveFocus(-1);
                return true;
            case VK_RIGHT:
            case VK_DOWN:
                moveFocus(1);
                return true;
            default:
                break;
        }
        // A key without a model code is not reported. Escape and the caption letters have no case
        // above, so what they do is up to keyDown().
        const int key = win32::modelKey(message.wParam);
        return key != 0 && events_.keyDown(key, shift);
    }

    // The content is a copy, but events_ is a reference and must outlive this window.
    const MessageDialogContent content_;
    MessageDialogEvents& events_;
    win32::FormWindow window_;
    win32::Font font_;
    std::vector<HWND> row_;
    HWND focused_ = nullptr;
    bool done_ = false;
    // Returned if the loop ends without a call of close().
    TModalResult result_ = mrCancel;
};

}  // namespace

std::unique_ptr<MessageDialogPeer> createMessageDialogPeer(const MessageDialogContent& content,
                                                           MessageDialogEvents& events) {
    return std::make_unique<MessageDialogWindow>(content, events);
}

}  // namespace tallymere
