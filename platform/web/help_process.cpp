// The help viewer's process in the page. A page starts no programs: the viewer the program
// chose (web::usePageViewer) runs inside it, and the request and report lines go between the
// link and that viewer as they would through the pipes, so the link works as with a viewer of
// its own.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "platform/contract/backend.h"
#include "platform/web/page_viewer.h"
#include "system/help_process.h"

namespace tallymere {

namespace {

web::PageViewerFactory pageViewer = nullptr;

class PageHelpProcess final : public HelpProcess {
  public:
    explicit PageHelpProcess(HelpProcessEvents& events) : events_(events) {}
    ~PageHelpProcess() override { finish(0); }

    bool start(const std::string&) override {
        if (pageViewer == nullptr) return false;
        viewer_ =
            pageViewer(web::PageViewer::Hooks{[this](std::string_view line) { reports_ += line; },
                                              [this] {
                                                  running_ = false;
                                                  ended_ = emscripten_get_now();
                                              }});
        running_ = true;
        started_ = emscripten_get_now();
        ended_ = 0;
        return true;
    }
    bool write(std::string_view bytes) override {
        if (!running_) return false;
        viewer_->receive(bytes);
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
    void stop() override {
        if (!running_) return;
        running_ = false;
        ended_ = emscripten_get_now();
    }
    void finish(int) override {
        if (!viewer_) return;
        if (running_) viewer_->inputEnded();
        running_ = false;
        ended_ = emscripten_get_now();
        viewer_.reset();
    }

  private:
    HelpProcessEvents& events_;
    std::unique_ptr<web::PageViewer> viewer_;
    std::string reports_;
    bool running_ = false;
    double started_ = 0;
    double ended_ = 0;
};

}  // namespace

void web::usePageViewer(PageViewerFactory open) { pageViewer = open; }

std::unique_ptr<HelpProcess> createHelpProcess(HelpProcessEvents& events) {
    return std::make_unique<PageHelpProcess>(events);
}

}  // namespace tallymere
