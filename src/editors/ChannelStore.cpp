#include "editors/ChannelStore.h"

#include "model/AppContext.h"
#include "model/Frequency.h"

#include <algorithm>

namespace qm {
namespace {

bool validGroup(int group) {
    return group >= 0 && group < kGroupCount;
}
bool validChannel(int channelNo) {
    return channelNo >= 1 && channelNo <= kChannelsPerGroup;
}

ChannelRecord& recordAt(ChannelTable& table, int group, int position) {
    return table.records[size_t(group)][size_t(position - 1)];
}
const ChannelRecord& recordAt(const ChannelTable& table, int group, int position) {
    return table.records[size_t(group)][size_t(position - 1)];
}

int16_t* switchField(ChannelRecord& r, int column) {
    switch (column) {
    case kColumnBusy:
        return &r.Busy;
    case kColumnEcho:
        return &r.Echo;
    case kColumnHiCut:
        return &r.HiCut;
    case kColumnPlus10k:
        return &r.Plus10k;
    case kColumnNbAnl:
        return &r.NbAnl;
    case kColumnRb:
        return &r.Rb;
    case kColumnScan:
        return &r.Scan;
    default:
        return nullptr;
    }
}

} // namespace

int FindChannelPosition(const ChannelTable& table, int group, int channelNo) {
    const int count = ChannelCountOf(table, group);
    for (int p = 1; p <= count; ++p) {
        if (recordAt(table, group, p).ChannelNo == channelNo)
            return p;
    }
    return 0;
}

void ApplyChannelCell(AppContext& ctx, int channelNo, int column, const QString& value) {
    ChannelTable& table = ctx.doc.document.channels;
    const int group = table.CurrentGroup;
    if (!validGroup(group) || !validChannel(channelNo) || column < kColumnRxFreq ||
        column > kColumnScan)
        return;

    QString v = value;
    if (!v.isEmpty() && (column == kColumnRxFreq || column == kColumnTxFreq))
        v = NormalizeFrequency(ctx, v, column == kColumnTxFreq);

    const int position = FindChannelPosition(table, group, channelNo);
    if (position > 0 && column == kColumnRxFreq && v.isEmpty()) {
        // A group keeps at least one channel.
        if (ChannelCountOf(table, group) > 1) {
            DeleteChannel(table, position, group);
            RefreshEmergencyChannels(ctx);
        }
    } else if (position > 0) {
        ChannelRecord& record = recordAt(table, group, position);
        if (column == kColumnTxFreq && v.isEmpty())
            v = StoredToDisplay(ctx, record.RxFreq);
        SetChannelField(record, column, v);
    } else if (column == kColumnRxFreq && !v.isEmpty()) {
        if (AddChannel(table, channelNo, group, v))
            RefreshEmergencyChannels(ctx);
    }
}

bool AddChannel(ChannelTable& table, int channelNo, int group, const QString& frequency) {
    if (!validGroup(group) || !validChannel(channelNo) ||
        FindChannelPosition(table, group, channelNo) > 0)
        return false;
    const int count = ChannelCountOf(table, group);
    if (count >= kChannelsPerGroup)
        return false;
    table.ChannelCount[size_t(group)] = int16_t(count + 1);
    // The position's offsets stay as they were.
    ChannelRecord& r = recordAt(table, group, count + 1);
    r.ChannelNo = int16_t(channelNo);
    r.InUse = 1;
    r.RxFreq = FixedText<8>::fromBytes(DisplayToStored(frequency));
    r.TxFreq = r.RxFreq;
    r.Scan = 1;
    r.Busy = 0;
    r.Echo = 1;
    r.HiCut = 0;
    r.Plus10k = 0;
    r.NbAnl = 0;
    r.Rb = 0;
    return true;
}

bool DeleteChannel(ChannelTable& table, int position, int group) {
    const int count = ChannelCountOf(table, group);
    if (position < 1 || position > count)
        return false;
    auto& records = table.records[size_t(group)];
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
    return recordAt(table, group, 1).ChannelNo;
}

void RefreshEmergencyChannels(const ChannelTable& table, OptionRecord& options) {
    for (int g = 0; g < kGroupCount; ++g) {
        int16_t& value = options.emergencyChannel(g);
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
