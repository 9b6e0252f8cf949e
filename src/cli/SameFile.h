#pragma once
// The check every command makes before it runs: no file it writes is a file it reads, and no
// two files it writes are one file. "Same" is what the system says: the same device and inode,
// so that another spelling of the path, a symbolic link and a hard link are found as well.
#include "cli/Arguments.h"

#include <QString>
#include <optional>

namespace qm::cli {

// True when both paths name one existing file.
bool IsSameFile(const QString& a, const QString& b);

// What is wrong when an output of the command (by its syntax's inputs, outputs and
// outputOptions) is one of its inputs or another of its outputs; nullopt when none is.
// "-" (standard output) is no file.
std::optional<TextMessage> SameFileInArguments(const QString& command, const Arguments& args,
                                               const CommandSyntax& syntax);

} // namespace qm::cli
