/*
 * Checks the option field table, the packing of options into the image area 0x1D60..0x1D85 and
 * back, and the option lists and labels the window shows. It also checks the rules that turn list
 * positions and box states into stored values. typicalRecord gives values that lie inside their
 * lists, so packing it writes known bytes; the read tests patch those bytes and unpack. The window
 * tests go through ShownListPosition, ShownCheckState, SaveOptFeat and OptionsAfterShowing.
 */
#include "editors/OptionRules.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <set>

namespace qm {
namespace {

using F = OptionField;

// A record as the initial values give it: every value inside its list.
OptionRecord typicalRecord() {
    OptionRecord r;
    const std::pair<F, int> values[] = {
        {F::Tot, 4},
        {F::RbFrequency, 100},
        {F::RbTime, 3},
        {F::CwSideTone, 70},
        {F::FrequencyStep, 2},
        {F::LcdDisplay, 1},
        {F::ScanMode, 1},
        {F::ScanResumeTime, 9},
        {F::LcdDisplayInTx, 3},
        {F::SwrProtectValue, 30},
        {F::BatteryProtectMin, 110},
        {F::BatteryProtectMax, 160},
        {F::LsbEnable, 1},
        {F::UsbEnable, 0},
        {F::FmEnable, 1},
        {F::AmEnable, 1},
        {F::PaEnable, 0},
        {F::CwEnable, 1},
        {F::SingleChangeData, 0},
        {F::CommonOption, 1},
        {F::SingleChangeRxTx, 1},
        {F::FmSqDelay, 10},
        {F::AmSqDelay, 20},
        {F::CwSqDelay, 199},
        {F::EmergencyChannelA, 0},
        {F::EmergencyChannelF, 59},
        {F::MicGain, 40},
        {F::MonGain, 63},
        {F::OptBusy, 1},
        {F::OptEcho, 0},
        {F::OptHiCut, 1},
        {F::OptPlus10k, 0},
        {F::OptNbAnl, 1},
        {F::OptRb, 1},
        {F::SwrProtectEnabled, 1},
        {F::DcProtectEnabled, 0},
        {F::SingleTone, 100},
        {F::ClarifierMode, 2},
        {F::PushMode, 1},
        {F::CwSideVol, 5},
        {F::BeepVol, 63},
    };
    // The record is indexed by field, and each value is cast to int16_t before it is stored.
    for (auto [f, v] : values)
        r[f] = int16_t(v);
    return r;
}

// optionFields() must list each field once, numbered from 1 in enum order, and each name must find
// its own field through optionFieldByName.
TEST(OptionTable, FieldsAreInFieldOrderWithUniqueNames) {
    std::set<QString> names;
    int number = 1;
    for (const auto& f : optionFields()) {
        EXPECT_EQ(static_cast<int>(f.field), number++);
        EXPECT_TRUE(names.insert(QString::fromLatin1(f.name)).second) << f.name;
        EXPECT_EQ(optionFieldByName(QString::fromLatin1(f.name)), f.field);
    }
    EXPECT_EQ(number, kOptionFieldCount + 1);
    // An unknown name finds no field.
    EXPECT_FALSE(optionFieldByName("Nothing").has_value());
}

// Packs the typical record and compares all 38 bytes of the option area.
TEST(OptionPack, WritesEveryByteOfTheOptionArea) {
    RadioImage image = test::ClearedImage();
    PackOptions(typicalRecord(), image);
    const std::vector<uint8_t> expected = {
        0x04,                               // 1D60 Tot
        0x00, 0x64,                         // 1D61 RbFrequency 100, high byte first
        0x03,                               // 1D63 RbTime
        0x00, 0x46,                         // 1D64 CwSideTone 70
        0x02,                               // 1D66 FrequencyStep
        0x09,                               // 1D67 ScanResumeTime
        0x03,                               // 1D68 LcdDisplayInTx
        0x1E,                               // 1D69 SwrProtectValue 30
        0xA0,                               // 1D6A BatteryProtectMax 160
        0x6E,                               // 1D6B BatteryProtectMin 110
        0x2D,                               // 1D6C modes LSB FM AM CW
        0x00,                               // 1D6D SingleChangeData
        0xD2,                               // 1D6E BUSY HI-CUT NB/ANL RB
        0x01,                               // 1D6F SingleChangeRxTx
        0x01,                               // 1D70 LcdDisplay
        0x01,                               // 1D71 ScanMode
        0x0A, 0x14, 0xC7,                   // 1D72..74 squelch delays
        0x00, 0x00, 0x00, 0x00, 0x00, 0x3B, // 1D75..7A emergency channels
        0x01,                               // 1D7B SwrProtectEnabled
        0x00,                               // 1D7C DcProtectEnabled
        0x00, 0x64,                         // 1D7D SingleTone 100
        0xFF,                               // 1D7F not written
        0x02,                               // 1D80 ClarifierMode
        0x01,                               // 1D81 PushMode
        0x28,                               // 1D82 MicGain
        0x3F,                               // 1D83 MonGain
        0x05,                               // 1D84 CwSideVol
        0x3F,                               // 1D85 BeepVol
    };
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 0x1D60, image.begin() + 0x1D86), expected);
    RadioImage rest = image;
    // Blanking the area in a copy must give the cleared image back, so no byte outside the area
    // was written.
    std::fill(rest.begin() + 0x1D60, rest.begin() + 0x1D86, 0xFF);
    EXPECT_EQ(rest, test::ClearedImage());
}

