#include "cli/CliApp.h"

#include "cli/CliPrompt.h"
#include "cli/CliSession.h"
#include "cli/CommandTable.h"
#include "common/Licence.h"

#include <algorithm>
#include <cstdio>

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

// Wrong use of the command line: the message and the usage, in the interface language, and
// exit status 2.
int wrongUsage(const CliSession& session, const QString& message, const QString& usage) {
    session.fail(message);
    PrintLine(session.err(), session.text(TextId::CliUsage).arg(usage));
    return ExitUsage;
}

} // namespace

int RunCli(const QString& programFilePath, const QStringList& args, std::FILE* out,
           std::FILE* err) {
    const std::vector<CliCommand> commands = CliCommands();
    // Started before anything is said on stderr, so that it is said in the language of the
    // settings file; --version and the help texts need no session.
    CliSession session(out, err);
    // usage empty: the usage of any command.
    const auto wrongUse = [&](const TextMessage& message, const QString& usage = {}) {
        session.start(programFilePath);
        const int language = session.languageId();
        return wrongUsage(session, message.text(language),
                          usage.isEmpty() ? text(TextId::CliUsageAnyCommand, language) : usage);
    };
    if (args.isEmpty())
        return wrongUse(Message(TextId::CliNoCommand));

    const QString& first = args.first();
    if ((first == QLatin1String("--version") || first == QLatin1String("-V")) && args.size() == 1) {
        PrintLine(out, QStringLiteral("qm8300 %1").arg(QStringLiteral(QM_PROGRAM_VERSION)));
        std::fputs(kLicenceNotice, out);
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
        return wrongUse(Message(TextId::CliUnknownCommand, {args[1]}),
                        QStringLiteral("help [COMMAND]"));
    }

    const CliCommand* command = findCommand(commands, first);
    if (!command)
        return wrongUse(Message(TextId::CliUnknownCommand, {first}));

    const ParsedArguments parsed = ParseArguments(args.mid(1), command->syntax);
    if (parsed.help) {
        printCommandHelp(out, *command);
        return ExitSuccess;
    }
    session.start(programFilePath);
    if (!parsed.arguments)
        return wrongUsage(
            session,
            QStringLiteral("%1: %2").arg(command->name, parsed.error.text(session.languageId())),
            command->synopsis);
    return command->run(session, *parsed.arguments);
}

} // namespace qm::cli
