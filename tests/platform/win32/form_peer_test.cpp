// The message dialog on the Win32 form, button and painted peers: what only Windows shows of it
// (its windows and their numbers, the system's icon, the text's face, the windows it disables),
// the close box's message, and an error carried out of its message loop. What every backend must
// do with the dialogs' keys and buttons is in the conformance cases.
#include "platform/model/message_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "platform/contract/backend.h"
#include "platform/model/form.h"

namespace tallymere {
namespace {

struct TitleSearch {
    const std::wstring& caption;
    HWND found = nullptr;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<TitleSearch*>(data);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (search.caption != title) return TRUE;
    search.found = window;
    return FALSE;
}

// The window of this thread titled `caption`: other programs on the same display (tests run
// side by side) may show dialogs of the same title.
HWND ownWindow(const std::wstring& caption) {
    TitleSearch search{caption};
    EnumThreadWindows(GetCurrentThreadId(), matchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Runs `steps` once the dialog titled `caption` is open, one on each tick of a timer of the
// dialog's own nested message loop, as a user acts on it. The system makes a timer's message
// only when no other message waits, so a step runs once everything the one before it posted
// (a key) has been handled, as a user's keys reach the focus as it moves.
class WhileOpen {
  public:
    using Step = std::function<void(HWND)>;
    WhileOpen(std::wstring caption, Step step) : WhileOpen(std::move(caption), std::vector{step}) {}
    WhileOpen(std::wstring caption, std::vector<Step> steps)
        : caption_(std::move(caption)), steps_(std::move(steps)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, &WhileOpen::tick);
    }
    ~WhileOpen() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool ran() const { return next_ == steps_.size(); }

  private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_ == nullptr || current_->ran()) return;
        HWND dialog = ownWindow(current_->caption_);
        if (dialog == nullptr || !IsWindowVisible(dialog)) return;
        // A user acts once the dialog has the focus, which on a busy machine can take a while
        // to come: the keys go to it.
        HWND focus = GetFocus();
        const bool focused = focus != nullptr && (focus == dialog || IsChild(dialog, focus));
        if (!focused) return;
        current_->steps_[current_->next_++](dialog);
    }

    static inline WhileOpen* current_ = nullptr;
    std::wstring caption_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    UINT_PTR timer_ = 0;
};

// Posts a key to the dialog's focused control, as the system sends keys, or to the dialog itself
// while the focus has not arrived in it yet.
void pressKey(HWND dialog, WPARAM key, bool system = false) {
    HWND target = GetFocus();
    if (target == nullptr || (target != dialog && !IsChild(dialog, target))) target = dialog;
    PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 0);
}

// The keys pressed one after the other, each once the one before it has been handled.
std::vector<WhileOpen::Step> keys(std::vector<WPARAM> pressed) {
    std::vector<WhileOpen::Step> steps;
    for (WPARAM key : pressed) steps.push_back([key](HWND dialog) { pressKey(dialog, key); });
    return steps;
}

std::wstring text(HWND window) {
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    return buffer;
}

// A question with a plain text: the dialog's result.
TModalResult ask(DialogKind kind, unsigned buttons, int helpContext = 0,
                 const HelpHandler& onHelp = {}, std::string_view text = "Some text") {
    return MessageDlg(text, kind, buttons, helpContext, onHelp);
}

using namespace DialogButton;

TEST(MessageDialogTest, ClosingByTheTitleBarReturnsCancel) {
    WhileOpen act(L"Warning", [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); });
    EXPECT_EQ(ask(DialogKind::Warning, Yes | No | OK), mrCancel);
}

TEST(MessageDialogTest, ShowsTheTextAndTheButtonsInTheirFixedOrder) {
    std::vector<std::wstring> captions;
    std::vector<LONG> lefts;
    std::wstring shown;
    LONG textRight = 0, dialogRight = 0;
    WhileOpen act(L"Warning", [&](HWND dialog) {
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[32] = {};
            GetClassNameW(child, className, 32);
            if (std::wstring(className) == L"Button") {
                RECT rect;
                GetWindowRect(child, &rect);
                captions.push_back(text(child));
                lefts.push_back(rect.left);
            }
        }
        // Tools that read windows find the text in the window numbered 101.
        if (HWND label = GetDlgItem(dialog, 101)) {
            shown = text(label);
            RECT rect;
            GetWindowRect(label, &rect);
            textRight = rect.right;
        }
        RECT client;
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        dialogRight = client.right;
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    ask(DialogKind::Warning, Help | OK | No | Yes, 0, {},
        "   Do you really want to\r\nclose \"Tallymere\"?");
    ASSERT_EQ(lefts.size(), 4u);
    std::vector<std::size_t> order{0, 1, 2, 3};
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return lefts[a] < lefts[b]; });
    std::vector<std::wstring> leftToRight;
    for (std::size_t i : order) leftToRight.push_back(captions[i]);
    EXPECT_EQ(leftToRight, (std::vector<std::wstring>{L"&Yes", L"&No", L"OK", L"&Help"}));
    EXPECT_EQ(shown, L"   Do you really want to\r\nclose \"Tallymere\"?");
    EXPECT_LE(textRight, dialogRight) << "the text stands outside the dialog";
}

// What the text's window draws of its text, by WM_PRINTCLIENT into a bitmap: how many pixels
// of the text there are in all and how many stand in the window's last column (cut there).
struct TextInk {
    int total = 0;
    int lastColumn = 0;
    int width = 0;
};

