// qm-make-cli-docs OUTPUT_FOLDER DATE INSTALL_FOLDER: writes qm8300.1 (the manual page) and
// qm8300.bash-completion from qm8300's command table. Run by the build; not installed itself.
#include "CliDocs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Writes the text as UTF-8 and replaces any old file. A failed open or a short write prints the
// path to stderr and returns false.
bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.toUtf8()) != text.toUtf8().size()) {
        std::fprintf(stderr, "qm-make-cli-docs: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name plus exactly three arguments. Anything else exits with 2, kept apart from
    // 1, which means a failed write.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: qm-make-cli-docs OUTPUT_FOLDER DATE INSTALL_FOLDER\n");
        return 2;
    }
    const QDir out(args[1]);
    // A folder that cannot be made shows up below as a failed write.
    QDir().mkpath(out.path());
    const auto commands = qm::cli::CliCommands();
    // && stops after a failed manual page, so the completion file is then not written.
    const bool ok = writeFile(out.filePath(QStringLiteral("qm8300.1")),
                              qm::cli::ManualPage(commands, QStringLiteral(QM_PROGRAM_VERSION),
                                                  args[2], args[3])) &&
                    writeFile(out.filePath(QStringLiteral("qm8300.bash-completion")),
                              qm::cli::BashCompletion(commands));
    return ok ? 0 : 1;
}
