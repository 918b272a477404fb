/*
 * Joins the session to Qt: session callbacks start the timer or emit the quit signal, and the
 * window's close signal is passed back.
 */
#include "help_viewer/qt/viewer_controller.h"

#include "help_viewer/qt/viewer_window.h"

namespace tallymere {

ViewerController::ViewerController(ViewerWindow& window, TopicLoader& loader, Report report,
                                   QObject* parent)
    : QObject(parent),
      session_(window, loader,
               {std::move(report), [this] { showTimer_.start(); },
                [this] {
                    // A show still waiting must not run after the session has ended.
                    showTimer_.stop();
                    emit quitRequested();
                }}) {
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(0);
    connect(&showTimer_, &QTimer::timeout, this, [this] { session_.showPending(); });
    connect(&window, &ViewerWindow::closedByUser, this, [this] { session_.closedByUser(); });
}

}  // namespace tallymere
