/*
 * Turns a descriptor's bytes into parsed requests: each activation makes one read, adds it to
 * pending_ and emits what the complete lines hold.
 */
#include "help_viewer/qt/request_reader.h"

#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>

namespace tallymere {

namespace {

constexpr qsizetype kMaxLineLength = 64 * 1024;

}  // namespace

RequestReader::RequestReader(int fd, QObject* parent)
    : QObject(parent), fd_(fd), notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, &RequestReader::readAvailable);
}

void RequestReader::readAvailable() {
    char buffer[4096];
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // Input at its end stays readable, so without disabling the notifier this would fire again on
    // every turn.
    if (count <= 0) {
        notifier_->setEnabled(false);
        emit inputEnded();
        return;
    }
    pending_.append(buffer, count);

    qsizetype newline;
    while ((newline = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(newline);
        pending_.remove(0, newline + 1);
        if (skippingLongLine_) {
            skippingLongLine_ = false;
            continue;
        }
        if (const auto request = parseHelpRequest(std::string_view(line.constData(), line.size())))
            emit requestArrived(*request);
    }
    // Only an unfinished line is left here; the flag makes the loop drop its tail, up to the next
    // newline, unparsed.
    if (pending_.size() > kMaxLineLength) {
        pending_.clear();
        skippingLongLine_ = true;
    }
}

}  // namespace tallymere
