// The help viewer's process on Qt: a QProcess with its standard input, output
// and error output piped to the program. QProcess reads the viewer's output
// into buffers of its own whenever the event loop runs; it is taken out and
// handed on as it comes, so that a buffer never holds more than one read from
// its pipe.
#include <QElapsedTimer>
#include <QProcess>

#include "platform/contract/backend.h"

namespace tallymere {

namespace {

// Starting is a fork and an exec; a program that cannot run fails at once.
constexpr int kStartWaitMs = 5000;

class QtHelpProcess final : public HelpProcess {
  public:
    explicit QtHelpProcess(HelpProcessEvents& events) : events_(events) {
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { handOver(); });
        QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { handOver(); });
        QObject::connect(&process_, &QProcess::finished, [this] {
            if (lifetimeMs_ < 0) lifetimeMs_ = static_cast<int>(started_.elapsed());
        });
    }

    ~QtHelpProcess() override {
        // QProcess's own destructor would wait up to 30 s for a stopped process.
        QObject::disconnect(&process_, nullptr, nullptr, nullptr);
        finish(0);
    }

    bool start(const std::string& program) override {
        process_.setProgram(QString::fromStdString(program));
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        lifetimeMs_ = -1;
        stopped_ = false;
        started_.start();
        process_.start(QIODevice::ReadWrite);
        return process_.waitForStarted(kStartWaitMs);
    }

    bool write(std::string_view bytes) override {
        if (process_.state() != QProcess::Running) return false;
        process_.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Hands the bytes to the pipe now rather than on the event loop's next
        // turn; the pipe does not block, and takes what fits.
        process_.waitForBytesWritten(0);
        return process_.state() == QProcess::Running &&
               process_.bytesToWrite() <= static_cast<qint64>(help_process_limits::kQueuedInput);
    }

    void poll() override {
        // Takes in what the viewer has written but the event loop has not read
        // yet, so that a report the viewer made before the user's next key
        // press is known when that key press is handled. Waits for nothing.
        if (process_.state() == QProcess::Running) process_.waitForReadyRead(0);
        handOver();
    }

    bool running() override {
        // Notices an end the event loop has not seen yet.
        if (process_.state() == QProcess::Running) process_.waitForFinished(0);
        return process_.state() != QProcess::NotRunning;
    }

    int lifetimeMs() override { return running() ? -1 : lifetimeMs_; }

    void stop() override {
        stopped_ = true;
        // The end is collected by the event loop, or by running() and finish().
        if (process_.state() != QProcess::NotRunning) process_.kill();
    }

    void finish(int waitMs) override {
        if (process_.state() == QProcess::NotRunning) return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(waitMs)) {
            process_.kill();
            // A killed process ends at once; this only collects it.
            process_.waitForFinished(1000);
        }
    }

  private:
    // Everything QProcess has read, handed on and dropped: that is one read
    // from the pipe, at most the pipe's size.
    void handOver() {
        char buffer[4096];
        for (const QProcess::ProcessChannel channel :
             {QProcess::StandardOutput, QProcess::StandardError}) {
            process_.setReadChannel(channel);
            for (qint64 got; !stopped_ && (got = process_.read(buffer, sizeof buffer)) > 0;) {
                const std::string_view bytes(buffer, static_cast<std::size_t>(got));
                if (channel == QProcess::StandardOutput)
                    events_.output(bytes);
                else
                    events_.errorOutput(bytes);
            }
            // What a stopped viewer wrote last is dropped unread.
            if (stopped_) process_.readAll();
        }
        process_.setReadChannel(QProcess::StandardOutput);
    }

    HelpProcessEvents& events_;
    QProcess process_;
    QElapsedTimer started_;
    int lifetimeMs_ = -1;
    bool stopped_ = false;
};

}  // namespace

std::unique_ptr<HelpProcess> createHelpProcess(HelpProcessEvents& events) {
    return std::make_unique<QtHelpProcess>(events);
}

}  // namespace tallymere
