// Each channel switch on its own through the radio image: a switch that shares a bit with
// another, or lands on the wrong one, shows here.
#include "model/ChannelFields.h"
#include "model/ChannelImage.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct SwitchCase {
    const char* name;
    int16_t ChannelRecord::*member;
    uint8_t slotByte; // byte 10 of the channel's slot
    bool inScanMap;
};

constexpr SwitchCase kCases[] = {
    {"Busy", &ChannelRecord::Busy, 0x02, false},
    {"Echo", &ChannelRecord::Echo, 0x08, false},
    {"HiCut", &ChannelRecord::HiCut, 0x10, false},
    {"Plus10k", &ChannelRecord::Plus10k, 0x20, false},
    {"NbAnl", &ChannelRecord::NbAnl, 0x40, false},
    {"Rb", &ChannelRecord::Rb, 0x80, false},
    {"Scan", &ChannelRecord::Scan, 0x00, true},
};

constexpr int kGroup = 2;
constexpr int kChannel = 11; // bit 2 of the group's second map byte

// A document whose only channel has every switch off but the one of c.
RadioDocument documentWith(const SwitchCase& c) {
    RadioDocument doc;
    doc.channels.ChannelCount = {};
    doc.channels.ChannelCount[kGroup] = 1;
    ChannelRecord& r = doc.channels.records[kGroup][0];
    r = ChannelRecord{};
    r.ChannelNo = kChannel;
    r.InUse = 1;
    r.RxFreq = FixedText<8>::fromBytes("28015000");
    r.TxFreq = r.RxFreq;
    r.*c.member = 1;
    return doc;
}

TEST(ChannelSwitches, EachHasItsOwnBitInTheImage) {
    const int mapByte = channelMapByte(kScanMapStart, kGroup, kChannel);
    for (const SwitchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const RadioDocument doc = documentWith(c);
        RadioImage image{};
        PackChannels(doc, image);
        EXPECT_EQ(image[size_t(channelSlotAddress(kGroup, kChannel) + 10)], c.slotByte);
        EXPECT_EQ(image[size_t(mapByte)], c.inScanMap ? 0x04 : 0x00);

        RadioDocument back = documentWith(c);
        back.channels.records[kGroup][0] = ChannelRecord{};
        UnpackChannels(back, image);
        ASSERT_EQ(back.channels.ChannelCount[kGroup], 1);
        const ChannelRecord& r = back.channels.records[kGroup][0];
        for (const SwitchCase& other : kCases)
            EXPECT_EQ(r.*other.member, &other == &c ? 1 : 0) << other.name;
    }
}

} // namespace
} // namespace qm
