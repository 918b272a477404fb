// The help viewer in the page. A page starts no programs: the viewer's own core (its session,
// topic loader and help-file reader, the same as the desktop viewer's) runs in the program, and
// its window is the page's help panel. The request and report lines go between the link and the
// session as they would through the pipes, so the link works as with a viewer of its own.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "help_viewer/help_window.h"
#include "help_viewer/topic_loader.h"
#include "help_viewer/viewer_session.h"
#include "platform/contract/backend.h"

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

class PageHelpProcess final : public HelpProcess {
  public:
    explicit PageHelpProcess(HelpProcessEvents& events) : events_(events) {}
    ~PageHelpProcess() override { finish(0); }

    bool start(const std::string&) override {
        loader_ = std::make_unique<TopicLoader>(std::vector<std::filesystem::path>{kHelpFolder});
        window_ = std::make_unique<PanelWindow>(sessionPointer_);
        session_ = std::make_unique<ViewerSession>(
            *window_, *loader_,
            ViewerSession::Hooks{[this](std::string_view line) { reports_ += line; },
                                 [this] { tm_help_turn(session_.get()); },
                                 [this] {
                                     running_ = false;
                                     ended_ = emscripten_get_now();
                                 }});
        sessionPointer_ = session_.get();
        running_ = true;
        started_ = emscripten_get_now();
        ended_ = 0;
        return true;
    }
    bool write(std::string_view bytes) override {
        if (!running_) return false;
        session_->receive(bytes);
        return true;
    }
    void poll() override {
        if (reports_.empty()) return;
        const std::string reports = std::move(reports_);
        reports_.clear();
        events_.output(reports);
    }
    bool running() override { return running_; }
    int lifetimeMs() override {
        return running_ || ended_ == 0 ? -1 : static_cast<int>(ended_ - started_);
    }
    void finish(int) override {
        if (!session_) return;
        if (running_) session_->inputEnded();
        running_ = false;
        ended_ = emscripten_get_now();
        tm_help_hide();
        tm_help_turn(nullptr);
        sessionPointer_ = nullptr;
        session_.reset();
    }

  private:
    HelpProcessEvents& events_;
    std::unique_ptr<TopicLoader> loader_;
    std::unique_ptr<PanelWindow> window_;
    std::unique_ptr<ViewerSession> session_;
    ViewerSession* sessionPointer_ = nullptr;
    std::string reports_;
    bool running_ = false;
    double started_ = 0;
    double ended_ = 0;
};

}  // namespace

std::unique_ptr<HelpProcess> createHelpProcess(HelpProcessEvents& events) {
    return std::make_unique<PageHelpProcess>(events);
}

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
