// Build tool for the Windows start-up benchmark: writes the C++ source of a plain Win32 program
// that shows the window a stored layout describes with the system's own controls, as a Win32
// programmer would write it by hand: a STATIC for each label (sized to its text, as the
// layout's labels size themselves), an EDIT for each edit box, a drop-down-list COMBOBOX with
// its items, a push BUTTON with its caption, and a STATIC with raised and sunken edges for the
// panel, holding its own controls; in the layout's places, faces and colours, in a fixed-size
// window with the program's icon, centred on the screen, keyboard handled by IsDialogMessage.
// It is the yardstick for what our window layer adds to showing the same window. Button glyphs
// are left out: the system's BUTTON shows a picture beside its text only when drawn by its
// owner or with the common controls' version 6, which a plain program does not load.
//
//   plain_form_win32_generator LAYOUT OUTPUT.cpp TITLE
//
// A class or property it does not know stops it, so that the yardstick follows the layout or
// the build says why it cannot.
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/model/tools/layout_look.h"

namespace {

using tallymere::LayoutObject;
using tallymere::bench::fail;
using tallymere::bench::Look;
using tallymere::bench::LookFont;
using tallymere::bench::lookOf;

// The system colour index of each theme colour the layouts use.
const std::map<std::string, std::string> kSystemColors = {{"clWindow", "COLOR_WINDOW"},
                                                          {"clWindowText", "COLOR_WINDOWTEXT"},
                                                          {"clBtnFace", "COLOR_BTNFACE"},
                                                          {"clBtnText", "COLOR_BTNTEXT"},
                                                          {"clBtnHighlight", "COLOR_BTNHIGHLIGHT"},
                                                          {"clBtnShadow", "COLOR_BTNSHADOW"}};

// A wide string literal holding the text, which must be ASCII (as the layouts' texts are): an
// escaped byte would not be the character in a wide literal.
std::string wide(const std::string& text) {
    for (const unsigned char c : text)
        if (c >= 0x80) throw std::runtime_error("a text that is not ASCII: " + text);
    return "L" + tallymere::bench::stringLiteral(text);
}

// The COLORREF expression of a colour the layout names.
std::string colorRef(const LayoutObject& object, const std::string& name) {
    if (const auto rgb = tallymere::bench::fixedRgb(name)) {
        char text[32];
        std::snprintf(text, sizeof text, "RGB(0x%02X, 0x%02X, 0x%02X)", (*rgb >> 16) & 0xFF,
                      (*rgb >> 8) & 0xFF, *rgb & 0xFF);
        return text;
    }
    if (const auto system = kSystemColors.find(name); system != kSystemColors.end())
        return "GetSysColor(" + system->second + ")";
    fail(object, "unknown colour " + name);
}

class Generator {
  public:
    void write(const LayoutObject& root, const std::string& title, std::ostream& out) {
        const Look look = lookOf(root, LookFont{});
        line("const COLORREF formColor = " +
             colorRef(root, look.color.empty() ? "clBtnFace" : look.color) + ";");
        line("background = CreateSolidBrush(formColor);");
        line("HWND form = makeForm(instance, " + wide(title) + ", " +
             std::to_string(look.formClientWidth()) + ", " +
             std::to_string(look.formClientHeight()) + ");");
        line("SendMessageW(form, WM_SETFONT, reinterpret_cast<WPARAM>(" + font(look.font) +
             "), FALSE);");
        for (const auto& child : root.children)
            control(child, "form", look.font, look.color.empty() ? "clBtnFace" : look.color);
        if (!firstInput_.empty()) line("SetFocus(" + firstInput_ + ");");
        line("ShowWindow(form, show);");
        line("return run(form);");

        out << "// Written by plain_form_win32_generator from the layout " << root.name << ".\n"
            << kPrelude << "int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {\n"
            << fonts_.str() << body_.str() << "}\n";
    }

  private:
    void line(const std::string& text) { body_ << "    " << text << "\n"; }

