#include "editors/ChannelStore.h"

#include "model/AppContext.h"
#include "model/Frequency.h"

#include <algorithm>
#include <limits>

namespace qm {
namespace {

constexpr int kTxOffsetInSlot = 5;
constexpr int kSwitchesInSlot = 10;

// Switch bits of slot byte 10.
constexpr uint8_t kBusyBit = 0x02;
constexpr uint8_t kEchoBit = 0x08;
constexpr uint8_t kHiCutBit = 0x10;
constexpr uint8_t kPlus10kBit = 0x20;
constexpr uint8_t kNbAnlBit = 0x40;
constexpr uint8_t kRbBit = 0x80;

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

uint8_t switchByte(const ChannelRecord& r) {
    uint8_t b = 0;
    b |= r.Busy ? kBusyBit : 0;
    b |= r.Echo ? kEchoBit : 0;
    b |= r.HiCut ? kHiCutBit : 0;
    b |= r.Plus10k ? kPlus10kBit : 0;
    b |= r.NbAnl ? kNbAnlBit : 0;
    b |= r.Rb ? kRbBit : 0;
    return b;
}

// The fine offset in hertz as the 16-bit document field holds it: a magnitude whose tenfold
// passes 32767 is kept as 32767 (the frequency itself already carries the exact offset).
int16_t offsetField(const uint8_t* fiveBytes) {
    return int16_t(std::min(FineOffsetHz(fiveBytes), int(std::numeric_limits<int16_t>::max())));
}

} // namespace

int ChannelCountOf(const ChannelTable& table, int group) {
    if (!validGroup(group))
        return 0;
    return std::clamp(int(table.ChannelCount[size_t(group)]), 0, kChannelsPerGroup);
}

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

    if (ctx.channelView)
        ctx.channelView->reShowGrid(channelNo);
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
    if (ctx.channelView)
        ctx.channelView->InitComboList();
    RefreshEmergencyChannels(ctx.doc.document.channels, ctx.doc.document.options());
}

void PackChannels(const RadioDocument& document, RadioImage& image) {
    const ChannelTable& table = document.channels;
    for (int g = 0; g < kGroupCount; ++g) {
        const int count = ChannelCountOf(table, g);
        for (int p = 1; p <= count; ++p) {
            const ChannelRecord& r = recordAt(table, g, p);
            const int n = r.ChannelNo;
            if (!validChannel(n))
                continue; // a damaged record has no slot
            uint8_t* slot = image.data() + channelSlotAddress(g, n);
            const auto rx = StoredToImage(r.RxFreq);
            const auto tx = StoredToImage(r.TxFreq);
            std::copy(rx.begin(), rx.end(), slot);
            std::copy(tx.begin(), tx.end(), slot + kTxOffsetInSlot);
            slot[kSwitchesInSlot] = switchByte(r);
            image[size_t(channelMapByte(kPresentMapStart, g, n))] |= channelMapBit(n);
            if (r.Scan)
                image[size_t(channelMapByte(kScanMapStart, g, n))] |= channelMapBit(n);
        }
    }
}

void UnpackChannels(RadioDocument& document, const RadioImage& image) {
    ChannelTable& table = document.channels;
    for (int g = 0; g < kGroupCount; ++g) {
        int count = 0;
        for (int n = 1; n <= kChannelsPerGroup; ++n) {
            if (!(image[size_t(channelMapByte(kPresentMapStart, g, n))] & channelMapBit(n)))
                continue;
            ++count;
            ChannelRecord& r = recordAt(table, g, count);
            const uint8_t* slot = image.data() + channelSlotAddress(g, n);
            r.ChannelNo = int16_t(n);
            r.InUse = 1;
            r.Scan =
                (image[size_t(channelMapByte(kScanMapStart, g, n))] & channelMapBit(n)) ? 1 : 0;

            const auto rx = ImageToStored(slot);
            if (rx)
                r.RxFreq = FixedText<8>::fromBytes(*rx);
            r.RxOffset = offsetField(slot);
            // Transmit bytes that are no frequency: the channel transmits on its receive
            // frequency, as an empty transmit entry does.
            const auto tx = ImageToStored(slot + kTxOffsetInSlot);
            r.TxFreq = tx ? FixedText<8>::fromBytes(*tx) : r.RxFreq;
            r.TxOffset = offsetField(slot + kTxOffsetInSlot);

            const uint8_t s = slot[kSwitchesInSlot];
            r.Busy = (s & kBusyBit) ? 1 : 0;
            r.Echo = (s & kEchoBit) ? 1 : 0;
            r.HiCut = (s & kHiCutBit) ? 1 : 0;
            r.Plus10k = (s & kPlus10kBit) ? 1 : 0;
            r.NbAnl = (s & kNbAnlBit) ? 1 : 0;
            r.Rb = (s & kRbBit) ? 1 : 0;
            // A receive frequency that is no frequency drops the channel; the next channel
            // takes its position.
            if (!rx)
                --count;
        }
        table.ChannelCount[size_t(g)] = int16_t(count);
    }
}

} // namespace qm
