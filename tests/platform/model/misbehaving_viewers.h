#pragma once

// The help link against viewers that misbehave (bad_help_viewer.cpp), as its test
// (help_link_bad_viewer_test.cpp) and its benchmark (bench/help/misbehaving_viewer_bench.cpp)
// play them, on the backend they are built with: Qt on Linux, Win32 under Wine. The test checks
// what the link does; the benchmark how long its requests, the event loop's turns and the
// release take.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/model/help_link.h"
#include "system/files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// After the Windows header, which psapi.h needs.
#include <psapi.h>
#else
#include <unistd.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's interface (GCC does not install its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#endif

namespace tallymere::misbehaving_viewers {

using Clock = std::chrono::steady_clock;

inline long long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

#ifdef _WIN32

// The viewer stands beside the program that plays it.
inline std::string badViewer() { return runningProgramFolder() + "\\bad_help_viewer.exe"; }

inline void setEnvironment(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.c_str());
}

inline std::string temporaryFile(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".log";
}

// The memory the program has committed for itself (Wine leaves PrivateUsage at 0 and fills
// PagefileUsage, which Windows gives the same value).
inline long long memoryInUse() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long long>(counters.PagefileUsage);
}

// Handles the window messages the thread has, as one turn of the program's message loop.
inline void turnEventLoop() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Lets the viewer run a moment before the loop turns again.
inline void pause() { Sleep(1); }

#else

inline std::string badViewer() { return TALLYMERE_BAD_VIEWER; }

inline void setEnvironment(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}

inline std::string temporaryFile(const char* name) {
    static QTemporaryDir folder;
    return folder.filePath(name).toStdString();
}

// The heap the program holds now (freed blocks a sanitizer keeps back not counted).
inline long long memoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

inline void turnEventLoop() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

inline void pause() { usleep(1000); }

#endif

// One turn of the event loop, noting the longest a turn took where asked.
inline void turnEventLoop(long long* longestTurnMs) {
    const auto start = Clock::now();
    turnEventLoop();
    if (longestTurnMs != nullptr)
        *longestTurnMs = std::max(*longestTurnMs, millisecondsSince(start));
}

// Turns the event loop until `done` holds; false if it does not within a minute, which only a
// link that waits on its viewer for good takes (a bound against hanging, not a figure).
template <typename Condition>
bool eventually(Condition done, long long* longestTurnMs = nullptr) {
    for (const auto start = Clock::now(); !done(); pause()) {
        if (millisecondsSince(start) > 60000) return done();
        turnEventLoop(longestTurnMs);
    }
    return true;
}

struct Misbehaviour {
    const char* mode;  // what the viewer does (bad_help_viewer.cpp)
    int presses;       // help requests made, each followed by a turn of the event loop
    int pauseEvery;    // the event loop turns after this many requests
    int minStarts;     // viewers started, at least and at most
    int maxStarts;
    const char* report;  // what the user is told, once (after the viewer's path); null: nothing
    bool ends;           // the viewer ends (or is stopped) by itself: the next request waits
};

inline void PrintTo(const Misbehaviour& row, std::ostream* out) { *out << row.mode; }

inline constexpr const char* kEndedAtOnce = "ended as soon as it was started.";
inline constexpr const char* kWroteTooMuch =
    "wrote far more than a help viewer writes, and was stopped.";

// A viewer that does not read is let go once the requests it has not taken fill its pipe and
// the link's small queue; the next request starts another. One that writes without end is
// stopped, and the next request says so. One that ends at once is reported by the next
// request, started once more, and then left alone.
inline constexpr Misbehaviour kMisbehaviours[] = {
    {"flood", 20, 1, 1, 20, kWroteTooMuch, true}, {"closed", 20, 1, 1, 20, kWroteTooMuch, true},
    {"shown", 20, 1, 1, 20, kWroteTooMuch, true}, {"deaf", 8000, 500, 2, 1000, nullptr, false},
    {"exit", 20, 1, 2, 2, kEndedAtOnce, true},    {"crash", 20, 1, 2, 2, kEndedAtOnce, true}};

// What one play of a row saw.
struct Play {
    bool endsSeen = true;          // every end the row waits for came
    bool stoppedAtRelease = true;  // no viewer ran on after the release
    long long longestRequestMs = 0, longestTurnMs = 0, releaseMs = 0, mostGrowthBytes = 0;
    std::vector<std::string> reports;
};

// Plays the row's requests against the viewer, with the event loop turning between them.
inline Play play(const Misbehaviour& row, const std::string& viewer) {
    Play seen;
    const long long memoryBefore = memoryInUse();
    HelpLink link(viewer, [&](const std::string& message) { seen.reports.push_back(message); });
    for (int press = 0; press < row.presses; ++press) {
        const auto start = Clock::now();
        // Numbers that differ from the last one are always sent.
        link.showContext("BBHELP.HLP", 20 + press % 2);
        seen.longestRequestMs = std::max(seen.longestRequestMs, millisecondsSince(start));
        if ((press + 1) % row.pauseEvery != 0) continue;
        turnEventLoop(&seen.longestTurnMs);
        // What the next request finds is the viewer's end, however long a loaded machine
        // takes to start and end it.
        if (row.ends && !eventually([&] { return !link.isViewerRunning(); }, &seen.longestTurnMs))
            seen.endsSeen = false;
        seen.mostGrowthBytes = std::max(seen.mostGrowthBytes, memoryInUse() - memoryBefore);
    }
    const auto start = Clock::now();
    link.release();
    seen.releaseMs = millisecondsSince(start);
    seen.stoppedAtRelease = !link.isViewerRunning();
    return seen;
}

// The viewers the log of a play counts as started.
inline int startsIn(const std::string& log) {
    std::ifstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line == "started";
    return count;
}

}  // namespace tallymere::misbehaving_viewers
