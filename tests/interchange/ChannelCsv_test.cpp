/*
 * Tests how channel rows move as text: ExportChannelsCsv writes a document's groups in the kHeader
 * layout, ImportChannelsCsv reads such text back over a document, and ChannelRowsFromCsv and
 * ChannelRowsFromClipboard turn CSV or tab-separated text into rows without changing the document.
 * Each test builds a DocumentState with the fixture helpers, runs one of these functions and
 * compares the rows, the serialized document or the exact error texts. Failed imports must leave
 * the document equal to a freshly built one. Round trips must leave the serialized bytes and the
 * modified flag as they were.
 */
#include "interchange/ChannelCsv.h"

#include "editors/ChannelRowsFixture.h"
#include "model/DataFile.h"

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
using test::E;

// The header line the export writes, in this column order. The clipboard tests reuse it with tabs
// in place of commas, and text without a header is read in this order.
const QString kHeader = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                        "DtcsPolarity,Mode,TStep,Skip,Comment,Group,Busy,Echo,HiCut,Plus10kHz,"
                        "NbAnl,Rb";

// Turns errors into their English texts, so a whole list of expected messages can be compared in
// one EXPECT_EQ and printed when it fails.
QStringList errorTexts(const std::vector<ChannelTextError>& errors) {
    QStringList out;
    for (const ChannelTextError& e : errors)
        out << e.text(kEnglish);
    return out;
}

// A document with channels in three groups, records out of channel order, repeater channels
// both ways, switches on and off, fine offsets from a radio and an emergency channel.
DocumentState plan() {
    // Each call builds a new state, so the loops below can compare against an untouched copy with
    // plan().document.
    DocumentState s = EmptyBand0();
    // Group A gets channels 7, 1 and 60 in that record order, so records differ from channel
    // order; the last argument, 7, is the emergency channel.
    SetGroup(s, A,
             {Row(A, 7, 29620000, 29520000), Flipped(Row(A, 1, 28015000)),
              Row(A, 60, 29690000, 29700000)},
             7);
    SetGroup(s, B, {Flipped(Row(B, 12, 28000010, 28100020))}, 12);
    SetGroup(s, E, {Row(E, 3, 29000000)}, 3);
    // A fine offset set straight into the first record of the first group, a value no Row call
    // produces, so the round trip shows that import keeps it.
    s.document.channels.records[0][0].RxOffset = 40;
    // A field outside the channel records, which import must leave as it is.
    s.document.MessageLine1 = FixedText<32>::withNul("CQ 10");
    // Marks the state as saved, so IsDocumentModified after an import shows whether anything
    // really changed.
    s.saved = s.document;
    return s;
}

// Mode is "Auto": the radio keeps no mode per channel. Several groups number their channels
// group x 60 + channel (C1 is 121); one group keeps its channel numbers.
TEST(ChannelCsv, ExportWritesTheCommonLayout) {
    DocumentState s = EmptyBand0();
    // Channel 7 receives on 29.62 MHz and sends on 29.52 MHz, which the export writes as Duplex
    // "-" with Offset 0.100000; Flipped inverts channel 2's switches, giving Skip "S" and the
    // Enable/Disable pattern of its row.
    SetGroup(s, A, {Row(A, 7, 29620000, 29520000), Flipped(Row(A, 2, 28015000, 28115000))});
    SetGroup(s, C, {Row(C, 1, 29000000)});
    // With every group exported, rows come out sorted by channel within each group (2 before 7),
    // and C1 is numbered 2 x 60 + 1 = 121.
    EXPECT_EQ(ExportChannelsCsv(s, std::nullopt),
              kHeader + "\r\n" +
                  "2,,28.015000,+,0.100000,,88.5,88.5,023,NN,Auto,5.00,S,,A,Enable,Disable,Enable,"
                  "Enable,Enable,Enable\r\n"
                  "7,,29.620000,-,0.100000,,88.5,88.5,023,NN,Auto,5.00,,,A,Disable,Enable,Disable,"
                  "Disable,Disable,Disable\r\n"
                  "121,,29.000000,,0.000000,,88.5,88.5,023,NN,Auto,5.00,,,C,Disable,Enable,"
                  "Disable,Disable,Disable,Disable\r\n");
    // Exporting only group C keeps its channel number 1.
    EXPECT_EQ(ExportChannelsCsv(s, C),
              kHeader + "\r\n" +
                  "1,,29.000000,,0.000000,,88.5,88.5,023,NN,Auto,5.00,,,C,Disable,Enable,Disable,"
                  "Disable,Disable,Disable\r\n");
}