// CommonOption has no byte in the area, so unpack leaves the record's 7 in place, while every
// other field comes back as packed.
TEST(OptionPack, UnpackGivesTheRecordBackAndKeepsCommonOption) {
    const OptionRecord record = typicalRecord();
    RadioImage image = test::ClearedImage();
    PackOptions(record, image);
    OptionRecord back;
    back[F::CommonOption] = 7;
    UnpackOptions(back, image);
    OptionRecord expected = record;
    expected[F::CommonOption] = 7;
    EXPECT_EQ(back, expected);
}

struct ReadCase {
    const char* name;
    int address;
    std::vector<uint8_t> bytes;
    F field;
    int value;
    int shownPosition; // list position or check state the window shows
};

TEST(OptionPack, UnpackOfRadioBytes) {
    // 16-bit fields are read high byte first as signed values: 0x80 0x64 is 0x8064 = 32868, less
    // 65536, so -32668, and 0xFFFF is -1. Battery values shift by 90 on their lists, so 110 is
    // position 20 and 170 is position 80. SingleTone 300 is position 270.
    const ReadCase cases[] = {
        {"CW SIDE VOL above 63 reads as Off", 0x1D84, {0xFF}, F::CwSideVol, 0, 0},
        {"BEEP VOL 64 reads as Off", 0x1D85, {0x40}, F::BeepVol, 0, 0},
        {"BEEP VOL 63 stays", 0x1D85, {0x3F}, F::BeepVol, 63, 63},
        {"MIC Gain is taken as it is", 0x1D82, {0xFF}, F::MicGain, 255, 0},
        {"LCD Display 0xFF is kept and shown as the first entry",
         0x1D70,
         {0xFF},
         F::LcdDisplay,
         255,
         0},
        {"battery minimum from 0x1D6B", 0x1D6B, {110}, F::BatteryProtectMin, 110, 20},
        {"battery maximum from 0x1D6A", 0x1D6A, {170}, F::BatteryProtectMax, 170, 80},
        {"single tone high byte first", 0x1D7D, {0x01, 0x2C}, F::SingleTone, 300, 270},
        {"16-bit value with high byte 0x80 is out of every list",
         0x1D61,
         {0x80, 0x64},
         F::RbFrequency,
         -32668,
         0},
        {"16-bit value 0xFFFF", 0x1D64, {0xFF, 0xFF}, F::CwSideTone, -1, 0},
        {"mode bit", 0x1D6C, {0x20}, F::CwEnable, 1, 1},
        {"bits 6 and 7 of the mode byte mean nothing", 0x1D6C, {0xC0}, F::LsbEnable, 0, 0},
        {"channel option bit 7", 0x1D6E, {0x80}, F::OptRb, 1, 1},
        {"bit 0 of the channel option byte is no BUSY", 0x1D6E, {0x01}, F::OptBusy, 0, 0},
        {"whole byte box with 0xFF shows its default", 0x1D7C, {0xFF}, F::DcProtectEnabled, 255, 1},
    };
    // Each case patches one address in a packed typical record and unpacks it. It checks the
    // field's value and what the window shows, then repacks and compares the same bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadioImage image = test::ClearedImage();
        PackOptions(typicalRecord(), image);
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + c.address);
        OptionRecord r;
        UnpackOptions(r, image);
        EXPECT_EQ(r[c.field], c.value);
        const auto& info = optionFieldInfo(c.field);
        // Fields with a list are checked by list position, the rest by the state of their check
        // box.
        if (info.list >= 0)
            EXPECT_EQ(ShownListPosition(r, info.list), c.shownPosition);
        else
            EXPECT_EQ(ShownCheckState(r, info.checkBox), c.shownPosition != 0);
        // A record read from the radio and not edited goes back with the same bytes, except
        // for a volume that was read as 0.
        if (info.kind != OptionKind::Bit) {
            // A volume byte above its list reads as 0 and goes back as 0x00; a 0 value from a
            // nonzero byte marks that case.
            const bool replaced = c.value == 0 && c.bytes[0] != 0;
            RadioImage again = test::ClearedImage();
            PackOptions(r, again);
            EXPECT_EQ(std::vector<uint8_t>(again.begin() + c.address,
                                           again.begin() + c.address + long(c.bytes.size())),
                      replaced ? std::vector<uint8_t>{0x00} : c.bytes);
        }
    }
}

