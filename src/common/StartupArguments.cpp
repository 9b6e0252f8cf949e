/*
 * Turns the command line into one of four actions: start (with an optional absolute data-file
 * path), print the version, print the help, or complain about a wrong use. AnswerBeforeStart looks
 * through the raw argv for a version or help option, and only when it finds one does it parse, so
 * these are answered before any QApplication exists. Otherwise it gives -1, and the program parses
 * again after Qt has taken its own options, then passes that result to ComplainAboutUsage. Within
 * a parse, a parser error is checked first, then help, then version, then the number of files.
 */
#include "common/StartupArguments.h"

#include "common/Licence.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace qm {

StartupArguments ParseStartupArguments(const QStringList& arguments, const QString& version,
                                       bool allowFile) {
    // An empty list falls back to QM_8300; otherwise only the file name of arguments[0] is shown,
    // so /usr/bin/QM_8300Svc prints as QM_8300Svc.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("QM_8300") : QFileInfo(arguments[0]).fileName();
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(versionOption);

    StartupArguments out;
    const QString usage =
        allowFile ? QStringLiteral("usage: %1 [FILE.dat]\n\n"
                                   "The KAVEL QM-8300 programming software.\n\n"
                                   "  FILE.dat       a data file to open at start, as File > Open "
                                   "would\n")
                        .arg(program)
                  : QStringLiteral("usage: %1\n\nThe KAVEL QM-8300 factory information tool.\n\n")
                        .arg(program);
    const QString options = QStringLiteral("  -v, --version  show the program's version and end\n"
                                           "  -h, --help     show this help and end\n");
    // QCommandLineParser treats the first entry as the program name, so an empty list is given the
    // name alone and no real argument is taken as the name. An unknown option such as -x makes
    // parse() fail here.
    if (!parser.parse(arguments.isEmpty() ? QStringList{program} : arguments)) {
        out.action = StartupArguments::Action::WrongUsage;
        out.text = QStringLiteral("%1: %2\n%3").arg(program, parser.errorText(), usage);
        return out;
    }
    if (parser.isSet(help)) {
        out.action = StartupArguments::Action::PrintHelp;
        out.text = usage + options;
        return out;
    }
    if (parser.isSet(versionOption)) {
        out.action = StartupArguments::Action::PrintVersion;
        out.text =
            QStringLiteral("%1 %2\n").arg(program, version) + QString::fromUtf8(kLicenceNotice);
        return out;
    }
    const QStringList files = parser.positionalArguments();
    // QM_8300 takes at most one positional argument and the factory tool none, so two files with
    // allowFile give "one data file at most, not 2".
    if (files.size() > (allowFile ? 1 : 0)) {
        out.action = StartupArguments::Action::WrongUsage;
        out.text = allowFile
                       ? QStringLiteral("%1: one data file at most, not %2\n")
                             .arg(program)
                             .arg(files.size())
                       : QStringLiteral("%1: takes no file (\"%2\")\n").arg(program, files[0]);
        return out;
    }
    // The path is made absolute against the current directory at parse time.
    if (!files.isEmpty())
        out.file = QFileInfo(files[0]).absoluteFilePath();
    return out;
}

int AnswerBeforeStart(int argc, char** argv, const QString& version, bool allowFile) {
    QStringList arguments;
    bool wantsText = false;
    // Only the exact spellings count, and argv[0] is skipped. A compact form such as -hv is not
    // seen here; it leaves wantsText false, and the later parse answers it.
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        wantsText =
            wantsText || (i > 0 && QStringList{QStringLiteral("-v"), QStringLiteral("--version"),
                                               QStringLiteral("-h"), QStringLiteral("--help")}
                                       .contains(arguments.last()));
    }
    if (!wantsText)
        return -1;
    const StartupArguments parsed = ParseStartupArguments(arguments, version, allowFile);
    // A wrong use found here, such as --help together with an unknown option, goes to stderr with
    // status 2 and not to stdout.
    if (parsed.action == StartupArguments::Action::WrongUsage)
        return ComplainAboutUsage(parsed);
    std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
    return 0;
}

int ComplainAboutUsage(const StartupArguments& parsed) {
    // Any other action prints nothing and gives 0, so every parse result can be passed in.
    if (parsed.action != StartupArguments::Action::WrongUsage)
        return 0;
    std::fputs(parsed.text.toLocal8Bit().constData(), stderr);
    return 2;
}

} // namespace qm
