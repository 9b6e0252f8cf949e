#include "cli/CliApp.h"

#include "cli/CliPrompt.h"
#include "cli/CliSession.h"
#include "cli/CommandTable.h"
#include "cli/SameFile.h"
#include "common/Licence.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm::cli {

namespace {

const CliCommand* findCommand(const std::vector<CliCommand>& commands, const QString& name) {
    for (const auto& c : commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

void printOverview(CliSession& session, const std::vector<CliCommand>& commands) {
    session.print(QStringLiteral("usage: qm8300 COMMAND [ARGUMENTS] [OPTIONS]\n\n%1\n\nCommands:")
                      .arg(kCliDescription));
    qsizetype width = 0;
    for (const auto& c : commands)
        width = std::max(width, c.name.size());
    for (const auto& c : commands)
        session.print(QStringLiteral("  %1  %2").arg(c.name.leftJustified(width), c.summary));
    session.print(QStringLiteral("\n\"qm8300 COMMAND --help\" describes a command; "
                                 "\"qm8300 --version\" (-V) shows the version.\n%1")
                      .arg(kCliExitStatus));
}

void printCommandHelp(CliSession& session, const CliCommand& c) {
    session.print(QStringLiteral("usage: qm8300 %1\n\n%2").arg(c.synopsis, c.help));
}

// The end of every run, as coreutils ends its programs: what is still buffered for stdout is
// flushed and, when asked, stdout is closed, and a line that could not be written, or a
// failed flush or close, fails the run: "cannot write standard output" with the cause. A
// stdout that was closed before the start, with nothing written to it, is no failure.
int finishOutput(CliSession& session, int status, std::FILE* out, OutputEnd end) {
    int error = session.outputError();
    if (std::fflush(out) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (std::ferror(out) && error == 0)
        error = EIO;
    if (end == OutputEnd::Close) {
        errno = 0;
        if (std::fclose(out) != 0 && error == 0 && errno != EBADF)
            error = errno != 0 ? errno : EIO;
    }
    if (error == 0)
        return status;
    session.fail(session.text(TextId::CliCannotWriteOutput)
                     .arg(QString::fromLocal8Bit(std::strerror(error))));
    return status == ExitSuccess ? ExitFailed : status;
}

// Wrong use of the command line: the message and the usage, in the interface language, and
// exit status 2.
int wrongUsage(const CliSession& session, const QString& message, const QString& usage) {
    session.fail(message);
    PrintLine(session.err(), session.text(TextId::CliUsage).arg(usage));
    return ExitUsage;
}

int runCommand(CliSession& session, const std::vector<CliCommand>& commands,
               const QString& programFilePath, const QStringList& args) {
    // The session is started before anything is said on stderr, so that it is said in the
    // language of the settings file; --version and the help texts need no start.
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
        session.print(QStringLiteral("qm8300 %1").arg(QStringLiteral(QM_PROGRAM_VERSION)));
        session.print(QString::fromUtf8(kLicenceNotice).chopped(1));
        return ExitSuccess;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("help")) {
        if (args.size() == 1) {
            printOverview(session, commands);
            return ExitSuccess;
        }
        if (const CliCommand* c = findCommand(commands, args[1]); c && args.size() == 2) {
            printCommandHelp(session, *c);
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
        printCommandHelp(session, *command);
        return ExitSuccess;
    }
    session.start(programFilePath);
    if (!parsed.arguments)
        return wrongUsage(
            session,
            QStringLiteral("%1: %2").arg(command->name, parsed.error.text(session.languageId())),
            command->synopsis);
    // An output that is one of the inputs would destroy it: refused before anything is read.
    if (const auto clash = SameFileInArguments(command->name, *parsed.arguments, command->syntax))
        return wrongUsage(session, clash->text(session.languageId()), command->synopsis);
    return command->run(session, *parsed.arguments);
}

} // namespace

int RunCli(const QString& programFilePath, const QStringList& args, std::FILE* out, std::FILE* err,
           OutputEnd end) {
    const std::vector<CliCommand> commands = CliCommands();
    CliSession session(out, err);
    const int status = runCommand(session, commands, programFilePath, args);
    return finishOutput(session, status, out, end);
}

} // namespace qm::cli
