#include "cli/CliApp.h"

#include "cli/CliPrompt.h"
#include "cli/CliSession.h"
#include "cli/CommandTable.h"

#include <algorithm>

namespace qm::cli {

namespace {

const CliCommand* findCommand(const std::vector<CliCommand>& commands, const QString& name) {
    for (const auto& c : commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

void printOverview(std::FILE* stream, const std::vector<CliCommand>& commands) {
    PrintLine(stream,
              QStringLiteral("usage: qm8300 COMMAND [ARGUMENTS] [OPTIONS]\n\n%1\n\nCommands:")
                  .arg(kCliDescription));
    qsizetype width = 0;
    for (const auto& c : commands)
        width = std::max(width, c.name.size());
    for (const auto& c : commands)
        PrintLine(stream, QStringLiteral("  %1  %2").arg(c.name.leftJustified(width), c.summary));
    PrintLine(stream, QStringLiteral("\n\"qm8300 COMMAND --help\" describes a command; "
                                     "\"qm8300 --version\" (-V) shows the version.\n%1")
                          .arg(kCliExitStatus));
}

void printCommandHelp(std::FILE* stream, const CliCommand& c) {
    PrintLine(stream, QStringLiteral("usage: qm8300 %1\n\n%2").arg(c.synopsis, c.help));
}

int wrongUsage(std::FILE* err, const QString& message, const QString& usage) {
    PrintLine(err, QStringLiteral("qm8300: %1").arg(message));
    PrintLine(err, QStringLiteral("usage: qm8300 %1").arg(usage));
    return ExitUsage;
}

} // namespace

int RunCli(const QString& programFilePath, const QStringList& args, std::FILE* out,
           std::FILE* err) {
    const std::vector<CliCommand> commands = CliCommands();
    if (args.isEmpty())
        return wrongUsage(err, QStringLiteral("no command given"),
                          QStringLiteral("COMMAND [ARGUMENTS] [OPTIONS]; see qm8300 --help"));

    const QString& first = args.first();
    if ((first == QLatin1String("--version") || first == QLatin1String("-V")) && args.size() == 1) {
        PrintLine(out, QStringLiteral("qm8300 %1").arg(QStringLiteral(QM_PROGRAM_VERSION)));
        return ExitSuccess;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        if (args.size() == 1) {
            printOverview(out, commands);
            return ExitSuccess;
        }
        if (const CliCommand* c = findCommand(commands, args[1]); c && args.size() == 2) {
            printCommandHelp(out, *c);
            return ExitSuccess;
        }
        return wrongUsage(err, QStringLiteral("unknown command \"%1\"").arg(args[1]),
                          QStringLiteral("help [COMMAND]"));
    }

    const CliCommand* command = findCommand(commands, first);
    if (!command)
        return wrongUsage(err, QStringLiteral("unknown command \"%1\"").arg(first),
                          QStringLiteral("COMMAND [ARGUMENTS] [OPTIONS]; see qm8300 --help"));

    const ParsedArguments parsed = ParseArguments(args.mid(1), command->syntax);
    if (parsed.help) {
        printCommandHelp(out, *command);
        return ExitSuccess;
    }
    if (!parsed.arguments)
        return wrongUsage(err, QStringLiteral("%1: %2").arg(command->name, parsed.error),
                          command->synopsis);

    CliSession session(out, err);
    session.start(programFilePath);
    return command->run(session, *parsed.arguments);
}

} // namespace qm::cli
