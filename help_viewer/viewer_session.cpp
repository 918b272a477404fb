/*
 * Turns input into pages on show and reports about them. receive feeds the reader and queues one
 * turn however many requests came, and showPending on that turn takes the last of them, loads its
 * page and raises the window. Once ended_ is set, later calls show and report nothing.
 */
#include "help_viewer/viewer_session.h"

#include "help_protocol/help_protocol.h"

namespace tallymere {

ViewerSession::ViewerSession(HelpWindow& window, TopicLoader& loader, Hooks hooks)
    : window_(window), loader_(loader), hooks_(std::move(hooks)) {}

void ViewerSession::receive(std::string_view bytes) {
    if (ended_) return;
    reader_.feed(bytes);
    if (reader_.quitRequested()) {
        inputEnded();
        return;
    }
    if (!turnQueued_) {
        turnQueued_ = true;
        hooks_.scheduleTurn();
    }
}

void ViewerSession::inputEnded() {
    if (ended_) return;
    ended_ = true;
    hooks_.end();
}

void ViewerSession::showPending() {
    // Cleared before the returns below, or later input would queue no further turn.
    turnQueued_ = false;
    if (ended_) return;
    const std::optional<HelpRequest> request = reader_.takeRequest();
    if (!request) return;
    if (window_.inView() && shownRequest_ && shownRequest_->file == request->file &&
        shownRequest_->context == request->context)
        return;
    HelpPage page = loader_.load(request->file, request->context);
    // A hidden window can still hold this very page.
    if (!shownPage_ || page != *shownPage_) {
        window_.showPage(page);
        shownPage_ = std::move(page);
    }
    shownRequest_ = request;
    window_.bringUp();
    hooks_.report(formatShownReport(request->context));
}

void ViewerSession::closedByUser() {
    if (!ended_) hooks_.report(formatClosedReport());
}

}  // namespace tallymere
