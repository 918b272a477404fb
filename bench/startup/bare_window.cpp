// The yardstick for the start-up benchmark: the least a Qt Widgets program does
// to show a window, one empty fixed-size widget the size of the calculator's
// client area. It ends with exit code 0 when its window is closed.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.setFixedSize(570, 441);
    window.show();
    return app.exec();
}
