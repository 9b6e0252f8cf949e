/*
 * Checks how a radio document is packed into a byte image and unpacked from it again. Channels sit
 * in 18-byte slots from byte 16, 60 to a group over six groups, and each has a bit in a present
 * map at 7424 and in a scan map 48 bytes later. The tests pin these addresses, the bytes no field
 * owns, the handling of damaged records and counts, and the storing of the radio's identification
 * reply. They also run a round trip through PackDocument and UnpackImage. The fixture writes
 * channels straight into the context's document and always clears the image before packing.
 */
#include "model/AppContext.h"
#include "model/ImageCodec.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct ImageCodecTest : test::AppFixture {
    // Reference into the context, so records added here are what PackDocument reads and what
    // UnpackImage replaces.
    RadioDocument& doc = ctx.doc.document;

    // Zeroes every group's count, so each test starts with no channels whatever the fixture's
    // document held.
    void SetUp() override { doc.channels.ChannelCount = {}; }

    // Appends a record at the group's current count and then raises the count. Nothing here checks
    // the group or a full group, so callers must stay inside the table. The channel number is
    // stored as given, even when it has no slot, and the transmit frequency copies the receive
    // one.
    ChannelRecord& add(int group, int channelNo, const char* rx, int scan = 0) {
        auto& count = doc.channels.ChannelCount[group];
        ChannelRecord& r = doc.channels.records[group][count++];
        r = ChannelRecord{};
        r.ChannelNo = int16_t(channelNo);
        r.InUse = 1;
        r.RxFreq = FixedText<8>::fromBytes(rx);
        r.TxFreq = r.RxFreq;
        r.Scan = int16_t(scan);
        return r;
    }
    void pack() {
        // Clearing first means any byte the codec does not write keeps its cleared value, which
        // the checks below depend on.
        ClearImage(ctx.image);
        PackDocument(ctx);
    }
    // Bytes [from, to) all equal to value.
    bool all(int from, int to, uint8_t value) const {
        return std::all_of(ctx.image.begin() + from, ctx.image.begin() + to,
                           [&](uint8_t b) { return b == value; });
    }
};

// Clearing fills with 0xFF except for the 96 map bytes from 7424, which become zero so that no
// channel reads as present.
TEST_F(ImageCodecTest, ClearImage) {
    ctx.image.fill(0x12);
    ClearImage(ctx.image);
    EXPECT_TRUE(all(0, 7424, 0xFF));
    EXPECT_TRUE(all(7424, 7520, 0x00));
    EXPECT_TRUE(all(7520, 8192, 0xFF));
}

// With no channels, every slot from 16 and the gap up to 7424 stay 0xFF, and both maps stay zero.
TEST_F(ImageCodecTest, EmptyDocumentLeavesSlotsAndMapsClear) {
    pack();
    EXPECT_TRUE(all(0, 6496, 0xFF));
    EXPECT_TRUE(all(6496, 7424, 0xFF));
    EXPECT_TRUE(all(7424, 7520, 0x00));
}

// After packing one channel per group and a message line, only the areas outside every slot, map
// and field must still be 0xFF.
TEST_F(ImageCodecTest, BytesNobodyOwnsStayFF) {
    for (int g = 0; g < 6; ++g)
        add(g, 1 + g * 11, "28015000", 1);
    doc.MessageLine1 = FixedText<32>::withNul("LINE");
    pack();
    EXPECT_TRUE(all(0, 16, 0xFF));
    EXPECT_TRUE(all(6496, 7424, 0xFF));
    EXPECT_EQ(ctx.image[7551], 0xFF);
    EXPECT_TRUE(all(7558, 7584, 0xFF)); // unused, the identity area and 7582..7583
    EXPECT_TRUE(all(7648, 8192, 0xFF));
}

// Slots are 18 bytes apart from byte 16, and each group takes 1080 bytes: group 2 channel 30 gives
// 16 + 2*1080 + 29*18 = 2698. The present bit is bit (channel-1)%8 of byte 7424 + 8*group +
// (channel-1)/8, so that channel lands in byte 7443, bit 5, value 0x20.
TEST_F(ImageCodecTest, SlotAndBitMapAddressing) {
    struct Case {
        int group, channel;
        int slot;    // first byte of the slot
        int mapByte; // byte in the present map
        uint8_t bit;
    };
    const Case cases[] = {
        {0, 1, 16, 7424, 0x01},   {0, 8, 142, 7424, 0x80},   {0, 9, 160, 7425, 0x01},
        {1, 1, 1096, 7432, 0x01}, {2, 30, 2698, 7443, 0x20}, {5, 60, 6478, 7471, 0x08},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " channel " << c.channel);
        EXPECT_EQ(channelSlotAddress(c.group, c.channel), c.slot);
        // Each case starts again from no channels, so only its own two bits may be set.
        doc.channels.ChannelCount = {};
        ChannelRecord& r = add(c.group, c.channel, "29123456", 1);
        r.Busy = 1;
        r.Rb = 1;
        pack();
        // The receive and transmit texts are equal, so the first two five-byte runs match; the
        // byte after them carries the flags set above.
        const uint8_t expected[] = {0x29, 0x12, 0x34, 0, 0, 0x29, 0x12, 0x34, 0, 0, 0x82};
        EXPECT_TRUE(
            std::equal(std::begin(expected), std::end(expected), ctx.image.begin() + c.slot));
        // The last seven bytes of the slot are not written.
        EXPECT_TRUE(all(c.slot + 11, c.slot + 18, 0xFF));
        EXPECT_EQ(ctx.image[c.mapByte], c.bit);
        EXPECT_EQ(ctx.image[c.mapByte + 48], c.bit); // the scan map
        // Nothing else in the maps.
        int bits = 0;
        for (int a = 7424; a < 7520; ++a)
            bits += __builtin_popcount(ctx.image[a]);
        EXPECT_EQ(bits, 2);
    }
}

