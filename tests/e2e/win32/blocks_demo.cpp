// Shows the Win32 building blocks in one window: a form with a green background and fixed size,
// painted labels (transparent, opaque, word-wrapped), an edit box that turns aqua while it has
// the focus, owner-drawn bitmap buttons with glyphs, a panel with two bevels and a caption, and
// the message dialog. Tab, Shift+Tab, Escape and Enter are handled by the program itself.
//
//   win32_blocks_demo.exe [--dialog warning|error|confirm]
//
// With --dialog the dialog opens at once. The Close button asks before it ends the program;
// the title bar's close box ends it at once. The exit code is 0.
#include <windows.h>
// shellapi.h needs the declarations of windows.h before it.
#include <shellapi.h>

#include <array>
#include <string>

#include "platform/model/message_dialog.h"
#include "tests/e2e/win32/demo/bit_button.h"
#include "tests/e2e/win32/demo/glyph.h"
#include "platform/win32/blocks/form_window.h"
#include "platform/win32/blocks/gdi.h"
#include "platform/win32/blocks/message_loop.h"
#include "platform/win32/blocks/painted_window.h"
#include "platform/win32/blocks/system_settings.h"
#include "platform/win32/blocks/wide_text.h"

namespace {

using namespace tallymere;
using namespace tallymere::win32;

// These ids come back in WM_COMMAND, in DRAWITEMSTRUCT::CtlID and from GetDlgCtrlID, which is how
// the callbacks tell the controls apart. The buttons get 11, 12 and 13.
enum ControlId { kEditId = 10, kCalculateId, kOkId, kCloseId };

constexpr COLORREF kGreen = toColorRef(0x008000);
// The literal has red in its highest byte, while a COLORREF keeps red in the lowest: aqua has to
// become 0xFFFF00, as 0x00FFFF unconverted would be yellow.
constexpr COLORREF kAqua = toColorRef(0x00FFFF);

// A missing or empty resource gives an empty Glyph, which draws nothing, so the button shows its
// caption alone. The count of 2 splits the picture into an enabled and a disabled half: 36 pixels
// across make two glyphs of 18.
Glyph loadGlyph(const wchar_t* name) {
    const std::string_view text = resourceText(name);
    return text.empty() ? Glyph() : Glyph(readXpm(text), 2);
}

// Owns the form, its controls and the GDI objects they are painted with. Call create(), then
// show(), then run the message loop with filterKey(). The callbacks set in create() capture this,
// so the object must stay at one address and outlive the loop.
class Demo {
  public:
    explicit Demo(const std::wstring& dialog) : openDialog_(dialog) {}

    void create() {
        // Fonts, glyphs and brushes are made before the windows, because the callbacks below use
        // their handles as soon as something is painted.
        headingFont_ = createFont({"MS Sans Serif", -32, true});
        textFont_ = createFont({"MS Sans Serif", -13, true});
        smallFont_ = createFont({"MS Sans Serif", -11, true});
        editFont_ = createFont({"MS Sans Serif", -13, false});
        closeGlyph_ = loadGlyph(L"BBCLOSE");
        okGlyph_ = loadGlyph(L"BBOK");
        windowBrush_ = Brush(CreateSolidBrush(systemColor(SystemColor::Window)));
        aquaBrush_ = Brush(CreateSolidBrush(kAqua));

        FormSettings settings;
        settings.caption = "Building Blocks";
        settings.clientWidth = 570;
        settings.clientHeight = 300;
        settings.background = kGreen;
        settings.icon = LoadIconW(moduleInstance(), L"MAINICON");
        form_.onPaint = [this](HDC dc, const RECT&) { paintLabels(dc); };
        form_.onDrawItem = [this](const DRAWITEMSTRUCT& item) { return drawButton(item); };
        form_.onCommand = [this](int id, int code, HWND) { return command(id, code); };
        // Windows fills the edit box with the returned brush and draws the text on the colour
        // given to SetBkColor, so the two must match or the text would stand on a strip of another
        // colour. The brush stays owned by this object.
        form_.onControlColor = [this](UINT message, HDC dc, HWND control) -> HBRUSH {
            if (message != WM_CTLCOLOREDIT || GetDlgCtrlID(control) != kEditId) return nullptr;
            const bool focused = GetFocus() == control;
            SetBkColor(dc, focused ? kAqua : systemColor(SystemColor::Window));
            return focused ? aquaBrush_.get() : windowBrush_.get();
        };
        form_.onMessage = [this](UINT message, WPARAM, LPARAM lParam, LRESULT&) {
            if (isRegionalSettingsChange(message, lParam)) updateNotice();
            return false;
        };
        form_.onDestroyed = [] { PostQuitMessage(0); };
        form_.create(settings);
        // The same outer size is passed twice, which keeps the form at one size although its frame
        // is a sizeable one. The 570 by 300 client area is converted first, to add the frame and
        // the title bar.
        const SIZE outer = outerSizeForClient(570, 300, frameStyle(FormFrame::Sizeable),
                                              frameExStyle(FormFrame::Sizeable));
        form_.setConstraints({outer.cx, outer.cy, outer.cx, outer.cy});
        HWND window = form_.handle();

        WindowPlacement edit;
        edit.exStyle = WS_EX_CLIENTEDGE;
        edit.style = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
        edit.left = 8;
        edit.top = 132;
        edit.width = 53;
        edit.height = 24;
        edit.parent = window;
        edit.id = kEditId;
        edit_ = createControl(L"EDIT", L"", edit);
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(editFont_.get()), FALSE);

