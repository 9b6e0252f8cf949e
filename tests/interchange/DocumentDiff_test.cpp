#include "interchange/DocumentDiff.h"

#include "editors/ChannelRowsFixture.h"
#include "model/MessageImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using test::EmptyBand0;
using test::Row;
using test::SetGroup;

using test::A;
using test::C;

DocumentState base() {
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {Row(A, 7, 29620000, 29520000), Row(A, 1, 28015000), Row(A, 9, 28900000)}, 7);
    SetGroup(s, C, {Row(C, 1, 28100000)}, 1);
    OptionRecord& o = s.document.options();
    o[OptionField::Tot] = 2;
    o[OptionField::RbFrequency] = 30;
    o[OptionField::LsbEnable] = 1;
    o[OptionField::CommonOption] = 0;
    o[OptionField::BatteryProtectMin] = 100;
    s.document.MessageLine1 = StoreMessageLine("CQ 10");
    return s;
}

struct DiffCase {
    const char* name;
    std::function<void(DocumentState&)> change;
    QStringList dataFiles; // the lines between two data files
    QStringList withImage; // the lines when one side is a radio image
};

TEST(DocumentDiff, OneLinePerDifferenceInTheWindowsWords) {
    const QString added = "group C channel 2: added: receive 28.200000, transmit 28.200000, "
                          "BUSY Disable, ECHO Enable, HI-CUT Disable, +10KHz Disable, "
                          "NB/ANL Disable, RB Disable, Scan Add";
    const DiffCase cases[] = {
        {"equal", [](DocumentState&) {}, {}, {}},
        {"records in another order are the same channels",
         [](DocumentState& s) {
             SetGroup(s, A,
                      {Row(A, 9, 28900000), Row(A, 7, 29620000, 29520000), Row(A, 1, 28015000)});
         },
         {},
         {}},
        {"receive, transmit and a switch of a channel",
         [](DocumentState& s) {
             SetGroup(s, A,
                      {Row(A, 7, 29625000, 29525000), Row(A, 1, 28015000), Row(A, 9, 28900000)});
             s.document.channels.records[0][2].Echo = 0;
             s.document.channels.records[0][2].Scan = 0;
         },
         {"group A channel 7: receive 29.620000 -> 29.625000",
          "group A channel 7: transmit 29.520000 -> 29.525000",
          "group A channel 9: ECHO Enable -> Disable", "group A channel 9: Scan Add -> Del"},
         {"group A channel 7: receive 29.620000 -> 29.625000",
          "group A channel 7: transmit 29.520000 -> 29.525000",
          "group A channel 9: ECHO Enable -> Disable", "group A channel 9: Scan Add -> Del"}},
        {"a channel added, one removed, the emergency channel moved",
         [](DocumentState& s) {
             SetGroup(s, A, {Row(A, 1, 28015000), Row(A, 9, 28900000)}, 9);
             SetGroup(s, C, {Row(C, 1, 28100000), Row(C, 2, 28200000)});
         },
         {"group A channel 7: removed: receive 29.620000, transmit 29.520000, BUSY Disable, "
          "ECHO Enable, HI-CUT Disable, +10KHz Disable, NB/ANL Disable, RB Disable, Scan Add",
          "group A emergency channel: 7 -> 9", added},
         {"group A channel 7: removed: receive 29.620000, transmit 29.520000, BUSY Disable, "
          "ECHO Enable, HI-CUT Disable, +10KHz Disable, NB/ANL Disable, RB Disable, Scan Add",
          "group A emergency channel: 7 -> 9", added}},
        {"options as the options window shows them",
         [](DocumentState& s) {
             OptionRecord& o = s.document.options();
             o[OptionField::Tot] = 0;
             o[OptionField::RbFrequency] = 0; // outside the list: shown as its first entry
             o[OptionField::LsbEnable] = 0;
             o[OptionField::BatteryProtectMin] = 110;
         },
         {"option Time Out Timer(TOT): 60 s -> Off",
          "option RB Frequecy: 300 Hz (stored 30) -> 300 Hz (stored 0)",
          "option Battery Voltage Protect Value 1 -- Min: 10.0 V -> 11.0 V",
          "option LSB Enable: on -> off"},
         {"option Time Out Timer(TOT): 60 s -> Off",
          "option RB Frequecy: 300 Hz (stored 30) -> 300 Hz (stored 0)",
          "option Battery Voltage Protect Value 1 -- Min: 10.0 V -> 11.0 V",
          "option LSB Enable: on -> off"}},
        {"message, band and model code",
         [](DocumentState& s) {
             s.document.MessageLine1 = StoreMessageLine("73");
             SetBand(s, BandTextOf(1));
             s.modelCode = "694";
         },
         {"band: 28.000000 - 29.700000 MHz -> 25.615000 - 30.105000 MHz", "model code: KT41 -> 694",
          "message line 1: \"CQ 10\" -> \"73\""},
         {"band: 28.000000 - 29.700000 MHz -> 25.615000 - 30.105000 MHz", "model code: KT41 -> 694",
          "message line 1: \"CQ 10\" -> \"73\""}},
        {"what only a data file holds",
         [](DocumentState& s) {
             s.document.options()[OptionField::CommonOption] = 1;
             s.document.model.Date = FixedText<8>::fromBytes("20250101");
             s.document.DtmfCount = 3;
         },
         {"creation date: 20240501 -> 20250101", "option Common Option: off -> on",
          "settings without an editor (key assignment, scan, DTMF, FleetSync, test "
          "frequencies) differ"},
         {}},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentState a = base();
        DocumentState b = base();
        c.change(b);
        EXPECT_EQ(DocumentDifferences({a, DocumentSource::DataFile}, {b, DocumentSource::DataFile},
                                      kEnglish),
                  c.dataFiles);
        EXPECT_EQ(DocumentDifferences({a, DocumentSource::DataFile},
                                      {b, DocumentSource::RadioImage}, kEnglish),
                  c.withImage);
    }
}

