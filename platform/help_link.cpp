#include "platform/help_link.h"

#include <filesystem>
#include <system_error>

#include "platform/help_process.h"
#include "help_protocol/help_protocol.h"
#include "platform/message_dialog.h"

namespace tallymere {

namespace {

// How long the end of the program waits for a released viewer to end before
// it stops it; a viewer answers a quit request at once.
constexpr int kReleaseWaitMs = 2000;

#ifdef _WIN32
constexpr const char* kViewerName = "tallymere-help.exe";
#else
constexpr const char* kViewerName = "tallymere-help";
#endif

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string quoted(const std::string& path) { return '"' + path + '"'; }

void showFailureDialog(const std::string& message) {
    MessageDlg(message, DialogKind::Error, DialogButton::OK, 0, {});
}

}  // namespace

std::vector<std::string> helpViewerCandidates(const std::string& programFolder) {
    const std::filesystem::path folder(programFolder);
    return {(folder / kViewerName).lexically_normal().string(),
            (folder / ".." / "libexec" / "tallymere" / kViewerName).lexically_normal().string()};
}

struct HelpLink::Impl {
    enum class LastRequest { None, Context, Quit };

    std::string viewerProgram;
    FailureReport report;
    std::unique_ptr<HelpProcess> viewer;
    // What the viewer last reported of its window, or, after a request, that
    // it is about to show it.
    bool windowShown = false;
    LastRequest last = LastRequest::None;
    int lastContext = 0;
    bool failureReported = false;

    // Reads the viewer's reports so far; a viewer that has ended shows nothing.
    void follow() {
        if (!viewer) return;
        for (const std::string& line : viewer->readLines())
            if (const auto report = parseViewerReport(line))
                windowShown = report->kind == ViewerReport::Kind::Shown;
        if (!viewer->running()) {
            viewer.reset();
            windowShown = false;
        }
    }

    // Starts the viewer; false, after telling the user the first time, when
    // it is missing or cannot be started.
    bool start() {
        const std::vector<std::string> candidates =
            viewerProgram.empty() ? helpViewerCandidates(runningProgramFolder())
                                  : std::vector<std::string>{viewerProgram};
        for (const std::string& program : candidates) {
            if (!isFile(program)) continue;
            viewer = makeHelpProcess();
            if (viewer->start(program)) return true;
            viewer.reset();
            fail("Help cannot be shown: the help viewer " + quoted(program) +
                 " could not be started.");
            return false;
        }
        if (candidates.size() == 1)
            fail("Help cannot be shown: the help viewer " + quoted(candidates[0]) + " is missing.");
        else
            fail("Help cannot be shown: the help viewer is missing. It was looked for as " +
                 quoted(candidates[0]) + " and as " + quoted(candidates[1]) + ".");
        return false;
    }

    void fail(const std::string& message) {
        if (failureReported) return;
        failureReported = true;
        report(message);
    }
};

HelpLink::HelpLink(std::string viewerProgram, FailureReport report)
    : impl_(std::make_unique<Impl>()) {
    impl_->viewerProgram = std::move(viewerProgram);
    impl_->report = report ? std::move(report) : FailureReport(showFailureDialog);
}

HelpLink::~HelpLink() { release(); }

void HelpLink::showContext(std::string_view file, int context) {
    impl_->follow();
    if (impl_->windowShown && impl_->last == Impl::LastRequest::Context &&
        impl_->lastContext == context)
        return;
    const std::string line = formatContextRequest(file, context);
    if (line.empty()) return;
    if (!impl_->viewer && !impl_->start()) return;
    impl_->last = Impl::LastRequest::Context;
    impl_->lastContext = context;
    impl_->viewer->write(line);
    impl_->windowShown = true;
}

void HelpLink::release() {
    impl_->last = Impl::LastRequest::Quit;
    impl_->windowShown = false;
    if (!impl_->viewer) return;
    if (impl_->viewer->running()) {
        impl_->viewer->write(formatQuitRequest());
        // The end of its input ends the viewer too, should the request not reach it.
        impl_->viewer->finish(kReleaseWaitMs);
    }
    impl_->viewer.reset();
}

bool HelpLink::isViewerOpen() const {
    impl_->follow();
    return impl_->windowShown;
}

bool HelpLink::isViewerRunning() const {
    impl_->follow();
    return impl_->viewer != nullptr;
}

}  // namespace tallymere
