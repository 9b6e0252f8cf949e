/*
 * Checks typed cells and stores them into the channel table of the current group. CheckChannelCell
 * works on a const document, turning the typed text into the stored value and refusal flags.
 * ApplyChannelCell then takes one of three paths: an empty receive frequency deletes an existing
 * channel, a cell of an existing channel is set, or a receive frequency in an empty row appends a
 * new record. A group's records sit packed at positions 1..count, and the channel number is a
 * field of each record. After a channel is added or deleted, the emergency channels are refreshed.
 */
#include "editors/ChannelStore.h"

#include "model/AppContext.h"
#include "model/Frequency.h"

#include <algorithm>

namespace qm {
namespace {

// Columns from kColumnFirstSwitch on index kChannelSwitches from 0, so kColumnFirstSwitch + 2
// gives the third switch entry; frequency columns get null.
int16_t* switchField(ChannelRecord& r, int column) {
    if (column < kColumnFirstSwitch || column > kColumnLast)
        return nullptr;
    return &(r.*kChannelSwitches[size_t(column - kColumnFirstSwitch)].member);
}

bool validCell(const ChannelTable& table, int channelNo, int column) {
    return ValidGroup(table.CurrentGroup) && ValidChannel(channelNo) && column >= kColumnRxFreq &&
           column <= kColumnLast;
}

} // namespace

// Returns a position in the packed record array, not a channel number; records are not kept in
// channel order, so every position up to count is scanned.
int FindChannelPosition(const ChannelTable& table, int group, int channelNo) {
    const int count = ChannelCountOf(table, group);
    for (int p = 1; p <= count; ++p) {
        if (RecordAt(table, group, p).ChannelNo == channelNo)
            return p;
    }
    return 0;
}

ChannelCellEdit CheckChannelCell(const DocumentState& state, int channelNo, int column,
                                 const QString& typed) {
    ChannelCellEdit edit{channelNo, column, typed};
    const ChannelTable& table = state.document.channels;
    if (!validCell(table, channelNo, column))
        return edit; // ApplyChannelCell passes it over too
    const int group = table.CurrentGroup;

    // Empty text is left empty here so that ApplyChannelCell can read an empty receive frequency
    // as a delete.
    if (!typed.isEmpty() && (column == kColumnRxFreq || column == kColumnTxFreq)) {
        const FrequencyCheck check = NormalizeFrequency(state, typed, column == kColumnTxFreq);
        edit.value = check.displayText();
        edit.outOfRange = check.outOfRange();
        edit.refused = edit.outOfRange;
    }
    const int position = FindChannelPosition(table, group, channelNo);
    // Only an existing channel borrows its stored receive text; in an empty row the transmit value
    // stays empty, and ApplyChannelCell ignores it there.
    if (position > 0 && column == kColumnTxFreq && edit.value.isEmpty() && !edit.refused) {
        const StoredDisplay rx = StoredToDisplay(state, RecordAt(table, group, position).RxFreq);
        edit.value = rx.text;
        edit.notNumeric = rx.notNumeric;
    }
    return edit;
}

void ApplyChannelCell(AppContext& ctx, const ChannelCellEdit& edit) {
    ChannelTable& table = ctx.doc.document.channels;
    const int channelNo = edit.channelNo;
    const int column = edit.column;
    if (edit.refused || !validCell(table, channelNo, column))
        return;
    const int group = table.CurrentGroup;
    const QString& v = edit.value;

    const int position = FindChannelPosition(table, group, channelNo);
    // An empty receive frequency on a channel that does not exist falls through every branch and
    // changes nothing.
    if (position > 0 && column == kColumnRxFreq && v.isEmpty()) {
        // A group keeps at least one channel.
        if (ChannelCountOf(table, group) > 1) {
            DeleteChannel(table, position, group);
            RefreshEmergencyChannels(ctx);
        }
    } else if (position > 0) {
        // A switch value other than "0" or "1" is dropped silently by SetChannelField.
        SetChannelField(RecordAt(table, group, position), column, v);
    } else if (column == kColumnRxFreq && !v.isEmpty()) {
        if (AddChannel(table, channelNo, group, v))
            RefreshEmergencyChannels(ctx);
    }
}

ChannelCellEdit ApplyChannelCell(AppContext& ctx, int channelNo, int column, const QString& typed) {
    const ChannelCellEdit edit = CheckChannelCell(ctx.doc, channelNo, column, typed);
    ApplyChannelCell(ctx, edit);
    return edit;
}

// Refuses a channel number the group already holds, so a group never holds the same number twice.
bool AddChannel(ChannelTable& table, int channelNo, int group, const QString& frequency) {
    if (!ValidGroup(group) || !ValidChannel(channelNo) ||
        FindChannelPosition(table, group, channelNo) > 0)
        return false;
    const int count = ChannelCountOf(table, group);
    if (count >= kChannelsPerGroup)
        return false;
    // The new record always goes at position count + 1, after the records already there, whatever
    // its channel number.
    table.ChannelCount[size_t(group)] = int16_t(count + 1);
    // The position's offsets stay as they were.
    ChannelRecord& r = RecordAt(table, group, count + 1);
    r.ChannelNo = int16_t(channelNo);
    r.InUse = 1;
    r.RxFreq = FixedText<8>::fromBytes(DisplayToStored(frequency));
    r.TxFreq = r.RxFreq;
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        r.*s.member = s.newChannel ? 1 : 0;
    return true;
}

bool DeleteChannel(ChannelTable& table, int position, int group) {
    const int count = ChannelCountOf(table, group);
    if (position < 1 || position > count)
        return false;
    auto& records = table.records[size_t(group)];
    // Example: count 5, position 2: records 3..5 are copied onto 2..4, and the count drops to 4.
    std::copy(records.begin() + position, records.begin() + count, records.begin() + position - 1);
    table.ChannelCount[size_t(group)] = int16_t(count - 1);
    return true;
}

bool SetChannelField(ChannelRecord& record, int column, const QString& value) {
    if (column == kColumnRxFreq || column == kColumnTxFreq) {
        const auto stored = FixedText<8>::fromBytes(DisplayToStored(value));
        (column == kColumnRxFreq ? record.RxFreq : record.TxFreq) = stored;
        return true;
    }
    int16_t* field = switchField(record, column);
    if (!field || (value != QLatin1String("0") && value != QLatin1String("1")))
        return false;
    *field = value == QLatin1String("1") ? 1 : 0;
    return true;
}

int CheckEmergencyChannel(const ChannelTable& table, int group, int channelNo) {
    if (ChannelCountOf(table, group) == 0)
        return 0;
    if (FindChannelPosition(table, group, channelNo) > 0)
        return channelNo;
    // The fallback is the record at position 1, which is the oldest record still present rather
    // than the lowest channel number.
    return RecordAt(table, group, 1).ChannelNo;
}

void RefreshEmergencyChannels(const ChannelTable& table, OptionRecord& options) {
    for (int g = 0; g < kGroupCount; ++g) {
        int16_t& value = options.emergencyChannel(g);
        // The option stores channel numbers from 0: a value of 4 means channel 5. If channel 5 is
        // gone and position 1 holds channel 3, the value becomes 2.
        const int channel = CheckEmergencyChannel(table, g, value + 1);
        if (channel > 0)
            value = int16_t(channel - 1);
        else if (value < 0 || value >= kChannelsPerGroup)
            value = 0; // an empty group: the one byte of the image needs a channel number
    }
}

void RefreshEmergencyChannels(AppContext& ctx) {
    RefreshEmergencyChannels(ctx.doc.document.channels, ctx.doc.document.options());
}

} // namespace qm