TEST(DocumentDiff, WindowTextsInTheInterfaceLanguage) {
    const DocumentState a = base();
    DocumentState b = base();
    b.document.options()[OptionField::Tot] = 0;
    b.document.options()[OptionField::CommonOption] = 1;
    b.document.channels.records[0][0].Busy = 1;
    b.document.model.Date = FixedText<8>::fromBytes("20250101");
    EXPECT_EQ(
        DocumentDifferences({a, DocumentSource::DataFile}, {b, DocumentSource::DataFile}, kChinese),
        (QStringList{QStringLiteral("创建日期：20240501 -> 20250101"),
                     QStringLiteral("组 A 信道 7：BUSY 不使用 -> 使用"),
                     QStringLiteral("可选功能 超时定时器(TOT)：60 秒 -> 关"),
                     QStringLiteral("可选功能 信道设置公共信道：关 -> 开")}));
}

// Place markers typed into the message stay as typed: the values are put in, never read.
TEST(DocumentDiff, MessageTextWithPlaceMarkersStaysAsTyped) {
    const DocumentState a = base();
    DocumentState b = base();
    b.document.MessageLine2 = FixedText<32>::withNul("%2 %1 100%");
    EXPECT_EQ(
        DocumentDifferences({a, DocumentSource::DataFile}, {b, DocumentSource::DataFile}, kEnglish),
        (QStringList{QStringLiteral("message line 2: \"\" -> \"%2 %1 100%\"")}));
    EXPECT_EQ(
        DocumentDifferences({a, DocumentSource::DataFile}, {b, DocumentSource::DataFile}, kChinese),
        (QStringList{QStringLiteral("开机信息第 2 行：\"\" -> \"%2 %1 100%\"")}));
}

} // namespace
} // namespace qm
