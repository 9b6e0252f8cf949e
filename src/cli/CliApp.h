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
    "Exit status: 0 done, 1 refused or failed, 2 wrong usage, 130 stopped with Ctrl-C,\n"
    "129 stopped by a hang-up (SIGHUP), 143 stopped by SIGTERM.");

// What happens to out at the end of a run: flushed (a stream the caller goes on using), or
// flushed and closed (the program's stdout, whose close can still fail).
enum class OutputEnd { Flush, Close };

// args are the arguments after the program name; programFilePath locates the installation.
// Returns the exit status (see CommandTable.h); a failure to write out is exit status 1 with
// "cannot write standard output: CAUSE" on err.
int RunCli(const QString& programFilePath, const QStringList& args, std::FILE* out = stdout,
           std::FILE* err = stderr, OutputEnd end = OutputEnd::Flush);

} // namespace qm::cli
