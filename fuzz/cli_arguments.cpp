// The command line of qm8300: any argument list (the input split at NUL bytes, UTF-8) parsed
// against the syntax of the command it names, and the dispatcher for everything that runs no
// command (no command, help, unknown commands, wrong use).
//
// Promises checked: an accepted use has as many positional arguments as the command takes,
// only values an option allows, and no value on a flag; a refused use says why.
#include "FuzzInput.h"
#include "cli/Arguments.h"
#include "cli/CliApp.h"
#include "cli/CommandTable.h"

#include <QList>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm::cli;
    static const std::vector<CliCommand> commands = CliCommands();
    static std::FILE* const sink = std::fopen("/dev/null", "w");

    QStringList args;
    if (size > 0)
        for (const QByteArray& a :
             QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0'))
            args << QString::fromUtf8(a);

    const CliCommand* command = nullptr;
    if (!args.isEmpty())
        for (const CliCommand& c : commands)
            if (c.name == args.first())
                command = &c;

    bool runsACommand = false;
    if (command) {
        const ParsedArguments parsed = ParseArguments(args.mid(1), command->syntax);
        const CommandSyntax& syntax = command->syntax;
        if (parsed.help) {
            QM_FUZZ_CHECK(!parsed.arguments);
        } else if (parsed.arguments) {
            runsACommand = true;
            const Arguments& a = *parsed.arguments;
            QM_FUZZ_CHECK(a.positional.size() >= syntax.minPositional &&
                          a.positional.size() <= syntax.maxPositional);
            for (const OptionSpec& o : syntax.options) {
                if (!a.has(o.name))
                    continue;
                if (o.valueName.isEmpty())
                    QM_FUZZ_CHECK(a.value(o.name).isEmpty());
                if (!o.allowed.isEmpty())
                    QM_FUZZ_CHECK(o.allowed.contains(a.value(o.name)));
            }
        } else {
            QM_FUZZ_CHECK(!parsed.error.isEmpty());
        }
    }
    // The dispatcher, for every use that ends before a command runs (a command would touch
    // files and ports).
    if (!runsACommand)
        (void)RunCli(QStringLiteral("/nonexistent/V600/qm8300"), args, sink, sink);
    return 0;
}
