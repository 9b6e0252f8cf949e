#pragma once
// Importing a channel list file as people have it: the file's bytes are read in whatever
// encoding and separator a spreadsheet or another programming tool wrote, every data row is
// given its fate (where it lands, or why it cannot), and the whole import is planned before
// anything changes. The import window shows the plan and applies it as one undo step;
// "qm8300 import" prints it and applies it; ImportChannelsCsv (ChannelCsv.h) is the strict
// plan applied at once.
//
// Reading (PlanChannelImport, the bytes through DecodeChannelListBytes):
//   encoding    UTF-8 with or without a byte-order mark, UTF-16 LE or BE with a byte-order
//               mark, Windows-1252 when the bytes are not valid UTF-8
//   separator   comma, semicolon or tab: the one that makes a header line with a Frequency
//               column; with a semicolon or a tab (where a comma cannot be a separator) a
//               decimal comma is read in Frequency and Offset ("145,500000")
//   header      the first line, among the first kHeaderSearchLines, that names a Frequency
//               column; title or comment lines above it are passed over
//   rows        blank rows and rows of separators only are passed over; a row with more fields
//               than the header is read when the surplus fields are empty
//
// Planning (PlanChannelImport), each row of the file in file order:
//   Location    1..60 a channel of the row's group; without a target group 61..120 is group
//               B channel 1..60, and so on to 301..360 (group F), as an export of several
//               groups writes them (a Group value in such a row must name the same group); a
//               list whose Locations start at 0 and are distinct is numbered from 1 (a notice
//               says so); no Location column: the valid rows of a group take channels 1, 2,
//               3, ... in file order
//   renumber    Location is not read: the valid rows take channels 1, 2, 3, ... in file
//               order from the target group (group A without one) on, continuing in the next
//               group after channel 60 up to group F; with the file's Group column and no
//               target group, each named group is numbered on its own
//   Duplex off  a receive-only channel: refused, the radio always transmits on a channel
//   frequencies inside the band, cut to the radio's 10 Hz step as typing into the grid cuts
//               them (a notice lists the lines whose value changed)
// A row with an error is Invalid: with skipInvalid it is skipped and the others are imported;
// without, nothing is imported (all or nothing). Columns the radio does not store
// (Name, Comment, Tone and its values, Mode other than Auto, Power and any column the layout
// does not know) are named in one notice when they hold values.
//
// Applying (ApplyChannelImport): replace (default) gives each group that taken rows name
// exactly the taken rows of that group; merge writes the taken rows over the channels with
// the same numbers and keeps the group's other channels. Either is one RowEdit (one undo
// step) through ReplaceGroups, so every channel goes through the typing rules, keeps its
// record position and fine offsets when it stays in its row, and the emergency channels keep
// pointing at channels that exist.
#include "editors/ChannelRows.h"
#include "interchange/ChannelCsv.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qm {

// ---- Reading the file ----

enum class TextEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Windows1252 };

// "UTF-8", "UTF-8 with byte-order mark", "UTF-16 LE", "UTF-16 BE", "Windows-1252" (and the
// Chinese texts).
TextMessage EncodingName(TextEncoding encoding);
// "comma", "semicolon", "tab" (and the Chinese texts).
TextMessage SeparatorName(QChar separator);

struct DecodedText {
    QString text; // without a byte-order mark
    TextEncoding encoding = TextEncoding::Utf8;
};
// The text of a file's bytes, by the rules above. Never fails: any bytes that are not valid
// UTF-8 read as Windows-1252.
DecodedText DecodeChannelListBytes(const QByteArray& bytes);

// How many lines from the top the header is looked for in.
constexpr int kHeaderSearchLines = 10;

// What the reader saw of the file: shown in the import window, and named in the message when
// the header is not recognised.
struct ChannelListDialect {
    TextEncoding encoding = TextEncoding::Utf8;
    QChar separator = QLatin1Char(','); // the one the header was read with, or the best guess
    bool decimalComma = false;          // not a comma separator: "145,5" reads as 145.5
    int headerLine = 0;                 // from 1; 0 when no header was recognised
    QStringList headerFields;           // the header's fields (or the first line's), trimmed
};

// ---- Options ----

struct ChannelImportOptions {
    // Every row goes into this group (the Group column is not read); nullopt: the file's Group
    // column decides, or Locations above 60 do, group A for everything else.
    std::optional<int> targetGroup;
    bool merge = false;       // false: replace the groups the taken rows name
    bool renumber = false;    // number the rows 1, 2, 3, ... in file order (see above)
    bool skipInvalid = false; // import the rows that fit, skip the others

    bool operator==(const ChannelImportOptions&) const = default;
};

// ---- The plan ----

