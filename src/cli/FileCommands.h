#pragma once
// The file commands of qm8300: new, show, pack, unpack. They run the same engine as the
// desktop program: every refusal is the program's own message, printed by the prompt.
#include "cli/CommandTable.h"

namespace qm::cli {

std::vector<CliCommand> FileCommands();

// The commands themselves, for the table.
int RunNew(CliSession& session, const Arguments& args);
int RunShow(CliSession& session, const Arguments& args);
int RunPack(CliSession& session, const Arguments& args);
int RunUnpack(CliSession& session, const Arguments& args);

} // namespace qm::cli
