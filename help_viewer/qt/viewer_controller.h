#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string_view>

#include "help_viewer/request_reader.h"

namespace tallymere {

class ViewerWindow;

// What the viewer does with its input: shows the window at the topic asked for
// and reports it, reports when the user closes the window, and asks to end on
// a quit request or at the end of its input. A request is shown on the next
// turn of the event loop, so that requests that arrive together are shown
// once, as the last of them, and the window is raised once. A request for the
// topic the window already shows, visible and not minimised, changes nothing.
class ViewerController : public QObject {
    Q_OBJECT

  public:
    // report: writes one report line (help_protocol.h) to the program.
    using Report = std::function<void(std::string_view line)>;

    ViewerController(ViewerWindow& window, Report report, QObject* parent = nullptr);

    // The next bytes of the viewer's input.
    void receive(std::string_view bytes);
    void inputEnded();

  signals:
    void quitRequested();

  private:
    void showPending();

    ViewerWindow& window_;
    Report report_;
    RequestReader reader_;
    QTimer showTimer_;
    QString shownFile_;
    int shownContext_ = 0;
    bool ended_ = false;
};

}  // namespace tallymere
