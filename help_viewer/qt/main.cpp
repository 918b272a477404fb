// The help viewer: a separate program that the calculator starts on its first
// help request. It reads requests on its standard input (see help_protocol.h),
// shows the asked-for topic in its window, and ends when it is told to quit,
// when its input ends (the calculator has gone), or when the user closes it.
#include <unistd.h>
#include <QApplication>
#include <QDir>

#include "help_viewer/qt/request_reader.h"
#include "help_viewer/qt/viewer_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallymere-help"));

    // A help file is looked for beside the viewer (the build tree) and in the
    // data folder of the installation the viewer's libexec folder belongs to.
    const QDir here(QCoreApplication::applicationDirPath());
    const QStringList searchDirs = {
        here.absolutePath(),
        QDir::cleanPath(here.absoluteFilePath(QStringLiteral(TALLYMERE_RELATIVE_HELP_DIR))),
    };

    tallymere::ViewerWindow window(searchDirs);
    tallymere::RequestReader reader(STDIN_FILENO);
    QObject::connect(&reader, &tallymere::RequestReader::requestArrived, &window,
                     [&](const tallymere::HelpRequest& request) {
                         if (request.kind == tallymere::HelpRequest::Kind::Quit) {
                             QApplication::quit();
                             return;
                         }
                         window.showTopic(QString::fromStdString(request.file), request.context);
                         window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
                         window.show();
                         window.raise();
                         window.activateWindow();
                     });
    QObject::connect(&reader, &tallymere::RequestReader::inputEnded, &app, &QApplication::quit);
    return app.exec();
}