        // A RECT holds right and bottom edges, so the size, here 85 by 29, is added to the corner.
        // The window text set next is not what gets painted: drawButton has its own captions, and
        // both must be changed together.
        calculate_ = createBitButton(window, kCalculateId, {148, 128, 148 + 85, 128 + 29});
        SetWindowTextW(calculate_, L"Calculate");
        ok_ = createBitButton(window, kOkId, {260, 128, 260 + 77, 128 + 27});
        SetWindowTextW(ok_, L"OK");

        panel_.create(window, {0, 249, 570, 300}, L".500");
        panel_.onPaint = [this](HDC dc, const RECT& client) {
            PanelLook look;
            look.outer = Bevel::Raised;
            look.inner = Bevel::Lowered;
            look.bevelWidth = 2;
            look.color = systemColor(SystemColor::BtnFace);
            look.caption = panel_.text();
            look.font = headingFont_.get();
            look.textColor = RGB(0, 0, 0);
            // The face is painted first, as it would otherwise cover the notice.
            paintPanel(dc, client, look);
            paintNotice(dc);
        };
        // The position is relative to the panel, so a top of 8 lies at 249 + 8 = 257 in the form.
        // Windows sends this button's WM_COMMAND and WM_DRAWITEM to the panel, its parent; the
        // kCloseId cases in command() and drawButton() depend on their reaching the form.
        close_ = createBitButton(panel_.handle(), kCloseId, {468, 8, 468 + 93, 8 + 33});
        SetWindowTextW(close_, L"&Close");
        // Comes after panel_.create, because InvalidateRect with a null window would redraw all
        // windows on the screen.
        updateNotice();
        tabCycle_ = {edit_, calculate_, ok_, close_};
    }

    void show() {
        form_.setInitialFocus(edit_);
        form_.show();
        // Posted, not sent, so the dialog opens from the message loop after show() has returned.
        // The high word of wParam is 0, which is BN_CLICKED, so command() takes it for a click on
        // Calculate.
        if (!openDialog_.empty()) PostMessageW(form_.handle(), WM_COMMAND, kCalculateId, 0);
    }

    // Sees a message before it is dispatched; true means the key has been used up here. Tab and
    // Escape held with Ctrl or Alt are left to the normal handling.
    bool filterKey(const MSG& message) {
        if (message.message != WM_KEYDOWN) return false;
        const Modifiers held = heldModifiers();
        if (held.control || held.alt) return false;
        if (message.wParam == VK_TAB) {
            moveFocus(held.shift ? -1 : 1);
            return true;
        }
        if (message.wParam == VK_ESCAPE) {
            pressClose();
            return true;
        }
        return false;
    }

  private:
    void paintLabels(HDC dc) {
        // This heading is transparent; the two opaque labels below use the form's own green, so
        // their boxes do not show.
        LabelLook heading{L"PLAYERS", headingFont_.get(), RGB(255, 255, 255), 0, true};
        paintLabel(dc, {12, 8, 12 + 155, 8 + 37}, heading);
        LabelLook instruction{
            L"Enter the appropriate numbers in the boxes and then select the corresponding "
            L"\"Calculate\" button. The answer will display within the status bar at the bottom "
            L"left of this form.",
            textFont_.get(),
            RGB(255, 255, 0),
            kGreen,
            false,
            true};
        paintLabel(dc, {68, 40, 68 + 427, 40 + 49}, instruction);
        LabelLook wins{L"Wins", textFont_.get(), RGB(0, 0, 0), kGreen};
        paintLabel(dc, {20, 112, 20 + 35, 112 + 16}, wins);
    }

    void paintNotice(HDC dc) {
        LabelLook look{notice_,
                       smallFont_.get(),
                       toColorRef(0x800080),
                       systemColor(SystemColor::BtnFace),
                       false,
                       true};
        // Measured at a width of 185 first, so that the box is as tall as the wrapped text needs.
        const SIZE size = measureLabel(dc, look, 185);
        paintLabel(dc, {284, 16, 284 + size.cx, 16 + size.cy}, look);
    }

