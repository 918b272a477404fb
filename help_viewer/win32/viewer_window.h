#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "help_viewer/help_window.h"
#include "help_viewer/rtf_page.h"
#include "platform/win32/blocks/window_class.h"

namespace tallymere {

// The help viewer's one window on Windows: a read-only rich edit control (Msftedit's
// RICHEDIT50W, part of Windows and of Wine) showing a page built from its parsed blocks, the
// title and headings bold and larger, list items behind a bullet with a hanging indent. It
// shows text only, every character as it stands (pageRtf escapes them all). The text can be
// selected and copied with the mouse and the keyboard; no caret is shown. Closing it, by its
// title bar or with Escape, only hides it and calls onClosed.
//
// A long page goes in a part at a time, one part each turn of the message loop, so that the
// window shows its start at once and the viewer goes on answering its input meanwhile.
class ViewerWindow : public win32::MessageHandler, public HelpWindow {
  public:
    ViewerWindow();
    ~ViewerWindow() override;
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    void showPage(const HelpPage& page) override;
    void bringUp() override;
    bool inView() const override;

    // Hides the window as closing it does, and calls onClosed.
    void closeByUser();
    std::function<void()> onClosed;

    HWND handle() const { return window_; }
    // Parts of the page are still to go in.
    bool building() const { return next_.block < page_.blocks.size(); }
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Copies the selected text to the clipboard with the pieces of each block joined again, as
    // Ctrl+C, Ctrl+Insert and WM_COPY do in the text.
    void copySelection();

  private:
    void appendPart();
    void stream(const std::string& rtf, bool append);

    HWND window_ = nullptr;
    HWND text_ = nullptr;
    RtfLook look_;
    HelpPage page_;
    RtfPosition next_;         // where the next part of the page begins
    long length_ = 0;          // of what the control holds, in its characters
    std::vector<long> joins_;  // where paragraph ends join the pieces of one block
};

}  // namespace tallymere
