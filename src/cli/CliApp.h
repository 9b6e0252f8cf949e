#pragma once
// The dispatcher of qm8300: finds the command, checks its arguments, answers --help, starts
// the session and runs the command.
//   qm8300 COMMAND [ARGUMENTS] [OPTIONS]
//   qm8300 --help | help [COMMAND]
//   qm8300 --version | -V
#include <QString>
#include <QStringList>
#include <cstdio>

namespace qm::cli {

// The overview's description and exit status line (also the manual page's).
inline const QString kCliDescription =
    QStringLiteral("The KAVEL QM-8300 programming software on the command line.");
inline const QString kCliExitStatus = QStringLiteral(
    "Exit status: 0 done, 1 refused or failed, 2 wrong usage, 130 stopped with Ctrl-C.");

// args are the arguments after the program name; programFilePath locates the installation.
// Returns the exit status (see CommandTable.h).
int RunCli(const QString& programFilePath, const QStringList& args, std::FILE* out = stdout,
           std::FILE* err = stderr);

} // namespace qm::cli
