#pragma once
// The commands of qm8300, one table: name, synopsis, help text, argument syntax and the
// function that runs it. The dispatcher (CliApp) parses the arguments against the syntax,
// answers --help from the help text, starts the session and calls run.
#include "cli/Arguments.h"

#include <vector>

namespace qm::cli {

class CliSession;

// Exit status of every command.
enum ExitStatus : int {
    ExitSuccess = 0, // done
    ExitFailed = 1,  // refused or failed; the reason is on stderr
    ExitUsage = 2,   // wrong use of the command line
};

struct CliCommand {
    QString name;     // "show"
    QString synopsis; // "show FILE.dat [--json]"
    QString summary;  // one line for the command list
    QString help;     // what the command does, its arguments and options
    CommandSyntax syntax;
    int (*run)(CliSession& session, const Arguments& args);
};

// Every command, in the order the command list shows them.
std::vector<CliCommand> CliCommands();

} // namespace qm::cli
