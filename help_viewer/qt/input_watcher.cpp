#include "help_viewer/qt/input_watcher.h"

#include <poll.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>

namespace tallymere {

namespace {

// What one turn of the event loop reads at most, so that the window stays
// responsive under a flood of input.
constexpr qsizetype kMaxReadPerTurn = 1 << 20;

bool readableNow(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLIN | POLLHUP)) != 0;
}

}  // namespace

InputWatcher::InputWatcher(int fd, QObject* parent)
    : QObject(parent), fd_(fd), notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, &InputWatcher::readAvailable);
}

void InputWatcher::readAvailable() {
    QByteArray bytes;
    char buffer[16384];
    bool ended = false;
    do {
        const ssize_t count = ::read(fd_, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) break;
        if (count <= 0) {
            ended = true;
            break;
        }
        bytes.append(buffer, count);
    } while (bytes.size() < kMaxReadPerTurn && readableNow(fd_));
    if (!bytes.isEmpty()) emit bytesRead(bytes);
    if (ended) {
        notifier_->setEnabled(false);
        emit inputEnded();
    }
}

}  // namespace tallymere
