// The help viewer: a separate program that the calculator starts on its first
// help request. It reads requests on its standard input and reports on its
// standard output (see help_protocol.h), shows the asked-for topic in its
// window, hides the window when the user closes it, and ends when it is told
// to quit or when its input ends (the calculator has gone).
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <csignal>

#include "help_viewer/qt/input_watcher.h"
#include "help_viewer/qt/viewer_controller.h"
#include "help_viewer/qt/viewer_window.h"
#include "system/language.h"

int main(int argc, char** argv) {
    // A report written after the calculator has gone must not end the viewer.
    std::signal(SIGPIPE, SIG_IGN);
    tallymere::useUserLanguage();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallymere-help"));
    QApplication::setQuitOnLastWindowClosed(false);

    // A help file is looked for beside the viewer (the build tree) and in the data folder of
    // the installation the viewer's libexec folder belongs to.
    const QDir here(QCoreApplication::applicationDirPath());
    const auto folder = [](const QString& path) {
        return tallymere::pathFromUtf8(QDir::cleanPath(path).toStdString());
    };
    tallymere::TopicLoader loader({
        folder(here.absolutePath()),
        folder(here.absoluteFilePath(QStringLiteral(TALLYMERE_RELATIVE_HELP_DIR))),
    });

    tallymere::ViewerWindow window;
    tallymere::ViewerController controller(window, loader, [](std::string_view line) {
        [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, line.data(), line.size());
    });
    tallymere::InputWatcher input(STDIN_FILENO);
    QObject::connect(&input, &tallymere::InputWatcher::bytesRead, &controller,
                     [&](const QByteArray& bytes) {
                         controller.receive(std::string_view(bytes.constData(), bytes.size()));
                     });
    QObject::connect(&input, &tallymere::InputWatcher::inputEnded, &controller,
                     &tallymere::ViewerController::inputEnded);
    QObject::connect(&controller, &tallymere::ViewerController::quitRequested, &app,
                     [] { QCoreApplication::exit(0); });
    return app.exec();
}
