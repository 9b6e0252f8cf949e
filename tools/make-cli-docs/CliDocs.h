#pragma once
// The manual page qm8300.1 and the bash completion of qm8300, both made from the command
// table (cli/CommandTable.h) so that they say what the program does.
#include "cli/CommandTable.h"

#include <QString>
#include <vector>

namespace qm::cli {

// The manual page in man(7) markup: date as YYYY-MM-DD, installFolder the installed tree
// (<libdir>/qm8300) that the FILES section names.
QString ManualPage(const std::vector<CliCommand>& commands, const QString& version,
                   const QString& date, const QString& installFolder);

// A bash completion script: commands, each command's options, the values of options with a
// fixed set (--band 0|1), the COM numbers of "qm8300 ports" after --port, files otherwise.
QString BashCompletion(const std::vector<CliCommand>& commands);

} // namespace qm::cli
