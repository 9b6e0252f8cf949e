/*
 * Turns the command table into two generated texts: a man(7) page and a bash completion script.
 * ManualPage builds fixed sections around one subsection per command, passing each string from
 * outside through roff() so that backslashes, minus signs and leading dots or quotes are not read
 * as markup. BashCompletion walks the same commands to build two case blocks and places them, with
 * the command names, into a fixed script. One block picks each command's option list; the other
 * picks how to complete the word after an option that takes a value.
 */
#include "CliDocs.h"

#include "cli/CliApp.h"

#include <QStringList>

namespace qm::cli {
namespace {

// Text for roff: backslashes and minus signs escaped, no line starting with a control
// character.
QString roff(const QString& text) {
    QString escaped = text;
    // Backslashes must be escaped before minus signs, or the backslash added for each minus would
    // be escaped again. Traced: "a\-b" becomes "a\e-b" and then "a\e\-b".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // A control character matters only at the start of a line, so lines are checked one by one.
    // The zero-width \& in front stops a leading '.' or ''' from being read as a request.
    QStringList lines = escaped.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QStringLiteral("\\&"));
    return lines.join(QLatin1Char('\n'));
}

// Space-separated, the form that both compgen -W and the script's options= take.
QString words(const QStringList& list) {
    return list.join(QLatin1Char(' '));
}

} // namespace

QString ManualPage(const std::vector<CliCommand>& commands, const QString& version,
                   const QString& date, const QString& installFolder) {
    QString page;
    // The title line quotes the date and "qm8300 <version>" and files the page in section 1.
    page += QStringLiteral(".TH QM8300 1 \"%1\" \"qm8300 %2\" \"User Commands\"\n")
                .arg(roff(date), version);
    page += QStringLiteral(".SH NAME\nqm8300 \\- the KAVEL QM\\-8300 programming software on the "
                           "command line\n");
    page += QStringLiteral(".SH SYNOPSIS\n.B qm8300\n.I COMMAND\n[\\fIARGUMENTS\\fR] "
                           "[\\fIOPTIONS\\fR]\n.br\n.B qm8300 \\-\\-help\n"
                           "[\\fICOMMAND\\fR]\n.br\n.B qm8300 \\-\\-version\n");
    // The description text is escaped like the table strings, so any minus signs or backslashes in
    // it print as written.
    page += QStringLiteral(
                ".SH DESCRIPTION\n%1\nIt uses the installation of the desktop program QM_8300: "
                "Version.ini, language/mysetup.ini and the Init templates of the version folder, "
                "found from the program's own path.\n.PP\nMessages go to standard error in the "
                "language of mysetup.ini; the question whether to start another program version is "
                "printed and answered No.\n")
                .arg(roff(kCliDescription));
    page += QStringLiteral(".SH COMMANDS\n");
    // Each command gets a .SS heading, then its summary as a sentence with a period added, then
    // its synopsis in bold. Its help sits between .nf and .fi, so its line breaks and indentation
    // are kept as written.
    for (const CliCommand& c : commands) {
        page += QStringLiteral(".SS \"%1\"\n%2.\n.PP\n.B qm8300 %3\n.PP\n.nf\n%4\n.fi\n")
                    .arg(roff(c.name), roff(c.summary), roff(c.synopsis), roff(c.help));
    }
    page += QStringLiteral(
        ".SH OPTIONS\n.TP\n.BR \\-h \", \" \\-\\-help\nAfter a command: describe the "
        "command.\n.TP\n.BR \\-V \", \" \\-\\-version\nShow the program's version.\n");
    page += QStringLiteral(
        ".SH SERIAL PORT\nThe radio is reached through a serial port, usually a USB serial "
        "adapter (/dev/ttyUSB0, /dev/ttyACM0). On Debian these devices belong to the group "
        "\\fBdialout\\fR; a user outside it cannot open them. Join it with\n.PP\n.RS\n"
        ".B sudo usermod \\-aG dialout \\fIUSER\\fR\n.RE\n.PP\nand log in again. "
        "\\fBqm8300 ports\\fR lists the ports with their COM numbers.\n");
    // The installation's settings path is built from the install folder passed in, so the page
    // names the tree it was made for.
    page += QStringLiteral(
                ".SH FILES\n.TP\n.I %1/language/mysetup.ini\nThe settings of the "
                "installation, copied for each user on the first start.\n.TP\n"
                ".I ~/.config/QM_8300/mysetup.ini\nThe settings in use (comPort, Handshaking, "
                "StopBit, CurrentLanguage, the COM numbers of section SerialPorts): each user's "
                "copy, used when the installation cannot be written or is an installed "
                "one.\n.TP\n.I ~/.local/share/QM_8300/backups/\nThe raw memory of the radio, kept "
                "after every read.\n")
                .arg(roff(installFolder));
    page += QStringLiteral(".SH EXIT STATUS\n%1\n").arg(roff(kCliExitStatus));
    page += QStringLiteral(".SH SEE ALSO\n\\fBQM_8300\\fR(1), \\fBQM_8300Svc\\fR(1); the user "
                           "guide, Help > User Guide in QM_8300.\n");
    page += QStringLiteral(".SH COPYRIGHT\nFree software under the GNU General Public License, "
                           "version 3 or later (GPL\\-3.0\\-or\\-later).\n");
    return page;
}