// Values outside what their list or box allows are packed as the window would show them, each box
// falling back to its default state.
TEST(OptionPack, ValuesNoByteCanHoldGoOutAsTheWindowShowsThem) {
    OptionRecord r = typicalRecord();
    r[F::Tot] = 300;              // no list position: "Off"
    r[F::SwrProtectValue] = -5;   // first entry 1.2
    r[F::SwrProtectEnabled] = -2; // box 16 default: ticked
    r[F::DcProtectEnabled] = 2;   // fits its byte: written as it is
    r[F::SingleChangeData] = 300; // box 6 default: clear
    r[F::UsbEnable] = 9;          // mode box default: ticked
    r[F::OptEcho] = -1;           // box 11 default: ticked
    r[F::OptBusy] = 2;            // box 9 default: clear
    RadioImage image = test::ClearedImage();
    PackOptions(r, image);
    EXPECT_EQ(image[0x1D60], 0x00);
    EXPECT_EQ(image[0x1D69], 12);
    EXPECT_EQ(image[0x1D7B], 0x01);
    EXPECT_EQ(image[0x1D7C], 0x02);
    EXPECT_EQ(image[0x1D6D], 0x00);
    // Against the typical 0x2D, the mode byte gains the USB bit, because 9 shows ticked.
    EXPECT_EQ(image[0x1D6C], 0x2F);
    // Against the typical 0xD2, the BUSY bit is gone and the ECHO bit is added.
    EXPECT_EQ(image[0x1D6E], 0xD8);
}

