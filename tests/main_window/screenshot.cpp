// Renders the main window as it looks when first shown, on Qt's offscreen
// platform, to the PNG file named on the command line, in the language the
// environment chooses (LANGUAGE=ja for the Japanese window).
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "app/startup.h"
#include "main_window/form1.h"
#include "platform/model/application.h"
#include "system/language.h"
#include "tests/support/qt_widget.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tallymere_screenshot FILE.png\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    tallymere::useUserLanguage();
    tallymere::TApplication application(argc, argv);
    tallymere::startUp(application);
    tallymere::Form1->Show();
    QApplication::processEvents();
    const QPixmap picture = tallymere::qt::widgetOf(tallymere::Form1)->grab();
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::cerr << "tallymere_screenshot: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
