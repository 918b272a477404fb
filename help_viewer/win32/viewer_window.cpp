#include "help_viewer/win32/viewer_window.h"

#include "help_protocol/help_protocol.h"
#include "platform/win32/wide_text.h"

namespace tallymere {

namespace {

constexpr wchar_t kViewerClass[] = L"TallymereHelpViewer";
constexpr wchar_t kWindowTitle[] = L"Tallymere Help";
// A help file is a few kilobytes; anything far larger is not one of ours.
constexpr DWORD kMaxFileSize = 1 << 20;
constexpr char kBullet[] = "    \xE2\x80\xA2  ";  // U+2022 BULLET, indented

// The number of characters (code points) of UTF-8 text, for underlining it.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// The whole file, or nothing when it cannot be read or is too large to be a help file.
bool readFile(const std::wstring& path, std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kMaxFileSize;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        ok = bytes.empty() ||
             (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
              got == bytes.size());
    }
    CloseHandle(file);
    return ok;
}

bool isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::string layoutTopic(const std::string& title, const std::vector<HelpBlock>& blocks) {
    std::string text = title + "\r\n" + std::string(characters(title), '=') + "\r\n";
    bool inList = false;
    for (const HelpBlock& block : blocks) {
        switch (block.kind) {
            case HelpBlock::Kind::Heading:
                text += "\r\n" + block.text + "\r\n" + std::string(characters(block.text), '-') +
                        "\r\n";
                inList = false;
                break;
            case HelpBlock::Kind::Paragraph:
                text += "\r\n" + block.text + "\r\n";
                inList = false;
                break;
            case HelpBlock::Kind::ListItem:
                if (!inList) text += "\r\n";
                text += kBullet + block.text + "\r\n";
                inList = true;
                break;
        }
    }
    return text;
}

ViewerWindow::ViewerWindow(std::wstring helpFolder) : helpFolder_(std::move(helpFolder)) {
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
    window_ = win32::createHandledWindow(*this, kViewerClass, kWindowTitle, placement);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);

    win32::WindowPlacement edit;
    edit.style =
        WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL;
    edit.left = edit.top = 0;
    RECT client{};
    GetClientRect(window_, &client);
    edit.width = client.right;
    edit.height = client.bottom;
    edit.parent = window_;
    edit.id = 1;
    text_ = win32::createControl(L"EDIT", L"", edit);
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(12, 12));
}

ViewerWindow::~ViewerWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    if (font_ != nullptr) DeleteObject(font_);
}

void ViewerWindow::showMessage(const std::string& text) {
    SetWindowTextW(window_, kWindowTitle);
    std::vector<HelpBlock> blocks;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start)
            blocks.push_back({HelpBlock::Kind::Paragraph, text.substr(start, end - start)});
        start = end + 1;
    }
    setTopic("Help is not available", blocks);
}

void ViewerWindow::setTopic(const std::string& title, const std::vector<HelpBlock>& blocks) {
    SetWindowTextW(text_, win32::toWide(layoutTopic(title, blocks)).c_str());
    SendMessageW(text_, EM_SETSEL, 0, 0);
    SendMessageW(text_, EM_SCROLLCARET, 0, 0);
}

void ViewerWindow::showTopic(const std::string& file, int context) {
    const auto quote = [](const std::string& text) {
        std::string quoted;
        quoted.reserve(text.size() + 2);
        quoted.append(1, '"').append(text).append(1, '"');
        return quoted;
    };
    const std::string quoted = quote(file);
    if (!isBareFileName(file)) {
        showMessage("The help file " + quoted +
                    " was asked for with a folder in its name. The help viewer opens help files "
                    "by their bare name only.");
        return;
    }
    const std::wstring path = helpFolder_ + L"\\" + win32::toWide(file);
    const std::string shownPath = quote(win32::toUtf8(path));
    if (!isFile(path)) {
        showMessage("The help file " + quoted +
                    " was not found. The help viewer looked in these folders:\n" +
                    win32::toUtf8(helpFolder_));
        return;
    }
    std::string bytes;
    if (!readFile(path, bytes)) {
        showMessage("The help file " + shownPath + " could not be read.");
        return;
    }
    const HelpFileParse parse = parseHelpFile(bytes);
    if (!parse.file) {
        showMessage("The help file " + shownPath + " is damaged: line " +
                    std::to_string(parse.error.line) + ": " + parse.error.message + ".");
        return;
    }
    const HelpTopic* topic = parse.file->find(context);
    if (topic == nullptr) {
        showMessage("The help file " + shownPath + " has no topic number " +
                    std::to_string(context) + ".");
        return;
    }
    SetWindowTextW(window_,
                   (std::wstring(kWindowTitle) + L": " + win32::toWide(topic->title)).c_str());
    setTopic(topic->title, topic->blocks);
}

void ViewerWindow::bringUp() {
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    SetFocus(text_);
}

bool ViewerWindow::showing() const { return IsWindowVisible(window_) && !IsIconic(window_); }

void ViewerWindow::closeByUser() {
    ShowWindow(window_, SW_HIDE);
    if (onClosed) onClosed(onClosedContext);
}

LRESULT ViewerWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (text_ != nullptr) MoveWindow(text_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_SETFOCUS:
            if (text_ != nullptr) SetFocus(text_);
            return 0;
        case WM_CTLCOLORSTATIC:
            // A read-only EDIT asks as a STATIC does; it keeps the colours of a text window.
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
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
