// The help viewer's process on Qt: a QProcess with its standard input and
// output piped to the program and its error output forwarded.
#include "platform/help_process.h"

#include <QCoreApplication>
#include <QProcess>

namespace tallymere {

namespace {

// Starting is a fork and an exec; a program that cannot run fails at once.
constexpr int kStartWaitMs = 5000;

// The viewer's reports are short lines; a longer run of bytes without a line
// feed is no report and is dropped rather than kept.
constexpr qint64 kMaxLineLength = 4096;

class QtHelpProcess final : public HelpProcess {
  public:
    bool start(const std::string& program) override {
        process_.setProgram(QString::fromStdString(program));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QIODevice::ReadWrite);
        return process_.waitForStarted(kStartWaitMs);
    }

    void write(std::string_view line) override {
        process_.write(line.data(), static_cast<qint64>(line.size()));
        // Hands the line to the system now rather than on the event loop's
        // next turn; a pipe takes a short line at once.
        process_.waitForBytesWritten(0);
    }

    std::vector<std::string> readLines() override {
        // Takes in what the viewer has written but the event loop has not read
        // yet, so that a report the viewer made before the user's next key
        // press is known when that key press is handled. Waits for nothing.
        if (process_.state() == QProcess::Running) process_.waitForReadyRead(0);
        std::vector<std::string> lines;
        while (process_.canReadLine()) {
            QByteArray line = process_.readLine();
            line.chop(1);
            if (line.size() <= kMaxLineLength) lines.push_back(line.toStdString());
        }
        if (process_.bytesAvailable() > kMaxLineLength) process_.readAll();
        return lines;
    }

    bool running() override { return process_.state() != QProcess::NotRunning; }

    void finish(int waitMs) override {
        if (process_.state() == QProcess::NotRunning) return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(waitMs)) {
            process_.kill();
            process_.waitForFinished(waitMs);
        }
    }

  private:
    QProcess process_;
};

}  // namespace

std::unique_ptr<HelpProcess> makeHelpProcess() { return std::make_unique<QtHelpProcess>(); }

std::string runningProgramFolder() {
    if (QCoreApplication::instance() == nullptr) return {};
    return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace tallymere
