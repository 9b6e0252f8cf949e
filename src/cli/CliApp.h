#pragma once
// The dispatcher of qm8300: finds the command, checks its arguments, answers --help, starts
// the session and runs the command.
//   qm8300 COMMAND [ARGUMENTS] [OPTIONS]
//   qm8300 --help | help [COMMAND]
#include <QStringList>
#include <cstdio>

namespace qm::cli {

// args are the arguments after the program name; programFilePath locates the installation.
// Returns the exit status (see CommandTable.h).
int RunCli(const QString& programFilePath, const QStringList& args, std::FILE* out = stdout,
           std::FILE* err = stderr);

} // namespace qm::cli