    // An HFONT made once for every font the layout uses.
    std::string font(const LookFont& f) {
        const auto key = std::make_tuple(f.face, f.height, f.bold);
        if (const auto found = fontNames_.find(key); found != fontNames_.end())
            return found->second;
        const std::string name = "font" + std::to_string(fontNames_.size());
        fonts_ << "    HFONT " << name << " = makeFont(" << wide(f.face) << ", " << f.height << ", "
               << (f.bold ? "true" : "false") << ");\n";
        return fontNames_[key] = name;
    }

    void control(const LayoutObject& object, const std::string& parent, const LookFont& parentFont,
                 const std::string& parentColor) {
        if (object.className == "TPopupMenu" || object.className == "TMenuItem") return;
        const Look look = lookOf(object, parentFont);
        const std::string& v = object.name;
        const std::string& c = object.className;
        const std::string place = std::to_string(look.left) + ", " + std::to_string(look.top) +
                                  ", " + std::to_string(look.width) + ", " +
                                  std::to_string(look.height);
        const std::string f = font(look.font);
        const std::string background = look.color.empty() ? parentColor : look.color;
        if (c == "TLabel") {
            const std::string wrap = look.wordWrap ? "SS_LEFT" : "SS_LEFTNOWORDWRAP";
            line("[[maybe_unused]] HWND " + v + " = makeLabel(" + parent + ", " +
                 wide(look.caption) + ", " + wrap + ", " + place + ", " + f + ", " +
                 (look.autoSize ? "true" : "false") + ", " + (look.wordWrap ? "true" : "false") +
                 ");");
            line("colorsOf[" + v + "] = {" + colorRef(object, look.font.color) + ", " +
                 (look.transparent ? "nullptr" : brush(object, background)) + "};");
        } else if (c == "TEdit") {
            line("[[maybe_unused]] HWND " + v + " = makeControl(WS_EX_CLIENTEDGE, L\"EDIT\", " +
                 wide(look.text) + ", WS_TABSTOP | ES_AUTOHSCROLL, " + parent + ", " + place +
                 ", " + f + ");");
            if (firstInput_.empty()) firstInput_ = v;
        } else if (c == "TComboBox") {
            line("HWND " + v +
                 " = makeControl(0, L\"COMBOBOX\", L\"\", WS_TABSTOP | WS_VSCROLL | " +
                 "CBS_DROPDOWNLIST, " + parent + ", " + std::to_string(look.left) + ", " +
                 std::to_string(look.top) + ", " + std::to_string(look.width) + ", " +
                 std::to_string(look.height) + " * 8, " + f + ");");
            for (const std::string& item : look.items)
                line("SendMessageW(" + v + ", CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" +
                     wide(item) + "));");
            if (!look.items.empty()) line("SendMessageW(" + v + ", CB_SETCURSEL, 0, 0);");
        } else if (c == "TBitBtn") {
            line("[[maybe_unused]] HWND " + v + " = makeControl(0, L\"BUTTON\", " +
                 wide(look.caption) + ", WS_TABSTOP | BS_PUSHBUTTON, " + parent + ", " + place +
                 ", " + f + ");");
        } else if (c == "TPanel") {
            if (!look.caption.empty()) fail(object, "a panel caption is not drawn by this tool");
            // Raised outside, sunken inside, as the layout's bevels are.
            line("[[maybe_unused]] HWND " + v + " = makePanel(" + parent + ", " + place + ", " + f +
                 ");");
            line("colorsOf[" + v + "] = {" + colorRef(object, look.font.color) + ", " +
                 brush(object, background) + "};");
        } else {
            fail(object, "unknown class " + c);
        }
        for (const auto& child : object.children) control(child, v, look.font, background);
    }

    // A brush made once for every background colour.
    std::string brush(const LayoutObject& object, const std::string& color) {
        if (const auto found = brushNames_.find(color); found != brushNames_.end())
            return found->second;
        const std::string name = "brush" + std::to_string(brushNames_.size());
        fonts_ << "    HBRUSH " << name << " = CreateSolidBrush(" << colorRef(object, color)
               << ");\n";
        return brushNames_[color] = name;
    }

