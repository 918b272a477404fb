#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string_view>

#include "help_viewer/topic_loader.h"
#include "help_viewer/viewer_session.h"

namespace tallymere {

class ViewerWindow;

// The viewer session (viewer_session.h) on Qt's event loop: a request is shown from a
// zero-time timer, that is on the next turn of the loop, and the end of the session is the
// signal quitRequested.
class ViewerController : public QObject {
    Q_OBJECT

  public:
    // report: writes one report line (help_protocol.h) to the program.
    using Report = std::function<void(std::string_view line)>;

    ViewerController(ViewerWindow& window, TopicLoader& loader, Report report,
                     QObject* parent = nullptr);

    // The next bytes of the viewer's input.
    void receive(std::string_view bytes) { session_.receive(bytes); }
    void inputEnded() { session_.inputEnded(); }

  signals:
    void quitRequested();

  private:
    QTimer showTimer_;
    ViewerSession session_;
};

}  // namespace tallymere