enum class RowFate {
    Taken,   // lands on row.group / row.channel with row's values
    Empty,   // no Frequency: an empty location, passed over (never an error)
    Invalid, // problems says why: skipped with skipInvalid, else the import is refused
};

struct PlannedRow {
    int line = 0; // the line of the file the row starts on, from 1
    RowFate fate = RowFate::Taken;
    QString location;  // the Location cell as written ("" without one)
    QString frequency; // the Frequency cell as written
    ChannelRow row;    // Taken: where it lands and what it holds; else group/channel 0
    std::vector<ChannelTextError> problems; // Invalid: one per fault, with line and column
};

// What the import does to one group.
struct PlannedGroup {
    int group = 0;
    int taken = 0;      // channels the file gives the group
    int replaced = 0;   // of those, channels already there under the same number
    int removed = 0;    // replace: channels of the group the file does not give, removed
    int kept = 0;       // merge: channels of the group the file does not give, kept
    int countAfter = 0; // the group's channels after the import
};

// Something the user should know that is no error.
enum class NoticeKind {
    ZeroBased,      // Locations from 0 were numbered from 1
    StepCut,        // frequencies cut to the 10 Hz step (lines)
    NotStored,      // columns holding values the radio does not store (columns, lines)
    Removed,        // channels removed from a replaced group (group, count)
    EmergencyMoved, // a group's emergency channel was removed and the mark moved
};
struct ImportNotice {
    NoticeKind kind = NoticeKind::ZeroBased;
    TextMessage message;    // ZeroBased, Removed, EmergencyMoved: the notice
    QStringList columns;    // NotStored: the columns, in the file's order
    std::vector<int> lines; // the file lines it is about, ascending (may be empty)

    // The notice in languageId: "not stored by the radio: Name, Comment, Tone (lines 3, 7)".
    QString text(int languageId) const;
};

struct ChannelImportPlan {
    ChannelImportOptions options;
    ChannelListDialect dialect;
    // Why nothing of the file can be read (no header, an open quote, no rows at all); when
    // not empty, rows is empty or incomplete and nothing can be applied.
    std::vector<ChannelTextError> fileErrors;
    std::vector<PlannedRow> rows; // every data row, in file order

    int taken = 0;
    int invalid = 0; // rows skipped (skipInvalid) or refusing the import (without)
    int empty = 0;
    std::vector<PlannedGroup> groups; // the groups that change, ascending
    std::vector<ImportNotice> notices;
    // Refusals of the document's own rules at apply time (ReplaceGroups); normally empty.
    std::vector<TextMessage> refusal;

    // Something can be applied: the file was read, at least one row is taken, and no row
    // refuses the import (every invalid row is skipped).
    bool ok() const;
    // The taken rows, in file order.
    std::vector<ChannelRow> takenRows() const;

    // The invalid rows (and file errors) grouped by cause: a cause of one line as its full
    // message ("line 7, Frequency: 27.500000 MHz is outside the band ..."), a cause of more
    // lines as one line with the line ranges and the count ("receive frequency outside the
    // band 28.000000 - 29.700000 MHz: lines 2-300, 302-561 (559 lines)"). At most maxLines
    // lines; what does not fit ends in "and N more lines" (lines of the file). The document's
    // refusals, if any, follow.
    QStringList problemReport(int languageId, int maxLines = 20) const;
    // The notices' texts, one line each.
    QStringList noticeLines(int languageId) const;
    // One line: "rows: 626, to import: 12, skipped: 614" (or why nothing is imported).
    QString summary(int languageId) const;
};

// Reads the bytes of a channel list file and plans its import into state (not changed).
ChannelImportPlan PlanChannelImport(const QByteArray& bytes, const DocumentState& state,
                                    const ChannelImportOptions& options);
// The same for text already decoded (encoding reported as UTF-8).
ChannelImportPlan PlanChannelImportText(const QString& text, const DocumentState& state,
                                        const ChannelImportOptions& options);

struct AppliedImport {
    RowEdit edit; // the change ("Import 12 channels"): one undo step; refused() when refused
    std::vector<EmergencyMove> emergencyMoves; // as edit.emergencyMoves
};
// Applies an ok() plan to state, which must be the document it was planned against (the
// merge reads the groups' channels again). Refused (state untouched, edit.refusal saying why)
// when the plan is not ok().
AppliedImport ApplyChannelImport(DocumentState& state, const ChannelImportPlan& plan);

// Line numbers as ranges: {2, 3, 4, 7} -> "2-4, 7"; at most maxRanges ranges, then
// ", and N more lines" in languageId.
QString LineRanges(const std::vector<int>& lines, int languageId, int maxRanges = 10);

} // namespace qm
