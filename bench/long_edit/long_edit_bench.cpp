// One edit box the size of the main window's (53 x 24, the boxes' font) with a
// long text pasted into it, measured as a user meets it: the paste, a keystroke
// of each common kind with its repaint, a blink of the caret, the CPU the idle
// box uses over a few seconds with the caret blinking, and the peak memory.
//
//   long_edit_bench ours|qlineedit KILOBYTES [IDLE_SECONDS]
//
// Prints one line of name=value pairs; times in milliseconds, the keystrokes'
// as medians. A run measures one box in a fresh process, so that the peak
// memory is that box's. bench/long_edit/run.sh runs the whole table.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "bench/long_edit/bench_support.h"
#include "platform/qt/line_edit_widget.h"

using namespace tallymere;
using namespace tallymere::bench;
using tallymere::qt::LineEditWidget;

namespace {

QRect caretRect(QWidget& edit) {
    if (auto* ours = qobject_cast<LineEditWidget*>(&edit)) return ours->cursorRect();
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// The median time of a keystroke and the repaint it brings, over up to 25
// strokes or about four seconds; `before` sets each stroke up, untimed.
double keystrokeMs(QWidget& edit, Qt::Key key, Qt::KeyboardModifiers modifiers,
                   const std::function<void()>& before = {}) {
    std::vector<double> times;
    const double start = nowMs();
    while (times.size() < 25 && (times.size() < 3 || nowMs() - start < 4000)) {
        if (before) before();
        edit.repaint();
        const double t0 = nowMs();
        QTest::keyClick(&edit, key, modifiers);
        edit.repaint();
        times.push_back(nowMs() - t0);
    }
    return median(times);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "qlineedit") != 0)) {
        std::fprintf(stderr, "usage: %s ours|qlineedit KILOBYTES [IDLE_SECONDS]\n", argv[0]);
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool ours = std::strcmp(argv[1], "ours") == 0;
    const long kilobytes = std::atol(argv[2]);
    const double idleSeconds = argc > 3 ? std::atof(argv[3]) : 3.0;
    QApplication app(argc, argv);

    QWidget window;
    window.resize(120, 60);
    QWidget* edit = nullptr;
    if (ours) {
        edit = new LineEditWidget(&window);
    } else {
        auto* line = new QLineEdit(&window);
        line->setMaxLength(std::numeric_limits<int>::max());
        edit = line;
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    edit->setFont(font);
    edit->setGeometry(10, 10, 53, 24);
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "window not active\n");
    edit->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    const long rssBefore = peakKb();

    QGuiApplication::clipboard()->setText(digits(kilobytes * 1024));
    double t0 = nowMs();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    edit->repaint();
    const double pasteMs = nowMs() - t0;
    const QString text = edit->inputMethodQuery(Qt::ImSurroundingText).toString();
    if (text.isEmpty()) std::fprintf(stderr, "the paste left the box empty\n");

    // The first edit after the paste comes apart, a moment later as a user's
    // would: the box shares the pasted string with the clipboard until then.
    QTest::qWait(200);
    t0 = nowMs();
    QTest::keyClick(edit, Qt::Key_7);
    edit->repaint();
    const double firstKey = nowMs() - t0;
    const double typeEnd = keystrokeMs(*edit, Qt::Key_7, {});
    const double backspaceEnd = keystrokeMs(*edit, Qt::Key_Backspace, {});
    const double left = keystrokeMs(*edit, Qt::Key_Left, {});
    const double shiftLeft = keystrokeMs(*edit, Qt::Key_Left, Qt::ShiftModifier);
    const double typeStart =
        keystrokeMs(*edit, Qt::Key_7, {}, [edit] { QTest::keyClick(edit, Qt::Key_Home); });
    const double end =
        keystrokeMs(*edit, Qt::Key_End, {}, [edit] { QTest::keyClick(edit, Qt::Key_Home); });
    // Ctrl+Left from the end crosses the whole run of digits, one word.
    const double wordLeft = keystrokeMs(*edit, Qt::Key_Left, Qt::ControlModifier,
                                        [edit] { QTest::keyClick(edit, Qt::Key_End); });
    QTest::keyClick(edit, Qt::Key_End);

    std::vector<double> blinks;
    for (const double start = nowMs();
         blinks.size() < 20 && (blinks.size() < 3 || nowMs() - start < 4000);) {
        const QRect caret = caretRect(*edit);
        t0 = nowMs();
        edit->repaint(caret);
        blinks.push_back(nowMs() - t0);
    }

    const double cpu0 = cpuMs();
    const double wall0 = nowMs();
    QTest::qWait(static_cast<int>(idleSeconds * 1000));
    const double idlePercent = 100.0 * (cpuMs() - cpu0) / (nowMs() - wall0);

    std::printf(
        "widget=%s kilobytes=%ld paste_ms=%.2f first_key_ms=%.3f type_end_ms=%.3f "
        "backspace_end_ms=%.3f "
        "left_ms=%.3f shift_left_ms=%.3f type_start_ms=%.3f end_ms=%.3f word_left_ms=%.3f "
        "blink_ms=%.3f "
        "idle_cpu_percent=%.1f peak_kb=%ld before_paste_kb=%ld\n",
        ours ? "ours" : "qlineedit", kilobytes, pasteMs, firstKey, typeEnd, backspaceEnd, left,
        shiftLeft, typeStart, end, wordLeft, median(blinks), idlePercent, peakKb(), rssBefore);
    return 0;
}
