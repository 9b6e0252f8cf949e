/*
 * Tests the two-step channel import. PlanChannelImport reads raw bytes, detects encoding,
 * separator, header line and decimal comma, and decides which rows are taken, skipped or reported,
 * without changing the document. ApplyChannelImport then writes an ok plan into a DocumentState
 * and refuses one that is not ok. The cases cover lists from other tools, the option combinations,
 * the grouped problem report and notices, replacing against merging a group that holds an
 * emergency channel, a round trip of a multi-group export, and the LineRanges formatter.
 */
#include "interchange/ChannelImport.h"

#include "editors/ChannelRowsFixture.h"
#include "model/DataFile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace qm {
namespace {

using test::EmptyBand0;
using test::Flipped;
using test::Row;
using test::SetGroup;

using test::A;
using test::B;
using test::C;
using test::D;
using test::E;
using test::F;

// The generic layout of a common programming tool, with the empty field its lists end with.
const QByteArray kGeneric = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                            "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,\r\n";

// A generic row: Location, Name, Frequency, Duplex, Offset, Mode.
QByteArray generic(int location, const char* name, const char* mhz, const char* duplex = "",
                   const char* offset = "0.000000", const char* mode = "FM") {
    // Fills the 15 columns of kGeneric: tone, DTCS and step get fixed values, and Skip, Comment
    // and the trailing field stay empty.
    return QByteArray::number(location) + "," + name + "," + mhz + "," + duplex + "," + offset +
           ",,88.5,88.5,023,NN," + mode + ",5.00,,,\r\n";
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    // Written with a byte-order mark, so the reader can tell the byte order.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Arguments in order: target group, skip invalid rows, renumber, merge. The defaults plan every
// group, refuse on any error, keep the numbers and replace.
ChannelImportOptions opts(std::optional<int> group = std::nullopt, bool skip = false,
                          bool renumber = false, bool merge = false) {
    ChannelImportOptions o;
    o.targetGroup = group;
    o.skipInvalid = skip;
    o.renumber = renumber;
    o.merge = merge;
    return o;
}

// The expected row for a Skip of "S".
ChannelRow noScan(ChannelRow r) {
    r.switches[ChannelSwitch::Scan] = false;
    return r;
}

// Lists as people have them, each planned against an empty document of band 0 (28.000000 -
// 29.700000 MHz): the rows taken (where they land, what they hold), the report of the rows
// that are not and the notices, exactly as the user reads them.
TEST(ChannelImportPlan, ListsFromTheRealWorld) {
    struct Case {
        const char* name;
        QByteArray bytes;
        ChannelImportOptions options;
        bool ok;
        std::vector<ChannelRow> taken;
        QStringList report;
        QStringList notices;
    };
    // Locations 1, 60, 61, 125 and 360 at 28 + location / 1000 MHz. For example, 125 gives
    // 28.125000 MHz and, as 2 x 60 + 5, lands in C5; 360 lands in F60.
    QString above60 = "Location,Frequency\n";
    for (int location : {1, 60, 61, 125, 360})
        above60 += QStringLiteral("%1,%2\n").arg(location).arg(28.0 + location / 1000.0, 0, 'f', 6);
    // 62 rows renumbered into F fill channels 1..60, leaving the last two with nowhere to go.
    QByteArray sixtyTwo = "Frequency\n";
    for (int i = 0; i < 62; ++i)
        sixtyTwo += "29.5\n";
    std::vector<ChannelRow> sixtyInF;
    for (int ch = 1; ch <= 60; ++ch)
        sixtyInF.push_back(Row(F, ch, 29500000));
    // The non-ASCII name checks decoding; the Name column itself only draws a notice.
    const QString utf16List = "Location,Name,Frequency\r\n1,Café,28.5\r\n2,,29.0\r\n";

    const Case cases[] = {
        {"mixed bands, skipping what does not fit",
         kGeneric + generic(1, "20m", "14.200000") +
             generic(2, "10m FM", "29.600000", "-", "0.100000") +
             generic(3, "2m rpt", "145.500000", "-", "0.600000") +
             generic(4, "", "28.400000", "", "0.000000", "Auto") +
             generic(5, "70cm", "446.006250") + generic(6, "6m", "50.100000") +
             generic(7, "rx only", "29.300000", "off"),
         opts(std::nullopt, true),
         true,
         {Row(A, 2, 29600000, 29500000), Row(A, 4, 28400000)},
         {"receive frequency outside the band 28.000000 - 29.700000 MHz: lines 2, 4, 6-7 (4 "
          "lines)",
          "line 4, Offset: the transmit frequency 144.900000 MHz is outside the band 28.000000 - "
          "29.700000 MHz",
          "line 8, Duplex: receive-only channels are not supported by the radio"},
         {"not stored by the radio: Name, Mode (line 3)"}},
        {"the same list without skipping refuses the import",
         kGeneric + generic(1, "20m", "14.200000") + generic(2, "10m", "29.600000"),
         opts(),
         false,
         {Row(A, 2, 29600000)},
         {"line 2, Frequency: 14.200000 MHz is outside the band 28.000000 - 29.700000 MHz"},
         {"not stored by the radio: Name, Mode (line 3)"}},
        {"numbered from 0",
         "Location,Frequency\n0,28.1\n1,28.2\n2,28.3\n",
         opts(),
         true,
         {Row(A, 1, 28100000), Row(A, 2, 28200000), Row(A, 3, 28300000)},
         {},
         {"the Locations start at 0: the channels are numbered from 1 (Location + 1)"}},
        {"numbered from 0 but not distinct: 0 is no channel",
         "Location,Frequency\n0,28.1\n1,28.2\n1,28.3\n",
         opts(std::nullopt, true),
         true,
         {Row(A, 1, 28200000)},
         {"line 2, Location: \"0\" is not a Location 1..360 (61..120 is group B, and so on)",
          "line 4, Location: channel 1 of group A is already on line 3"},
         {}},
        {"Locations above 60 map to groups",
         above60.toUtf8(),
         opts(),
         true,
         {Row(A, 1, 28001000), Row(A, 60, 28060000), Row(B, 1, 28061000), Row(C, 5, 28125000),
          Row(F, 60, 28360000)},
         {},
         {}},
        {"above 60 into a chosen group is no channel",
         "Location,Frequency\n1,28.1\n61,28.2\n",
         opts(D, true),
         true,
         {Row(D, 1, 28100000)},
         {"line 3, Location: \"61\" is not a channel number 1..60"},
         {}},
        {"a Location in another group than the Group column",
         "Location,Frequency,Group\n65,28.1,B\n66,28.2,C\n",
         opts(std::nullopt, true),
         true,
         {Row(B, 5, 28100000)},
         {"line 3, Location: Location 66 is channel 6 of group B, but the Group column says C"},
         {}},
        {"renumbered in file order into the chosen group",
         "Location,Frequency\n5,28.1\n5,27.0\n5,28.2\n9,28.3\n",
         opts(E, true, true),
         true,
         {Row(E, 1, 28100000), Row(E, 2, 28200000), Row(E, 3, 28300000)},
         {"line 3, Frequency: 27.000000 MHz is outside the band 28.000000 - 29.700000 MHz"},
         {}},
        {"renumbered beyond group F",
         sixtyTwo,
         opts(F, true, true),
         true,
         sixtyInF,
         {"beyond channel 60 of group F, the last channel of the radio: lines 62-63 (2 lines)"},
         {}},
        {"surplus empty fields and separator-only rows",
         "Location,Frequency,Skip,\n1,28.5,S,,,\n,,,,\n\n2,28.6,,,\n3,28.7,,,x\n",
         opts(std::nullopt, true),
         true,
         {noScan(Row(A, 1, 28500000)), Row(A, 2, 28600000)},
         {"line 6: 5 fields, but the header names 4"},
         {}},
        {"semicolons and decimal commas",
         "Location;Frequency;Duplex;Offset;Name\n1;28,500000;-;0,100000;\"a;b\"\n2;29.1;;;\n",
         opts(),
         true,
         {Row(A, 1, 28500000, 28400000), Row(A, 2, 29100000)},
         {},
         {"not stored by the radio: Name (line 2)"}},
        {"tabs, a decimal comma",
         "Location\tFrequency\n3\t28,3\n",
         opts(),
         true,
         {Row(A, 3, 28300000)},
         {},
         {}},
        {"UTF-16 LE",
         utf16(utf16List, QStringConverter::Utf16LE),
         opts(),
         true,
         {Row(A, 1, 28500000), Row(A, 2, 29000000)},
         {},
         {"not stored by the radio: Name (line 2)"}},
        {"UTF-16 BE",
         utf16(utf16List, QStringConverter::Utf16BE),
         opts(),
         true,
         {Row(A, 1, 28500000), Row(A, 2, 29000000)},
         {},
         {"not stored by the radio: Name (line 2)"}},
        {"Windows-1252 with title lines above the header",
         "Liste f\xFCr 10 m\r\n;;\r\nLocation;Frequency;Bemerkung \x80\r\n1;28,5;\xE9t\xE9\r\n",
         opts(),
         true,
         {Row(A, 1, 28500000)},
         {},
         {QStringLiteral("not stored by the radio: Bemerkung \u20AC (line 4)")}},
        {"frequencies cut to the 10 Hz step",
         "Frequency,Duplex,Offset\n28.123456,,\n28.5,+,0.1000051\n28.6,,\n",
         opts(),
         true,
         {Row(A, 1, 28123450), Row(A, 2, 28500000, 28600000), Row(A, 3, 28600000)},
         {},
         {"frequencies cut to the radio's 10 Hz step: lines 2-3"}},
        {"tones, power and a column without a name",
         "Frequency,Tone,rToneFreq,Power,TStep,CrossMode,\n28.1,,88.5,,5.00,Tone->Tone,\n"
         "28.2,Tone,100.0,,5.00,Tone->Tone,\n28.3,,88.5,5W,5.00,Tone->Tone,x\n",
         opts(),
         true,
         {Row(A, 1, 28100000), Row(A, 2, 28200000), Row(A, 3, 28300000)},
         {},
         {"not stored by the radio: Tone, Power, #7 (lines 3-4)"}},
        {"a header not recognised",
         "Kanal;Frequenz;Name;Modus;Ablage;Schritt\n1;28,5;x;FM;0;5\n",
         opts(),
         false,
         {},
         {"line 1: the header has no Frequency column (read as UTF-8, separator \";\"; 6 fields: "
          "\"Kanal\", \"Frequenz\", \"Name\", \"Modus\", \"Ablage\")"},
         {}},
        {"every row skipped",
         "Frequency\n14.2\n145.5\n",
         opts(std::nullopt, true),
         false,
         {},
         {"receive frequency outside the band 28.000000 - 29.700000 MHz: lines 2-3 (2 lines)"},
         {}},
    };
    // Every plan is made against an empty document, so after applying it all groups together must
    // hold exactly the taken rows, sorted by group and channel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentState s = EmptyBand0();
        const ChannelImportPlan plan = PlanChannelImport(c.bytes, s, c.options);
        EXPECT_EQ(plan.ok(), c.ok);
        EXPECT_EQ(plan.takenRows(), c.taken);
        EXPECT_EQ(plan.problemReport(kEnglish), c.report);
        EXPECT_EQ(plan.noticeLines(kEnglish), c.notices);
        if (!c.ok)
            continue;
        DocumentState applied = s;
        const AppliedImport result = ApplyChannelImport(applied, plan);
        ASSERT_FALSE(result.edit.refused()) << qPrintable(result.edit.refusalText(kEnglish));
        std::vector<ChannelRow> all;
        for (int g = 0; g < kGroupCount; ++g)
            for (const ChannelRow& r : GroupRows(applied, g))
                all.push_back(r);
        std::vector<ChannelRow> expected = c.taken;
        std::sort(expected.begin(), expected.end(), [](const ChannelRow& a, const ChannelRow& b) {
            return std::pair(a.group, a.channel) < std::pair(b.group, b.channel);
        });
        EXPECT_EQ(all, expected);
    }
}

// Each case checks what the reader detected: encoding, separator, the header line below any title
// lines, and whether a comma is the decimal mark.
TEST(ChannelImportPlan, WhatTheReaderSawIsKept) {
    const DocumentState s = EmptyBand0();
    const struct {
        QByteArray bytes;
        TextEncoding encoding;
        QChar separator;
        int headerLine;
    } cases[] = {
        {"Frequency\n28.1\n", TextEncoding::Utf8, ',', 1},
        {"\xEF\xBB\xBFtitle\nFrequency;Skip\n28,1;\n", TextEncoding::Utf8Bom, ';', 2},
        {utf16("a\tb\nc\nLocation\tFrequency\n", QStringConverter::Utf16LE), TextEncoding::Utf16Le,
         '\t', 3},
        {utf16("Frequency\n", QStringConverter::Utf16BE), TextEncoding::Utf16Be, ',', 1},
        {"\xA0"
         "Frequency\n28.1\n",
         TextEncoding::Windows1252, ',', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const ChannelImportPlan plan = PlanChannelImport(c.bytes, s, {});
        EXPECT_EQ(plan.dialect.encoding, c.encoding);
        EXPECT_EQ(plan.dialect.separator, c.separator);
        EXPECT_EQ(plan.dialect.headerLine, c.headerLine);
        // A decimal comma is assumed exactly when the separator is not a comma.
        EXPECT_EQ(plan.dialect.decimalComma, c.separator != ',');
    }
}

// A document with channels 1..5 in group A, channel 3 its emergency channel, and one channel
// in group B.
DocumentState fiveInA() {
    DocumentState s = EmptyBand0();
    SetGroup(s, A,
             {Row(A, 1, 28100000), Row(A, 2, 28200000), Flipped(Row(A, 3, 28300000)),
              Row(A, 4, 28400000), Row(A, 5, 28500000)},
             3);
    SetGroup(s, B, {Row(B, 1, 29000000)});
    s.saved = s.document;
    return s;
}

TEST(ChannelImportPlan, ReplaceRemovesTheGroupsOtherChannelsMergeKeepsThem) {
    // The file gives channels 2 and 7 of group A.
    const QByteArray list = "Location,Frequency\n2,29.2\n7,29.7\n";
    const struct {
        bool merge;
        std::vector<ChannelRow> groupA;
        PlannedGroup planned;
        QStringList notices;
    } cases[] = {
        {false,
         {Row(A, 2, 29200000), Row(A, 7, 29700000)},
         {A, 2, 1, 4, 0, 2},
         {"group A: 4 channels the file does not give are removed",
          "Channel 3, the emergency channel of group A, was removed: the emergency channel of "
          "group A is now channel 2."}},
        {true,
         {Row(A, 1, 28100000), Row(A, 2, 29200000), Flipped(Row(A, 3, 28300000)),
          Row(A, 4, 28400000), Row(A, 5, 28500000), Row(A, 7, 29700000)},
         {A, 2, 1, 0, 4, 6},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.merge);
        DocumentState s = fiveInA();
        const ChannelImportPlan plan =
            PlanChannelImport(list, s, opts(std::nullopt, false, false, c.merge));
        ASSERT_TRUE(plan.ok());
        ASSERT_EQ(plan.groups.size(), 1u);
        const PlannedGroup& g = plan.groups[0];
        EXPECT_EQ((std::vector<int>{g.group, g.taken, g.replaced, g.removed, g.kept, g.countAfter}),
                  (std::vector<int>{c.planned.group, c.planned.taken, c.planned.replaced,
                                    c.planned.removed, c.planned.kept, c.planned.countAfter}));
        EXPECT_EQ(plan.noticeLines(kEnglish), c.notices);
        // Planning alone leaves the document as it was.
        EXPECT_TRUE(s.document == fiveInA().document); // planning changes nothing

        const AppliedImport applied = ApplyChannelImport(s, plan);
        EXPECT_EQ(applied.edit.name.text(kEnglish), "Import 2 channels");
        EXPECT_EQ(GroupRows(s, A), c.groupA);
        EXPECT_EQ(GroupRows(s, B), GroupRows(fiveInA(), B));
        EXPECT_EQ(applied.emergencyMoves.empty(), c.merge);
    }
}

// An export of several groups numbers the channels group x 60 + channel; importing it into a
// document whose groups are empty gives every group back, switches and all.
TEST(ChannelImportPlan, AnExportOfSeveralGroupsImportsBackExactly) {
    DocumentState s = EmptyBand0();
    SetGroup(s, A, {Row(A, 60, 29690000, 29700000), Flipped(Row(A, 1, 28015000))});
    SetGroup(s, C, {Row(C, 7, 29620000, 29520000)});
    SetGroup(s, F, {Flipped(Row(F, 60, 28000010, 28100020)), Row(F, 1, 29000000)});
    const QString csv = ExportChannelsCsv(s, std::vector<int>{A, C, F});
    const QStringList lines = csv.split("\r\n");
    EXPECT_TRUE(lines[1].startsWith("1,,28.015000,")) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[3].startsWith("127,,29.620000,-,0.100000,,88.5,88.5,023,NN,Auto,5.00,"))
        << qPrintable(lines[3]);
    EXPECT_TRUE(lines[5].startsWith("360,,28.000010,")) << qPrintable(lines[5]);
    // One group keeps its channel numbers.
    EXPECT_TRUE(ExportChannelsCsv(s, std::vector<int>{F}).split("\r\n")[2].startsWith("60,"));

    DocumentState empty = EmptyBand0();
    const ChannelImportPlan plan = PlanChannelImport(csv.toUtf8(), empty, {});
    ASSERT_TRUE(plan.ok()) << qPrintable(plan.problemReport(kEnglish).join('\n'));
    // No notices, as every exported column is one the radio stores.
    EXPECT_EQ(plan.noticeLines(kEnglish), QStringList());
    ApplyChannelImport(empty, plan);
    for (int g = 0; g < kGroupCount; ++g)
        EXPECT_EQ(GroupRows(empty, g), GroupRows(s, g)) << g;

    // Without the Group column the Locations alone place them.
    QString noGroup;
    // Drops the 15th field, the Group column, from each line. The empty string after the last
    // "\r\n" has one field and becomes an empty line.
    for (const QString& line : lines) {
        QStringList fields = line.split(',');
        if (fields.size() > 14)
            fields.removeAt(14);
        noGroup += fields.join(',') + "\n";
    }
    DocumentState again = EmptyBand0();
    ApplyChannelImport(again, PlanChannelImport(noGroup.toUtf8(), again, {}));
    for (int g = 0; g < kGroupCount; ++g)
        EXPECT_EQ(GroupRows(again, g), GroupRows(s, g)) << g;
}

TEST(ChannelImportPlan, TheReportGroupsCausesAndShowsAtMostItsLines) {
    // Every other row outside the band (20 lines apart from each other), every row of the
    // second half with a bad switch, and one of each of three more causes.
    QByteArray list = "Frequency,Echo,Busy,Skip,Group\n";
    for (int i = 0; i < 40; ++i)
        list += QByteArray(i % 2 ? "28.5" : "27.5") + "," + (i >= 20 ? "maybe" : "") + ",,,\n";
    list += "28.5,,x,,\n28.5,,,Q,\n28.5,,,,G\n";
    const ChannelImportPlan plan = PlanChannelImport(list, EmptyBand0(), opts(std::nullopt, true));
    EXPECT_EQ(plan.problemReport(kEnglish),
              (QStringList{"receive frequency outside the band 28.000000 - 29.700000 MHz: lines "
                           "2, 4, 6, 8, 10, 12, 14, 16, 18, 20, and 10 more lines (20 lines)",
                           "Echo is not Enable or Disable: lines 22-41 (20 lines)",
                           "line 42, Busy: \"x\" is not Enable or Disable (also 1/0, on/off, "
                           "yes/no)",
                           "line 43, Skip: \"Q\" is not one of: empty, S, P",
                           "line 44, Group: \"G\" is not a group A..F"}));
    // With at most 3 report lines, the first two entries stay and the other three are counted.
    EXPECT_EQ(plan.problemReport(kEnglish, 3),
              (QStringList{plan.problemReport(kEnglish)[0], plan.problemReport(kEnglish)[1],
                           "and 3 more lines"}));
    EXPECT_EQ(plan.summary(kEnglish), "rows: 43, to import: 10, skipped: 33");
    EXPECT_EQ(plan.problemReport(kChinese)[1],
              QStringLiteral("Echo 不是 Enable 或 Disable：第 22-41 行（共 20 行）"));
}

TEST(ChannelImportPlan, AnImportThatIsNotOkChangesNothing) {
    // Three ways to fail: a bad row without skipping, a file with no Frequency header, and empty
    // input. In each case applying refuses and changes nothing.
    for (const QByteArray& list :
         {QByteArray("Frequency\n27.0\n28.1\n"), QByteArray("no header\n"), QByteArray()}) {
        SCOPED_TRACE(list.toStdString());
        DocumentState s = fiveInA();
        const ChannelImportPlan plan = PlanChannelImport(list, s, {});
        ASSERT_FALSE(plan.ok());
        const AppliedImport applied = ApplyChannelImport(s, plan);
        EXPECT_TRUE(applied.edit.refused());
        EXPECT_FALSE(applied.edit.changed);
        EXPECT_TRUE(s.document == fiveInA().document);
        EXPECT_FALSE(plan.summary(kEnglish).isEmpty());
    }
}

TEST(ChannelImportPlan, LineRanges) {
    const struct {
        std::vector<int> lines;
        int maxRanges;
        QString text;
    } cases[] = {
        {{}, 10, ""},
        {{7}, 10, "7"},
        {{2, 3, 4, 7, 9, 10}, 10, "2-4, 7, 9-10"},
        {{2, 3, 4, 7, 9, 10}, 2, "2-4, 7, and 2 more lines"},
        {{2, 4, 6}, 2, "2, 4, and 1 more line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineRanges(c.lines, kEnglish, c.maxRanges), c.text);
}

} // namespace
} // namespace qm
