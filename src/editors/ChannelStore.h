#pragma once
// The channel store of the document and the operations through which every channel edit
// reaches it. How channels sit in the radio image is model/ChannelImage.h.
#include "model/ChannelImage.h"
#include "model/RadioDocument.h"

#include <QString>

namespace qm {

struct AppContext;

// Grid columns of the channel window, as ApplyChannelCell counts them.
enum ChannelColumn : int {
    kColumnRxFreq = 1,
    kColumnTxFreq = 2,
    kColumnBusy = 3,
    kColumnEcho = 4,
    kColumnHiCut = 5,
    kColumnPlus10k = 6,
    kColumnNbAnl = 7,
    kColumnRb = 8,
    kColumnScan = 9,
};

// Position (1..count) of the record of channel channelNo in group, or 0.
int FindChannelPosition(const ChannelTable& table, int group, int channelNo);

// The one entry of every channel edit, on the current group: column 1 or 2 with the typed
// frequency text, columns 3..9 with the list position "0" or "1". Typing a receive
// frequency into an empty row creates the channel; clearing it removes the channel unless it
// is the group's only one; an empty transmit frequency means the receive frequency. A
// frequency outside the band is warned about and corrected, never refused. The window that
// called shows the row (and, when a channel came or went, the emergency lists) again.
void ApplyChannelCell(AppContext& ctx, int channelNo, int column, const QString& value);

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
