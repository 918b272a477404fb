/*
 * Builds a dialog for one question on a form window, runs it until a result is recorded and
 * returns that result. showMessageDialog() makes a MessageDialog for a single run(), which creates
 * the controls, disables the thread's other windows and enters the modal loop. Clicks arrive in
 * command() and keys in filterKey(); a pressed button goes through press() to finish() or, for
 * Help, to askForHelp(). finish() sets done_, the flag given to the loop, and run() then enables
 * the windows, destroys the dialog and rethrows an exception kept from the help call.
 */
#include "platform/win32/message_dialog.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "platform/win32/form_window.h"
#include "platform/win32/gdi.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/wide_text.h"

namespace tallymere::win32 {
namespace {

struct ButtonEntry {
    unsigned flag;
    const wchar_t* caption;
    int result;          // 0: the button asks for help and closes nothing
    // Compared directly with the wParam of a key message, which works because the virtual key of a
    // letter equals its capital in ASCII.
    WPARAM accelerator;  // virtual key of the underlined letter, 0 for none
};

// The buttons in the order they stand in the row; the control ids are their positions + 1.
constexpr std::array<ButtonEntry, 4> kButtons{{
    {MessageButton::Yes, L"&Yes", kResultYes, 'Y'},
    {MessageButton::No, L"&No", kResultNo, 'N'},
    {MessageButton::OK, L"OK", kResultOK, 0},
    {MessageButton::Help, L"&Help", 0, 'H'},
}};

constexpr int kOuterMargin = 16;
constexpr int kIconTextGap = 14;
constexpr int kTextButtonGap = 16;
constexpr int kButtonGap = 6;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
// The icon and text ids lie outside 1 to 4, the ids of the buttons, so command() turns their
// notifications away.
constexpr int kIconId = 100;
constexpr int kTextId = 101;

std::string kindCaption(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return "Warning";
        case MessageKind::Error:
            return "Error";
        case MessageKind::Confirmation:
            return "Confirm";
    }
    return {};
}

// The null instance makes LoadIconW return the system's shared icons, which must not be destroyed.
HICON kindIcon(MessageKind kind) {
    const wchar_t* name = kind == MessageKind::Warning ? IDI_EXCLAMATION
                          : kind == MessageKind::Error ? IDI_HAND
                                                       : IDI_QUESTION;
    return LoadIconW(nullptr, name);
}

Font messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return Font(CreateFontIndirectW(&metrics.lfMessageFont));
}

class MessageDialog {
  public:
    explicit MessageDialog(const MessageRequest& request) : request_(request) {
        buttons_ = request.buttons;
        // Help closes nothing, so a set of Help alone (8) becomes 12, Help and OK, and an empty
        // set becomes 4. This also keeps row_ from being empty, which moveFocus() relies on when
        // it divides by the count.
        if ((buttons_ & (MessageButton::Yes | MessageButton::No | MessageButton::OK)) == 0)
            buttons_ |= MessageButton::OK;
        // Yes with No gives Yes for Enter and No for Escape; OK alone serves both; OK with No
        // gives OK and No.
        defaultFlag_ = (buttons_ & MessageButton::OK) ? MessageButton::OK : MessageButton::Yes;
        cancelFlag_ = (buttons_ & MessageButton::No) ? MessageButton::No : MessageButton::OK;
    }

    int run() {
        // build() comes first because the dialog's handle must exist before disableOtherWindows()
        // can leave it out of its list.
        build();
        std::vector<HWND> disabled = disableOtherWindows();
        window_.show(SW_SHOW);
        SetFocus(buttonFor(defaultFlag_));
        runModalLoop(done_, [this](const MSG& message) { return filterKey(message); });
        // The others are enabled before the dialog goes, so the one below it becomes active.
        for (HWND other : disabled) EnableWindow(other, TRUE);
        DestroyWindow(window_.handle());
        // Rethrown last, so that the caller's windows are enabled and the dialog is gone when the
        // exception leaves.
        if (helpError_) std::rethrow_exception(helpError_);
        return result_;
    }

