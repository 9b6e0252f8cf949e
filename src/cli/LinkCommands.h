#pragma once
// The radio link commands of qm8300: ports, read, write, info. They run the link engine of
// the desktop program; the command itself is the confirmation, "Check Connection. Retry or
// Cancel?" is answered by --retry, and a silent radio starts the settings search as in the
// desktop program.
#include "cli/CommandTable.h"

namespace qm::cli {

std::vector<CliCommand> LinkCommands();

int RunPorts(CliSession& session, const Arguments& args);
int RunRead(CliSession& session, const Arguments& args);
int RunWrite(CliSession& session, const Arguments& args);
int RunInfo(CliSession& session, const Arguments& args);

} // namespace qm::cli
