#include "platform/help_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include "platform/help_protocol.h"

namespace tallymere {

namespace {

// How long the end of the program waits for a released viewer to close before
// it stops it; a viewer answers a quit request at once.
constexpr int kReleaseWaitMs = 2000;

}  // namespace

struct HelpLink::Impl {
    enum class LastRequest { None, Context, Quit };

    std::string viewerProgram;
    std::unique_ptr<QProcess> viewer;
    LastRequest last = LastRequest::None;
    int lastContext = 0;

    bool running() const { return viewer && viewer->state() != QProcess::NotRunning; }

    QString programPath() const {
        if (!viewerProgram.empty()) return QString::fromStdString(viewerProgram);
        return QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("tallymere-help"));
    }

    // Starts the viewer without waiting for it; what is written to it before it
    // runs is kept and delivered once it does.
    void start() {
        viewer = std::make_unique<QProcess>();
        const QString path = programPath();
        viewer->setProgram(path);
        viewer->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(
            viewer.get(), &QProcess::errorOccurred, [path](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart)
                    qWarning("The help viewer %s could not be started.", qPrintable(path));
            });
        viewer->start();
    }

    void send(const std::string& line) {
        if (viewer) viewer->write(line.data(), static_cast<qint64>(line.size()));
    }
};

HelpLink::HelpLink(std::string viewerProgram) : impl_(std::make_unique<Impl>()) {
    impl_->viewerProgram = std::move(viewerProgram);
}

HelpLink::~HelpLink() { release(); }

void HelpLink::showContext(std::string_view file, int context) {
    if (isViewerOpen() && impl_->last == Impl::LastRequest::Context &&
        impl_->lastContext == context)
        return;
    const std::string line = formatContextRequest(file, context);
    if (line.empty()) return;
    impl_->last = Impl::LastRequest::Context;
    impl_->lastContext = context;
    if (!impl_->running()) impl_->start();
    impl_->send(line);
}

void HelpLink::release() {
    impl_->last = Impl::LastRequest::Quit;
    if (!impl_->running()) {
        impl_->viewer.reset();
        return;
    }
    QProcess& viewer = *impl_->viewer;
    impl_->send(formatQuitRequest());
    // The end of input closes the viewer too, should the quit request not reach it.
    viewer.closeWriteChannel();
    if (!viewer.waitForFinished(kReleaseWaitMs)) {
        viewer.kill();
        viewer.waitForFinished(kReleaseWaitMs);
    }
    impl_->viewer.reset();
}

bool HelpLink::isViewerOpen() const { return impl_->running(); }

}  // namespace tallymere
