#include "platform/model/help_link.h"

#include <algorithm>
#include <cstdio>

#include "help_protocol/help_protocol.h"
#include "platform/contract/backend.h"
#include "platform/model/message_dialog.h"
#include "system/files.h"
#include "system/help_process.h"

namespace tallymere {

namespace {

// How long the end of the program waits for a released viewer to end before
// it stops it; a viewer answers a quit request at once.
constexpr int kReleaseWaitMs = 1000;

// A viewer that ends sooner than this after its start has failed; after two
// such ends in a row it is not started again.
constexpr int kQuickEndMs = 2000;
constexpr int kQuickEndsToGiveUp = 2;

// The viewer's reports are short lines; a longer run of bytes without a line
// feed is no report and is dropped up to its line feed rather than kept.
constexpr std::size_t kMaxReportLength = 256;

// A viewer writes a short report when its window is shown or closed, and next
// to nothing on its error output. One that has written this much in all is out
// of order: it is stopped, so that reading it costs the program no more time.
constexpr std::size_t kMaxViewerOutput = std::size_t{1} << 20;

// Of a viewer's error output this much goes on to the program's error output as
// it comes; the rest is dropped with a note, so that a viewer cannot fill the
// log the program writes to.
constexpr std::size_t kMaxPassedErrors = 8192;

const std::string kViewerName = std::string("tallymere-help") + kProgramFileEnding;
constexpr char kSeparator = kFolderSeparator;

bool isSeparator(char c) { return c == '/' || c == kSeparator; }

// The folder's path ending in one separator, or empty for none.
std::string asFolder(std::string folder) {
    while (folder.size() > 1 && isSeparator(folder.back()) &&
           isSeparator(folder[folder.size() - 2]))
        folder.pop_back();
    if (!folder.empty() && !isSeparator(folder.back())) folder += kSeparator;
    return folder;
}

// The folder above, ending in a separator: "/opt/tm/bin/" gives "/opt/tm/"; a root stays
// itself, and a relative folder of one part gives the current one (empty).
std::string parentFolder(const std::string& folder) {
    std::string path = asFolder(folder);
    if (path.size() <= 1 || (path.size() == 3 && path[1] == ':')) return path;
    path.pop_back();
    const std::size_t last = path.find_last_of(kSeparator == '/' ? "/" : "/\\");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string inQuotes(const std::string& path) { return '"' + path + '"'; }

void showFailureDialog(const std::string& message) {
    MessageDlg(message, DialogKind::Error, DialogButton::OK, 0, {});
}

}  // namespace

std::vector<std::string> helpViewerCandidates(const std::string& programFolder) {
    // Put together as text: the C++ library's paths bring its locales with them, which would
    // make the Windows program twice as big.
    const std::string libexec = std::string("libexec") + kSeparator + "tallymere" + kSeparator;
    return {asFolder(programFolder) + kViewerName,
            parentFolder(programFolder) + libexec + kViewerName};
}

struct HelpLink::Impl final : HelpProcessEvents {
    enum class LastRequest { None, Context, Quit };

    std::string viewerProgram;
    FailureReport report;
    std::unique_ptr<HelpProcess> viewer;
    std::string viewerPath;  // the program the viewer was started from
    // What the viewer last reported of its window, or, after a request, that
    // it is about to show it.
    bool windowShown = false;
    LastRequest last = LastRequest::None;
    int lastContext = 0;
    bool failureReported = false;
    // Viewers in a row that ended soon after their start; at kQuickEndsToGiveUp
    // the link gives up on the viewer until the program starts again.
    int quickEnds = 0;
    bool givenUp = false;
    // The report line being read, and whether the line is too long to be one
    // and is being dropped up to its line feed.
    std::string pending;
    bool dropping = false;
    // What the viewer has written in all, and whether it wrote so much that it
    // was stopped.
    std::size_t outputSeen = 0;
    bool flooded = false;
    // Whether the viewer has made a report: one that ends before any has failed
    // to start, one that ends after has been ended.
    bool reportedAny = false;
    // Of its error output, what went on to the program's, and what was dropped.
    std::size_t errorsPassed = 0;
    std::size_t errorsDropped = 0;
    // A failure found while following the viewer, told on the next request.
    std::string pendingFailure;

    // Counts what the viewer wrote; false, once it has been stopped for
    // writing too much, for bytes that are then dropped unread.
    bool counted(std::size_t size) {
        if (flooded) return false;
        outputSeen += size;
        if (outputSeen <= kMaxViewerOutput) return true;
        flooded = true;
        viewer->stop();
        return false;
    }

    void errorOutput(std::string_view bytes) override {
        if (!counted(bytes.size())) return;
        const std::size_t pass = std::min(bytes.size(), kMaxPassedErrors - errorsPassed);
        std::fwrite(bytes.data(), 1, pass, stderr);
        errorsPassed += pass;
        if (pass < bytes.size()) {
            if (errorsDropped == 0)
                std::fprintf(stderr,
                             "\n[help viewer: its error output beyond %zu bytes is dropped]\n",
                             kMaxPassedErrors);
            errorsDropped += bytes.size() - pass;
        }
        std::fflush(stderr);
    }

    // Says how much of the viewer's error output was dropped, once it has gone,
    // and forgets what was counted of its output.
    void forgetViewerOutput() {
        if (errorsDropped > 0)
            std::fprintf(stderr, "[help viewer: %zu bytes of its error output were dropped]\n",
                         errorsDropped);
        errorsPassed = 0;
        errorsDropped = 0;
        outputSeen = 0;
        flooded = false;
        reportedAny = false;
    }