    static constexpr const char* kPrelude = R"(#include <windows.h>

#include <map>

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME & ~WS_MAXIMIZEBOX;
SIZE outerSize;
HBRUSH background;
// The text colour and background brush of each label and panel (none: transparent).
struct Colors {
    COLORREF text;
    HBRUSH brush;
};
std::map<HWND, Colors> colorsOf;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = info->ptMaxTrackSize = {outerSize.cx, outerSize.cy};
            return 0;
        }
        case WM_CTLCOLORSTATIC: {
            const auto found = colorsOf.find(reinterpret_cast<HWND>(lParam));
            if (found == colorsOf.end()) break;
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, found->second.text);
            if (found->second.brush == nullptr) {
                SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
            }
            LOGBRUSH fill{};
            GetObjectW(found->second.brush, sizeof fill, &fill);
            SetBkColor(dc, fill.lbColor);
            return reinterpret_cast<LRESULT>(found->second.brush);
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A panel passes what its controls tell it to the form, as a container does.
WNDPROC staticProcedure;
LRESULT CALLBACK panelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC || message == WM_COMMAND)
        return SendMessageW(GetParent(window), message, wParam, lParam);
    return CallWindowProcW(staticProcedure, window, message, wParam, lParam);
}

HFONT makeFont(const wchar_t* face, int height, bool bold) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

HWND makeForm(HINSTANCE instance, const wchar_t* title, int width, int height) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = L"PlainForm";
    RegisterClassW(&windowClass);
    RECT rect{0, 0, width, height};
    AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
    outerSize = {rect.right - rect.left, rect.bottom - rect.top};
    return CreateWindowExW(0, L"PlainForm", title, kStyle,
                           (GetSystemMetrics(SM_CXSCREEN) - outerSize.cx) / 2,
                           (GetSystemMetrics(SM_CYSCREEN) - outerSize.cy) / 2, outerSize.cx,
                           outerSize.cy, nullptr, nullptr, instance, nullptr);
}

HWND makeControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                 HWND parent, int left, int top, int width, int height, HFONT font) {
    HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, left,
                                   top, width, height, parent, nullptr, nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// A panel: a STATIC raised outside and sunken inside, as the layout's bevels are, that holds
// controls of its own.
HWND makePanel(HWND parent, int left, int top, int width, int height, HFONT font) {
    HWND panel = makeControl(WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE | WS_EX_CONTROLPARENT,
                             L"STATIC", L"", WS_CLIPCHILDREN | SS_LEFT, parent, left, top, width,
                             height, font);
    staticProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(panelProcedure)));
    return panel;
}

// A label sizes itself to its text: one line as wide as the text, or wrapped in its width and
// as tall as its lines.
HWND makeLabel(HWND parent, const wchar_t* text, DWORD style, int left, int top, int width,
               int height, HFONT font, bool autoSize, bool wordWrap) {
    if (autoSize) {
        HDC dc = GetDC(parent);
        HGDIOBJ previous = SelectObject(dc, font);
        RECT box{0, 0, width, 0};
        DrawTextW(dc, text, -1, &box,
                  DT_CALCRECT | DT_NOPREFIX | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, previous);
        ReleaseDC(parent, dc);
        if (!wordWrap) width = box.right;
        height = box.bottom;
    }
    return makeControl(0, L"STATIC", text, style | SS_NOPREFIX, parent, left, top, width, height,
                       font);
}

int run(HWND form) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(form, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

)";

    std::ostringstream body_;
    std::ostringstream fonts_;
    std::map<std::tuple<std::string, int, bool>, std::string> fontNames_;
    std::map<std::string, std::string> brushNames_;
    std::string firstInput_;
};

}  // namespace

int main(int argc, char** argv) {
    return tallymere::bench::runGenerator(argc, argv, 3, "LAYOUT OUTPUT.cpp TITLE",
                                          [](const LayoutObject& root, char** rest) {
                                              std::ostringstream source;
                                              Generator().write(root, rest[0], source);
                                              return source.str();
                                          });
}
