/*
 * Implements export, import and diff and their command table entries. export opens a data file and
 * writes its channels as CSV, to a file or to stdout. import opens a base data file, reads a CSV
 * file of at most 16 MiB and plans the import against that document. It then applies the plan as
 * one edit and saves the result. diff loads two documents, each a data file or a radio image, and
 * prints their differences. Problems go to stderr, and each command maps its outcome to an exit
 * status; diff uses 2 for a file it cannot read.
 */
#include "cli/InterchangeCommands.h"

#include "app/DataFileMessages.h"
#include "app/DocumentCompare.h"
#include "cli/CliSession.h"
#include "cli/DocumentFiles.h"
#include "common/SafeSave.h"
#include "interchange/ChannelCsv.h"
#include "interchange/ChannelImport.h"
#include "interchange/DocumentDiff.h"

#include <QFile>

namespace qm::cli {

namespace {

// A channel list larger than this is no channel list (60 rows of 6 groups take some 40 kB).
constexpr qint64 kMaxCsvBytes = 16 * 1024 * 1024;
// diff's status when a file could not be read, as diff(1) has it.
constexpr int kDiffTrouble = 2;

// One letter per group index 0..kGroupCount-1: the values the --group spec lists as allowed.
QStringList groupLetters() {
    QStringList letters;
    for (int g = 0; g < kGroupCount; ++g)
        letters << GroupLetter(g);
    return letters;
}

const OptionSpec kGroupSpec{QStringLiteral("group"), QStringLiteral("A..F"), groupLetters()};
// The three switches are given an empty value text, unlike --group.
const OptionSpec kSkipInvalidSpec{QStringLiteral("skip-invalid"), QString()};
const OptionSpec kRenumberSpec{QStringLiteral("renumber"), QString()};
const OptionSpec kMergeSpec{QStringLiteral("merge"), QString()};

// nullopt when --group is absent, otherwise the group of the given letter.
std::optional<int> groupOption(const Arguments& args) {
    if (!args.has(kGroupSpec.name))
        return std::nullopt;
    return GroupOfLetter(args.value(kGroupSpec.name));
}

// The CSV file's bytes; nullopt (the reason on stderr) when it cannot be read.
std::optional<QByteArray> readCsv(CliSession& s, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportFileError(s, path, file.errorString());
        return std::nullopt;
    }
    // Reading at most one byte more than the limit tells a file of exactly kMaxCsvBytes (accepted)
    // from a larger one (refused), without reading all of a huge file.
    const QByteArray bytes = file.read(kMaxCsvBytes + 1);
    // An error during the read is reported the same way as a failed open.
    if (file.error() != QFileDevice::NoError) {
        ReportFileError(s, path, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > kMaxCsvBytes) {
        // The message names the path and the limit in bytes, 16777216.
        s.fail(s.text(TextId::CliCsvTooLarge).arg(path).arg(kMaxCsvBytes));
        return std::nullopt;
    }
    return bytes;
}

// Reads a data file or a radio image (told apart by its length) into state. A data file is
// read as the desktop program reads the file it compares with; an image as "diff" has always
// read it, with its own message for a file of another length.
// bytes: the image, or the data file's record, for the comparison of what no field holds.
bool loadEither(CliSession& s, const QString& path, DocumentState& state, DocumentSource& source,
                QByteArray& bytes) {
    // Only LooksLikeImageFile decides; every other file is opened as a data file.
    if (LooksLikeImageFile(path)) {
        if (!LoadImageFile(s, path))
            return false;
        // LoadImageFile leaves its result in the session's context. The state is copied out here,
        // because the second file of a diff loads into the same context.
        state = s.ctx().doc;
        source = DocumentSource::RadioImage;
        // Takes kImageSize bytes from the context's image buffer as the raw bytes for the
        // comparison.
        bytes = QByteArray(reinterpret_cast<const char*>(s.ctx().image.data()), kImageSize);
        return true;
    }
    // OpenForCompare yields the state, its source and the bytes to compare, or nothing when the
    // file cannot be opened.
    std::optional<ComparedDocument> opened =
        OpenForCompare(s.ctx(), path, DocumentSource::DataFile);
    if (!opened)
        return false;
    state = opened->state;
    source = opened->source;
    bytes = opened->bytes;
    return true;
}

} // namespace

// Positional 0 is the data file; positional 1 is the output path, or "-" for stdout.
int RunExport(CliSession& s, const Arguments& args) {
    const QString in = args.positional[0];
    const QString out = args.positional[1];
    if (!LoadDataFile(s, in))
        return ExitFailed;
    // Without --group, groupOption is nullopt and the channels of every group are exported.
    const QString csv = ExportChannelsCsv(s.ctx().doc, groupOption(args));
    if (out == QLatin1String("-")) {
        // On stdout the CSV is trimmed so no empty line follows the last row; a file gets the text
        // unchanged, encoded as UTF-8.
        s.print(csv.trimmed());
        return ExitSuccess;
    }
    const SaveResult saved = SaveFileSafely(out, csv.toUtf8());
    if (!saved.ok) {
        ReportFileError(s, out, saved.cause);
        return ExitFailed;
    }
    return ExitSuccess;
}

// The base document is opened first, because the plan is checked against its band and channels.
int RunImport(CliSession& s, const Arguments& args) {
    const QString base = args.positional[0];
    const QString in = args.positional[1];
    const QString out = args.positional[2];
    if (!LoadDataFile(s, base))
        return ExitFailed;
    const auto bytes = readCsv(s, in);
    if (!bytes)
        return ExitFailed;

    AppContext& ctx = s.ctx();
    ChannelImportOptions options;
    options.targetGroup = groupOption(args);
    options.skipInvalid = args.has(kSkipInvalidSpec.name);
    options.renumber = args.has(kRenumberSpec.name);
    options.merge = args.has(kMergeSpec.name);
    // Planning changes nothing yet; the document is changed only after plan.ok() and
    // ApplyChannelImport.
    const ChannelImportPlan plan = PlanChannelImport(*bytes, ctx.doc, options);
    // The rows skipped or refusing the import, by cause, each line naming the file.
    const auto report = [&] {
        for (const QString& line : plan.problemReport(ctx.languageId))
            PrintLine(s.err(), QStringLiteral("%1: %2").arg(in, line));
    };
    // A refused plan prints its per-cause lines, and adds the summary only when plan.fileErrors is
    // empty. It returns before the save, so OUT.dat is not written.
    if (!plan.ok()) {
        report();
        if (plan.fileErrors.empty())
            PrintLine(s.err(), QStringLiteral("%1: %2").arg(in, plan.summary(ctx.languageId)));
        s.fail(s.text(TextId::CliNothingImported).arg(out));
        return ExitFailed;
    }
    const AppliedImport applied = ApplyChannelImport(ctx.doc, plan);
    // Applying can still refuse; its refusal text goes to stderr and the output again stays
    // unwritten.
    if (applied.edit.refused()) {
        PrintLine(s.err(), applied.edit.refusalText(ctx.languageId));
        s.fail(s.text(TextId::CliNothingImported).arg(out));
        return ExitFailed;
    }
    // The save comes before anything reaches stdout, so the edit name and notices are printed only
    // for a written file.
    if (!SaveDataFileAndTell(ctx, out))
        return ExitFailed;
    s.print(applied.edit.name.text(ctx.languageId));
    for (const QString& line : plan.noticeLines(ctx.languageId))
        s.print(line);
    // Rows were skipped although the plan was accepted: the summary and the per-cause list still
    // go to stderr, after the file is saved.
    if (plan.invalid > 0) {
        PrintLine(s.err(), QStringLiteral("%1: %2").arg(in, plan.summary(ctx.languageId)));
        report();
    }
    return ExitSuccess;
}

// Because of the short-circuit ||, B is not loaded when A fails, and either failure returns 2
// before any comparison.
int RunDiff(CliSession& s, const Arguments& args) {
    DocumentState a;
    DocumentState b;
    DocumentSource sourceA = DocumentSource::DataFile;
    DocumentSource sourceB = DocumentSource::DataFile;
    QByteArray bytesA;
    QByteArray bytesB;
    if (!loadEither(s, args.positional[0], a, sourceA, bytesA) ||
        !loadEither(s, args.positional[1], b, sourceB, bytesB))
        return kDiffTrouble;
    // Each side is passed with its source and raw bytes, so differences in bytes that no field
    // holds can also be counted.
    const QStringList lines =
        DocumentDifferences({a, sourceA, bytesA}, {b, sourceB, bytesB}, s.ctx().languageId);
    for (const QString& line : lines)
        s.print(line);
    // 0 when there are no difference lines, 1 otherwise.
    return lines.isEmpty() ? ExitSuccess : ExitFailed;
}

// The CSV columns in the order export writes them, as two indented lines of the help.
QString columnLines() {
    // The first nine columns go on the first line and the rest on the second. With nine or fewer
    // columns, mid returns an empty list and the second line is empty.
    constexpr int kFirstLine = 9;
    const QStringList& columns = ChannelColumns();
    return QStringLiteral("  %1,\n  %2\n\n")
        .arg(columns.mid(0, kFirstLine).join(QLatin1Char(',')),
             columns.mid(kFirstLine).join(QLatin1Char(',')));
}

// The help texts here are what the program prints; keep them in step with the export, import and
// diff code above.
std::vector<CliCommand> InterchangeCommands() {
    return {
        {QStringLiteral("export"),
         QStringLiteral("export FILE.dat OUT.csv [--group A..F]"),
         QStringLiteral("write the channels of a data file as CSV"),
         QStringLiteral(
             "Opens FILE.dat and writes its channels to OUT.csv (\"-\": to stdout) in the column\n"
             "layout of the common programming tools, one row per channel in group and channel\n"
             "order:\n\n") +
             columnLines() +
             QStringLiteral(
                 "Location is the channel number 1..60 when one group is written; for several\n"
                 "groups it is the group's index x 60 + the channel (B5 is 65), which import\n"
                 "maps back. Frequency is the receive frequency in MHz; Duplex \"\", \"+\" or\n"
                 "\"-\" with Offset the difference to the transmit frequency; Skip \"S\" for a\n"
                 "channel outside the scan list; the switches Enable or Disable. What the radio\n"
                 "does not store claims nothing: no Name, no Tone, Mode Auto, no Comment.\n\n"
                 "  --group A..F   only the channels of this group"),
         {{kGroupSpec}, 2, 2, {0}, {1}},
         &RunExport},
        {QStringLiteral("import"),
         QStringLiteral("import BASE.dat IN.csv OUT.dat [--group A..F] [--skip-invalid] "
                        "[--renumber] [--merge]"),
         QStringLiteral("replace channels of a data file with those of a CSV file"),
         QStringLiteral(
             "Opens BASE.dat, reads the channel list IN.csv and writes the result to OUT.dat:\n"
             "the channels of every group the file names are replaced by the file's rows (the\n"
             "output says how many channels that removes); the other groups, the options and\n"
             "the message stay as in BASE.dat.\n"
             "\n"
             "Columns are matched by name in any order and case; unknown columns are passed\n"
             "over; only Frequency is needed (Location, Duplex, Offset, Skip, Group and the\n"
             "six switches are read when present; Duplex \"split\" takes Offset as the transmit\n"
             "frequency; Duplex \"off\" is refused: receive-only channels are not supported by\n"
             "the radio; the switches also as 1/0, on/off, yes/no). Columns the radio does not\n"
             "store (Name, Tone, Mode, Power, Comment, ...) are named once when they hold\n"
             "values.\n"
             "\n"
             "The file may be UTF-8 (with or without byte-order mark), UTF-16 with byte-order\n"
             "mark or Windows-1252, separated by commas, semicolons or tabs (with either of\n"
             "these a decimal comma is read), with title lines above the header and empty\n"
             "fields at the end of rows. Location 1..60 is a channel of the row's group;\n"
             "without --group and without a Group value, 61..120 is group B channel 1..60 and\n"
             "so on to group F (as export writes several groups); a list numbered from 0 is\n"
             "numbered from 1.\n"
             "Frequencies must fit the band of BASE.dat and are cut to the radio's 10 Hz step.\n"
             "\n"
             "By default the import is all or nothing: any error is reported on stderr,\n"
             "grouped by cause with line ranges, the exit status is 1 and OUT.dat is not\n"
             "written.\n"
             "\n"
             "  --group A..F     put every row into this group (default: the Group column, the\n"
             "                   Location above 60, or group A)\n"
             "  --skip-invalid   import the rows that fit and list the others by cause on\n"
             "                   stderr; exit status 0 when at least one row was imported,\n"
             "                   1 when none\n"
             "  --renumber       ignore Location: number the rows 1, 2, 3, ... in file order\n"
             "                   from the chosen group (A) on, continuing in the next group\n"
             "                   after channel 60; rows beyond group F are refused\n"
             "  --merge          replace only the channels with the numbers the file gives and\n"
             "                   keep the groups' other channels"),
         // BASE.dat may be replaced by the result; IN.csv must stay.
         {{kGroupSpec, kSkipInvalidSpec, kRenumberSpec, kMergeSpec}, 3, 3, {1}, {2}},
         &RunImport},
        {QStringLiteral("diff"),
         QStringLiteral("diff A B"),
         QStringLiteral("list the differences of two data files or radio images"),
         QStringLiteral(
             "Compares A and B, each a data file or an 8192-byte radio image (a file of exactly\n"
             "8192 bytes is read as an image, as unpack reads it), and prints one line per\n"
             "difference in the words of the windows, for example\n\n"
             "  group A channel 7: receive 28.500000 -> 28.525000\n"
             "  option Time Out Timer(TOT): 60 s -> Off\n"
             "  message line 1: \"CQ\" -> \"73\"\n\n"
             "Channels are matched by group and number. When an image is involved, only what\n"
             "the radio's memory holds is compared. Bytes that differ where no field shows\n"
             "them are counted, for example \"12 bytes of unused memory differ\" for two\n"
             "images whose channels and settings agree.\n\n"
             "Exit status, as diff: 0 equal, 1 different, 2 wrong usage or a file that cannot\n"
             "be read."),
         {{}, 2, 2},
         &RunDiff},
    };
}

} // namespace qm::cli