// Channel numbers 0, 61 and -3 have no slot, and counts of 61 and -7 are out of range. Only
// channel 4 of group A may reach the image, and the slots before and after it stay 0xFF.
TEST_F(ImageCodecTest, PackLeavesOutRecordsThatHaveNoSlot) {
    add(0, 0, "28015000", 1);
    add(0, 61, "28015000", 1);
    add(0, -3, "28015000", 1);
    add(0, 4, "28045000", 1);
    doc.channels.ChannelCount[1] = 61; // damaged counts
    doc.channels.ChannelCount[2] = -7;
    for (auto& r : doc.channels.records[1])
        r.ChannelNo = 200;
    pack();
    EXPECT_EQ(ctx.image[7424], 0x08); // channel 4 only
    // The rest of the present map is zero, so the damaged groups set no bit.
    EXPECT_TRUE(all(7425, 7472, 0x00));
    EXPECT_TRUE(all(16, channelSlotAddress(0, 4), 0xFF));
    EXPECT_EQ(ctx.image[channelSlotAddress(0, 4)], 0x28);
    EXPECT_TRUE(all(channelSlotAddress(0, 5), 6496, 0xFF));
}

// Out-of-range flag, scan and option values and a message made of 0xFF bytes must not spill
// outside their fields.
TEST_F(ImageCodecTest, PackSurvivesValuesTooLargeForAByte) {
    ChannelRecord& r = add(3, 17, "99999999", 300);
    r.Busy = 500;
    r.Rb = -1;
    r.TxFreq = FixedText<8>::fromBytes("notdigit");
    for (auto& v : doc.options().values)
        v = -32768;
    doc.MessageLine1 = FixedText<32>::fromBytes(QByteArray(32, '\xFF'));
    pack();
    const int slot = channelSlotAddress(3, 17);
    EXPECT_EQ(ctx.image[slot], 0x99);
    EXPECT_EQ(ctx.image[slot + 5], 0xFF); // a transmit text that is no frequency
    EXPECT_TRUE(all(6496, 7424, 0xFF));
    EXPECT_TRUE(all(7648, 8192, 0xFF));
}

TEST_F(ImageCodecTest, ReadBackGivesChannelsInChannelOrder) {
    ChannelRecord& five = add(0, 5, "28015000", 1);
    five.Echo = 1;
    five.NbAnl = 1;
    add(0, 2, "28500000", 0).TxFreq = FixedText<8>::fromBytes("29000000");
    add(5, 60, "29650000", 1);
    doc.options().number(1) = 4;           // Tot
    doc.options().number(2) = 250;         // RbFrequency, two bytes
    doc.options().emergencyChannel(0) = 4; // channel 5 of group A
    doc.MessageLine1 = FixedText<32>::withNul("HELLO");
    doc.MessageLine2 = FixedText<32>::fromBytes("0123456789ABCDEFGHIJKLMNOPQRSTUV");
    // A copy taken before packing, used to compare the options and message lines after the read.
    const RadioDocument written = doc;
    pack();

    ctx.doc.document = RadioDocument{}; // a read replaces whatever the document held
    UnpackImage(ctx);
    const ChannelTable& t = doc.channels;
    // Channel 5 was added before channel 2 but comes back second, because the read walks each
    // group in channel-number order.
    ASSERT_EQ(t.ChannelCount[0], 2);
    EXPECT_EQ(t.records[0][0].ChannelNo, 2);
    EXPECT_EQ(t.records[0][0].TxFreq.text(), "29000000");
    EXPECT_EQ(t.records[0][0].Scan, 0);
    EXPECT_EQ(t.records[0][1].ChannelNo, 5);
    EXPECT_EQ(t.records[0][1].RxFreq.text(), "28015000");
    EXPECT_EQ(t.records[0][1].Echo, 1);
    EXPECT_EQ(t.records[0][1].NbAnl, 1);
    EXPECT_EQ(t.records[0][1].Busy, 0);
    EXPECT_EQ(t.records[0][1].Scan, 1);
    for (int g = 1; g < 5; ++g)
        EXPECT_EQ(t.ChannelCount[g], 0);
    ASSERT_EQ(t.ChannelCount[5], 1);
    EXPECT_EQ(t.records[5][0].ChannelNo, 60);
    EXPECT_EQ(doc.options(), written.options());
    EXPECT_EQ(doc.MessageLine1, written.MessageLine1);
    EXPECT_EQ(doc.MessageLine2, written.MessageLine2);
}

