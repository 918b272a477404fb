#include "help_viewer/qt/viewer_controller.h"

#include "help_viewer/qt/viewer_window.h"
#include "platform/help_protocol.h"

namespace tallymere {

ViewerController::ViewerController(ViewerWindow& window, Report report, QObject* parent)
    : QObject(parent), window_(window), report_(std::move(report)) {
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(0);
    connect(&showTimer_, &QTimer::timeout, this, &ViewerController::showPending);
    connect(&window_, &ViewerWindow::closedByUser, this, [this] {
        if (!ended_) report_(formatClosedReport());
    });
}

void ViewerController::receive(std::string_view bytes) {
    if (ended_) return;
    reader_.feed(bytes);
    if (reader_.quitRequested()) {
        inputEnded();
        return;
    }
    if (!showTimer_.isActive()) showTimer_.start();
}

void ViewerController::inputEnded() {
    if (ended_) return;
    ended_ = true;
    showTimer_.stop();
    emit quitRequested();
}

void ViewerController::showPending() {
    const std::optional<HelpRequest> request = reader_.takeRequest();
    if (!request) return;
    const QString file = QString::fromStdString(request->file);
    if (window_.isVisible() && !window_.isMinimized() && file == shownFile_ &&
        request->context == shownContext_)
        return;
    window_.showTopic(file, request->context);
    shownFile_ = file;
    shownContext_ = request->context;
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
    report_(formatShownReport(request->context));
}

}  // namespace tallymere
