/*
 * Checks how typed channel cells become stored channels, and how the channel table is packed into
 * and unpacked from the radio image. Test channels are written as small Ch values, turned into
 * ChannelRecord entries by makeRecord and setGroup, and read back with groupOf, so whole groups
 * can be compared at once. Edit tests run against the fixture's document, and emergency channel A
 * is set and refreshed before each case. Image tests start from test::ClearedImage, so any stray
 * write shows up as a difference from it.
 */
#include "editors/ChannelStore.h"

#include "model/AppContext.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// A channel as the tests describe it: number, stored receive and transmit text, switches.
struct Ch {
    int no;
    QByteArray rx;
    QByteArray tx;
    // These defaults are a channel with scan and echo on and every other switch off, so a Ch given
    // only a number and two texts stands for that state.
    int scan = 1, busy = 0, echo = 1, hiCut = 0, plus10k = 0, nbAnl = 0, rb = 0;
    // Defaulted equality lets EXPECT_EQ compare whole groups field by field.
    bool operator==(const Ch&) const = default;
};

// Lets gtest print a Ch in failure messages; the texts go out through constData, so each prints up
// to its first NUL.
void PrintTo(const Ch& c, std::ostream* os) {
    *os << "{" << c.no << " " << c.rx.constData() << "/" << c.tx.constData() << " scan" << c.scan
        << " busy" << c.busy << " echo" << c.echo << " hicut" << c.hiCut << " +10k" << c.plus10k
        << " nb" << c.nbAnl << " rb" << c.rb << "}";
}

// Sets only the number, both texts, the in-use flag and the seven switches; other fields, such as
// the offsets, keep ChannelRecord's defaults.
ChannelRecord makeRecord(const Ch& c) {
    ChannelRecord r;
    r.ChannelNo = int16_t(c.no);
    r.InUse = 1;
    r.RxFreq = FixedText<8>::fromBytes(c.rx);
    r.TxFreq = FixedText<8>::fromBytes(c.tx);
    r.Scan = int16_t(c.scan);
    r.Busy = int16_t(c.busy);
    r.Echo = int16_t(c.echo);
    r.HiCut = int16_t(c.hiCut);
    r.Plus10k = int16_t(c.plus10k);
    r.NbAnl = int16_t(c.nbAnl);
    r.Rb = int16_t(c.rb);
    return r;
}

// Fills the first positions of a group and sets its count to match; records past the count keep
// what they held. Group and size are used unchecked, so callers keep the group within the table
// and the list within a group's positions.
void setGroup(ChannelTable& t, int group, const std::vector<Ch>& channels) {
    t.ChannelCount[size_t(group)] = int16_t(channels.size());
    for (size_t i = 0; i < channels.size(); ++i)
        t.records[size_t(group)][i] = makeRecord(channels[i]);
}

// Reads a group through its count in position order, so a comparison also checks where the code
// under test placed each channel.
std::vector<Ch> groupOf(const ChannelTable& t, int group) {
    std::vector<Ch> out;
    for (int p = 0; p < t.ChannelCount[size_t(group)]; ++p) {
        const ChannelRecord& r = t.records[size_t(group)][size_t(p)];
        out.push_back({r.ChannelNo, r.RxFreq.meaningful(), r.TxFreq.meaningful(), r.Scan, r.Busy,
                       r.Echo, r.HiCut, r.Plus10k, r.NbAnl, r.Rb});
    }
    return out;
}

// The fixture supplies ctx with the open document, and prompt, whose shown list collects the
// messages displayed.
class ChannelStoreTest : public test::AppFixture {
protected:
    // table is a reference into the document, so each write to it changes what the edits work on.
    ChannelTable& table = ctx.doc.document.channels;
};

const Ch kCh3{3, "28015000", "28015000"};
// Unlike channel 3, channel 7 transmits on another frequency, and its scan, busy, echo, hi-cut and
// NB switches differ from the defaults.
const Ch kCh7{7, "28500000", "28600000", 0, 1, 0, 1, 0, 1, 0};

struct CellCase {
    const char* name;
    std::vector<Ch> before;
    int channelNo;
    // Column 1 is the receive and column 2 the transmit frequency; in these cases column 3 sets
    // busy, column 9 sets scan and column 10 is no column.
    int column;
    QString value;
    std::vector<Ch> after;
    int emergencyAfter; // EmergencyChannel A; it starts at 6 (channel 7)
    bool outOfRange;    // the edit is to be told "Frequency is out of range."
};

