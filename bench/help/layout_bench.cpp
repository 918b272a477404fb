// Help layout benchmark: generated worst-case help files, each just within the viewer's size
// limit, shown in the Qt viewer window. For each it measures the time from the request to the
// start of the page on the screen, until the whole page is in the document, and the forced
// layout of what is still left after that; the longest turn of the event loop meanwhile (how
// long a request or a click could wait); and as a yardstick the same text put into a plain
// QTextEdit with setPlainText and laid out whole.
//
//   layout_bench [CASE...]       (runs every case without arguments)
//
// Exits 1 unless every page is on the screen within a second and no turn of the loop is
// longer than 100 ms.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/help/worst_cases.h"
#include "help_viewer/help_file.h"
#include "help_viewer/qt/viewer_window.h"
#include "help_viewer/topic_loader.h"

namespace {

using namespace tallymere;

using Clock = QElapsedTimer;

struct Figures {
    std::size_t bytes = 0;
    std::size_t blocks = 0;
    double loadMs = 0;
    double shownMs = 0;
    double builtMs = 0;
    double restLayoutMs = 0;
    double longestTurnMs = 0;
    double plainMs = 0;
};

double ms(const Clock& clock) { return clock.nsecsElapsed() / 1e6; }

Figures run(const bench::WorstCase& c, const std::filesystem::path& dir) {
    Figures f;
    const std::string text = c.file();
    f.bytes = text.size();
    std::ofstream(dir / "WORST.HLP", std::ios::binary | std::ios::trunc) << text;

    TopicLoader loader({dir});
    ViewerWindow window;
    window.resize(560, 480);

    // A timer that fires on every turn of the loop measures the gaps between turns.
    Clock sinceTick;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        f.longestTurnMs = std::max(f.longestTurnMs, ms(sinceTick));
        sinceTick.restart();
    });

    Clock clock;
    clock.start();
    const HelpPage page = loader.load("WORST.HLP", 20);
    f.loadMs = ms(clock);
    f.blocks = page.blocks.size();
    if (!page.isTopic) std::fprintf(stderr, "%s: %s\n", c.name, page.blocks[0].text.c_str());
    window.showPage(page);
    window.bringUp();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "the window was not shown\n");
    window.textView()->viewport()->repaint();
    f.shownMs = ms(clock);

    sinceTick.start();
    ticker.start();
    while (window.building()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    f.builtMs = ms(clock);
    Clock rest;
    rest.start();
    window.textView()->document()->documentLayout()->documentSize();
    f.restLayoutMs = ms(rest);

    // The yardstick: the same text as plain text in a plain QTextEdit, laid out whole.
    QTextEdit plain;
    plain.resize(560, 480);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        std::fprintf(stderr, "the yardstick was not shown\n");
    const QString plainText = window.topicText();
    Clock yardstick;
    yardstick.start();
    plain.setPlainText(plainText);
    plain.document()->documentLayout()->documentSize();
    f.plainMs = ms(yardstick);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tallymere_layout_bench_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);

    std::printf("%-18s %8s %8s %8s %9s %9s %10s %10s %13s\n", "case", "bytes", "blocks", "load_ms",
                "shown_ms", "built_ms", "rest_ms", "turn_ms", "plain_qt_ms");
    bool met = true;
    for (const bench::WorstCase& c : bench::worstCases()) {
        if (!bench::chosen(c, argc, argv)) continue;
        const Figures f = run(c, dir);
        std::printf("%-18s %8zu %8zu %8.1f %9.1f %9.1f %10.1f %10.1f %13.1f\n", c.name, f.bytes,
                    f.blocks, f.loadMs, f.shownMs, f.builtMs, f.restLayoutMs, f.longestTurnMs,
                    f.plainMs);
        std::fflush(stdout);
        met = bench::meetsYardstick(f.shownMs, f.longestTurnMs) && met;
    }
    std::filesystem::remove_all(dir);
    return bench::verdict(met);
}
