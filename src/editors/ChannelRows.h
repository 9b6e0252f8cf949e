#pragma once
// Rows of the channel table as the channel window's Edit menu works on them: copy rows into a
// list of channel rows, paste such a list at a row, delete, insert an empty row, move rows up
// or down, sort a group by receive frequency, and replace whole groups (import).
//
// Plain functions over the document state, used by the windows, the command-line tool and
// the tests alike. Each is all or nothing: a refused operation leaves the document exactly as
// it was and says why. Every channel it writes goes through the rules of typing into the grid
// (ChannelStore.h): receive and transmit frequency inside the band and cut to a 10 Hz step
// counted from the band's lower limit, the switches as the cell lists store them, a channel
// that is new to its row created as AddChannel creates it (so it keeps the fine offsets its
// position held), and the emergency channels kept pointing at channels that exist. A channel
// that moves to another row takes its group's emergency mark with it; an operation that
// removes a group's emergency channel names the channel the mark went to (emergencyMoves), so
// that the windows can say so.
#include "common/TextMessage.h"
#include "model/AppContext.h"
#include "model/ChannelFields.h"
#include "model/ChannelTable.h"
#include "model/Frequency.h"

#include <optional>
#include <vector>

namespace qm {

// One channel as it travels between groups, documents, the clipboard and CSV files.
struct ChannelRow {
    int group = 0;   // 0..5, shown "A".."F"
    int channel = 0; // 1..60: the row of the channel window; 0 when not known
    Frequency rx = Frequency::fromHz(0);
    Frequency tx = Frequency::fromHz(0);
    ChannelSwitches switches; // those of a new channel until set; Scan: in the scan list

    bool operator==(const ChannelRow&) const = default;
};

// A group's emergency channel that an operation removed, and the channel the emergency mark
// went to instead (the group's first channel).
struct EmergencyMove {
    int group = 0;
    int from = 0; // the removed channel
    int to = 0;   // the emergency channel now

    bool operator==(const EmergencyMove&) const = default;
    // "Channel 5 of group A, the emergency channel, was removed: the emergency channel of
    // group A is now channel 1."
    TextMessage message() const;
};

// The outcome of one row operation.
struct RowEdit {
    bool changed = false;             // the document differs from before
    std::vector<TextMessage> refusal; // why nothing was done, one line each; empty otherwise
    TextMessage name;                 // the change for the undo history: "Paste 3 channels"
    std::vector<int> rows;            // the rows holding the result, ascending (to select)
    std::vector<EmergencyMove> emergencyMoves; // emergency channels the change removed

    bool refused() const { return !refusal.empty(); }
    QString refusalText(int languageId) const; // the lines joined by "\n"
};

enum class MoveDirection { Up, Down };

// The channel of record as a row of group. A frequency that is not a number reads as the
// band's lower limit, as the channel window shows it; an empty transmit frequency as the
// receive frequency.
ChannelRow RowOfRecord(const DocumentState& state, int group, const ChannelRecord& record);
// The channels of group, in channel order.
std::vector<ChannelRow> GroupRows(const DocumentState& state, int group);
// The channels on the given rows (1..60) of group, in row order; empty rows give nothing.
std::vector<ChannelRow> CopyRows(const DocumentState& state, int group,
                                 const std::vector<int>& rows);

// Writes rows into group on consecutive rows from row atRow on, in their order, overwriting
// the channels there, as a spreadsheet pastes: channels 3, 4 and 7 pasted at row 10 land on
// rows 10, 11 and 12. Refused when a row would land beyond row 60 or a frequency lies outside
// the band.
RowEdit PasteRows(DocumentState& state, int group, int atRow, const std::vector<ChannelRow>& rows);
// How many channels of group a paste of count rows at row atRow would overwrite.
int ChannelsUnderPaste(const DocumentState& state, int group, int atRow, int count);
// Deletes the channels on the given rows of group. Refused when it would leave the group
// without a channel (typing never deletes a group's last channel either).
RowEdit DeleteRows(DocumentState& state, int group, const std::vector<int>& rows);
// DeleteRows under the name "Cut"; the window copies the rows first.
RowEdit CutRows(DocumentState& state, int group, const std::vector<int>& rows);
// Makes row empty by moving its channel and the channels right below it down by one row, as
// far as the first empty row. Refused when every row from row to 60 holds a channel.
RowEdit InsertEmptyRow(DocumentState& state, int group, int row);
// Moves the channels on the given rows one row up or down; the row each passes takes its
// place. Refused when the rows include row 1 (up) or row 60 (down).
RowEdit MoveRows(DocumentState& state, int group, const std::vector<int>& rows,
                 MoveDirection direction);
// Gives the rows in use of group to its channels in ascending receive frequency (equal
// frequencies keep their order): the rows in use stay the rows in use.
RowEdit SortGroupByReceive(DocumentState& state, int group);
// Replaces the channels of every group that rows name with the rows of that group, and keeps
// the other groups. A channel that stays in its row keeps its position in the group's records
// (and its fine offsets); new channels follow in channel order. Refused when a row's group or
// channel number is out of range, a channel is given twice or a frequency lies outside the
// band.
RowEdit ReplaceGroups(DocumentState& state, const std::vector<ChannelRow>& rows);

// The emergency channels that were channels of their groups in before and are gone from them
// in after, with the channel each group's emergency mark points at in after.
std::vector<EmergencyMove> EmergencyMovesBetween(const RadioDocument& before,
                                                 const RadioDocument& after);
// Tells the user, in one message, to which channel each removed emergency channel went;
// nothing when moves is empty.
void TellEmergencyMoves(AppContext& ctx, const std::vector<EmergencyMove>& moves);

} // namespace qm
