#pragma once
// The channel interchange commands of qm8300: export and import of channel lists as CSV in
// the column layout of the common programming tools, and diff of two data files or radio
// images in words.
#include "cli/CommandTable.h"

namespace qm::cli {

std::vector<CliCommand> InterchangeCommands();

int RunExport(CliSession& session, const Arguments& args);
int RunImport(CliSession& session, const Arguments& args);
int RunDiff(CliSession& session, const Arguments& args);

} // namespace qm::cli