    // Takes the viewer's output as it comes. Of the lines it completes only the
    // last report counts, so they are read from the end; all that is kept is
    // the line not yet complete, and that only up to kMaxReportLength.
    void output(std::string_view bytes) override {
        if (!counted(bytes.size())) return;
        const std::size_t last = bytes.rfind('\n');
        if (last == std::string_view::npos) {
            keep(bytes);
            return;
        }
        const std::size_t first = bytes.find('\n');
        bool reported = false;
        for (std::size_t end = last; end > first && !reported;) {
            const std::size_t start = bytes.rfind('\n', end - 1) + 1;
            reported = take(bytes.substr(start, end - start));
            end = start - 1;
        }
        // The first line, which began with what was kept before.
        keep(bytes.substr(0, first));
        if (!reported && !dropping) take(pending);
        pending.clear();
        dropping = false;
        keep(bytes.substr(last + 1));
    }

    // Adds to the line not yet complete; one too long to be a report is
    // dropped up to its line feed.
    void keep(std::string_view piece) {
        if (dropping) return;
        if (pending.size() + piece.size() > kMaxReportLength) {
            pending.clear();
            dropping = true;
            return;
        }
        pending.append(piece);
    }

    // True when the line is a report, which then says whether the window is shown.
    bool take(std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto report =
            line.size() <= kMaxReportLength ? parseViewerReport(line) : std::nullopt;
        if (report) windowShown = report->kind == ViewerReport::Kind::Shown;
        if (report) reportedAny = true;
        return report.has_value();
    }

    // Reads the viewer's reports so far; a viewer that has ended shows nothing.
    void follow() {
        if (!viewer) return;
        viewer->poll();
        if (!viewer->running()) drop();
    }

    // Lets go of the viewer, stopping it if it still runs, and counts a
    // viewer that ended soon after its start without a report. A viewer that
    // ended so, or was stopped for writing too much, is told on the next request.
    void drop() {
        const bool wasFlooded = flooded;
        const bool endedUnseen = !wasFlooded && !reportedAny && !viewer->running();
        viewer->finish(0);
        const int lifetime = viewer->lifetimeMs();
        viewer.reset();
        windowShown = false;
        pending.clear();
        dropping = false;
        forgetViewerOutput();
        if (wasFlooded) {
            pendingFailure = "Help cannot be shown: the help viewer " + inQuotes(viewerPath) +
                             " wrote far more than a help viewer writes, and was stopped.";
        }
        if (!endedUnseen || lifetime < 0 || lifetime >= kQuickEndMs) {
            quickEnds = 0;
            return;
        }
        pendingFailure = "Help cannot be shown: the help viewer " + inQuotes(viewerPath) +
                         " ended as soon as it was started.";
        if (++quickEnds >= kQuickEndsToGiveUp) givenUp = true;
    }

    // Tells a failure found while following the viewer; true when there was one.
    bool tellPendingFailure() {
        if (pendingFailure.empty()) return false;
        fail(pendingFailure);
        pendingFailure.clear();
        return true;
    }

    // Starts the viewer; false, after telling the user the first time, when
    // it is missing or cannot be started.
    bool start() {
        if (givenUp) return false;
        const std::vector<std::string> candidates =
            viewerProgram.empty() ? helpViewerCandidates(runningProgramFolder())
                                  : std::vector<std::string>{viewerProgram};
        for (const std::string& program : candidates) {
            if (!isRegularFile(program)) continue;
            viewer = createHelpProcess(*this);
            viewerPath = program;
            if (viewer->start(program)) return true;
            viewer.reset();
            fail("Help cannot be shown: the help viewer " + inQuotes(program) +
                 " could not be started.");
            return false;
        }
        if (candidates.size() == 1)
            fail("Help cannot be shown: the help viewer " + inQuotes(candidates[0]) +
                 " is missing.");
        else
            fail("Help cannot be shown: the help viewer is missing. It was looked for as " +
                 inQuotes(candidates[0]) + " and as " + inQuotes(candidates[1]) + ".");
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
    // A request that finds the viewer failed says so, rather than starting
    // another that shows nothing.
    if (impl_->tellPendingFailure()) return;
    if (impl_->windowShown && impl_->last == Impl::LastRequest::Context &&
        impl_->lastContext == context)
        return;
    const std::string line = formatContextRequest(file, context);
    if (line.empty()) return;
    if (!impl_->viewer && !impl_->start()) return;
    impl_->last = Impl::LastRequest::Context;
    impl_->lastContext = context;
    // A viewer that does not take its requests is no longer listening; the
    // next request starts another.
    if (!impl_->viewer->write(line)) {
        impl_->drop();
        impl_->tellPendingFailure();
        return;
    }
    impl_->windowShown = true;
}

void HelpLink::release() {
    impl_->last = Impl::LastRequest::Quit;
    if (impl_->viewer && impl_->viewer->running()) {
        impl_->viewer->write(formatQuitRequest());
        // The end of its input ends the viewer too, should the request not reach
        // it; one that ends neither way is stopped.
        impl_->viewer->finish(kReleaseWaitMs);
    }
    // Reports read while it ended count no more.
    impl_->viewer.reset();
    impl_->windowShown = false;
    impl_->forgetViewerOutput();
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