// Each case edits one cell of group 0 and checks the whole group, emergency channel A and the
// flags the edit reports.
TEST_F(ChannelStoreTest, ApplyChannelCell) {
    // Stored texts are the frequency in hertz as eight digits, so 28.015 becomes 28015000, and
    // entries are cut to a 10 Hz step: 28.000015 MHz is 28000015 Hz, stored as 28000010. New
    // channels go after the existing ones, not in number order. A typed entry that is no number is
    // reported through outOfRange, like one outside the band.
    const CellCase cases[] = {
        {"receive frequency in an empty row creates the channel at the end",
         {kCh7, kCh3},
         5,
         1,
         "28.015",
         {kCh7, kCh3, {5, "28015000", "28015000"}},
         6,
         false},
        {"clearing the receive frequency removes the channel, the emergency channel moves",
         {kCh3, kCh7},
         7,
         1,
         "",
         {kCh3},
         2,
         false},
        {"the group's only channel is never removed", {kCh7}, 7, 1, "", {kCh7}, 6, false},
        {"out-of-range receive entry leaves the channel as it was",
         {kCh3, kCh7},
         3,
         1,
         "27.5",
         {kCh3, kCh7},
         6,
         true},
        {"receive entry that is no number leaves the emergency channel as it was",
         {kCh3, kCh7},
         7,
         1,
         "29.95x",
         {kCh3, kCh7},
         6,
         true},
        {"out-of-range receive entry on an empty row creates nothing",
         {kCh3},
         4,
         1,
         "30.1",
         {kCh3},
         2,
         true},
        {"receive frequency cut to a 10 Hz step",
         {kCh3},
         3,
         1,
         "28.000015",
         {{3, "28000010", "28015000"}},
         2,
         false},
        {"empty transmit frequency becomes the receive frequency",
         {kCh7},
         7,
         2,
         "",
         {{7, "28500000", "28500000", 0, 1, 0, 1, 0, 1, 0}},
         6,
         false},
        {"transmit above the band keeps the old value", {kCh3}, 3, 2, "30", {kCh3}, 2, true},
        {"transmit that is no number keeps the old value", {kCh3}, 3, 2, "abc", {kCh3}, 2, true},
        {"switch column stores the list position",
         {kCh3},
         3,
         3,
         "1",
         {{3, "28015000", "28015000", 1, 1}},
         2,
         false},
        {"scan column", {kCh3}, 3, 9, "0", {{3, "28015000", "28015000", 0}}, 2, false},
        {"a list position other than 0 or 1 is not stored", {kCh3}, 3, 4, "2", {kCh3}, 2, false},
        {"a switch in an empty row changes nothing", {kCh3}, 9, 3, "1", {kCh3}, 2, false},
        {"a transmit frequency in an empty row changes nothing",
         {kCh3},
         9,
         2,
         "28.1",
         {kCh3},
         2,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table per case keeps channels from earlier cases out of this one.
        table = ChannelTable{};
        // Cleared so the final check sees only this case's messages.
        prompt.shown.clear();
        setGroup(table, 0, c.before);
        // The stored value is the channel number minus one, so 6 names channel 7. When the group
        // has no channel 7, the refresh moves it to the first channel, and 2 then names channel 3.
        ctx.doc.document.options().emergencyChannel(0) = 6;
        RefreshEmergencyChannels(ctx); // as after opening: emergency A points at a channel

        const ChannelCellEdit edit = ApplyChannelCell(ctx, c.channelNo, c.column, c.value);

        EXPECT_EQ(groupOf(table, 0), c.after);
        EXPECT_EQ(ctx.doc.document.options().emergencyChannel(0), c.emergencyAfter);
        EXPECT_EQ(edit.outOfRange, c.outOfRange);
        EXPECT_EQ(edit.refused, c.outOfRange); // a value to warn of is never stored
        // A typed entry that is no number still leaves notNumeric false; the flag is raised only
        // by the damaged stored frequency in a test below.
        EXPECT_FALSE(edit.notNumeric);
        EXPECT_TRUE(prompt.shown.isEmpty()); // the window that typed it tells it
    }
}

// Edits go to group CurrentGroup, here 2 (C). Channel 3 already exists in group 0 yet is new in
// group C, so channel numbers need only be unique within a group.
TEST_F(ChannelStoreTest, AppliesToTheCurrentGroupOnly) {
    setGroup(table, 0, {kCh3});
    setGroup(table, 2, {kCh7});
    table.CurrentGroup = 2;
    ApplyChannelCell(ctx, 7, 1, "");   // group C's only channel stays
    ApplyChannelCell(ctx, 3, 1, "29"); // channel 3 of group C is new
    EXPECT_EQ(groupOf(table, 0), std::vector<Ch>{kCh3});
    EXPECT_EQ(groupOf(table, 2), (std::vector<Ch>{kCh7, {3, "29000000", "29000000"}}));
}

// With kBand1Text the lower limit lies between 25.61 and 25.615 MHz; the refused entry adds
// nothing, so only channel 2 ends up in group 0.
TEST_F(ChannelStoreTest, WideBand) {
    SetBand(ctx.doc, kBand1Text);
    EXPECT_TRUE(ApplyChannelCell(ctx, 1, 1, "25.61").outOfRange);
    EXPECT_FALSE(ApplyChannelCell(ctx, 2, 1, "25.615").outOfRange);
    EXPECT_EQ(groupOf(table, 0), (std::vector<Ch>{{2, "25615000", "25615000"}}));
}

// CheckChannelCell checks and normalises a cell against the document without storing it. Its
// result can be handed to ApplyChannelCell, which then stores the checked value.
TEST_F(ChannelStoreTest, CheckingACellLeavesTheDocumentAsItWas) {
    setGroup(table, 0, {kCh3, kCh7});
    const ChannelTable before = table;
    const ChannelCellEdit edit = CheckChannelCell(ctx.doc, 3, kColumnTxFreq, "28.1234567");
    EXPECT_EQ(table, before);
    EXPECT_FALSE(edit.refused);
    // 28.1234567 MHz is 28123456.7 Hz, cut to the 10 Hz step 28123450 Hz and shown with six
    // decimals.
    EXPECT_EQ(edit.value, "28.123450");
    ApplyChannelCell(ctx, edit);
    EXPECT_EQ(groupOf(table, 0), (std::vector<Ch>{{3, "28015000", "28123450"}, kCh7}));
}

// The receive text 28A15000 cannot be read, so the cleared transmit cell cannot copy it. The
// band's lower limit, 28000000, is stored instead, notNumeric is set and no message is shown.
TEST_F(ChannelStoreTest, AnEmptyTransmitFrequencyTakesADamagedReceiveFrequencyAsTheLowerLimit) {
    setGroup(table, 0, {{3, "28A15000", "28500000"}});
    const ChannelCellEdit edit = ApplyChannelCell(ctx, 3, kColumnTxFreq, "");
    EXPECT_TRUE(edit.notNumeric);
    EXPECT_FALSE(edit.outOfRange);
    EXPECT_EQ(groupOf(table, 0), (std::vector<Ch>{{3, "28A15000", "28000000"}}));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Channel numbers 0 and 61, column 10 and group 6 are each ignored, whatever the value.
TEST_F(ChannelStoreTest, BadCellAddressesChangeNothing) {
    setGroup(table, 0, {kCh3});
    const ChannelTable before = table;
    ApplyChannelCell(ctx, 0, 1, "28.1");
    ApplyChannelCell(ctx, 61, 1, "28.1");
    ApplyChannelCell(ctx, 3, 10, "1");
    // Group 6 is past the six groups. CurrentGroup is put back before the comparison, so only
    // channel data could differ.
    table.CurrentGroup = 6;
    ApplyChannelCell(ctx, 3, 1, "28.1");
    table.CurrentGroup = 0;
    EXPECT_EQ(table, before);
}

// DeleteChannel takes a 1-based position and a group. Position 2 of group 1 holds channel 3, and
// the records after it move down one position.
TEST_F(ChannelStoreTest, DeleteMovesLaterRecordsDown) {
    setGroup(table, 1, {{1, "28000000", "28000000"}, kCh3, kCh7, {9, "29000000", "29000000"}});
    ASSERT_TRUE(DeleteChannel(table, 2, 1));
    EXPECT_EQ(groupOf(table, 1),
              (std::vector<Ch>{{1, "28000000", "28000000"}, kCh7, {9, "29000000", "29000000"}}));
    // With three records left, position 4 is past the end and 0 is before the first, so both are
    // refused and the count stays 3.
    EXPECT_FALSE(DeleteChannel(table, 4, 1));
    EXPECT_FALSE(DeleteChannel(table, 0, 1));
    EXPECT_EQ(table.ChannelCount[1], 3);
}

// AddChannel takes a channel number, a group and a receive text, and fills the next free position.
// It keeps the RxOffset already in that position and sets InUse.
TEST_F(ChannelStoreTest, AddKeepsThePositionsOffsetsAndRefusesDuplicatesAndFullGroups) {
    table.records[0][0].RxOffset = 50;
    ASSERT_TRUE(AddChannel(table, 12, 0, "28.100000"));
    EXPECT_EQ(table.records[0][0].RxOffset, 50);
    EXPECT_EQ(table.records[0][0].InUse, 1);
    // Channel 12 is already in group 0, so a second one is refused even with another frequency.
    EXPECT_FALSE(AddChannel(table, 12, 0, "28.2"));
    for (int n = 1; n <= 60; ++n)
        AddChannel(table, n, 3, "28.1");
    EXPECT_EQ(table.ChannelCount[3], 60);
    table.records[3][59].ChannelNo = 0; // a damaged record frees no position
    // Clearing the number of channel 60 removed the duplicate, so this refusal comes from the full
    // count of 60 alone.
    EXPECT_FALSE(AddChannel(table, 60, 3, "28.1"));
    EXPECT_EQ(table.ChannelCount[3], 60);
}

// CheckEmergencyChannel takes a group and a channel number. It keeps a channel the group has,
// falls back to the group's first channel, and gives 0 when the group has none.
TEST(EmergencyChannels, CheckAndRefresh) {
    ChannelTable t;
    setGroup(t, 0, {kCh3, kCh7});
    setGroup(t, 1, {kCh7});
    EXPECT_EQ(CheckEmergencyChannel(t, 0, 7), 7);
    EXPECT_EQ(CheckEmergencyChannel(t, 0, 5), 3);
    EXPECT_EQ(CheckEmergencyChannel(t, 2, 5), 0);

    OptionRecord o;
    o.emergencyChannel(0) = 6;   // channel 7 exists
    o.emergencyChannel(1) = 0;   // channel 1 does not: group's first channel
    o.emergencyChannel(2) = 4;   // empty group keeps a channel number
    o.emergencyChannel(3) = 255; // empty group with no channel number gets channel 1
    o.emergencyChannel(4) = -1;
    // The refresh applies that rule to each group's stored value, which is the channel number
    // minus one. Group 1 has only channel 7, so 0 (channel 1) becomes 6; empty groups keep 4 but
    // turn 255 and -1 into 0.
    RefreshEmergencyChannels(t, o);
    EXPECT_EQ(o.emergencyChannel(0), 6);
    EXPECT_EQ(o.emergencyChannel(1), 6);
    EXPECT_EQ(o.emergencyChannel(2), 4);
    EXPECT_EQ(o.emergencyChannel(3), 0);
    EXPECT_EQ(o.emergencyChannel(4), 0);
}

// Packs one channel into group 0 and one into group 5. It then checks each slot, both channels'
// bits in the two bit maps, and that no other byte changed.
TEST(ChannelImage, PackWritesSlotsAndBitMaps) {
    RadioDocument doc;
    setGroup(doc.channels, 0, {{5, "28015000", "29699900", 0, 1, 1, 1, 1, 1, 1}});
    setGroup(doc.channels, 5, {{60, "28012340", "28500000", 1, 0, 1, 0, 0, 0, 0}});
    RadioImage image = test::ClearedImage();
    PackChannels(doc, image);

    // channelSlotAddress takes a group and a channel number and gives the first byte of that
    // channel's slot; 18 bytes are compared, the whole slot.
    const int slot5 = channelSlotAddress(0, 5);
    const std::vector<uint8_t> expected5 = {0x28, 0x01, 0x50, 0x00, 0x00, 0x29, 0x69, 0x99, 0x00,
                                            0x00, 0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + slot5, image.begin() + slot5 + 18), expected5);
    EXPECT_EQ(image[7424], 0x10); // channel 5: bit 4
    EXPECT_EQ(image[7472], 0x00); // not in the scan list

    // The last slot, 6478..6495; channel 60 of group 5 is bit 3 of 7471.
    EXPECT_EQ(channelSlotAddress(5, 60), 6478);
    EXPECT_EQ(image[6478], 0x28);
    EXPECT_EQ(image[6480], 0x23);
    EXPECT_EQ(image[6488], 0x08);
    // In these checks the maps start at 7424 and 7472, with 8 bytes per group and one bit per
    // channel. Channel 60 of group 5 is byte 7424 + 5 × 8 + 7 = 7471, bit 3; its scan bit sits at
    // 7472 + 47 = 7519.
    EXPECT_EQ(image[7471], 0x08);
    EXPECT_EQ(image[7519], 0x08);
    // The byte after the last slot still holds its cleared value, so the slot ends at 6495.
    EXPECT_EQ(image[6496], 0xFF);

    // Nothing else is written.
    RadioImage expected = test::ClearedImage();
    // expected is the cleared image plus exactly the bytes named above; for channel 60 only the
    // first 11 slot bytes differ from a cleared slot.
    std::copy(expected5.begin(), expected5.end(), expected.begin() + slot5);
    const uint8_t slot60[] = {0x28, 0x01, 0x23, 0x00, 0x00, 0x28, 0x50, 0x00, 0x00, 0x00, 0x08};
    std::copy(std::begin(slot60), std::end(slot60), expected.begin() + 6478);
    expected[7424] = 0x10;
    expected[7471] = 0x08;
    expected[7519] = 0x08;
    EXPECT_EQ(image, expected);
}

// With every group count at 0, the packed image equals the cleared one.
TEST(ChannelImage, EmptyDocumentLeavesRegionUntouched) {
    RadioDocument doc;
    for (auto& c : doc.channels.ChannelCount)
        c = 0;
    RadioImage image = test::ClearedImage();
    PackChannels(doc, image);
    EXPECT_EQ(image, test::ClearedImage());
}

// Group 0's count 99 is more than a group has, and group 1's count is negative. Every group 0
// record carries number 61, except position 10 with 0 and position 59 with 60. Only channel 60 is
// written; nothing from group 1 is.
TEST(ChannelImage, DamagedCountsAndNumbersWriteNothingOutside) {
    RadioDocument doc;
    doc.channels.ChannelCount = {99, -3, 0, 0, 0, 0};
    for (auto& r : doc.channels.records[0])
        r = makeRecord({61, "28000000", "28000000"});
    doc.channels.records[0][10] = makeRecord({0, "28000000", "28000000"});
    doc.channels.records[0][59] = makeRecord({60, "28000000", "28000000"});
    RadioImage image = test::ClearedImage();
    PackChannels(doc, image);
    RadioImage expected = test::ClearedImage();
    const int slot = channelSlotAddress(0, 60);
    const uint8_t bytes[] = {0x28, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x08};
    std::copy(std::begin(bytes), std::end(bytes), expected.begin() + slot);
    // Channel 60 of group 0 is byte 7 of each map, 7424 + 7 and 7472 + 7.
    expected[7431] = 0x08;
    expected[7479] = 0x08;
    EXPECT_EQ(image, expected);
}

struct SlotCase {
    const char* name;
    std::vector<uint8_t> slot; // first 11 bytes
    // False means the slot is dropped on unpack, leaving channel 2 as the group's only channel.
    bool kept;
    Ch expected;
    int rxOffset;
    int txOffset;
};

// Each case writes an 11-byte slot as channel 1 of group 2 and marks it present and scanned. It
// adds a plain channel 2 that is present but not scanned, then unpacks into a fresh document.
TEST(ChannelImage, UnpackDecodesSlots) {
    const SlotCase cases[] = {
        {"subtracted fine offset",
         {0x28, 0x01, 0x50, 0x05, 0x80, 0x28, 0x01, 0x50, 0x00, 0x00, 0xFA},
         true,
         {1, "28014950", "28015000", 1, 1, 1, 1, 1, 1, 1},
         50,
         0},
        {"added fine offset",
         {0x28, 0x12, 0x34, 0x05, 0x00, 0x29, 0x00, 0x00, 0x01, 0x01, 0x00},
         true,
         {1, "28123450", "29002570", 1, 0, 0, 0, 0, 0, 0},
         50,
         2570},
        {"transmit bytes that are no frequency: transmit on receive",
         {0x28, 0x01, 0x50, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x08},
         true,
         {1, "28015000", "28015000"},
         0,
         0},
        {"largest fine offset: the frequency is exact, the offset field is cut",
         {0x28, 0x00, 0x00, 0xFF, 0x7F, 0x28, 0x00, 0x00, 0xFF, 0xFF, 0x00},
         true,
         {1, "28327670", "27672330", 1, 0, 0, 0, 0, 0, 0},
         32767,
         32767},
        {"bits 0 and 2 are no switches",
         {0x28, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x05},
         true,
         {1, "28000000", "28000000", 1, 0, 0, 0, 0, 0, 0},
         0,
         0},
        {"receive bytes that are no frequency drop the channel",
         {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00},
         false,
         {},
         0,
         0},
        {"receive bytes that are no decimal digits",
         {0x2A, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00},
         false,
         {},
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioImage image = test::ClearedImage();
        std::copy(c.slot.begin(), c.slot.end(), image.begin() + channelSlotAddress(2, 1));
        // Group 2's map bytes begin 16 bytes in, 8 per group; bit 0 is channel 1.
        image[size_t(kPresentMapStart + 16)] = 0x01;
        image[size_t(kScanMapStart + 16)] = 0x01;
        // Channel 2 follows and takes the position of a dropped channel 1.
        const uint8_t ch2[] = {0x29, 0x00, 0x00, 0x00, 0x00, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00};
        std::copy(std::begin(ch2), std::end(ch2), image.begin() + channelSlotAddress(2, 2));
        // Bit 1 marks channel 2 present; its scan bit stays clear.
        image[size_t(kPresentMapStart + 16)] |= 0x02;

        RadioDocument doc;
        UnpackChannels(doc, image);
        // The plain channel 2 slot gives every switch 0, scan included, since its scan bit is
        // clear.
        const Ch second{2, "29000000", "29000000", 0, 0, 0, 0, 0, 0, 0};
        if (c.kept) {
            EXPECT_EQ(groupOf(doc.channels, 2), (std::vector<Ch>{c.expected, second}));
            EXPECT_EQ(doc.channels.records[2][0].RxOffset, c.rxOffset);
            EXPECT_EQ(doc.channels.records[2][0].TxOffset, c.txOffset);
            EXPECT_EQ(doc.channels.records[2][0].InUse, 1);
        } else {
            EXPECT_EQ(groupOf(doc.channels, 2), std::vector<Ch>{second});
        }
        // Nothing in the cleared image yields a channel in the other groups.
        for (int g : {0, 1, 3, 4, 5})
            EXPECT_EQ(doc.channels.ChannelCount[size_t(g)], 0);
    }
}

// Unpacking walks the maps, so group 0 comes back in channel-number order, 2 before 5. Packing
// that result gives the same image again, so a channel's slot and bits depend on its group and
// number, not its position.
TEST(ChannelImage, UnpackWalksTheMapInChannelOrderAndPackRestoresIt) {
    RadioDocument doc;
    setGroup(doc.channels, 0,
             {{5, "28015000", "28020000", 1, 1, 0, 0, 1, 0, 1},
              {2, "29600000", "29600000", 0, 0, 1, 1, 0, 1, 0}});
    setGroup(doc.channels, 4, {{33, "28000000", "28000000"}});
    RadioImage image = test::ClearedImage();
    PackChannels(doc, image);

    RadioDocument back;
    UnpackChannels(back, image);
    EXPECT_EQ(groupOf(back.channels, 0),
              (std::vector<Ch>{{2, "29600000", "29600000", 0, 0, 1, 1, 0, 1, 0},
                               {5, "28015000", "28020000", 1, 1, 0, 0, 1, 0, 1}}));
    EXPECT_EQ(groupOf(back.channels, 4), (std::vector<Ch>{{33, "28000000", "28000000"}}));
    EXPECT_EQ(back.channels.ChannelCount[1], 0);

    RadioImage again = test::ClearedImage();
    PackChannels(back, again);
    EXPECT_EQ(again, image);
}

} // namespace
} // namespace qm
