#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace tallymere::web {

// A help viewer that runs inside the page, as a viewer program runs beside a desktop one: the
// backend's help process writes the request lines to it and is told its reports. The program
// provides it (the help viewer's panel, help_viewer/web/), so the backend knows no viewer.
class PageViewer {
  public:
    struct Hooks {
        std::function<void(std::string_view)> report;  // report lines, as the viewer writes them
        std::function<void()> ended;                   // the viewer has ended of itself
    };
    virtual ~PageViewer() = default;  // the viewer's window goes away with it
    virtual void receive(std::string_view bytes) = 0;
    virtual void inputEnded() = 0;  // no more requests: the viewer ends
};

using PageViewerFactory = std::unique_ptr<PageViewer> (*)(PageViewer::Hooks hooks);

// The viewer help requests start; without one the help process does not start, as when a
// desktop program finds no viewer program.
void usePageViewer(PageViewerFactory open);

}  // namespace tallymere::web
