#pragma once

#include <QByteArray>
#include <QObject>

#include "platform/help_protocol.h"

class QSocketNotifier;

namespace tallymere {

// Reads request lines from a file descriptor (the viewer's standard input) as
// they arrive, without blocking the event loop. Lines that are no request are
// skipped; so is an overlong line, which no program of ours writes.
class RequestReader : public QObject {
    Q_OBJECT

  public:
    explicit RequestReader(int fd, QObject* parent = nullptr);

  signals:
    void requestArrived(const tallymere::HelpRequest& request);
    void inputEnded();

  private:
    void readAvailable();

    int fd_;
    QSocketNotifier* notifier_;
    QByteArray pending_;
    bool skippingLongLine_ = false;
};

}  // namespace tallymere
