// Calculate on a long box in the real main window: a number of KILOBYTES
// digits is pasted into the Wins box, and the winning percentage's Calculate
// button is clicked. The number overflows, so the command takes its error
// path: it empties the calculator's boxes, moves the focus to the first and
// opens the error dialog, which this program closes as soon as it shows.
//
//   long_calculate_bench KILOBYTES [RUNS]
//
// Prints the paste time, the time from the click to the error dialog showing
// (boxes already cleared) and the time until the click's handler returns,
// medians over RUNS runs, in milliseconds, and the peak memory.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/startup.h"
#include "bench/long_edit/bench_support.h"
#include "main_window/form1.h"
#include "platform/model/application.h"
#include "tests/support/qt_widget.h"

using namespace tallymere;
using namespace tallymere::bench;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s KILOBYTES [RUNS]\n", argv[0]);
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const long kilobytes = std::atol(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    auto application = std::make_unique<TApplication>(argc, argv);
    startUp(*application);
    TForm1& form = *Form1;
    form.Show();
    if (!QTest::qWaitForWindowActive(qt::widgetOf(form)))
        std::fprintf(stderr, "window not active\n");
    QWidget& window = *qt::widgetOf(form);
    const auto centreOf = [&window](const TControl& control) {
        QWidget* widget = qt::widgetOf(control);
        return widget->mapTo(&window, widget->rect().center());
    };

    std::vector<double> pastes, toDialog, toReturn;
    bool cleared = true;
    for (int run = 0; run < runs; ++run) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centreOf(*form.WinsEdit));
        QGuiApplication::clipboard()->setText(digits(kilobytes * 1024));
        double t0 = nowMs();
        QTest::keyClick(window.windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        pastes.push_back(nowMs() - t0);

        double shown = 0;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isVisible() || shown != 0) return;
            shown = nowMs();
            cleared = cleared && form.WinsEdit->Text().empty() && form.WinsEdit->Focused();
            dialog->close();
        });
        watch.start();
        t0 = nowMs();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centreOf(*form.WLBtn));
        const double returned = nowMs();
        watch.stop();
        if (shown == 0) {
            std::fprintf(stderr, "no error dialog showed\n");
            return 1;
        }
        toDialog.push_back(shown - t0);
        toReturn.push_back(returned - t0);
    }
    std::printf(
        "kilobytes=%ld paste_ms=%.2f click_to_dialog_ms=%.1f click_to_return_ms=%.1f "
        "cleared=%s peak_kb=%ld\n",
        kilobytes, median(pastes), median(toDialog), median(toReturn), cleared ? "yes" : "no",
        peakKb());
    return 0;
}
