// Help layout benchmark of the Windows viewer, run under Wine or on Windows: the generated
// worst-case help files (worst_cases.h) in the viewer's rich edit window. For each it measures
// the time from the request to the start of the page in the window, until the whole page is
// in, and the longest turn of the message loop meanwhile (how long a request or a click could
// wait).
//
//   layout_bench_win32.exe [CASE...]       (runs every case without arguments)
//
// Exits 1 unless every page is in the window within a second and no turn of the loop is
// longer than 100 ms.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/help/worst_cases.h"
#include "help_viewer/topic_loader.h"
#include "help_viewer/win32/viewer_window.h"

namespace {

using namespace tallymere;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Figures {
    std::size_t blocks = 0;
    double loadMs = 0;
    double shownMs = 0;
    double builtMs = 0;
    double longestTurnMs = 0;
};

Figures run(const bench::WorstCase& c, const std::filesystem::path& dir) {
    Figures f;
    const std::string text = c.file();
    std::ofstream(dir / "WORST.HLP", std::ios::binary | std::ios::trunc) << text;
    TopicLoader loader({dir});
    ViewerWindow window;

    const Clock::time_point start = Clock::now();
    const HelpPage page = loader.load("WORST.HLP", 20);
    f.loadMs = ms(Clock::now() - start);
    f.blocks = page.blocks.size();
    window.showPage(page);
    window.bringUp();
    UpdateWindow(window.handle());
    f.shownMs = ms(Clock::now() - start);

    MSG message;
    while (window.building()) {
        if (!GetMessageW(&message, nullptr, 0, 0)) break;
        const Clock::time_point turn = Clock::now();
        TranslateMessage(&message);
        DispatchMessageW(&message);
        f.longestTurnMs = std::max(f.longestTurnMs, ms(Clock::now() - turn));
    }
    f.builtMs = ms(Clock::now() - start);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tallymere_layout_bench_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(dir);
    std::printf("%-18s %8s %8s %9s %9s %9s\n", "case", "blocks", "load_ms", "shown_ms", "built_ms",
                "turn_ms");
    // The first rich edit control of a process loads its library and fonts: not the page's cost.
    {
        ViewerWindow warmUp;
        warmUp.showPage({"Tallymere Help: T", "T", {{HelpBlock::Kind::ListItem, "x"}}, true});
    }
    bool met = true;
    for (const bench::WorstCase& c : bench::worstCases()) {
        if (!bench::chosen(c, argc, argv)) continue;
        const Figures f = run(c, dir);
        std::printf("%-18s %8zu %8.1f %9.1f %9.1f %9.1f\n", c.name, f.blocks, f.loadMs, f.shownMs,
                    f.builtMs, f.longestTurnMs);
        std::fflush(stdout);
        met = bench::meetsYardstick(f.shownMs, f.longestTurnMs) && met;
    }
    std::filesystem::remove_all(dir);
    return bench::verdict(met);
}
