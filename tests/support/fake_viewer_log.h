#pragma once

// Helpers for tests of code that makes help requests: the log of what the fake
// help viewer (tests/platform/model/fake_help_viewer.cpp) received, and a wait that
// keeps the event loop running meanwhile.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

namespace tallymere {

// Runs the event loop until `done` holds or five seconds have passed.
inline bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// A fresh log for the fake viewer, which appends "started PID" when it starts,
// one line for each request it reads and "closed" when it plays the user
// closing its window to the file TALLYMERE_FAKE_VIEWER_LOG names. Making one
// points viewers started afterwards at it.
class FakeViewerLog {
  public:
    FakeViewerLog() : path_(dir_.filePath("viewer.log")) {
        qputenv("TALLYMERE_FAKE_VIEWER_LOG", path_.toLocal8Bit());
    }

    bool valid() const { return dir_.isValid(); }

    // Every line, the start lines included, in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return result;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) result.push_back(line.toStdString());
        return result;
    }

    // The requests the viewer received, in order.
    std::vector<std::string> requests() const {
        std::vector<std::string> result;
        for (const std::string& line : lines())
            if (line.rfind("started ", 0) != 0 && line != "closed") result.push_back(line);
        return result;
    }

  private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace tallymere