// Unpacking goes by the present map alone: a written slot whose bit is clear yields no channel.
TEST_F(ImageCodecTest, EmptyPresentMapGivesEmptyGroups) {
    ClearImage(ctx.image);
    ctx.image[channelSlotAddress(0, 1)] = 0x28; // a slot without its present bit
    UnpackImage(ctx);
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(doc.channels.ChannelCount[g], 0);
}

// The 14-byte reply is copied unchanged to 7568..7581, with the bytes on either side left
// untouched. It also sets the model code, band flag and firmware version the test expects.
TEST_F(ImageCodecTest, StoreIdentityTakesTheRadiosIdentity) {
    ClearImage(ctx.image);
    const QByteArray reply("PKT41\x01\xF9\x01V510\x02\x03", 14);
    StoreIdentity(ctx, reply);
    EXPECT_TRUE(std::equal(reply.begin(), reply.end(), ctx.image.begin() + 7568,
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
    EXPECT_EQ(ctx.image[7567], 0xFF);
    EXPECT_EQ(ctx.image[7582], 0xFF);
    EXPECT_EQ(ctx.radio.modelCode, "KT41");
    EXPECT_EQ(ctx.radio.bandFlag, 1);
    EXPECT_EQ(ctx.doc.firmwareVersion, "V510");

    // A reply of another length is no identification reply.
    StoreIdentity(ctx, reply.left(13));
    StoreIdentity(ctx, QByteArray(15, 'Q'));
    // The image and the version still hold the first reply, so neither wrong-length reply changed
    // anything.
    EXPECT_EQ(ctx.image[7568], 'P');
    EXPECT_EQ(ctx.doc.firmwareVersion, "V510");
}

// The model code and model type are read from the image, but the band flag comes from the stored
// identification reply.
TEST_F(ImageCodecTest, UnpackTakesTheModelFromTheIdentity) {
    ClearImage(ctx.image);
    StoreIdentity(ctx, QByteArray("PKT41\x00\xF8\x01V600\x00\x00", 14));
    // The read blocks overwrite the identity area with the radio's memory: band byte 0 and
    // a model code with an unwritten byte.
    ctx.image[7569 + 3] = 0xFF;
    ctx.image[7574] = 252;
    ctx.image[7575] = 0;
    ctx.doc.modelDisplayName = "shown name";
    UnpackImage(ctx);
    // The 0xFF byte becomes a NUL and the field is blank-filled after it, so the model code keeps
    // only the three bytes before it.
    EXPECT_EQ(doc.model.ModelCode.raw(), QByteArray("KT4\0  ", 6));
    EXPECT_EQ(doc.model.ModelType, 252);
    EXPECT_EQ(doc.model.BandFlag, 1); // from the identification reply
    EXPECT_EQ(ctx.doc.modelCode, "KT4");
    // Band flag 1 selects the band 1 text and its lower limit of 25.615 MHz, and the display name
    // set before the read is kept.
    EXPECT_EQ(ctx.doc.bandText, kBand1Text);
    EXPECT_EQ(ctx.doc.bandLower.hz(), 25'615'000);
    EXPECT_EQ(ctx.doc.modelDisplayName, "shown name");
}

// Sanitizing resets the out-of-range current group to 0 and drops records whose number has no
// slot, keeping the rest in stored order. It clamps a count of 70 to 60 and a negative count to 0.
// All sixty records of group B share number 1 and are all kept, so duplicates are not removed.
TEST(SanitizedChannels, KeepsOnlyPlaceableRecords) {
    ChannelTable t;
    t.CurrentGroup = 9;
    t.ChannelCount = {4, 70, -1, 0, 0, 0};
    const int16_t numbers[] = {7, 0, 61, 3};
    for (int p = 0; p < 4; ++p)
        t.records[0][p].ChannelNo = numbers[p];
    for (auto& r : t.records[1])
        r.ChannelNo = 1;
    const ChannelTable s = SanitizedChannels(t);
    EXPECT_EQ(s.CurrentGroup, 0);
    ASSERT_EQ(s.ChannelCount[0], 2);
    EXPECT_EQ(s.records[0][0].ChannelNo, 7);
    EXPECT_EQ(s.records[0][1].ChannelNo, 3);
    EXPECT_EQ(s.ChannelCount[1], 60);
    EXPECT_EQ(s.ChannelCount[2], 0);
}

} // namespace
} // namespace qm
