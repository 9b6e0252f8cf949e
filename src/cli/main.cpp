// qm8300: the programming software's engine on the command line. It lives in the version
// folder beside the desktop program and finds the same installation folder from its own path.
#include "cli/CliApp.h"

#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char** argv) {
    // print draws text, and fonts need a QGuiApplication. The offscreen platform gives it one
    // without a display (none is ever opened), so print works in a terminal, over ssh and in
    // scripts alike; every other command runs on a QCoreApplication.
    if (argc > 1 && qstrcmp(argv[1], "print") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return qm::cli::RunCli(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    }
    QCoreApplication app(argc, argv);
    return qm::cli::RunCli(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
}
