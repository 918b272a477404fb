// The program's connection to Qt: the QApplication (made here unless one runs
// already), the message loop, the notice of changed regional settings, and
// requests from the system to end the program.
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QSocketNotifier>
#include <QString>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/contract/backend.h"
#include "platform/qt/qt_bridge.h"

namespace tallymere {

namespace {

// Hears the system's notice of changed regional settings, which Qt delivers to
// the application object as a locale change.
class SettingsWatcher : public QObject {
  public:
    explicit SettingsWatcher(ApplicationEvents& events) : events_(events) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == qApp) events_.settingsChanged();
        return false;
    }

  private:
    ApplicationEvents& events_;
};

// Turns a request to end the program (SIGTERM, SIGINT, SIGHUP) into an event of
// the message loop, so that the program ends as when its main window closes.
// The signal handler only writes a byte; the loop reads it.
class EndRequestWatcher {
  public:
    explicit EndRequestWatcher(ApplicationEvents& events) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets_) != 0) return;
        writeEnd() = sockets_[1];
        notifier_ = std::make_unique<QSocketNotifier>(sockets_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, &events] {
            char byte;
            if (::read(sockets_[0], &byte, 1) == 1) events.endRequested();
        });
        struct sigaction action = {};
        action.sa_handler = [](int) {
            const char byte = 1;
            [[maybe_unused]] const auto written = ::write(writeEnd(), &byte, 1);
        };
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
    }
    ~EndRequestWatcher() {
        if (!notifier_) return;
        for (int signal : kSignals) std::signal(signal, SIG_DFL);
        notifier_.reset();
        writeEnd() = -1;
        ::close(sockets_[0]);
        ::close(sockets_[1]);
    }
    EndRequestWatcher(const EndRequestWatcher&) = delete;
    EndRequestWatcher& operator=(const EndRequestWatcher&) = delete;

  private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    static int& writeEnd() {
        static int fd = -1;
        return fd;
    }

    int sockets_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

// While the QApplication is made, Qt's messages are held back. A display that is
// set but cannot be reached (a dead X server, a stale Wayland socket, common
// after ssh or tmux) makes Qt end the program in a fatal message after a few
// warnings; that becomes one line naming the display, and exit code 1. When the
// application is made, the held messages go on to Qt's own handler.
class StartupMessages {
  public:
    StartupMessages() { previous() = qInstallMessageHandler(&StartupMessages::hold); }
    ~StartupMessages() {
        qInstallMessageHandler(previous());
        for (const Held& message : held())
            previous() ? previous()(message.type, QMessageLogContext(), message.text)
                       : qt_message_output(message.type, QMessageLogContext(), message.text);
        held().clear();
    }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

  private:
    struct Held {
        QtMsgType type;
        QString text;
    };
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static std::vector<Held>& held() {
        static std::vector<Held> messages;
        return messages;
    }
    static void hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtFatalMsg) {
            held().push_back({type, text});
            return;
        }
        // The first warning says what went wrong ("could not connect to display :99");
        // the fatal message only that no platform could be started.
        const QString why = held().empty() ? text : held().front().text;
        const auto setting = [](const char* name) {
            const char* value = std::getenv(name);
            return QString::fromLocal8Bit(value != nullptr ? value : "");
        };
        const QString line =
            QStringLiteral("tallymere: the display cannot be opened: %1 (DISPLAY=%2, "
                           "WAYLAND_DISPLAY=%3); set them to a running session's display, or "
                           "start the program under Xvfb (Debian package xvfb: xvfb-run "
                           "tallymere)\n")
                .arg(why.simplified(), setting("DISPLAY"), setting("WAYLAND_DISPLAY"));
        const QByteArray bytes = line.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
};

class QtApplication final : public ApplicationPeer {
  public:
    QtApplication(int& argc, char** argv, ApplicationEvents& events) {
        if (QApplication::instance() == nullptr) {
            const StartupMessages holdBack;
            application_ = std::make_unique<QApplication>(argc, argv);
        }
        QApplication::setQuitOnLastWindowClosed(false);
        QGuiApplication::setDesktopFileName(QStringLiteral("tallymere"));
        settings_ = std::make_unique<SettingsWatcher>(events);
        endRequests_ = std::make_unique<EndRequestWatcher>(events);
    }
    ~QtApplication() override {
        settings_.reset();
        endRequests_.reset();
        application_.reset();
    }

    void setIcon(const Image& icon) override {
        if (!icon.empty())
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(qt::toQImage(icon))));
    }
    void run() override { QApplication::exec(); }
    // Every loop ends, a modal dialog's among them: Qt's quit() asks the windows
    // to close first, and while a modal dialog is open the program goes on.
    void quit() override { QCoreApplication::exit(0); }

  private:
    std::unique_ptr<QApplication> application_;  // only when no Qt application ran before
    std::unique_ptr<SettingsWatcher> settings_;
    std::unique_ptr<EndRequestWatcher> endRequests_;
};

}  // namespace

std::unique_ptr<ApplicationPeer> createApplicationPeer(int& argc, char** argv,
                                                       ApplicationEvents& events) {
    return std::make_unique<QtApplication>(argc, argv, events);
}

}  // namespace tallymere