  private:
    void build() {
        font_ = messageFont();
        const std::wstring text = toWide(request_.text);
        HDC dc = GetDC(nullptr);
        RECT textBox{0, 0, 0, 0};
        {
            // The text is measured in the font the label gets, or the label's size would not fit
            // it. The inner block ends the selection before the device context is released.
            Selected selected(dc, font_.get());
            // DT_CALCRECT draws nothing and sets the right and bottom of textBox. DT_NOPREFIX
            // counts an ampersand as a character, matching SS_NOPREFIX on the label.
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
                      DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        }
        ReleaseDC(nullptr, dc);
        const int iconSize = GetSystemMetrics(SM_CXICON);
        const int shownButtons = static_cast<int>(
            std::count_if(kButtons.begin(), kButtons.end(),
                          [&](const ButtonEntry& b) { return buttons_ & b.flag; }));
        // Yes, No and Help take 3 * 75 + 2 * 6 = 237 pixels.
        const int rowWidth = shownButtons * kButtonWidth + (shownButtons - 1) * kButtonGap;
        const int messageWidth = iconSize + kIconTextGap + textBox.right;
        const int messageHeight = std::max<int>(iconSize, textBox.bottom);
        // With a 32 pixel icon and a text of 200 by 15, the message is 32 + 14 + 200 = 246 wide
        // and 32 high. Beside a row of 237 this gives a client area of 278 by 105.
        const int clientWidth = 2 * kOuterMargin + std::max(messageWidth, rowWidth);
        const int clientHeight = 2 * kOuterMargin + messageHeight + kTextButtonGap + kButtonHeight;

        FormSettings settings;
        settings.caption = request_.caption.empty() ? kindCaption(request_.kind) : request_.caption;
        settings.frame = FormFrame::Dialog;
        settings.clientWidth = clientWidth;
        settings.clientHeight = clientHeight;
        settings.background = systemColor(SystemColor::BtnFace);
        settings.owner = GetActiveWindow();
        // The handlers are set before create(), since Windows sends messages to a window while it
        // is still being created.
        window_.onCommand = [this](int id, int code, HWND) { return command(id, code); };
        window_.onClose = [this] {
            finish(kResultCancel);
            return true;
        };
        // The low word of wParam is the activation state; the high word tells whether the window
        // is minimized. focused_ is null until the row is built, so an earlier activation is left
        // alone.
        window_.onMessage = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            // Activation gives the focus back to the button that had it.
            if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && focused_ != nullptr) {
                SetFocus(focused_);
                result = 0;
                return true;
            }
            return false;
        };
        // A STATIC control asks its parent for its colours. Both the text background and the brush
        // must be the button face, or the label would stand out as a box; the system's brush is
        // not ours to delete.
        window_.onControlColor = [](UINT message, HDC dc, HWND) -> HBRUSH {
            if (message != WM_CTLCOLORSTATIC) return nullptr;
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return GetSysColorBrush(COLOR_BTNFACE);
        };
        window_.create(settings);
        HWND dialog = window_.handle();

        WindowPlacement icon;
        icon.style = WS_VISIBLE | SS_ICON;
        icon.left = kOuterMargin;
        icon.top = kOuterMargin;
        icon.width = iconSize;
        icon.height = iconSize;
        icon.parent = dialog;
        icon.id = kIconId;
        HWND iconControl = createControl(L"STATIC", L"", icon);
        SendMessageW(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(kindIcon(request_.kind)),
                     0);

        WindowPlacement label;
        label.style = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        label.left = kOuterMargin + iconSize + kIconTextGap;
        // A text lower than the icon is centred beside it: 15 pixels against 32 gives 16 + 17 / 2
        // = 24.
        label.top = kOuterMargin + (messageHeight - textBox.bottom) / 2;
        label.width = textBox.right;
        label.height = textBox.bottom;
        label.parent = dialog;
        label.id = kTextId;
        setFont(createControl(L"STATIC", text, label));

        int left = (clientWidth - rowWidth) / 2;
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            // A button left out takes no space but keeps its id: OK and Help alone have ids 3 and
            // 4, at positions 0 and 1 of row_.
            if ((buttons_ & kButtons[i].flag) == 0) continue;
            WindowPlacement button;
            // Without BS_NOTIFY the button would not send BN_SETFOCUS, and the default look would
            // not follow the focus.
            button.style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
            button.left = left;
            button.top = kOuterMargin + messageHeight + kTextButtonGap;
            button.width = kButtonWidth;
            button.height = kButtonHeight;
            button.parent = dialog;
            button.id = static_cast<int>(i) + 1;
            HWND control = createControl(L"BUTTON", kButtons[i].caption, button);
            setFont(control);
            row_.push_back(control);
            left += kButtonWidth + kButtonGap;
        }
        // Sets focused_ before the window is shown, so the first activation already has a button
        // to focus.
        showAsDefault(buttonFor(defaultFlag_));
    }

    void setFont(HWND control) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }

    HWND buttonFor(unsigned flag) const {
        for (std::size_t i = 0; i < kButtons.size(); ++i)
            if (kButtons[i].flag == flag)
                return GetDlgItem(window_.handle(), static_cast<int>(i) + 1);
        return nullptr;
    }

    // The focused button looks like the default one, as Enter presses it.
    void showAsDefault(HWND button) {
        focused_ = button;
        for (HWND control : row_) {
            // BM_SETSTYLE replaces the button's style, so BS_NOTIFY has to be given again.
            const LONG_PTR style = control == button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            SendMessageW(control, BM_SETSTYLE, static_cast<WPARAM>(style | BS_NOTIFY), TRUE);
        }
    }

    bool command(int id, int code) {
        if (id < 1 || id > static_cast<int>(kButtons.size())) return false;
        // The notification comes whether the mouse, a key or SetFocus moved the focus, so this one
        // place keeps focused_ right.
        if (code == BN_SETFOCUS) showAsDefault(GetDlgItem(window_.handle(), id));
        if (code == BN_CLICKED) press(kButtons[id - 1]);
        return true;
    }

    void press(const ButtonEntry& button) {
        if (button.result != 0) {
            finish(button.result);
            return;
        }
        askForHelp();
    }

    void askForHelp() {
        // After a first exception further help requests are ignored, so that one is not
        // overwritten. The dialog stays open and still needs an answer.
        if (!request_.onHelp || helpError_) return;
        try {
            request_.onHelp(request_.helpContext);
        } catch (...) {
            helpError_ = std::current_exception();
        }
    }

    // The first result stands; a later click or close request cannot replace it before the loop
    // ends.
    void finish(int result) {
        if (done_) return;
        result_ = result;
        done_ = true;
    }

    // A flag whose button is not shown does nothing.
    void pressFlag(unsigned flag) {
        for (const ButtonEntry& button : kButtons)
            if (button.flag == flag && (buttons_ & flag)) press(button);
    }

    void moveFocus(int step) {
        auto at = std::find(row_.begin(), row_.end(), GetFocus());
        const int count = static_cast<int>(row_.size());
        const int index = at == row_.end() ? 0 : static_cast<int>(at - row_.begin());
        // Adding count keeps the left side of % from going negative: from the first of three
        // buttons, a step of -1 gives (0 - 1 + 3) % 3 = 2, the last. Focus outside the row counts
        // as position 0.
        SetFocus(row_[static_cast<std::size_t>((index + step + count) % count)]);
    }

    // Takes key presses meant for the dialog or its controls; false leaves the message to the
    // loop. WM_SYSKEYDOWN is the form a key has while Alt is held, which is how Alt+Y gets here.
    bool filterKey(const MSG& message) {
        HWND dialog = window_.handle();
        if (message.hwnd != dialog && !IsChild(dialog, message.hwnd)) return false;
        if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
        const Modifiers held = heldModifiers();
        switch (message.wParam) {
            case VK_RETURN: {
                // The table entry comes from the control id, not the position in row_, because the
                // two differ when a button is left out.
                const auto at = std::find(row_.begin(), row_.end(), GetFocus());
                if (at != row_.end())
                    press(kButtons[static_cast<std::size_t>(GetDlgCtrlID(*at) - 1)]);
                else
                    pressFlag(defaultFlag_);
                return true;
            }
            case VK_ESCAPE:
                pressFlag(cancelFlag_);
                return true;
            case VK_TAB:
                moveFocus(held.shift ? -1 : 1);
                return true;
            case VK_LEFT:
            case VK_UP:
                moveFocus(-1);
                return true;
            case VK_RIGHT:
            case VK_DOWN:
                moveFocus(1);
                return true;
            case VK_F1:
                if (request_.helpContext != 0) askForHelp();
                return true;
            default:
                break;
        }
        // Ctrl with a letter is not a button's shortcut.
        if (held.control) return false;
        for (const ButtonEntry& button : kButtons) {
            if (button.accelerator != 0 && button.accelerator == message.wParam &&
                (buttons_ & button.flag)) {
                press(button);
                return true;
            }
        }
        return false;
    }

    // Windows already disabled are not collected, so a dialog opened over another does not enable
    // what the outer one had disabled.
    static BOOL CALLBACK collectEnabled(HWND window, LPARAM list) {
        if (IsWindowVisible(window) && IsWindowEnabled(window))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }

    std::vector<HWND> disableOtherWindows() {
        std::vector<HWND> windows;
        EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&windows));
        std::erase(windows, window_.handle());
        for (HWND other : windows) EnableWindow(other, FALSE);
        return windows;
    }

    // Held by reference, so the request must outlive run(); showMessageDialog() ends both within
    // the caller's expression.
    const MessageRequest& request_;
    unsigned buttons_ = 0;
    unsigned defaultFlag_ = 0;
    unsigned cancelFlag_ = 0;
    FormWindow window_;
    Font font_;
    std::vector<HWND> row_;
    HWND focused_ = nullptr;
    bool done_ = false;
    // Stands as the result if the loop ends without a call of finish().
    int result_ = kResultCancel;
    std::exception_ptr helpError_;
};

}  // namespace

int showMessageDialog(const MessageRequest& request) { return MessageDialog(request).run(); }

}  // namespace tallymere::win32