// Export then import over the same document gives it back byte for byte: every channel stays
// in its record position with its fine offsets, the emergency channels and the rest stay.
TEST(ChannelCsv, ExportThenImportGivesTheSameDocument) {
    // No value means all groups; the others each export and import a single group.
    for (std::optional<int> group : {std::optional<int>(), std::optional<int>(A),
                                     std::optional<int>(B), std::optional<int>(E)}) {
        // -1 in the trace stands for all groups.
        SCOPED_TRACE(group ? group.value() : -1);
        DocumentState s = plan();
        const QByteArray before = SerializeDocument(s.document);
        const QString csv = ExportChannelsCsv(s, group);
        const ChannelImport imported = ImportChannelsCsv(s, csv, group);
        EXPECT_TRUE(imported.ok()) << qPrintable(errorTexts(imported.errors).join('\n'));
        // Comparing the serialized bytes also catches changes in record order and in fields that
        // no row comparison shows.
        EXPECT_EQ(SerializeDocument(s.document), before);
        EXPECT_FALSE(IsDocumentModified(s));
    }
}

TEST(ChannelCsv, AFileWithFiveColumnsImports) {
    DocumentState s = plan();
    // Rows without a Group column go to group A. "-" 0.1 from 28.6 MHz gives a transmit frequency
    // of 28.5 MHz, "split" takes Offset as the transmit frequency (29.1 MHz), and "+" 0.05 from
    // 28.8 MHz gives 28.85 MHz.
    const QString csv = "Location,Frequency,Duplex,Offset,Skip\n"
                        "1,28.500000,,0.000000,\n"
                        "2,28.600000,-,0.100000,S\n"
                        "3,28.700000,split,29.100000,\n"
                        "4,28.800000,+,0.05,S\n";
    const ChannelImport imported = ImportChannelsCsv(s, csv, std::nullopt);
    ASSERT_TRUE(imported.ok()) << qPrintable(errorTexts(imported.errors).join('\n'));
    ChannelRow two = Row(A, 2, 28600000, 28500000);
    two.switches[ChannelSwitch::Scan] = false;
    ChannelRow four = Row(A, 4, 28800000, 28850000);
    four.switches[ChannelSwitch::Scan] = false;
    // Group A holds only channels 1 to 4 afterwards: the channels of the plan that the file does
    // not give are gone.
    EXPECT_EQ(GroupRows(s, A), (std::vector<ChannelRow>{Row(A, 1, 28500000), two,
                                                        Row(A, 3, 28700000, 29100000), four}));
    EXPECT_EQ(GroupRows(s, B), GroupRows(plan(), B)); // other groups stay
    EXPECT_EQ(s.document.MessageLine1, plan().document.MessageLine1);
    // The edit's name counts the imported channels.
    EXPECT_EQ(imported.edit.name.text(kEnglish), "Import 4 channels");
}

TEST(ChannelCsv, ColumnsMatchByNameInAnyOrderAndCase) {
    DocumentState s = EmptyBand0();
    // Besides the byte-order mark, this covers an unknown column that is ignored, a quoted field
    // with a comma and doubled quotes, a quoted name running over two lines, and switch values
    // written as on, yes, TRUE, 1, off and 0.
    const QString csv = "\xEF\xBB\xBF" // a byte-order mark, as spreadsheets write it
                        "rb,GROUP,extra,name,frequency,LOCATION,busy,Echo,hicut,PLUS10KHZ,nbanl,"
                        "skip\r\n"
                        "on,b,\"x, \"\"y\"\"\",\"two\nlines\",29.1,5,yes,0,TRUE,off,1,p\r\n"
                        "Disable,,,,28.2,6,,,,,,\r\n";
    // Reads rows only; the document is not touched.
    const ChannelTextRead read = ChannelRowsFromCsv(csv, s, std::nullopt);
    ASSERT_TRUE(read.ok()) << qPrintable(errorTexts(read.errors).join('\n'));
    ChannelRow five = Row(B, 5, 29100000);
    for (ChannelSwitch on :
         {ChannelSwitch::Rb, ChannelSwitch::Busy, ChannelSwitch::HiCut, ChannelSwitch::NbAnl})
        five.switches[on] = true;
    five.switches[ChannelSwitch::Echo] = false;
    // The second row has no Group and an empty Location column left out, so it lands in group A as
    // channel 6.
    EXPECT_EQ(read.rows, (std::vector<ChannelRow>{five, Row(A, 6, 28200000)}));
}