    void updateNotice() {
        notice_ = L"Decimal separator: ";
        notice_ += static_cast<wchar_t>(userDecimalSeparator());
        InvalidateRect(panel_.handle(), nullptr, TRUE);
    }

    bool drawButton(const DRAWITEMSTRUCT& item) {
        BitButtonLook look;
        switch (item.CtlID) {
            case kCalculateId:
                look.caption = L"Calculate";
                look.font = editFont_.get();
                break;
            case kOkId:
                // After the font come text colour, glyph, margin, spacing and the default-button
                // flag. Calculate sets none of these and keeps the defaults of BitButtonLook.
                look = {L"OK", smallFont_.get(), 0, &okGlyph_, 2, -1, true};
                break;
            case kCloseId:
                look = {L"&Close", textFont_.get(), toColorRef(0x000080), &closeGlyph_, -1, 4};
                break;
            default:
                return false;
        }
        paintBitButton(item, look);
        return true;
    }

    bool command(int id, int code) {
        // The repaint makes Windows ask for the edit box's colours again, and onControlColor then
        // reads the focus as it is at that moment.
        if (id == kEditId && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) {
            InvalidateRect(edit_, nullptr, TRUE);  // the colour follows the focus
            return true;
        }
        if (code != BN_CLICKED) return false;
        switch (id) {
            case kCalculateId:
                showDialog();
                return true;
            case kOkId:
                MessageDlg("Not a whole number", DialogKind::Error, DialogButton::OK, 0, {});
                return true;
            case kCloseId:
                pressClose();
                return true;
            default:
                return false;
        }
    }

    void showDialog() {
        // The --dialog word also decides the kind for later clicks on Calculate; an empty or
        // unknown word gives the warning.
        const DialogKind kind = openDialog_ == L"error"     ? DialogKind::Error
                                : openDialog_ == L"confirm" ? DialogKind::Confirmation
                                                            : DialogKind::Warning;
        const unsigned buttons = DialogButton::OK | DialogButton::Help | DialogButton::Yes |
                                 (kind == DialogKind::Confirmation ? DialogButton::No : 0);
        const TModalResult result = MessageDlg(
            "The number of losses\r\n   may not be negative.", kind, buttons, 20,
            [this](int context) { panel_.setText(L"help " + std::to_wstring(context)); });
        // Written after the dialog has returned, so it replaces a "help" text left by the
        // callback.
        panel_.setText(L"result " + std::to_wstring(result));
    }

    // Shared by Escape and the Close button. On Yes, destroying the form runs onDestroyed, whose
    // PostQuitMessage ends the loop; with another answer the program goes on.
    void pressClose() {
        messageBeep(MB_OK);
        const TModalResult answer =
            MessageDlg("   Do you really want to\r\nclose \"Building Blocks\"?",
                       DialogKind::Confirmation, DialogButton::Yes | DialogButton::No, 0, {});
        if (answer == mrYes) DestroyWindow(form_.handle());
    }

    void moveFocus(int step) {
        const int count = static_cast<int>(tabCycle_.size());
        int index = 0;
        for (int i = 0; i < count; ++i)
            if (tabCycle_[static_cast<std::size_t>(i)] == GetFocus()) index = i;
        // Adding count keeps the index from going negative: Shift+Tab on the edit box gives (0 - 1
        // + 4) % 4 = 3, the Close button. When the focus is on none of the four, index stays 0 and
        // the step counts from the edit box.
        HWND next = tabCycle_[static_cast<std::size_t>((index + step + count) % count)];
        SetFocus(next);
        if (next == edit_) SendMessageW(edit_, EM_SETSEL, 0, -1);
    }

    std::wstring openDialog_;
    FormWindow form_;
    PaintedWindow panel_;
    // WM_SETFONT does not copy a font, so editFont_ must live as long as the edit box uses it.
    Font headingFont_, textFont_, smallFont_, editFont_;
    Brush windowBrush_, aquaBrush_;
    Glyph closeGlyph_, okGlyph_;
    HWND edit_ = nullptr, calculate_ = nullptr, ok_ = nullptr, close_ = nullptr;
    std::array<HWND, 4> tabCycle_{};
    std::wstring notice_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring dialog;
    // The first argument is the program's name, so the option and its word make three; with
    // another count the option is ignored. The word is copied here because LocalFree releases the
    // array and its strings together.
    if (count == 3 && std::wstring(arguments[1]) == L"--dialog") dialog = arguments[2];
    LocalFree(arguments);

    Demo demo(dialog);
    demo.create();
    demo.show();
    return runMessageLoop([&demo](const MSG& message) { return demo.filterKey(message); });
}
