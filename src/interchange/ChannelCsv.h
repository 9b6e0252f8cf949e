#pragma once
// Channel lists as text: CSV files in the column layout of the common programming tools, and
// the same rows tab-separated, with the header, for the clipboard (so that rows pasted into a
// spreadsheet come out as columns and rows copied from one paste back in).
//
//   Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,
//   Mode,TStep,Skip,Comment,Group,Busy,Echo,HiCut,Plus10kHz,NbAnl,Rb
//
//   Location    channel number 1..60 of the row's group; in an export of several groups
//               group index x 60 + channel (61..120 group B, ...), see ChannelImport.h
//   Frequency   receive frequency, MHz with six decimals
//   Duplex      "" transmit = receive (Offset 0.000000); "+" / "-" transmit = receive plus /
//               minus Offset (MHz); "split": Offset is the transmit frequency
//   Skip        "S" not in the scan list, "" in it ("P", priority scan, reads as in it)
//   Group       "A".."F"
//   Busy, Echo, HiCut, Plus10kHz, NbAnl, Rb
//               "Enable" / "Disable"; read also as 1/0, on/off, yes/no, true/false
//   Name, Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, Mode, TStep, Comment
//               written with neutral values ("", 88.5, 88.5, 023, NN, Auto, 5.00, ""); not
//               stored (import names those that hold values)
//
// Reading matches columns by name, without regard to case and in any order, and passes over
// columns it does not know; only Frequency is required. Without Location the rows of a group
// take channels 1, 2, 3, ... in file order; without Group (or with a target group) every row
// goes to the target group (default A); a switch without its column or with an empty cell
// takes the setting of a new channel, an empty Skip the scan list. A row with an empty
// Frequency is an empty location and is passed over. Values go through the typing rules of the
// channel window (inside the band, cut to a 10 Hz step); everything wrong is reported, each
// with its line and column, and then nothing is taken. The dialects of other programs and
// spreadsheets, Locations above 60 or from 0, and the options and the plan of an import are
// in ChannelImport.h.
#include "editors/ChannelRows.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qm {

// One thing wrong in a channel list.
struct ChannelTextError {
    int line = 0;   // the line of the text, from 1; 0 when it is about the whole text
    QString column; // the column as the layout names it ("Frequency"); empty for a whole line
    TextMessage problem;
    // The kind of fault without the row's values, the same for every row it applies to:
    // "receive frequency outside the band 28.000000 - 29.700000 MHz". Reports group by it.
    // Empty for faults of the whole text (they are never grouped).
    TextMessage cause;

    // "line 7, Frequency: 27.500000 MHz is outside the band 28.000000 - 29.700000 MHz"
    QString text(int languageId) const;
};

struct ChannelTextRead {
    std::vector<ChannelRow> rows; // in text order
    std::vector<ChannelTextError> errors;

    bool ok() const { return errors.empty(); }
};

// The columns in the order export writes them.
const QStringList& ChannelColumns();

// The header line and one line per row: CSV with CRLF line ends (RFC 4180), the clipboard
// form with tabs and LF.
QString ChannelRowsToCsv(const std::vector<ChannelRow>& rows);
QString ChannelRowsToClipboard(const std::vector<ChannelRow>& rows);

// Reads a CSV file's text for the band of state. targetGroup: every row goes to that group
// and the Group column is not read; nullopt: the Group column decides, group A without it.
ChannelTextRead ChannelRowsFromCsv(const QString& text, const DocumentState& state,
                                   std::optional<int> targetGroup);
// Reads clipboard text for pasting into targetGroup. Text whose first line names none of the
// columns (cells copied from a spreadsheet without their header) is read in the column order
// of ChannelColumns.
ChannelTextRead ChannelRowsFromClipboard(const QString& text, const DocumentState& state,
                                         int targetGroup);

// The CSV text of the given groups (ascending, each once), in group and channel order. One
// group keeps Location 1..60; several groups give every channel a unique Location, the
// group's index (A = 0) x 60 + its channel number (B5 is 65), which import maps back. The
// columns the radio does not store hold values the common tools accept and that claim nothing
// the channel has not: no Name, no Tone (the tone value columns their defaults), Mode "Auto"
// (the radio's mode is not part of a channel), TStep 5.00, no Comment.
QString ExportChannelsCsv(const DocumentState& state, const std::vector<int>& groups);
// One group, or every group (nullopt).
QString ExportChannelsCsv(const DocumentState& state, std::optional<int> group);

struct ChannelImport {
    std::vector<ChannelTextError> errors; // when not empty, the document was not touched
    RowEdit edit;                         // the change made (ReplaceGroups)

    bool ok() const { return errors.empty(); }
};
// Reads the CSV text and replaces the channels of the groups it names (ReplaceGroups); the
// other groups, the options and the message stay. All or nothing: the strict plan of
// ChannelImport.h applied at once (errors: the file's and every invalid row's, in line order).
ChannelImport ImportChannelsCsv(DocumentState& state, const QString& text,
                                std::optional<int> targetGroup);

} // namespace qm