TEST(ChannelCsv, WithoutLocationRowsTakeTheNextChannelOfTheirGroup) {
    DocumentState s = EmptyBand0();
    // Without Location, each row takes the next free channel of its group: 28.1 becomes A1 and
    // 28.2 becomes B1. The row without a frequency is dropped without error, and lower-case "a" is
    // group A, so 28.3 becomes A2.
    const ChannelTextRead read =
        ChannelRowsFromCsv("Frequency,Group\n28.1,A\n28.2,B\n,A\n28.3,a\n", s, std::nullopt);
    ASSERT_TRUE(read.ok()) << qPrintable(errorTexts(read.errors).join('\n'));
    EXPECT_EQ(read.rows, (std::vector<ChannelRow>{Row(A, 1, 28100000), Row(B, 1, 28200000),
                                                  Row(A, 2, 28300000)}));

    QString sixtyOne = "Frequency\n";
    for (int i = 0; i < 61; ++i)
        sixtyOne += "28.5\n";
    EXPECT_EQ(errorTexts(ChannelRowsFromCsv(sixtyOne, s, std::nullopt).errors),
              QStringList{"line 62: group A already has 60 channels; a group holds at most 60"});
}

TEST(ChannelCsv, ATargetGroupTakesEveryRow) {
    DocumentState s = plan();
    // Target group C overrides the Group column, while the Location values 4 and 9 stay the
    // channel numbers.
    const ChannelImport imported =
        ImportChannelsCsv(s, "Location,Frequency,Group\n4,28.4,A\n9,28.9,B\n", C);
    ASSERT_TRUE(imported.ok()) << qPrintable(errorTexts(imported.errors).join('\n'));
    EXPECT_EQ(GroupRows(s, C), (std::vector<ChannelRow>{Row(C, 4, 28400000), Row(C, 9, 28900000)}));
    EXPECT_EQ(GroupRows(s, A), GroupRows(plan(), A));
    EXPECT_EQ(GroupRows(s, B), GroupRows(plan(), B));
}

TEST(ChannelCsv, EveryErrorIsReportedWithLineAndColumnAndNothingChanges) {
    struct Case {
        const char* name;
        QString csv;
        QStringList errors;
    };
    // Seven columns, so a row with an eighth field is an error.
    const QString head = "Location,Frequency,Duplex,Offset,Skip,Group,Echo\n";
    const Case cases[] = {
        {"a frequency outside the band",
         head + "1,28.1,,,,,\n2,28.2,,,,,\n3,28.3,,,,,\n4,28.4,,,,,\n5,28.5,,,,,\n6,27.5,,,,,\n",
         {"line 7, Frequency: 27.500000 MHz is outside the band 28.000000 - 29.700000 MHz"}},
        {"several errors on several lines",
         head + "0,28.1,,,,,\n361,28.2,,,,,\nx,28.3,,,,,\n4,abc,,,,,\n5,28.5,off,,,,\n"
                "6,28.6,+,zz,,,\n7,28.7,+,1.1,,,\n8,28.8,,,Q,,\n9,28.9,,,,G,\n10,29,,,,,maybe\n"
                "11,29.1,split,,,,\n12,29.2,,,,,,extra\n4,29.3,,,,,\n",
         {"line 2, Location: \"0\" is not a Location 1..360 (61..120 is group B, and so on)",
          "line 3, Location: \"361\" is not a Location 1..360 (61..120 is group B, and so on)",
          "line 4, Location: \"x\" is not a Location 1..360 (61..120 is group B, and so on)",
          "line 5, Frequency: \"abc\" is not a number of MHz",
          "line 6, Duplex: receive-only channels are not supported by the radio",
          "line 7, Offset: \"zz\" is not a number of MHz",
          "line 8, Offset: the transmit frequency 29.800000 MHz is outside the band 28.000000 - "
          "29.700000 MHz",
          "line 9, Skip: \"Q\" is not one of: empty, S, P",
          "line 10, Group: \"G\" is not a group A..F",
          "line 11, Echo: \"maybe\" is not Enable or Disable (also 1/0, on/off, yes/no)",
          "line 12, Offset: split needs the transmit frequency in Offset",
          "line 13: 8 fields, but the header names 7",
          "line 14, Location: channel 4 of group A is already on line 5"}},
        {"numbers beyond any band, too large for hertz",
         head + "1,1e13,-,1,,,\n2,28.5,-,-9.3e12,,,\n3,28.5,+,9.3e12,,,\n",
         {"line 2, Frequency: 10000000000000.000000 MHz is outside the band 28.000000 - "
          "29.700000 MHz",
          "line 2, Offset: the transmit frequency 9999999999999.000000 MHz is outside the band "
          "28.000000 - 29.700000 MHz",
          "line 3, Offset: the transmit frequency 9300000000028.500000 MHz is outside the band "
          "28.000000 - 29.700000 MHz",
          "line 4, Offset: the transmit frequency 9300000000028.500000 MHz is outside the band "
          "28.000000 - 29.700000 MHz"}},
        {"no Frequency column",
         "Location,Freq\n1,28.1\n",
         {"line 1: the header has no Frequency column (read as UTF-8, separator \",\"; 2 "
          "fields: \"Location\", \"Freq\")"}},
        {"a column twice",
         "\nFrequency,Skip,skip\n28.1,,\n",
         {"line 2: the column Skip appears twice in the header"}},
        {"an open quote",
         head + "1,28.1,,,,,\n2,\"28.2,,,,,\n",
         {"line 3: a quoted field is not closed"}},
        {"no channels", head + "1,,,,,,\n", {"the file holds no channels"}},
        {"an empty file", "", {"the file holds no channels"}},
    };
    // Each failed case must leave the edit unchanged and the document equal to a freshly built
    // plan.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentState s = plan();
        const ChannelImport imported = ImportChannelsCsv(s, c.csv, std::nullopt);
        EXPECT_EQ(errorTexts(imported.errors), c.errors);
        EXPECT_FALSE(imported.edit.changed);
        EXPECT_TRUE(s.document == plan().document);
    }
}

