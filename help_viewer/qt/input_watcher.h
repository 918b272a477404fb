#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace tallymere {

// Watches a file descriptor (the viewer's standard input) from the event loop
// and hands on, each time it is readable, everything that can be read from it
// without waiting, so that a burst of requests arrives in few pieces.
class InputWatcher : public QObject {
    Q_OBJECT

  public:
    explicit InputWatcher(int fd, QObject* parent = nullptr);

  signals:
    void bytesRead(const QByteArray& bytes);
    void inputEnded();

  private:
    void readAvailable();

    int fd_;
    QSocketNotifier* notifier_;
};

}  // namespace tallymere
