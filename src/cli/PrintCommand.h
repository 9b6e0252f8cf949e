#pragma once
// qm8300 print: the report of a data file as a PDF, the same report the print list window
// prints, without a display.
#include "cli/CommandTable.h"

namespace qm::cli {

std::vector<CliCommand> PrintCommands();

int RunPrint(CliSession& session, const Arguments& args);

} // namespace qm::cli
