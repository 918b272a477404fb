// The program's connection to the page. A page has no message loop of its own to run: the
// browser's handles the events, so run() tells the page that the program has started and
// returns, and the program lives on in its objects (the program's main keeps them beyond its
// return); quit() tells the page that the program has ended.
#include <emscripten/emscripten.h>

#include "platform/contract/backend.h"
#include "platform/web/dom.h"

namespace tallymere {

namespace {

class WebApplication final : public ApplicationPeer {
  public:
    explicit WebApplication(ApplicationEvents& events) { tm_application(&events); }
    ~WebApplication() override { tm_application(nullptr); }

    // The page's icons are the manifest's.
    void setIcon(const Image&) override {}
    void run() override { tm_started(); }
    void quit() override { tm_quit(); }
};

}  // namespace

std::unique_ptr<ApplicationPeer> createApplicationPeer(int&, char**, ApplicationEvents& events) {
    return std::make_unique<WebApplication>(events);
}

}  // namespace tallymere

extern "C" EMSCRIPTEN_KEEPALIVE void tm_settings_changed(tallymere::ApplicationEvents* events) {
    if (events != nullptr) events->settingsChanged();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tm_screen_changed(tallymere::ApplicationEvents* events) {
    if (events != nullptr) events->screenChanged();
}
