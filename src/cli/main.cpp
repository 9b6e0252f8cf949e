// qm8300: the programming software's engine on the command line. It lives in the version
// folder beside the desktop program and finds the same installation folder from its own path.
#include "cli/CliApp.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return qm::cli::RunCli(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
}
