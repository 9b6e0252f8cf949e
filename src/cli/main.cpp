// qm8300: the programming software's engine on the command line. It lives in the version
// folder beside the desktop program and finds the same installation folder from its own path.
#include "cli/CliApp.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

int main(int argc, char** argv) {
    // print draws text, and fonts need a QGuiApplication. The offscreen platform gives it one
    // without a display (none is ever opened), so print works in a terminal, over ssh and in
    // scripts alike; every other command runs on a QCoreApplication.
    if (argc > 1 && qstrcmp(argv[1], "print") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a session (ssh, cron, a container) there is no XDG_RUNTIME_DIR, and Qt would
        // warn on stderr that it falls back to one of its own choosing. A private folder of
        // this run (mode 0700, removed at the end) is what it asks for. A runtime folder that
        // is set but wrong is left alone: Qt's warning about it is a real one.
        std::unique_ptr<QTemporaryDir> runtime;
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime = std::make_unique<QTemporaryDir>();
            if (runtime->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        }
        QGuiApplication app(argc, argv);
        return qm::cli::RunCli(QCoreApplication::applicationFilePath(), app.arguments().mid(1),
                               stdout, stderr, qm::cli::OutputEnd::Close);
    }
    QCoreApplication app(argc, argv);
    return qm::cli::RunCli(QCoreApplication::applicationFilePath(), app.arguments().mid(1), stdout,
                           stderr, qm::cli::OutputEnd::Close);
}