QString BashCompletion(const std::vector<CliCommand>& commands) {
    QStringList names;
    QString optionCases;
    QString valueCases;
    for (const CliCommand& c : commands) {
        names << c.name;
        // Every option is offered as --name. Only options with a valueName also get an arm for
        // completing their value.
        QStringList options;
        for (const OptionSpec& o : c.syntax.options) {
            options << QStringLiteral("--") + o.name;
            if (o.valueName.isEmpty())
                continue;
            // An option with a fixed allowed set offers those words. A valueName starting with COM
            // completes from the port list. N completes nothing, ':' being the shell no-op. Any
            // other value completes file names.
            QString action;
            if (!o.allowed.isEmpty())
                action = QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))")
                             .arg(words(o.allowed));
            else if (o.valueName.startsWith(QStringLiteral("COM")))
                action = QStringLiteral("_qm8300_ports");
            else if (o.valueName == QLatin1String("N"))
                action = QStringLiteral(":");
            else
                action = QStringLiteral("_qm8300_files");
            // The arm's key is command:--option, matched against the command word and the word
            // before the cursor; for command c and option o the key is "c:--o".
            valueCases +=
                QStringLiteral("        \"%1:--%2\") %3; return ;;\n").arg(c.name, o.name, action);
        }
        // --help is added to every command's list. The arm only sets options, which the final
        // branch of the script uses for words starting with '-'.
        options << QStringLiteral("--help");
        optionCases +=
            QStringLiteral("        %1) options=\"%2\" ;;\n").arg(c.name, words(options));
    }
    // Word 1 completes command names plus help, --help, --version and -V. After help, only a
    // command name is offered. An unknown command completes nothing. A value arm for the previous
    // word then returns early; otherwise a word starting with '-' gets the command's options and
    // any other word gets file names. The port helper completes files for a path starting with '/'
    // and otherwise takes the first field of each line of "ports --list-only". %1 appears twice
    // and both places get the names.
    return QStringLiteral(
               "# bash completion for qm8300, made from its command table.\n"
               "_qm8300_files() {\n"
               "    compopt -o filenames 2>/dev/null\n"
               "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
               "}\n"
               "_qm8300_ports() {\n"
               "    if [[ $cur == /* ]]; then _qm8300_files; return; fi\n"
               "    COMPREPLY=($(compgen -W \"$(\"${COMP_WORDS[0]}\" ports --list-only 2>/dev/null "
               "| "
               "cut -d' ' -f1)\" -- \"$cur\"))\n"
               "}\n"
               "_qm8300() {\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
               "    local options=\n"
               "    COMPREPLY=()\n"
               "    if ((COMP_CWORD == 1)); then\n"
               "        COMPREPLY=($(compgen -W \"%1 help --help --version -V\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case ${COMP_WORDS[1]} in\n"
               "        help|--help|-h) ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W \"%1\" -- "
               "\"$cur\")); return ;;\n"
               "%2"
               "        *) return ;;\n"
               "    esac\n"
               "    case \"${COMP_WORDS[1]}:$prev\" in\n"
               "%3"
               "    esac\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
               "    else\n"
               "        _qm8300_files\n"
               "    fi\n"
               "}\n"
               "complete -F _qm8300 qm8300\n")
        .arg(words(names), optionCases, valueCases);
}

} // namespace qm::cli
