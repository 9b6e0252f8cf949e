// The data file record: field offsets, parsing, version texts, model types, and which
// fields make a document count as modified.
#include "model/AppContext.h"
#include "model/DataFile.h"
#include "support/TestFiles.h"

#include <functional>
#include <gtest/gtest.h>

namespace qm {
namespace {

// A document in which every field holds a value of its own, so a field written to the wrong
// offset shows.
RadioDocument distinctDocument() {
    RadioDocument d;
    d.Version = FixedText<4>::fromBytes("V600");
    d.channels.CurrentGroup = 3;
    for (int g = 0; g < kGroupCount; ++g) {
        d.channels.ChannelCount[g] = int16_t(10 + g);
        for (int p = 1; p <= kChannelsPerGroup; ++p) {
            ChannelRecord& r = d.channels.records[g][p - 1];
            // Each record gets its own decade of values: base = g*1000 + p*10, so the nine 16-bit
            // fields take base+1 to base+9 and never repeat across records. Group 2 position 3
            // gives base 2030, InUse 2031 and Rb 2038, and the largest, group 5 position 60, gives
            // 5600.
            const int base = g * 1000 + p * 10;
            r.ChannelNo = int16_t(p);
            r.InUse = int16_t(base + 1);
            // Both frequency texts stay eight digits long, from 28000010 up to 28005600 for
            // receive, so they fill the eight-byte field with no padding.
            r.RxFreq = FixedText<8>::fromBytes(QByteArray::number(28000000 + base));
            r.TxFreq = FixedText<8>::fromBytes(QByteArray::number(29000000 + base));
            r.Scan = int16_t(base + 2);
            r.Busy = int16_t(base + 3);
            r.Echo = int16_t(base + 4);
            r.HiCut = int16_t(base + 5);
            r.Plus10k = int16_t(base + 6);
            r.NbAnl = int16_t(base + 7);
            r.Rb = int16_t(base + 8);
            r.RxOffset = int16_t(base + 9);
            // A negative value, so the offset test also checks that the signed field is written in
            // two's complement.
            r.TxOffset = int16_t(-base);
        }
    }
    // withNul ends the text with a NUL before the blank padding, which the offset test reads back
    // as "KT41\0 "; fromBytes pads with blanks only, as "DTMFTEXT1 " shows. ModelType 249 is not
    // what ModelTypeOf gives for "KT41", so the parse round trip also shows that a parse keeps the
    // stored type rather than deriving it from the code.
    d.model.ModelCode = FixedText<6>::withNul("KT41");
    d.model.ModelType = 249;
    d.model.BandFlag = 1;
    d.model.Date = FixedText<8>::fromBytes("20260305");
    d.model.SoftVersion = FixedText<5>::fromBytes("V6.00");
    d.model.ModelCodeCopy = FixedText<6>::fromBytes("COPY01");
    d.model.BandFlagCopy = 7;
    d.model.Marker = 67;
    for (int i = 0; i < kOptionFieldCount; ++i)
        d.optionBlock.options.values[i] = int16_t(100 + i);
    d.optionBlock.KeyA = 255;
    // -2 is stored as the bytes FE FF, which the offset test checks one by one to prove the
    // little-endian order.
    d.optionBlock.KeyB = -2;
    for (int i = 0; i < 7; ++i)
        d.optionBlock.ScanSettings[i] = int16_t(200 + i);
    d.optionBlock.Dtmf.head = {301, 302, 303, 304, 305, 306};
    d.optionBlock.Dtmf.text1 = FixedText<10>::fromBytes("DTMFTEXT1");
    d.optionBlock.Dtmf.middle = {311, 312, 313, 314, 315};
    d.optionBlock.Dtmf.text2 = FixedText<10>::fromBytes("dtmftext2");
    d.optionBlock.Dtmf.tail = 320;
    // Three of these six values do not fit in 16 bits, so a 32-bit field written as 16 bits would
    // show. The fields run 2, 4, 2, 4, 4 and 2 bytes long.
    d.optionBlock.FleetSync = {401, 0x12345678, 403, -70000, 405000, 406};
    // The count is 5 while all eight entries are filled: the layout holds every entry whatever the
    // count, and the offset test reads entry 7.
    d.DtmfCount = 5;
    for (int i = 0; i < 8; ++i) {
        d.DtmfList[i].code = int16_t(500 + i);
        d.DtmfList[i].text = FixedText<16>::fromBytes("entry" + QByteArray::number(i));
    }
    d.TestFrequencyCount = 6;
    for (int i = 0; i < 16; ++i) {
        TestFrequencyEntry& e = d.TestFrequencies[i];
        e.number = int16_t(600 + i);
        e.rx = FixedText<8>::withNul(QByteArray::number(1000 + i));
        e.tx = FixedText<8>::withNul(QByteArray::number(2000 + i));
        e.a = int16_t(700 + i);
        e.b = int16_t(800 + i);
    }
    d.MessageLine1 = FixedText<32>::withNul("HELLO LINE ONE");
    // Exactly 32 characters, so this field has neither NUL nor padding.
    d.MessageLine2 = FixedText<32>::fromBytes("0123456789abcdefghijklmnopqrstuv");
    d.FleetSyncCount = 3;
    for (int i = 0; i < 8; ++i)
        d.FleetSyncList[i] = {int16_t(900 + i), int16_t(950 + i), 100000 + i};
    return d;
}

TEST(DataFileLayout, FieldsSitAtTheirOffsets) {
    const RadioDocument d = distinctDocument();
    const QByteArray b = SerializeDocument(d);
    // 14531 bytes in all: 18 for version, current group and six counts; 13680 for 6 × 60 records
    // of 38 bytes; 33 for the model block; 90 for 45 options; 4 for keys; 14 for scan; 44 for DTMF
    // and 18 for FleetSync settings. Then come the DTMF list (2 + 8 × 18), the test frequencies (2
    // + 16 × 22), two 32-byte message lines and the FleetSync list (2 + 8 × 8).
    ASSERT_EQ(b.size(), 14531);

    EXPECT_EQ(b.mid(0, 4), "V600");
    EXPECT_EQ(test::Le16(b, 4), 3);
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(test::Le16(b, 6 + 2 * g), 10 + g);

    // Group 2, position 3 and the very last record (group 5, position 60).
    for (auto [g, p] : {std::pair{2, 3}, std::pair{5, 60}, std::pair{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "group " << g << " position " << p);
        // Records are stored group by group, 38 bytes each, after the 18-byte header. The last,
        // group 5 position 60, starts at 18 + 359 × 38 = 13660 and ends at 13698, where the model
        // block begins; {0, 1} checks the first record at 18.
        const int at = 18 + (g * 60 + p - 1) * 38;
        const int base = g * 1000 + p * 10;
        EXPECT_EQ(test::Le16(b, at + 0), p);
        EXPECT_EQ(test::Le16(b, at + 2), base + 1);
        EXPECT_EQ(b.mid(at + 4, 8), QByteArray::number(28000000 + base));
        EXPECT_EQ(b.mid(at + 12, 8), QByteArray::number(29000000 + base));
        for (int k = 0; k < 7; ++k) // Scan, Busy, Echo, HiCut, Plus10k, NbAnl, Rb
            EXPECT_EQ(test::Le16(b, at + 20 + 2 * k), base + 2 + k);
        EXPECT_EQ(test::Le16(b, at + 34), base + 9);
        EXPECT_EQ(test::Le16(b, at + 36), -base);
    }

    // The model block is 33 bytes from 13698: code 6, type 2, band flag 2, date 8, version 5, code
    // copy 6, band flag copy 2 and marker 2. The five-byte version puts every later field at an
    // odd offset, with no padding.
    EXPECT_EQ(b.mid(13698, 6), QByteArray("KT41\0 ", 6));
    EXPECT_EQ(test::Le16(b, 13704), 249);
    EXPECT_EQ(test::Le16(b, 13706), 1);
    EXPECT_EQ(b.mid(13708, 8), "20260305");
    EXPECT_EQ(b.mid(13716, 5), "V6.00");
    EXPECT_EQ(b.mid(13721, 6), "COPY01");
    EXPECT_EQ(test::Le16(b, 13727), 7);
    EXPECT_EQ(test::Le16(b, 13729), 67);

    EXPECT_EQ(test::Le16(b, 13731), 100);      // option field 1
    // Option n sits at 13731 + 2 × (n − 1), so field 45 at 13819 holds 100 + 44 = 144, and the
    // keys follow at 13821.
    EXPECT_EQ(test::Le16(b, 13731 + 88), 144); // option field 45
    EXPECT_EQ(test::Le16(b, 13821), 255);
    EXPECT_EQ(test::Le16(b, 13823), -2);
    EXPECT_EQ(uint8_t(b[13823]), 0xFE); // little-endian
    EXPECT_EQ(uint8_t(b[13824]), 0xFF);
    EXPECT_EQ(test::Le16(b, 13825), 200);
    EXPECT_EQ(test::Le16(b, 13837), 206);
    EXPECT_EQ(test::Le16(b, 13839), 301); // DTMF settings
    EXPECT_EQ(test::Le16(b, 13849), 306);
    // A nine-character text in a ten-byte field, padded with one blank.
    EXPECT_EQ(b.mid(13851, 10), "DTMFTEXT1 ");
    EXPECT_EQ(test::Le16(b, 13861), 311);
    EXPECT_EQ(test::Le16(b, 13869), 315);
    EXPECT_EQ(b.mid(13871, 10), "dtmftext2 ");
    EXPECT_EQ(test::Le16(b, 13881), 320);
    EXPECT_EQ(test::Le16(b, 13883), 401); // FleetSync settings
    EXPECT_EQ(test::Le32(b, 13885), 0x12345678);
    // The 32-bit value's lowest byte comes first.
    EXPECT_EQ(uint8_t(b[13885]), 0x78);
    EXPECT_EQ(test::Le16(b, 13889), 403);
    EXPECT_EQ(test::Le32(b, 13891), -70000);
    EXPECT_EQ(test::Le32(b, 13895), 405000);
    EXPECT_EQ(test::Le16(b, 13899), 406);

    EXPECT_EQ(test::Le16(b, 13901), 5);
    // DTMF entries are 18 bytes, a 2-byte code then 16 bytes of text. Entry 7 starts at 13903 +
    // 126, and its text is padded with ten blanks.
    EXPECT_EQ(test::Le16(b, 13903 + 7 * 18), 507);
    EXPECT_EQ(b.mid(13903 + 7 * 18 + 2, 16), "entry7          ");
    EXPECT_EQ(test::Le16(b, 14047), 6);
    // Test frequency entries are 22 bytes: number, 8-byte receive and transmit texts, then two
    // 16-bit values. Entry 15 at 14379 ends at 14401, where the first message line starts.
    const int tf = 14049 + 15 * 22;
    EXPECT_EQ(test::Le16(b, tf), 615);
    EXPECT_EQ(b.mid(tf + 2, 8), QByteArray("1015\0   ", 8));
    EXPECT_EQ(b.mid(tf + 10, 8), QByteArray("2015\0   ", 8));
    EXPECT_EQ(test::Le16(b, tf + 18), 715);
    EXPECT_EQ(test::Le16(b, tf + 20), 815);
    EXPECT_EQ(b.mid(14401, 32), QByteArray("HELLO LINE ONE\0", 15) + QByteArray(17, ' '));
    EXPECT_EQ(b.mid(14433, 32), "0123456789abcdefghijklmnopqrstuv");
    EXPECT_EQ(test::Le16(b, 14465), 3);
    // FleetSync entry 7 starts at 14467 + 7 × 8, and its second 16-bit value follows two bytes
    // later.
    EXPECT_EQ(test::Le16(b, 14467 + 56), 907);
    EXPECT_EQ(test::Le16(b, 14467 + 58), 957);
    // Entry 7's 32-bit value at 14467 + 56 + 4 fills bytes 14527 to 14530, the end of the 14531.
    EXPECT_EQ(test::Le32(b, 14527), 100007); // the file's last four bytes
}

TEST(DataFileLayout, ParseGivesBackWhatWasSerialized) {
    RadioDocument d = distinctDocument();
    // Counts 0, 12, 24, 36, 48 and 60 cover an empty group and a full one. With current group 3
    // and numbers 1 to 60, every value lies in the ranges the damaged-table test shows a parse
    // keeps.
    for (int g = 0; g < 6; ++g) // within the counts a parse keeps
        d.channels.ChannelCount[g] = int16_t(g * 12);
    const auto parsed = ParseDocument(SerializeDocument(d));
    ASSERT_TRUE(parsed.has_value());
    // Both documents and bytes must match: a parse changes nothing in a document within those
    // ranges, and serializing what it gave back reproduces the file byte for byte.
    EXPECT_EQ(*parsed, d);
    EXPECT_EQ(SerializeDocument(*parsed), SerializeDocument(d));
}

// Only the exact length of 14531 is accepted here: one byte short, one byte over and an empty
// array each give no document.
TEST(DataFileLayout, ParseRefusesOtherLengths) {
    const QByteArray good = SerializeDocument(RadioDocument{});
    EXPECT_TRUE(ParseDocument(good).has_value());
    EXPECT_FALSE(ParseDocument(good.left(14530)).has_value());
    EXPECT_FALSE(ParseDocument(good + 'x').has_value());
    EXPECT_FALSE(ParseDocument({}).has_value());
}

// A record with damaged channel fields: what a parse makes of it.
TEST(DataFileLayout, ParseMakesADamagedChannelTableSafe) {
    struct Case {
        const char* what;
        int16_t currentGroup;
        int16_t count0;
        std::vector<int16_t> numbers0; // channel numbers of positions 1.. of group 0
        int16_t expectGroup;
        std::vector<int16_t> expectNumbers0;
    };
    // A count above 60, even 32767, becomes 60, and a negative count becomes 0, so the 1 in
    // position 1 is dropped. A current group outside 0 to 5 becomes 0. In the last case 0, 61 and
    // −3 are removed, the count falls from 5 to 2, and 7 and 60 move to the front in their order.
    // A valid table, here 4, 2, 9, keeps its unsorted order.
    const Case cases[] = {
        {"valid", 5, 3, {4, 2, 9}, 5, {4, 2, 9}},
        {"count above 60", 0, 61, {}, 0, {}},
        {"negative count", 0, -1, {1}, 0, {}},
        {"huge count", 0, 32767, {}, 0, {}},
        {"group above 5", 6, 1, {1}, 0, {1}},
        {"negative group", -1, 1, {1}, 0, {1}},
        {"numbers outside 1..60", 2, 5, {0, 7, 61, -3, 60}, 2, {7, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RadioDocument d;
        d.channels.CurrentGroup = c.currentGroup;
        d.channels.ChannelCount[0] = c.count0;
        // Fill all 60 positions with valid numbers first, then the case's numbers.
        for (int p = 0; p < 60; ++p)
            d.channels.records[0][p].ChannelNo = int16_t(p + 1);
        // Overwrites only the first positions; the rest keep their valid numbers, so a count
        // clamped to 60 finds a full valid table.
        for (size_t p = 0; p < c.numbers0.size(); ++p)
            d.channels.records[0][p].ChannelNo = c.numbers0[p];
        const auto parsed = ParseDocument(SerializeDocument(d));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->channels.CurrentGroup, c.expectGroup);
        const int count = parsed->channels.ChannelCount[0];
        // With the count clamped to 60 the positions hold 1 to 60 from the fill, so only the count
        // itself is checked.
        if (c.count0 > 60) {
            EXPECT_EQ(count, 60);
            continue;
        }
        std::vector<int16_t> numbers;
        for (int p = 0; p < count; ++p)
            numbers.push_back(parsed->channels.records[0][p].ChannelNo);
        EXPECT_EQ(numbers, c.expectNumbers0);
    }
}

// A valid version text is exactly four bytes, a capital V and three decimal digits, with leading
// zeros allowed. Lowercase, letters, a blank, NUL, a point and shorter texts each fail.
TEST(DataFileVersion, IsValidVersionText) {
    const std::pair<QByteArray, bool> cases[] = {
        {"V600", true},
        {"V500", true},
        {"V007", true},
        {"v600", false},
        {"V60a", false},
        {"V60 ", false},
        {QByteArray("V60\0", 4), false},
        {"X600", false},
        {"V6.0", false},
        {"", false},
        {"V6", false},
        {QByteArray("\0\0\0\0", 4), false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidVersionText(text), valid) << text.toHex().toStdString();
}

// "694" and "7145" map to their own types; "KT41" and the empty code both give 248.
TEST(DataFileModel, ModelTypeOfModelCode) {
    EXPECT_EQ(ModelTypeOf("694"), 249);
    EXPECT_EQ(ModelTypeOf("7145"), 252);
    EXPECT_EQ(ModelTypeOf("KT41"), 248);
    EXPECT_EQ(ModelTypeOf(""), 248);
}

// --- the modified test --------------------------------------------------------------------

struct ModifiedCase {
    const char* what;
    // Applied to the working copy only; the saved copy stays equal to base.
    std::function<void(RadioDocument&)> change;
    // Whether IsDocumentModified must report the change.
    bool modified;
};

TEST(IsDocumentModified, ComparesTheListedFieldsOnly) {
    RadioDocument base;
    // Group 0 holds three records, group 1 one, and the rest none, so records past a count are
    // stale and must not matter.
    base.channels.ChannelCount = {3, 1, 0, 0, 0, 0};
    for (int p = 0; p < 3; ++p) {
        ChannelRecord& r = base.channels.records[0][p];
        // Numbers 3, 7 and 11 leave gaps, so renumbering 11 to 12 gives a number no other record
        // holds.
        r.ChannelNo = int16_t(3 + 4 * p); // 3, 7, 11
        r.InUse = 1;
        r.RxFreq = FixedText<8>::fromBytes(QByteArray::number(28000000 + p * 1000));
        r.TxFreq = r.RxFreq;
    }
    base.channels.records[1][0].ChannelNo = 1;
    base.model.ModelCode = FixedText<6>::withNul("KT41");
    base.model.ModelCodeCopy = base.model.ModelCode;

    auto rec = [](RadioDocument& d, int p) -> ChannelRecord& { return d.channels.records[0][p]; };
    // Up to "records reordered", each case changes something the comparison ignores: current
    // group, file version, the two offsets, keys, scan, DTMF and FleetSync settings, the DTMF
    // count, a test frequency, a FleetSync entry, a record past the count, and the order of
    // counted records. Each later case changes one compared field: counts, channel fields, the
    // model block, message lines or options.
    const ModifiedCase cases[] = {
        {"nothing", [](RadioDocument&) {}, false},
        {"CurrentGroup", [](RadioDocument& d) { d.channels.CurrentGroup = 4; }, false},
        {"file version", [](RadioDocument& d) { d.Version = FixedText<4>::fromBytes("V500"); },
         false},
        {"RxOffset", [&](RadioDocument& d) { rec(d, 1).RxOffset = 50; }, false},
        {"TxOffset", [&](RadioDocument& d) { rec(d, 1).TxOffset = 50; }, false},
        {"key pair", [](RadioDocument& d) { d.optionBlock.KeyB = 3; }, false},
        {"scan settings", [](RadioDocument& d) { d.optionBlock.ScanSettings[2] = 9; }, false},
        {"DTMF settings", [](RadioDocument& d) { d.optionBlock.Dtmf.tail = 9; }, false},
        {"FleetSync settings", [](RadioDocument& d) { d.optionBlock.FleetSync.d = 9; }, false},
        {"DTMF list", [](RadioDocument& d) { d.DtmfCount = 2; }, false},
        {"test frequencies", [](RadioDocument& d) { d.TestFrequencies[0].number = 9; }, false},
        {"FleetSync list", [](RadioDocument& d) { d.FleetSyncList[7].c = 9; }, false},
        {"stale record above the count",
         [](RadioDocument& d) { d.channels.records[0][3].Busy = 1; }, false},
        {"records reordered", [&](RadioDocument& d) { std::swap(rec(d, 0), rec(d, 2)); }, false},
        {"count", [](RadioDocument& d) { d.channels.ChannelCount[1] = 0; }, true},
        {"channel renumbered", [&](RadioDocument& d) { rec(d, 2).ChannelNo = 12; }, true},
        {"RxFreq",
         [&](RadioDocument& d) { rec(d, 2).RxFreq = FixedText<8>::fromBytes("28500000"); }, true},
        {"TxFreq",
         [&](RadioDocument& d) { rec(d, 0).TxFreq = FixedText<8>::fromBytes("28500000"); }, true},
        {"InUse", [&](RadioDocument& d) { rec(d, 0).InUse = 0; }, true},
        {"Scan", [&](RadioDocument& d) { rec(d, 0).Scan = 1; }, true},
        {"Busy", [&](RadioDocument& d) { rec(d, 0).Busy = 1; }, true},
        {"Echo", [&](RadioDocument& d) { rec(d, 0).Echo = 1; }, true},
        {"HiCut", [&](RadioDocument& d) { rec(d, 0).HiCut = 1; }, true},
        {"Plus10k", [&](RadioDocument& d) { rec(d, 0).Plus10k = 1; }, true},
        {"NbAnl", [&](RadioDocument& d) { rec(d, 0).NbAnl = 1; }, true},
        {"Rb", [&](RadioDocument& d) { rec(d, 0).Rb = 1; }, true},
        {"model code", [](RadioDocument& d) { d.model.ModelCode = FixedText<6>::withNul("694"); },
         true},
        {"model code copy", [](RadioDocument& d) { d.model.ModelCodeCopy = FixedText<6>(); }, true},
        {"model version",
         [](RadioDocument& d) { d.model.SoftVersion = FixedText<5>::fromBytes("V5.00"); }, true},
        {"date", [](RadioDocument& d) { d.model.Date = FixedText<8>::fromBytes("20260101"); },
         true},
        {"band flag", [](RadioDocument& d) { d.model.BandFlag = 1; }, true},
        {"band flag copy", [](RadioDocument& d) { d.model.BandFlagCopy = 1; }, true},
        {"model type", [](RadioDocument& d) { d.model.ModelType = 249; }, true},
        {"marker", [](RadioDocument& d) { d.model.Marker = 0; }, true},
        {"message line 1", [](RadioDocument& d) { d.MessageLine1 = FixedText<32>::withNul("A"); },
         true},
        {"message line 2", [](RadioDocument& d) { d.MessageLine2 = FixedText<32>::withNul("B"); },
         true},
        {"option 1", [](RadioDocument& d) { d.options().number(1) = 7; }, true},
        {"emergency channel F", [](RadioDocument& d) { d.options().number(30) = 7; }, true},
        {"option 45", [](RadioDocument& d) { d.options().number(45) = 7; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from two fresh copies of base, so no change carries into the next case
        // and the only difference is the one the case makes.
        DocumentState state;
        state.saved = base;
        state.document = base;
        c.change(state.document);
        EXPECT_EQ(IsDocumentModified(state), c.modified);
    }
}

} // namespace
} // namespace qm
