#include "cli/CommandTable.h"

#include "cli/FileCommands.h"
#include "cli/LinkCommands.h"

namespace qm::cli {

std::vector<CliCommand> CliCommands() {
    std::vector<CliCommand> all = FileCommands();
    const auto link = LinkCommands();
    all.insert(all.end(), link.begin(), link.end());
    return all;
}

} // namespace qm::cli