TextInk inkOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    TextInk ink;
    ink.width = client.right;
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return ink;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // The background is the colour most of the window shows; the text is everything else.
    std::vector<std::uint32_t> sorted(pixels, pixels + count);
    std::sort(sorted.begin(), sorted.end());
    std::uint32_t background = sorted.front();
    std::size_t best = 0;
    for (std::size_t i = 0; i < count;) {
        std::size_t j = i;
        while (j < count && sorted[j] == sorted[i]) ++j;
        if (j - i > best) best = j - i, background = sorted[i];
        i = j;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) !=
                (background & 0xFFFFFF)) {
                ++ink.total;
                if (x == width - 1) ++ink.lastColumn;
            }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

// Every text the program shows in a message dialog is drawn whole: none of its pixels stands in
// the last column of its window, where a wider glyph would be cut.
TEST(MessageDialogTest, EveryTextIsDrawnWholeInItsWindow) {
    std::vector<std::string> texts{"   Do you really want to\r\nclose \"Tallymere\"?"};
    for (StatKind kind : {StatKind::WL, StatKind::BA, StatKind::OBA, StatKind::SP, StatKind::ERA,
                          StatKind::SO, StatKind::BB, StatKind::H}) {
        if (!ruleWarningText(kind).empty()) texts.emplace_back(ruleWarningText(kind));
        texts.emplace_back(inputErrorText(kind));
    }
    for (const std::string& shown : texts) {
        SCOPED_TRACE(shown);
        TextInk ink;
        WhileOpen act(L"Warning", [&](HWND dialog) {
            if (HWND label = GetDlgItem(dialog, 101)) ink = inkOf(label);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        ask(DialogKind::Warning, OK, 0, {}, shown);
        EXPECT_GT(ink.total, 0) << "no text drawn";
        EXPECT_EQ(ink.lastColumn, 0) << "the text is cut at the right edge of its "
                                     << ink.width << "-pixel window";
    }
}

// The system's icon as a picture: drawn over white it gives what the system draws there.
TEST(MessageDialogTest, SystemIconKeepsTheSystemsPicture) {
    const Image icon = native::systemIcon(SystemIcon::Warning);
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(icon.width, GetSystemMetrics(SM_CXICON));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, icon.width, icon.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, icon.width, icon.height, WHITENESS);
    DrawIconEx(dc, 0, 0, LoadIconW(nullptr, IDI_EXCLAMATION), icon.width, icon.height, 0, nullptr,
               DI_NORMAL);
    int worst = 0, opaque = 0;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const COLORREF drawn = GetPixel(dc, x, y);
            const std::uint32_t p = icon.pixel(x, y);
            const int alpha = static_cast<int>(p >> 24);
            if (alpha == 255) ++opaque;
            const auto over = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
            worst = std::max({worst, std::abs(over((p >> 16) & 0xFF) - GetRValue(drawn)),
                              std::abs(over((p >> 8) & 0xFF) - GetGValue(drawn)),
                              std::abs(over(p & 0xFF) - GetBValue(drawn))});
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_LE(worst, 2);
    EXPECT_GT(opaque, 0) << "no pixel of the picture is solid";
}

TEST(MessageDialogTest, DisablesTheOtherWindowsWhileOpen) {
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    bool enabledWhileOpen = true;
    WhileOpen act(L"Warning", [&](HWND dialog) {
        enabledWhileOpen = IsWindowEnabled(other) != FALSE;
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    ask(DialogKind::Warning, OK);
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}

TEST(MessageDialogTest, AnErrorOfTheHelpHandlerComesOutAfterTheDialogCloses) {
    const HelpHandler onHelp = [](int) { throw std::runtime_error("no viewer"); };
    WhileOpen act(L"Error", keys({'H', VK_RETURN}));
    EXPECT_THROW(ask(DialogKind::Error, OK | Help, 20, onHelp), std::runtime_error);
    EXPECT_EQ(ownWindow(L"Error"), nullptr);
}

// The title-bar boxes a form's BorderIcons and BorderStyle choose, as the window's style bits.
TEST(FormFrame, OffersTheTitleBarBoxesOfItsBorderIcons) {
    struct Case {
        bool dialog;
        bool systemMenu, minimize, maximize;
        LONG_PTR has, lacks;
    };
    for (const Case& c :
         {Case{false, true, true, true, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
          Case{false, true, false, false, WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
          Case{false, false, true, true, 0, WS_SYSMENU},
          Case{true, true, true, true, WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
          Case{true, false, false, false, 0, WS_SYSMENU}}) {
        TForm form(nullptr);
        form.setCaption("Boxes");
        form.setBorderStyle(c.dialog ? TFormBorderStyle::bsDialog : TFormBorderStyle::bsSizeable);
        form.setBorderIcons(c.systemMenu, c.minimize, c.maximize);
        // A form's window is made as it is first shown.
        form.Show();
        HWND window = ownWindow(L"Boxes");
        ASSERT_NE(window, nullptr);
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        EXPECT_EQ(style & c.has, c.has) << "dialog " << c.dialog << ", style " << style;
        EXPECT_EQ(style & c.lacks, 0) << "dialog " << c.dialog << ", style " << style;
    }
}

}  // namespace
}  // namespace tallymere