// optionListEntries and optionListLabel take a list and a language, 1 or 2, and give that list's
// entries and its caption.
TEST(OptionLists, EntriesAndLabels) {
    const struct {
        int list;
        int language;
        int count;
        QStringList firstEntries;
        QString last;
        QString label;
    } cases[] = {
        {0, 1, 21, {"Off", "30", "60"}, "600", "Time Out Timer(TOT)[s]"},
        {0,
         2,
         21,
         {QString::fromUtf8("关"), "30"},
         "600",
         QString::fromUtf8("超时定时器(TOT)[秒]")},
        {1, 1, 271, {"300", "310"}, "3000", "RB Frequecy[Hz]"},
        {2, 1, 20, {"50", "100"}, "1000", "RB Time[ms]"},
        {4, 2, 4, {"10KHz", "1KHz"}, "10Hz", QString::fromUtf8("频率步进")},
        {5,
         2,
         2,
         {QString::fromUtf8("关")},
         QString::fromUtf8("开"),
         QString::fromUtf8("LCD 显示")},
        {7, 1, 60, {"1", "2"}, "60", "Scan Resume Time[s]"},
        {8,
         2,
         4,
         {QString::fromUtf8("发射频率显示")},
         QString::fromUtf8("TOT剩余时间显示"),
         QString::fromUtf8("发射时LCD显示")},
        {9, 1, 189, {"1.2", "1.3"}, "20.0", "SWR Protect value"},
        {10, 1, 81, {"9.0", "9.1"}, "17.0", "Battery Voltage Protect Value 1 -- Min[V]"},
        {11, 2, 81, {"9.0"}, "17.0", QString::fromUtf8("电池电压保护值2--最高[V]")},
        {14, 1, 200, {"5", "10"}, "1000", "CW/USB/LSB SQ Close Delay Time[ms]"},
        {16, 2, 3, {QString::fromUtf8("细调")}, QString::fromUtf8("发射频率"), "Clarifier Mode"},
        {17, 1, 3, {"Coarse"}, "Tx Frequency", "Push Mode"},
        {18, 1, 64, {"Off", "1"}, "63", "MIC Gain"},
        {21, 2, 64, {QString::fromUtf8("关"), "1"}, "63", "BEEP VOL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QStringList entries = optionListEntries(c.list, c.language);
        ASSERT_EQ(entries.size(), c.count);
        EXPECT_EQ(entries.mid(0, c.firstEntries.size()), c.firstEntries);
        EXPECT_EQ(entries.last(), c.last);
        EXPECT_EQ(optionListLabel(c.list, c.language), c.label);
    }
    // optionListEntry gives an empty string for position 21 of list 0, past its 21 entries, and
    // for list 22.
    EXPECT_TRUE(optionListEntry(0, 21, 1).isEmpty());
    EXPECT_TRUE(optionListEntry(22, 0, 1).isEmpty());
}

TEST(OptionWindowRules, ShownListPositionAndOffsets) {
    OptionRecord r;
    r[F::RbFrequency] = 0;         // below the list: first entry, 300 Hz
    r[F::BatteryProtectMin] = 110; // 11.0 V
    r[F::SwrProtectValue] = 201;   // above the list
    r[F::Tot] = 20;                // last entry
    r[F::SingleTone] = 300;
    EXPECT_EQ(ShownListPosition(r, 1), 0);
    // Battery lists start at 9.0 V, stored 90, so stored 110 (11.0 V) is position 20; stored 0 for
    // RbFrequency and 201 for SWR lie outside their lists and show as position 0.
    EXPECT_EQ(ShownListPosition(r, 10), 20);
    EXPECT_EQ(optionListEntry(10, ShownListPosition(r, 10), 1), "11.0");
    EXPECT_EQ(ShownListPosition(r, 9), 0);
    EXPECT_EQ(ShownListPosition(r, 0), 20);
    EXPECT_EQ(optionListEntry(15, ShownListPosition(r, 15), 1), "3000");

    // Each save turns a position into its stored value: list 1 position 70 is 300 + 70 × 10 = 1000
    // Hz, stored 100. List 11 position 80 is 9.0 + 8.0 = 17.0 V, stored 170.
    const struct {
        int list;
        int position;
        F field;
        int stored;
    } saves[] = {{1, 70, F::RbFrequency, 100},
                 {3, 0, F::CwSideTone, 30},
                 {15, 270, F::SingleTone, 300},
                 {9, 0, F::SwrProtectValue, 12},
                 {10, 20, F::BatteryProtectMin, 110},
                 {11, 80, F::BatteryProtectMax, 170},
                 {0, 0, F::Tot, 0},
                 {21, 63, F::BeepVol, 63},
                 {6, 1, F::ScanMode, 1}};
    for (const auto& s : saves) {
        const OptFeatEffect e = SaveOptFeat(r, s.list, s.position);
        EXPECT_TRUE(e.stored);
        EXPECT_EQ(r[s.field], s.stored) << s.list;
    }
    const OptionRecord before = r;
    // Positions outside a list, list 22 and ids 110 and 118 store nothing and leave the record as
    // it was.
    EXPECT_FALSE(SaveOptFeat(r, 1, 271).stored);
    EXPECT_FALSE(SaveOptFeat(r, 4, -1).stored);
    EXPECT_FALSE(SaveOptFeat(r, 22, 0).stored);
    EXPECT_FALSE(SaveOptFeat(r, 110, 1).stored); // "VOIC" has no field
    EXPECT_FALSE(SaveOptFeat(r, 118, 1).stored);
    EXPECT_EQ(r, before);
}

TEST(OptionWindowRules, CheckBoxDefaults) {
    OptionRecord r;
    for (auto& v : r.values)
        v = 2;
    // With every value 2, outside 0..1, each box shows the default listed here for it.
    const bool defaults[kOptionCheckBoxCount] = {true,  true,  true,  true,  true,  true,
                                                 false, false, false, false, false, true,
                                                 false, false, false, false, true,  true};
    for (int box = 0; box < kOptionCheckBoxCount; ++box)
        EXPECT_EQ(ShownCheckState(r, box), defaults[box]) << box;
    for (auto& v : r.values)
        v = 1;
    // With every value 1, each box shows ticked except box 10.
    for (int box = 0; box < kOptionCheckBoxCount; ++box)
        EXPECT_EQ(ShownCheckState(r, box), box != 10) << box;
}

// Ids from 100 address check boxes, 100 + box. Once LSB, FM and AM are cleared, CW is the only
// enabled mode, so clearing it is undone: retickBox names box 5 and CwEnable stays 1.
TEST(OptionWindowRules, LastModeBoxIsTickedAgain) {
    OptionRecord r = typicalRecord(); // LSB, FM, AM, CW ticked
    for (int box : {0, 2, 3}) {
        const OptFeatEffect e = SaveOptFeat(r, 100 + box, 0);
        EXPECT_EQ(e.retickBox, -1);
    }
    EXPECT_EQ(r[F::LsbEnable], 0);
    const OptFeatEffect last = SaveOptFeat(r, 105, 0);
    EXPECT_EQ(last.retickBox, 5);
    EXPECT_EQ(r[F::CwEnable], 1);

    // A mode field outside 0..1 shows ticked, so it counts as an enabled mode.
    r[F::PaEnable] = 7;
    // With PA counting as enabled, CW is no longer the last mode and can be cleared.
    EXPECT_EQ(SaveOptFeat(r, 105, 0).retickBox, -1);
    EXPECT_EQ(r[F::CwEnable], 0);
}

// Ticking box 6 zeroes all six channel option fields and asks the window to clear their boxes;
// unticking it asks to enable them and keeps their values.
TEST(OptionWindowRules, SingleChangeData) {
    OptionRecord r = typicalRecord();
    const OptFeatEffect on = SaveOptFeat(r, 106, 1);
    EXPECT_TRUE(on.clearChannelOptions);
    EXPECT_FALSE(on.enableChannelOptions);
    EXPECT_EQ(r[F::SingleChangeData], 1);
    for (F f : {F::OptBusy, F::OptEcho, F::OptHiCut, F::OptPlus10k, F::OptNbAnl, F::OptRb})
        EXPECT_EQ(r[f], 0);

    r[F::OptRb] = 1;
    const OptFeatEffect off = SaveOptFeat(r, 106, 0);
    EXPECT_TRUE(off.enableChannelOptions);
    EXPECT_FALSE(off.clearChannelOptions);
    EXPECT_EQ(r[F::SingleChangeData], 0);
    EXPECT_EQ(r[F::OptRb], 1);
}

// OptionsAfterShowing gives the record as the window holds it once shown. RbFrequency 0 becomes 30
// (300 Hz), LcdDisplay 255 becomes 0, and box values outside 0..1 become the box default.
// EmergencyChannelC, not on the window, keeps 200.
TEST(OptionWindowRules, ShowingTheRecordStoresWhatIsShown) {
    OptionRecord r = typicalRecord();
    r[F::RbFrequency] = 0;         // shown as 300 Hz
    r[F::LcdDisplay] = 255;        // shown as "Off"
    r[F::DcProtectEnabled] = 5;    // default: ticked
    r[F::CommonOption] = 3;        // hidden box 7, default clear
    r[F::SingleChangeData] = 1;    // the channel options keep their values
    r[F::EmergencyChannelC] = 200; // not on this window
    const OptionRecord shown = OptionsAfterShowing(r);

    OptionRecord expected = r;
    expected[F::RbFrequency] = 30;
    expected[F::LcdDisplay] = 0;
    expected[F::DcProtectEnabled] = 1;
    expected[F::CommonOption] = 0;
    EXPECT_EQ(shown, expected);

    // With no mode enabled, showing ticks LSB, while USB stays clear.
    OptionRecord noMode = typicalRecord();
    for (F f : {F::LsbEnable, F::UsbEnable, F::FmEnable, F::AmEnable, F::PaEnable, F::CwEnable})
        noMode[f] = 0;
    EXPECT_EQ(OptionsAfterShowing(noMode)[F::LsbEnable], 1);
    EXPECT_EQ(OptionsAfterShowing(noMode)[F::UsbEnable], 0);
}

} // namespace
} // namespace qm
