#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "help_viewer/help_file.h"
#include "platform/win32/window_class.h"

namespace tallymere {

// The help viewer's one window on Windows: a topic's title, headings, paragraphs and lists in
// a read-only multi-line EDIT control, headings set apart by blank lines and underlining, list
// items indented behind a bullet. It shows text only, every character as it stands. When a file
// or topic cannot be shown, the window says why in the same place. Closing it, by its title bar
// or with Escape, only hides it and calls onClosed.
class ViewerWindow : public win32::MessageHandler {
  public:
    // helpFolder: the folder help files are looked for in, by their bare names.
    explicit ViewerWindow(std::wstring helpFolder);
    ~ViewerWindow() override;
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    HWND handle() const { return window_; }
    // Loads `file` and shows topic `context`, or a message saying what went wrong. Does not
    // show the window itself.
    void showTopic(const std::string& file, int context);
    // Shows the window, restored if minimised, above the others and active.
    void bringUp();
    bool showing() const;
    // Hides the window as closing it does, and calls onClosed.
    void closeByUser();

    void (*onClosed)(void* context) = nullptr;
    void* onClosedContext = nullptr;

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void showMessage(const std::string& text);
    void setTopic(const std::string& title, const std::vector<HelpBlock>& blocks);

    std::wstring helpFolder_;
    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HFONT font_ = nullptr;
};

// The text the window shows for a topic: the title underlined with "=", each heading after a
// blank line and underlined with "-", paragraphs after a blank line, list items on lines of
// their own behind an indented bullet; lines end in CR LF.
std::string layoutTopic(const std::string& title, const std::vector<HelpBlock>& blocks);

}  // namespace tallymere
