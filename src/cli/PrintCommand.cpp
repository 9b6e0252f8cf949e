/*
 * Runs the print command: the --sections and --groups options are parsed and checked before
 * anything is opened. Then the data file is opened, the report is built from it, drawn as a PDF on
 * A4 or letter paper and saved safely to OUT.pdf. An option that is not understood is wrong usage
 * (exit 2) and shows the synopsis. A file that cannot be opened, a report that cannot be drawn or
 * a PDF that cannot be saved exits with ExitFailed.
 */
#include "cli/PrintCommand.h"

#include "app/DataFileMessages.h"
#include "cli/CliSession.h"
#include "common/SafeSave.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"

#include <QDate>

namespace qm::cli {
namespace {

// Shared by the usage line of wrongUse and by the command table.
const QString kSynopsis =
    QStringLiteral("print FILE.dat OUT.pdf [--sections channels,options,message] [--groups A-F] "
                   "[--paper a4|letter]");

// Every message starts with "print:" and is followed by the usage line.
int wrongUse(CliSession& s, const QString& message) {
    s.fail(QStringLiteral("print: %1").arg(message));
    PrintLine(s.err(), s.text(TextId::CliUsage).arg(kSynopsis));
    return ExitUsage;
}

// "channels,options" into the choice; the name that is not a section when there is one.
std::optional<QString> readSections(const QString& text, ReportChoice& choice, bool& channels) {
    channels = false;
    const QStringList names = text.split(QLatin1Char(','));
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        if (name == QLatin1String("channels"))
            channels = true;
        else if (name == QLatin1String("options"))
            choice.options = true;
        else if (name == QLatin1String("message"))
            choice.message = true;
        else
            return name;
    }
    return std::nullopt;
}

// "A-C,E" into groups; the part that is no group or range when there is one.
std::optional<QString> readGroups(const QString& text, GroupSet& groups) {
    // "A-C,E": "A-C" splits into A and C and adds groups A to C; "E" has one end, so last equals
    // first. "A-B-C" has three ends and "C-A" runs backwards: both are returned as wrong.
    groups = {};
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString part = raw.trimmed();
        const QStringList ends = part.split(QLatin1Char('-'));
        const auto first = ends.size() <= 2 ? GroupOfLetter(ends.first()) : std::nullopt;
        const auto last = ends.size() == 2 ? GroupOfLetter(ends.last()) : first;
        if (!first || !last || *first > *last)
            return part;
        const GroupSet range = GroupRange(*first, *last);
        // Ranges are ORed together, so overlaps such as "A-C,B-D" are allowed.
        for (int g = 0; g < kGroupCount; ++g)
            groups[size_t(g)] = groups[size_t(g)] || range[size_t(g)];
    }
    return std::nullopt;
}

} // namespace

int RunPrint(CliSession& s, const Arguments& args) {
    ReportChoice choice;
    bool channels = true;
    // With no --sections all three sections are printed.
    choice.options = choice.message = true;
    if (args.has(QStringLiteral("sections"))) {
        // --sections starts from nothing, and readSections turns on only the sections it names.
        choice.options = choice.message = false;
        if (const auto wrong =
                readSections(args.value(QStringLiteral("sections")), choice, channels))
            return wrongUse(s, s.text(TextId::CliPrintNoSection).arg(*wrong));
    }
    std::optional<GroupSet> groups;
    if (args.has(QStringLiteral("groups"))) {
        // --groups only makes sense with the channels section, so a list without channels is wrong
        // usage.
        if (!channels)
            return wrongUse(s, s.text(TextId::CliPrintGroupsWithoutChannels));
        GroupSet chosen;
        if (const auto wrong = readGroups(args.value(QStringLiteral("groups")), chosen))
            return wrongUse(s, s.text(TextId::CliPrintNoGroupRange).arg(*wrong));
        groups = chosen;
    }

    // The start-up document takes 0 as its band flag, before the data file replaces it.
    s.startupDocument(0);
    AppContext& ctx = s.ctx();
    if (!OpenDataFileAndTell(ctx, args.positional[0]))
        return ExitFailed;
    if (channels) {
        // Without --groups, the groups that hold channels are printed.
        choice.groups = groups ? *groups : GroupsWithChannels(ctx.doc.document.channels);
        if (!choice.channels()) // no group holds channels: the section says so
            choice.groups = GroupRange(0, kGroupCount - 1);
    }

    const Report report = BuildReport(ctx, choice, QDate::currentDate());
    // A damaged stored frequency is told as the channel window tells it.
    for (int i = 0; i < report.notNumericFrequencies; ++i)
        ctx.ask(TextId::MsgNotIsNumeric, PromptIcon::None, PromptButtons::Ok);
    // Any --paper value other than "letter" gives A4.
    const bool letter = args.value(QStringLiteral("paper")) == QLatin1String("letter");
    const QByteArray pdf = RenderReportPdf(
        report, DefaultReportPageLayout(letter ? QPageSize::Letter : QPageSize::A4));
    const QString out = args.positional[1];
    // An empty PDF means the report could not be drawn, so nothing is saved.
    if (pdf.isEmpty()) {
        s.fail(s.text(TextId::CliReportNotDrawn).arg(out));
        return ExitFailed;
    }
    // On failure the cause is shown through the file-error prompt and the exit status is
    // ExitFailed.
    if (const SaveResult saved = SaveFileSafely(out, pdf); !saved) {
        ctx.ask(TextId::MsgFileError, PromptIcon::Critical, PromptButtons::Ok,
                QStringLiteral("%1: %2").arg(out, saved.cause));
        return ExitFailed;
    }
    return ExitSuccess;
}

// A single entry: print, with its synopsis, help, options and RunPrint.
std::vector<CliCommand> PrintCommands() {
    return {
        {QStringLiteral("print"),
         kSynopsis,
         QStringLiteral("print a data file to a PDF: channels, options, message"),
         QStringLiteral(
             "Opens FILE.dat and writes the report that the print list window prints to\n"
             "OUT.pdf: on every page a header with the model, the band, the file name, the\n"
             "date and the page number; the channels of each group as the channel window\n"
             "shows them (the emergency channel marked), the optional features with the\n"
             "options window's texts, and the two message lines. The texts are in the\n"
             "language of the settings file. Needs no display.\n\n"
             "  --sections LIST   what to print, of channels, options, message, separated by\n"
             "                    commas (default: all three)\n"
             "  --groups RANGES   the channel groups: letters A to F, ranges FROM-TO such as\n"
             "                    A-C, separated by commas (default: every group that holds\n"
             "                    channels; groups without channels are left out)\n"
             "  --paper a4|letter the paper size (default a4)\n\n"
             "A section name or group range that is not understood is wrong usage (exit 2)."),
         {{{QStringLiteral("sections"), QStringLiteral("LIST")},
           {QStringLiteral("groups"), QStringLiteral("RANGES")},
           {QStringLiteral("paper"),
            QStringLiteral("a4|letter"),
            {QStringLiteral("a4"), QStringLiteral("letter")}}},
          2,
          2,
          {0},
          {1}},
         &RunPrint},
    };
}

} // namespace qm::cli
