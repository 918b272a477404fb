#include "platform/application.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "platform/form.h"
#include "platform/help_link.h"
#include "platform/message_dialog.h"

namespace tallymere {

TApplication* Application = nullptr;

// Hears the system's notice of changed regional settings, which Qt delivers to
// the application object as a locale change.
class TApplication::EventWatcher : public QObject {
  public:
    explicit EventWatcher(TApplication& application) : application_(application) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == qApp &&
            application_.onSettingChange_)
            dispatchEvent([this](TObject*) { application_.onSettingChange_(); }, &application_);
        return false;
    }

  private:
    TApplication& application_;
};

// Turns a request to end the program (SIGTERM, SIGINT, SIGHUP) into the end of
// the message loop, so that the program ends as when its main window closes:
// forms destroyed, help viewer released, exit code 0. The handler only writes
// a byte; the loop reads it.
class TApplication::EndRequestWatcher {
  public:
    explicit EndRequestWatcher(TApplication& application) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets_) != 0) return;
        writeEnd() = sockets_[1];
        notifier_ = std::make_unique<QSocketNotifier>(sockets_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, &application] {
            char byte;
            if (::read(sockets_[0], &byte, 1) == 1) application.Terminate();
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

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
    if (QApplication::instance() == nullptr)
        qtApplication_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("tallymere"));
    // Read as the XPM it is: a reader left to find the format asks every image
    // plugin whether it can read the file, which loads them all.
    const QString icon = QStringLiteral(":/icons/MAINICON.xpm");
    if (QFile::exists(icon)) {
        QImageReader reader(icon, "XPM");
        reader.setAutoDetectImageFormat(false);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
    }
    watcher_ = std::make_unique<EventWatcher>(*this);
    endRequests_ = std::make_unique<EndRequestWatcher>(*this);
    Application = this;
}

TApplication::~TApplication() {
    destroyComponents();
    mainForm_ = nullptr;
    releaseHelp();
    helpLink_.reset();
    watcher_.reset();
    endRequests_.reset();
    if (Application == this) Application = nullptr;
    qtApplication_.reset();
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_) mainForm_->Show();
    if (!terminated_) QApplication::exec();
    terminated_ = true;
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

HelpLink& TApplication::helpLink() {
    if (!helpLink_) helpLink_ = std::make_unique<HelpLink>(helpViewerProgram_);
    return *helpLink_;
}

bool TApplication::HelpContext(int context) {
    std::string file = helpFile_;
    if (const TForm* form = activeForm(); form != nullptr && !form->HelpFile().empty())
        file = form->HelpFile();
    if (file.empty() || context == 0) return false;
    helpLink().showContext(file, context);
    return true;
}

void TApplication::setHelpViewerProgram(std::string program) {
    releaseHelp();
    helpLink_.reset();
    helpViewerProgram_ = std::move(program);
}

bool TApplication::helpViewerOpen() const { return helpLink_ && helpLink_->isViewerOpen(); }

void TApplication::releaseHelp() {
    // A link that was never made has started no viewer, but the release is
    // still sent through it, so that every end of the program releases.
    helpLink().release();
}

void TApplication::HandleException(std::string_view message) {
    if (onException_)
        onException_(message);
    else
        ShowException(message);
}

void TApplication::ShowException(std::string_view message) {
    MessageDlg(errorReportText(message), DialogKind::Error, DialogButton::OK, 0, {}, title_);
}

std::string errorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

namespace {

// The error report on standard error, for when no dialog can show it. The C
// stream keeps the program free of the C++ streams' start-up work.
void printError(std::string_view message) {
    std::fprintf(stderr, "%s\n", errorReportText(message).c_str());
}

}  // namespace

void dispatchEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    std::string message;
    try {
        handler(sender);
        return;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "An unknown error occurred";
    }
    try {
        if (Application != nullptr)
            Application->HandleException(message);
        else
            printError(message);
    } catch (...) {
        printError(message);
    }
}

}  // namespace tallymere
