// How long the help link's requests, the event loop's turns and the release take against
// viewers that misbehave (tests/platform/model/misbehaving_viewers.h), beside the yardsticks
// they must stay under: a link that waited on its viewer would take seconds, or for good.
// Exits 1 when a figure is over its yardstick.
//   Linux:   QT_QPA_PLATFORM=offscreen build/bench/help/misbehaving_viewer_bench
//   Windows: wine build-windows/bench/help/misbehaving_viewer_bench.exe (the bad viewer is
//            copied beside it)
#include <cstdio>
#include <string>

#include "tests/platform/model/misbehaving_viewers.h"

#ifndef _WIN32
#include <QCoreApplication>
#endif

namespace {

using namespace tallymere::misbehaving_viewers;

// Generous: a loaded machine stays well inside them.
constexpr long long kMaxRequestMs = 500;
constexpr long long kMaxTurnMs = 500;
constexpr long long kMaxReleaseMs = 3000;

bool within(const char* what, long long ms, long long yardstick) {
    std::printf("  %-26s %6lld ms  (yardstick %lld ms)%s\n", what, ms, yardstick,
                ms < yardstick ? "" : "  OVER");
    return ms < yardstick;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    QCoreApplication application(argc, argv);
#else
    (void)argc;
    (void)argv;
#endif
    const std::string log = temporaryFile("bench_viewer");
    setEnvironment("TALLYMERE_FAKE_VIEWER_LOG", log);
    bool allWithin = true;
    for (const Misbehaviour& row : kMisbehaviours) {
        setEnvironment("TALLYMERE_BAD_VIEWER", row.mode);
        const Play seen = play(row, badViewer());
        std::printf("%s (%d requests, %d viewer starts):\n", row.mode, row.presses, startsIn(log));
        allWithin &= within("longest request", seen.longestRequestMs, kMaxRequestMs);
        allWithin &= within("longest event-loop turn", seen.longestTurnMs, kMaxTurnMs);
        allWithin &= within("release", seen.releaseMs, kMaxReleaseMs);
        std::remove(log.c_str());
    }
    return allWithin ? 0 : 1;
}
