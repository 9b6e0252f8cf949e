#include "model/ChannelImage.h"

#include "model/ChannelFields.h"
#include "model/Frequency.h"

#include <algorithm>
#include <limits>

namespace qm {
namespace {

constexpr int kTxOffsetInSlot = 5;
constexpr int kSwitchesInSlot = 10;

uint8_t switchByte(const ChannelRecord& r) {
    uint8_t b = 0;
    for (const ChannelSwitchInfo& s : kChannelSwitches)
        if (r.*s.member)
            b |= s.slotMask;
    return b;
}

// The fine offset in hertz as the 16-bit document field holds it: a magnitude whose tenfold
// passes 32767 is kept as 32767 (the frequency itself already carries the exact offset).
int16_t offsetField(const uint8_t* fiveBytes) {
    return int16_t(std::min(FineOffsetHz(fiveBytes), int(std::numeric_limits<int16_t>::max())));
}

} // namespace

void PackChannels(const RadioDocument& document, RadioImage& image) {
    const ChannelTable& table = document.channels;
    for (int g = 0; g < kGroupCount; ++g) {
        const int count = ChannelCountOf(table, g);
        for (int p = 1; p <= count; ++p) {
            const ChannelRecord& r = RecordAt(table, g, p);
            const int n = r.ChannelNo;
            if (!ValidChannel(n))
                continue; // a damaged record has no slot
            uint8_t* slot = image.data() + channelSlotAddress(g, n);
            const auto rx = StoredToImage(r.RxFreq);
            const auto tx = StoredToImage(r.TxFreq);
            std::copy(rx.begin(), rx.end(), slot);
            std::copy(tx.begin(), tx.end(), slot + kTxOffsetInSlot);
            slot[kSwitchesInSlot] = switchByte(r);
            image[size_t(channelMapByte(kPresentMapStart, g, n))] |= channelMapBit(n);
            for (const ChannelSwitchInfo& s : kChannelSwitches)
                if (s.bitMap && r.*s.member)
                    image[size_t(channelMapByte(s.bitMap, g, n))] |= channelMapBit(n);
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
            ChannelRecord& r = RecordAt(table, g, count);
            const uint8_t* slot = image.data() + channelSlotAddress(g, n);
            r.ChannelNo = int16_t(n);
            r.InUse = 1;

            const auto rx = ImageToStored(slot);
            if (rx)
                r.RxFreq = FixedText<8>::fromBytes(*rx);
            r.RxOffset = offsetField(slot);
            // Transmit bytes that are no frequency: the channel transmits on its receive
            // frequency, as an empty transmit entry does.
            const auto tx = ImageToStored(slot + kTxOffsetInSlot);
            r.TxFreq = tx ? FixedText<8>::fromBytes(*tx) : r.RxFreq;
            r.TxOffset = offsetField(slot + kTxOffsetInSlot);

            for (const ChannelSwitchInfo& s : kChannelSwitches) {
                const bool on =
                    s.bitMap ? image[size_t(channelMapByte(s.bitMap, g, n))] & channelMapBit(n)
                             : slot[kSwitchesInSlot] & s.slotMask;
                r.*s.member = on ? 1 : 0;
            }
            // A receive frequency that is no frequency drops the channel; the next channel
            // takes its position.
            if (!rx)
                --count;
        }
        table.ChannelCount[size_t(g)] = int16_t(count);
    }
}

} // namespace qm
