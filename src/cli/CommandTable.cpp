/*
 * Joins the command lists of the four command families into one table: file commands first, then
 * interchange, link and print commands.
 */
#include "cli/CommandTable.h"

#include "cli/FileCommands.h"
#include "cli/InterchangeCommands.h"
#include "cli/LinkCommands.h"
#include "cli/PrintCommand.h"

namespace qm::cli {

std::vector<CliCommand> CliCommands() {
    std::vector<CliCommand> all = FileCommands();
    for (auto more : {InterchangeCommands(), LinkCommands(), PrintCommands()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

} // namespace qm::cli
