// The help viewer in the page: its window is the page's help panel, and its core (session,
// topic loader and help-file reader) is the desktop viewer's. It runs inside the program, which
// the web backend's help process talks to as to a viewer program of its own.
#include "help_viewer/web/panel_window.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "help_viewer/help_window.h"
#include "help_viewer/topic_loader.h"
#include "help_viewer/viewer_session.h"
#include "platform/web/page_viewer.h"

extern "C" {
void tm_help_page(const char* windowTitle, const char* title, const char* blocks,
                  std::size_t length);
void tm_help_bring_up(void* session);
int tm_help_in_view();
void tm_help_hide();
void tm_help_turn(void* session);
}

namespace tallymere {

namespace {

// Where the page puts the help file before the program starts.
constexpr const char* kHelpFolder = "/help";

// The page's help panel.
class PanelWindow final : public HelpWindow {
  public:
    explicit PanelWindow(ViewerSession*& session) : session_(session) {}

    // The window title goes in the panel's bar, the page's title above its blocks. Blocks go
    // as lines: their kind (h heading, p paragraph, l list item) and their text, with the
    // text's own line breaks as form feeds.
    void showPage(const HelpPage& page) override {
        std::string lines;
        for (const HelpBlock& block : page.blocks) {
            lines += block.kind == HelpBlock::Kind::Heading    ? 'h'
                     : block.kind == HelpBlock::Kind::ListItem ? 'l'
                                                               : 'p';
            for (char c : block.text) lines += c == '\n' ? '\f' : c;
            lines += '\n';
        }
        tm_help_page(page.windowTitle.c_str(), page.title.c_str(), lines.data(), lines.size());
    }
    void bringUp() override { tm_help_bring_up(session_); }
    bool inView() const override { return tm_help_in_view() != 0; }

  private:
    ViewerSession*& session_;
};

// The viewer's session with the panel for its window, until the program ends it.
class PanelViewer final : public web::PageViewer {
  public:
    explicit PanelViewer(Hooks hooks)
        : loader_(std::vector<std::filesystem::path>{kHelpFolder}),
          window_(sessionPointer_),
          session_(
              window_, loader_,
              ViewerSession::Hooks{std::move(hooks.report), [this] { tm_help_turn(&session_); },
                                   std::move(hooks.ended)}) {
        sessionPointer_ = &session_;
    }
    ~PanelViewer() override {
        tm_help_hide();
        tm_help_turn(nullptr);
        sessionPointer_ = nullptr;
    }

    void receive(std::string_view bytes) override { session_.receive(bytes); }
    void inputEnded() override { session_.inputEnded(); }

  private:
    TopicLoader loader_;
    ViewerSession* sessionPointer_ = nullptr;
    PanelWindow window_;
    ViewerSession session_;
};

std::unique_ptr<web::PageViewer> openPanelViewer(web::PageViewer::Hooks hooks) {
    return std::make_unique<PanelViewer>(std::move(hooks));
}

}  // namespace

void useHelpPanel() { web::usePageViewer(openPanelViewer); }

}  // namespace tallymere

// The help panel's events.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tm_help_show_pending(tallymere::ViewerSession* session) {
    if (session != nullptr) session->showPending();
}

EMSCRIPTEN_KEEPALIVE void tm_help_closed(tallymere::ViewerSession* session) {
    if (session != nullptr) session->closedByUser();
}

}  // extern "C"
