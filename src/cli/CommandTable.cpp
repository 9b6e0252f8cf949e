#include "cli/CommandTable.h"

#include "cli/FileCommands.h"
#include "cli/LinkCommands.h"
#include "cli/PrintCommand.h"

namespace qm::cli {

std::vector<CliCommand> CliCommands() {
    std::vector<CliCommand> all = FileCommands();
    const auto link = LinkCommands();
    all.insert(all.end(), link.begin(), link.end());
    const auto print = PrintCommands();
    all.insert(all.end(), print.begin(), print.end());
    return all;
}

} // namespace qm::cli
