/*
 * Checks DocumentDifferences, which compares two document states and returns one readable line per
 * difference in the chosen interface language. Each side is marked as a data file or a radio image
 * and may carry its raw bytes. Field cases change a copy of base() and compare it twice: as two
 * data files, and as a data file against an image, where fields an image lacks give no line. Byte
 * cases put raw buffers beside equal or changed fields and check which counts are reported: unused
 * memory, the information area, and values no window shows.
 */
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

// Every case starts from this state, read through the expected lines: Tot 2 shows as "60 s",
// RbFrequency 30 as "300 Hz" and BatteryProtectMin 100 as "10.0 V", and channel 7 is group A's
// emergency channel.
DocumentState base() {
    DocumentState s = EmptyBand0();
    // A row given one frequency transmits on its receive frequency, as the added channel's line
    // shows for 28.2 MHz.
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

// An empty expected list means the two sides compare equal.
struct DiffCase {
    const char* name;
    std::function<void(DocumentState&)> change;
    QStringList dataFiles; // the lines between two data files
    QStringList withImage; // the lines when one side is a radio image
};

TEST(DocumentDiff, OneLinePerDifferenceInTheWindowsWords) {
    // An added or removed channel lists every value it holds, in the same order and words as a
    // changed value.
    const QString added = "group C channel 2: added: receive 28.200000, transmit 28.200000, "
                          "BUSY Disable, ECHO Enable, HI-CUT Disable, +10KHz Disable, "
                          "NB/ANL Disable, RB Disable, Scan Add";
    const DiffCase cases[] = {
        {"equal", [](DocumentState&) {}, {}, {}},
        {"records in another order are the same channels",
         [](DocumentState& s) {
             // The same channels in another order give no lines, so channels are matched by group
             // and number, not by record position.
             SetGroup(s, A,
                      {Row(A, 9, 28900000), Row(A, 7, 29620000, 29520000), Row(A, 1, 28015000)});
         },
         {},
         {}},
        {"receive, transmit and a switch of a channel",
         [](DocumentState& s) {
             SetGroup(s, A,
                      {Row(A, 7, 29625000, 29525000), Row(A, 1, 28015000), Row(A, 9, 28900000)});
             // records[0][2] is channel 9, the third row passed to SetGroup just above.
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
             // Dropping channel 7 and naming 9 as the emergency channel gives a removed line and
             // an emergency line; group A's lines come before group C's added channel.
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
             // The expected lines follow the options window's order (TOT, RB frequency, battery
             // minimum, LSB), not the order of these changes. Because 30 and 0 both show as "300
             // Hz", the stored numbers are added to tell the two apart.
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
             // The lines come as band, model code, then message, whatever order the changes are
             // made in here.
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
             // These differences show between data files only; against a radio image the list is
             // empty. DtmfCount has no editor and appears only in the single summary line.
             s.document.options()[OptionField::CommonOption] = 1;
             s.document.model.Date = FixedText<8>::fromBytes("20250101");
             s.document.DtmfCount = 3;
         },
         {"creation date: 20240501 -> 20250101", "option Common Option: off -> on",
          "settings without an editor (key assignment, scan, DTMF, FleetSync, test "
          "frequencies) differ"},
         {}},
    };
    // Only b is changed, so in every line the value before the arrow is a's and the one after is
    // b's.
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

// Labels and switch words follow the interface language, while numbers, dates and channel names
// stay as they are. The creation date still comes before the channel and option lines.
TEST(DocumentDiff, WindowTextsInTheInterfaceLanguage) {
    const DocumentState a = base();
    DocumentState b = base();
    b.document.options()[OptionField::Tot] = 0;
    b.document.options()[OptionField::CommonOption] = 1;
    // records[0][0] is group A channel 7, the first row base() gives that group.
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
    // MessageLine2 is empty in base(), so the old value shows as two quotes.
    b.document.MessageLine2 = FixedText<32>::withNul("%2 %1 100%");
    EXPECT_EQ(
        DocumentDifferences({a, DocumentSource::DataFile}, {b, DocumentSource::DataFile}, kEnglish),
        (QStringList{QStringLiteral("message line 2: \"\" -> \"%2 %1 100%\"")}));
    EXPECT_EQ(
        DocumentDifferences({a, DocumentSource::DataFile}, {b, DocumentSource::DataFile}, kChinese),
        (QStringList{QStringLiteral("开机信息第 2 行：\"\" -> \"%2 %1 100%\"")}));
}

// The bytes behind two documents whose fields agree: an image as a write leaves it (0xFF,
// bit maps clear), a data file's record of zeros.
QByteArray blankImage() {
    // Zeroing the range from kPresentMapStart to kOptionAreaStart marks no channel present, so
    // every channel slot counts as unused memory.
    QByteArray image(kImageSize, char(0xFF));
    image.replace(kPresentMapStart, kOptionAreaStart - kPresentMapStart,
                  QByteArray(kOptionAreaStart - kPresentMapStart, '\0'));
    return image;
}

// source is the kind of both sides, change edits the raw bytes of a and b, and fields, when given,
// changes b's document.
struct BytesCase {
    const char* name;
    DocumentSource source;
    std::function<void(QByteArray& a, QByteArray& b)> change;
    std::function<void(DocumentState&)> fields; // a change of a field of b, or none
    QStringList lines;
};

TEST(DocumentDiff, BytesNoFieldShowsAreCountedSoEqualFieldsNeverHideThem) {
    // fill overwrites n bytes from offset at; present sets a channel's bit in the present map, so
    // its slot holds a channel.
    const auto fill = [](QByteArray& bytes, int at, int n, char value) {
        bytes.replace(at, n, QByteArray(n, value));
    };
    const auto present = [](QByteArray& bytes, int group, int channel) {
        bytes[channelMapByte(kPresentMapStart, group, channel)] =
            char(uint8_t(bytes[channelMapByte(kPresentMapStart, group, channel)]) |
                 channelMapBit(channel));
    };
    const auto message = [](DocumentState& s) { s.document.MessageLine1 = StoreMessageLine("73"); };
    const QString messageLine = QStringLiteral("message line 1: \"CQ 10\" -> \"73\"");
    const BytesCase cases[] = {
        {"the same bytes", DocumentSource::RadioImage, [](QByteArray&, QByteArray&) {}, {}, {}},
        {"a slot no channel uses, left from a cancelled write",
         DocumentSource::RadioImage,
         [&](QByteArray&, QByteArray& b) {
             // Each byte of the slot goes from 0xFF to 0, so the count equals kChannelSlotSize, 18
             // by the expected line.
             fill(b, channelSlotAddress(1, 5), kChannelSlotSize, 0);
         },
         {},
         {"18 bytes of unused memory differ"}},
        {"the one unused byte of the option area and the gap before the bit maps",
         DocumentSource::RadioImage,
         [&](QByteArray& a, QByteArray& b) {
             // One byte changed in a and one in b add up to a count of two.
             fill(a, 7551, 1, 0x12);
             fill(b, kPresentMapStart - 1, 1, 0);
         },
         {},
         {"2 bytes of unused memory differ"}},
        {"the information area",
         DocumentSource::RadioImage,
         [&](QByteArray&, QByteArray& b) { fill(b, kInformationStart, 4, 'S'); },
         {},
         {"4 bytes outside the programmed memory (information area) differ"}},
        {"a byte of a channel's slot that no field shows",
         DocumentSource::RadioImage,
         [&](QByteArray& a, QByteArray& b) {
             // Channel 7 of group 0 is present on both sides and the documents match, so a changed
             // last byte of its slot can only be a value no window shows.
             present(a, 0, 7);
             present(b, 0, 7);
             fill(b, channelSlotAddress(0, 7) + kChannelSlotSize - 1, 1, 0x5A);
         },
         {},
         {"1 byte differs in values no window shows"}},
        {"a slot that holds a channel in one image only is no unused memory",
         DocumentSource::RadioImage,
         [&](QByteArray&, QByteArray& b) {
             // Slot (2,1) is present in b alone, and its zeroed bytes add nothing to any count;
             // unmarked slot (2,2) gives the 18 reported bytes.
             present(b, 2, 1);
             fill(b, channelSlotAddress(2, 1), kChannelSlotSize, 0);
             fill(b, channelSlotAddress(2, 2), kChannelSlotSize, 0);
         },
         message,
         {messageLine, "18 bytes of unused memory differ"}},
        {"a data file's byte that no window shows",
         DocumentSource::DataFile,
         [&](QByteArray&, QByteArray& b) { fill(b, 4, 1, 3); },
         {},
         {"1 byte differs in values no window shows"}},
        {"a changed field of a data file accounts for its bytes",
         DocumentSource::DataFile,
         [&](QByteArray&, QByteArray& b) { fill(b, 4, 3, 3); },
         message,
         {messageLine}},
    };
    // In the last case the changed bytes at offsets 4 to 6 bring no byte line, since a changed
    // field accounts for them.
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentState a = base();
        DocumentState b = base();
        if (c.fields)
            c.fields(b);
        // A data file's bytes start as 14531 zeros, an image's as blankImage().
        QByteArray bytesA =
            c.source == DocumentSource::RadioImage ? blankImage() : QByteArray(14531, '\0');
        QByteArray bytesB = bytesA;
        c.change(bytesA, bytesB);
        EXPECT_EQ(DocumentDifferences({a, c.source, bytesA}, {b, c.source, bytesB}, kEnglish),
                  c.lines);
    }
}

// Slot (5,60) is unmarked, so its changed byte counts as unused memory, and the byte at
// kImageTransferEnd counts as the information area. A data file against an image, or an image with
// bytes against one without, gives no byte lines, because bytes are compared only between two of
// one kind.
TEST(DocumentDiff, BytesAreComparedOnlyBetweenTwoOfOneKindAndToldInTheLanguage) {
    const DocumentState s = base();
    QByteArray a = blankImage();
    QByteArray b = a;
    b[channelSlotAddress(5, 60)] = 0;
    b[kImageTransferEnd] = 0;
    EXPECT_EQ(DocumentDifferences({s, DocumentSource::RadioImage, a},
                                  {s, DocumentSource::RadioImage, b}, kChinese),
              (QStringList{QStringLiteral("1 个字节的未用存储区不同"),
                           QStringLiteral("编程存储区以外（信息区）有 1 个字节不同")}));
    EXPECT_EQ(DocumentDifferences({s, DocumentSource::DataFile, QByteArray(14531, '\0')},
                                  {s, DocumentSource::RadioImage, b}, kEnglish),
              QStringList{});
    EXPECT_EQ(DocumentDifferences({s, DocumentSource::RadioImage, a},
                                  {s, DocumentSource::RadioImage}, kEnglish),
              QStringList{});
}

} // namespace
} // namespace qm