TEST(ChannelCsv, ErrorsInChinese) {
    DocumentState s = EmptyBand0();
    // The same band error as in English, with line and column, in the Chinese text.
    const ChannelTextRead read = ChannelRowsFromCsv("Frequency\n27.5\n", s, std::nullopt);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(
        read.errors[0].text(kChinese),
        QStringLiteral("第 2 行，Frequency：27.500000 MHz 超出频段 28.000000 - 29.700000 MHz"));
}

TEST(ChannelClipboard, RowsTravelAsTabSeparatedTextWithTheHeader) {
    DocumentState s = plan();
    const std::vector<ChannelRow> rows = GroupRows(s, A);
    // Clipboard text is tab-separated, carries the header and ends lines with "\n" only.
    const QString text = ChannelRowsToClipboard(rows);
    EXPECT_TRUE(text.startsWith(QString(kHeader).replace(',', '\t') + "\n")) << qPrintable(text);
    EXPECT_FALSE(text.contains('\r'));
    // Pasting back into group A must give the very same rows.
    const ChannelTextRead back = ChannelRowsFromClipboard(text, s, A);
    ASSERT_TRUE(back.ok()) << qPrintable(errorTexts(back.errors).join('\n'));
    EXPECT_EQ(back.rows, rows);
    // Pasted into group D, the Group column of the text does not count.
    const ChannelTextRead toD = ChannelRowsFromClipboard(text, s, 3);
    ASSERT_EQ(toD.rows.size(), rows.size());
    EXPECT_EQ(toD.rows[0].group, 3);
}

TEST(ChannelClipboard, CellsWithoutTheHeaderReadInTheColumnOrder) {
    DocumentState s = EmptyBand0();
    // Without a header, cells follow the kHeader order: Location, Name, Frequency, Duplex, Offset,
    // and the 13th cell is Skip. "+" 0.1 from 28.4 MHz gives 28.5 MHz.
    const QString cells = "4\t\t28.400000\t+\t0.100000\t\t\t\t\t\t\t\tS\n"
                          "5\tx\t28.500000\n";
    const ChannelTextRead read = ChannelRowsFromClipboard(cells, s, B);
    ASSERT_TRUE(read.ok()) << qPrintable(errorTexts(read.errors).join('\n'));
    ChannelRow four = Row(B, 4, 28400000, 28500000);
    four.switches[ChannelSwitch::Scan] = false;
    EXPECT_EQ(read.rows, (std::vector<ChannelRow>{four, Row(B, 5, 28500000)}));

    EXPECT_EQ(errorTexts(ChannelRowsFromClipboard("4\t\t31.0\n", s, B).errors),
              QStringList{"line 1, Frequency: 31.000000 MHz is outside the band 28.000000 - "
                          "29.700000 MHz"});
}

} // namespace
} // namespace qm
