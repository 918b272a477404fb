// A yardstick for the start-up benchmark: the bare window with one label in
// the calculator's face, so that it pays what showing any text costs: the label
// takes the size of its text when the window is shown, which sets up the font
// system and loads the face before the window is mapped. It ends with exit code
// 0 when its window is closed.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Label Window"));
    window.setFixedSize(570, 441);
    QLabel label(QStringLiteral("PLAYERS"), &window);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(32);
    font.setBold(true);
    label.setFont(font);
    label.move(12, 8);
    window.show();
    return app.exec();
}
