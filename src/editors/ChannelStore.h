#pragma once
// The channel store of the document and the operations through which every channel edit
// reaches it. How channels sit in the radio image is model/ChannelImage.h.
#include "model/ChannelFields.h"
#include "model/ChannelImage.h"
#include "model/ChannelTable.h"
#include "model/RadioDocument.h"

#include <QString>

namespace qm {

struct AppContext;
struct DocumentState;

// Grid columns of the channel window, as ApplyChannelCell counts them: the receive and the
// transmit frequency, then the switches in the order of the switch table (ChannelFields.h).
constexpr int kColumnRxFreq = 1;
constexpr int kColumnTxFreq = 2;
constexpr int kColumnFirstSwitch = 3;
constexpr int kColumnLast = kColumnFirstSwitch + kChannelSwitchCount - 1;
constexpr int SwitchColumn(ChannelSwitch s) {
    return kColumnFirstSwitch + int(s);
}

// Position (1..count) of the record of channel channelNo in group, or 0.
int FindChannelPosition(const ChannelTable& table, int group, int channelNo);

// One cell edit of the current group after the typing rules, and what the user is to be told
// about it, in this order: "Frequency is out of range." (warning icon) when outOfRange, then
// "Not IsNumeric" when notNumeric. The document is not touched until ApplyChannelCell.
struct ChannelCellEdit {
    int channelNo = 0;
    int column = 0;
    QString value; // what is stored: a display text, or the list position "0" / "1"
    // The typed frequency lay outside the band or was no number.
    bool outOfRange = false;
    // The typed frequency is refused: the channel keeps the values it has (a typo never
    // removes a channel or puts a value there that the user did not type).
    bool refused = false;
    // An empty transmit frequency took the receive frequency, whose stored text is not a
    // number (a damaged file): value is the band's lower limit.
    bool notNumeric = false;
};

// The typing rules over one cell: column 1 or 2 with the typed frequency text, columns 3..9
// with the list position "0" or "1". A typed frequency outside the band, or one that is no
// number, is refused and stored nowhere; inside the band it is cut to a 10 Hz step. Only an
// empty receive frequency removes a channel. An empty transmit frequency of an existing
// channel means its receive frequency.
ChannelCellEdit CheckChannelCell(const DocumentState& state, int channelNo, int column,
                                 const QString& typed);
// The one entry of every channel edit: stores a checked cell into the current group (a
// refused one changes nothing). A receive frequency in an empty row creates the channel; an empty
// one removes the channel unless it is the group's only one. The window that called shows the row
// (and, when a channel came or went, the emergency lists) again.
void ApplyChannelCell(AppContext& ctx, const ChannelCellEdit& edit);
// CheckChannelCell, then ApplyChannelCell; returns the checked edit with what is to be told.
ChannelCellEdit ApplyChannelCell(AppContext& ctx, int channelNo, int column, const QString& typed);

// Appends channel channelNo to group with receive = transmit = the display text frequency
// and the switches of a new channel (Scan 1, Echo 1, the others 0). False when the group
// has no free position or the numbers are out of range.
bool AddChannel(ChannelTable& table, int channelNo, int group, const QString& frequency);
// Removes the record at position (1..count) of group; the later records move down by one.
bool DeleteChannel(ChannelTable& table, int position, int group);
// Stores one cell into a record: columns 1, 2 a display text, columns 3..9 "0" or "1".
// False (and nothing stored) for another column or value.
bool SetChannelField(ChannelRecord& record, int column, const QString& value);

// Keeps the six emergency channels pointing at channels that exist. An empty group keeps its
// value when that is a channel number 1..60 (value 0..59), else gets 0.
void RefreshEmergencyChannels(AppContext& ctx);
void RefreshEmergencyChannels(const ChannelTable& table, OptionRecord& options);
// channelNo when group holds it, else the channel number of the group's first record; 0 for
// an empty group.
int CheckEmergencyChannel(const ChannelTable& table, int group, int channelNo);

} // namespace qm
