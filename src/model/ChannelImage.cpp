#include "model/ChannelImage.h"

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
