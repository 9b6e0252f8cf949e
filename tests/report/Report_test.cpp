// The report: what the chosen sections and groups put into it, in both interface languages,
// and its layout on A4 and Letter pages.
#include "model/Frequency.h"
#include "model/MessageImage.h"
#include "model/OptionFields.h"
#include "report/ReportLayout.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"
#include "support/AppFixture.h"
#include "support/PrintDocument.h"
#include "support/QStringPrinter.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace printdoc;

// Fixture built on a known print document; the expected texts such as kA7Rx and kLine1 are the
// ones that document is made to produce.
class ReportTest : public AppFixture {
protected:
    void SetUp() override { MakePrintDocument(ctx); }

    Report report(const ReportChoice& choice) {
        // A fixed date, so the details line always carries 2024-05-01.
        return BuildReport(ctx, choice, QDate(2024, 5, 1));
    }
    // Every group plus all three extra sections.
    static ReportChoice everything() {
        ReportChoice c;
        c.groups = GroupRange(0, kGroupCount - 1);
        c.options = c.message = c.information = true;
        return c;
    }
    // Returns the block two places after the heading with this text, which is where the tests
    // expect that group's table. The loop bound keeps i + 2 inside the list, and nullptr means no
    // such heading.
    static const ReportBlock* table(const Report& r, const QString& heading) {
        for (size_t i = 0; i + 2 < r.blocks.size(); ++i)
            if (r.blocks[i].kind == ReportBlock::Kind::Heading && r.blocks[i].text == heading)
                return &r.blocks[i + 2];
        return nullptr;
    }
};

// A stored frequency that is not all digits is shown as 28.000000, the lower limit, and counted in
// notNumericFrequencies instead of raising a prompt. Receive and transmit both count, giving 2,
// and the full report counts the same two.
TEST_F(ReportTest, ADamagedStoredFrequencyShowsAsTheLowerLimitAndIsCountedNotAsked) {
    ChannelRecord& first = ctx.doc.document.channels.records[0][0];
    first.RxFreq = FixedText<8>::fromBytes("28A15000");
    first.TxFreq = FixedText<8>::fromBytes("FFFFFFFX");
    ReportChoice choice;
    choice.groups = GroupRange(0, 0);
    const Report r = report(choice);
    EXPECT_EQ(r.notNumericFrequencies, 2);
    EXPECT_TRUE(prompt.shown.isEmpty());
    const ReportBlock* a = table(r, QStringLiteral("Band A"));
    ASSERT_NE(a, nullptr);
    // Finds the row by the channel number in its first cell, so row order does not matter here.
    const auto row =
        std::find_if(a->table.rows.begin(), a->table.rows.end(), [&](const QStringList& cells) {
            return cells[0] == QString::number(first.ChannelNo);
        });
    ASSERT_NE(row, a->table.rows.end());
    EXPECT_EQ((*row)[1], "28.000000");
    EXPECT_EQ((*row)[2], "28.000000");
    EXPECT_EQ(report(everything()).notNumericFrequencies, 2);
}

// Each case picks groups and sections, then lists texts that must and must not appear among the
// report's texts.
TEST_F(ReportTest, SectionsAndGroupsDecideWhatIsPrinted) {
    struct Case {
        const char* name;
        GroupSet groups;
        bool options, message, information;
        QStringList present;
        QStringList absent;
    };
    const QString tot = QStringLiteral("Time Out Timer(TOT)[s]");
    // An empty group set, for the cases that print sections alone.
    const GroupSet none{};
    const Case cases[] = {
        {"groups that hold channels, options, message",
         GroupsWithChannels(ctx.doc.document.channels),
         true,
         true,
         false,
         {"Channel Information", "Band A", "Band C", kA7Rx, kA7Tx, kA2Rx, kC60Rx, kC11Rx,
          "Optional Features", tot, "120", "Scan Mode", "Time Scan", "LSB Enable", "No",
          "Local Information", kLine1, kLine2},
         {"Band B", "Band D", "Embedded Message"}},
        {"group C alone",
         GroupRange(2, 2),
         false,
         false,
         false,
         {"Band C", kC60Rx, kC11Rx},
         {"Band A", kA7Rx, kA2Rx, "Optional Features", tot, kLine1}},
        {"A to F: empty groups left out",
         GroupRange(0, 5),
         false,
         false,
         false,
         {"Band A", "Band C"},
         {"Band B", "Band D", "Band E", "Band F"}},
        {"options alone",
         none,
         true,
         false,
         false,
         {"Optional Features", tot, "120", "MIC Gain", "BEEP VOL", "Mode Option"},
         {"Channel Information", kA7Rx, kLine1}},
        {"message alone",
         none,
         false,
         true,
         false,
         {"Local Information", "Line 1", kLine1, "Line 2", kLine2},
         {"Channel Information", "Optional Features", tot}},
        {"a group without channels",
         GroupRange(1, 1),
         false,
         false,
         false,
         {"Channel Information", "The chosen groups hold no channels."},
         {"Band A", "Band B", kA7Rx}},
        {"information",
         none,
         false,
         false,
         true,
         {"Embedded Message", "Area Code", "Serial Number", "ABC123", "Dealer Code", "D-77"},
         {"Channel Information", "Local Information"}},
    };
    // The serial number and dealer code the information case looks for.
    ctx.info.serialNumber = QStringLiteral("ABC123");
    ctx.info.dealerCode = QStringLiteral("D-77");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportChoice choice;
        choice.groups = c.groups;
        choice.options = c.options;
        choice.message = c.message;
        choice.information = c.information;
        // ReportTexts gathers every text of the report, so a present text may sit in any block.
        const QStringList texts = ReportTexts(report(choice));
        for (const QString& p : c.present)
            EXPECT_TRUE(texts.contains(p)) << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(texts.contains(a)) << a.toStdString();
    }
}

// Group A's table lists channel 2 before channel 7, and marked flags the emergency channel's row.
TEST_F(ReportTest, ChannelTablesAreTheChannelWindowsInChannelOrderWithTheEmergencyChannelMarked) {
    const Report r = report(everything());
    const ReportBlock* a = table(r, QStringLiteral("Band A"));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->kind, ReportBlock::Kind::Table);
    EXPECT_EQ(a->table.headers, (QStringList{"CH No.", "RX Frequency", "TX FreQuency", "BUSY",
                                             "ECHO", "HI-CUT", "+10KHz", "NB/ANL", "RB", "Scan"}));
    ASSERT_EQ(a->table.rows.size(), 2u);
    EXPECT_EQ(a->table.rows[0], (QStringList{"2", kA2Rx, kA2Rx, "Enable", "Enable", "Disable",
                                             "Disable", "Disable", "Disable", "Add"}));
    EXPECT_EQ(a->table.rows[1], (QStringList{"7", kA7Rx, kA7Tx, "Disable", "Enable", "Disable",
                                             "Disable", "Disable", "Disable", "Add"}));
    // One flag per row; only channel 7, group A's emergency channel, is marked.
    EXPECT_EQ(a->table.marked, (std::vector<bool>{false, true}));
    const QStringList texts = ReportTexts(r);
    EXPECT_TRUE(texts.contains(QStringLiteral("Emergency Channel A: 7")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Emergency Channel C: 60")));

    // An emergency channel the group does not hold: the window shows its lowest channel.
    ctx.doc.document.options().emergencyChannel(2) = 30;
    const Report moved = report(everything());
    const ReportBlock* c = table(moved, QStringLiteral("Band C"));
    ASSERT_NE(c, nullptr);
    // Group C holds only channels 11 and 60, so the lowest, 11, comes first and is marked, and the
    // emergency line names it.
    EXPECT_EQ(c->table.rows[0][0], QStringLiteral("11"));
    EXPECT_EQ(c->table.marked, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ReportTexts(moved).contains(QStringLiteral("Emergency Channel C: 11")));
}

// Each interface language must give its own window texts, while the stored message line is the
// same in both.
TEST_F(ReportTest, TextsAreThoseOfTheWindowsInTheInterfaceLanguage) {
    struct Case {
        int language;
        QStringList present;
    };
    const Case cases[] = {
        {kEnglish,
         {"Channel Information", "Band A", "Emergency Channel A: 7", "RX Frequency", "Enable",
          "Optional Features", "Time Out Timer(TOT)[s]", "Scan Mode", "Time Scan", "Mode Option",
          "LSB Enable", "No", "USB Enable", "Yes", "Local Information", "Line 1",
          "Embedded Message", "Serial Number"}},
        {kChinese,
         {"信道信息", "组 A", "紧急信道 A: 7", "接收频率", "使用", "不使用", "添加", "可选功能",
          "超时定时器(TOT)[秒]", "扫描模式", "时间扫描", "使用LSB", "否", "使用USB", "是",
          "本机信息", "第 1 行", "嵌入信息", "序列号"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ctx.languageId = c.language;
        const Report r = report(everything());
        const QStringList texts = ReportTexts(r);
        for (const QString& p : c.present)
            EXPECT_TRUE(texts.contains(p)) << p.toStdString();
        EXPECT_TRUE(texts.contains(kLine1));
        // Page numbering follows the language, and the details line carries the report date and
        // the band text.
        EXPECT_EQ(r.pageText(2, 3), c.language == kChinese ? QStringLiteral("第 2 / 3 页")
                                                           : QStringLiteral("Page 2 / 3"));
        EXPECT_TRUE(r.detailsLine().contains(QStringLiteral("2024-05-01")));
        EXPECT_TRUE(r.detailsLine().contains(ctx.doc.bandText));
    }
}

// The largest report there is: six full groups, long lines, every section.
class ReportLayoutTest : public ReportTest {
protected:
    // Fills every group with all 60 channels at 28000000 + g*100000 + n*1000 Hz, so group 5
    // channel 60 is 28.560000 MHz. Every frequency is unique and matches the pattern used below. A
    // line of 32 W letters and a long path widen the texts.
    void SetUp() override {
        ReportTest::SetUp();
        ChannelTable& table = ctx.doc.document.channels;
        for (int g = 0; g < kGroupCount; ++g) {
            table.ChannelCount[size_t(g)] = kChannelsPerGroup;
            for (int n = 1; n <= kChannelsPerGroup; ++n) {
                ChannelRecord& r = table.records[size_t(g)][size_t(n - 1)];
                r = ChannelRecord{};
                r.ChannelNo = int16_t(n);
                r.InUse = 1;
                const QByteArray hz = QByteArray::number(28000000 + g * 100000 + n * 1000);
                r.RxFreq = FixedText<8>::fromBytes(hz);
                r.TxFreq = FixedText<8>::fromBytes(hz);
                r.Scan = r.Echo = 1;
            }
        }
        ctx.doc.document.MessageLine1 = StoreMessageLine(QString(32, QLatin1Char('W')));
        ctx.doc.currentFilePath = QStringLiteral("/some/folder/a-rather-long-file-name.dat");
    }
};

// For each language and page size, lays the largest report out on a PDF writer. Every placed text
// and box is checked against the page, and every text against the space its font needs.
TEST_F(ReportLayoutTest, EveryTextFitsItsPlaceAndEveryRowIsPrintedOnceOnA4AndLetter) {
    for (int language : {kEnglish, kChinese}) {
        for (QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
            SCOPED_TRACE(QStringLiteral("language %1, %2")
                             .arg(language)
                             .arg(QPageSize(size).name())
                             .toStdString());
            ctx.languageId = language;
            const Report r = report(everything());
            QBuffer buffer;
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
            QPdfWriter writer(&buffer);
            writer.setPageLayout(DefaultReportPageLayout(size));
            const ReportLayout layout = LayOutReport(r, writer);
            const QRectF page(QPointF(0, 0), layout.size);
            ASSERT_GT(layout.pages.size(), 6u); // six groups of 60 channels do not fit fewer
            QStringList printed;
            for (size_t n = 0; n < layout.pages.size(); ++n) {
                const ReportPage& p = layout.pages[n];
                QStringList onPage;
                for (const PlacedText& t : p.texts) {
                    onPage << t.text;
                    EXPECT_TRUE(page.contains(t.rect)) << t.text.toStdString();
                    if (t.text.isEmpty())
                        continue;
                    // The rect the text needs, given its font, its flags and the writer's
                    // resolution, must fit the given rect, with half a unit allowed for rounding.
                    const QRectF needed =
                        QFontMetricsF(t.font, &writer).boundingRect(t.rect, t.flags, t.text);
                    EXPECT_TRUE(t.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(needed))
                        << "clipped: " << t.text.toStdString() << " rect " << t.rect.x() << ","
                        << t.rect.y() << " " << t.rect.width() << "x" << t.rect.height()
                        << " needs " << needed.x() << "," << needed.y() << " " << needed.width()
                        << "x" << needed.height();
                }
                for (const PlacedBox& b : p.boxes)
                    EXPECT_TRUE(page.adjusted(-0.5, -0.5, 0.5, 0.5).contains(b.rect));
                // The header of every page.
                EXPECT_TRUE(onPage.contains(r.pageText(int(n) + 1, int(layout.pages.size()))));
                EXPECT_TRUE(onPage.contains(r.modelName));
                EXPECT_TRUE(onPage.contains(r.detailsLine()));
                // A channel table that runs onto a page repeats its header row there.
                static const QRegularExpression frequency(QStringLiteral("^2[89]\\.\\d{6}$"));
                if (!onPage.filter(frequency).isEmpty()) {
                    EXPECT_TRUE(onPage.contains(r.text(TextId::ChHeaderRx)));
                }
                printed << onPage;
            }
            // Every channel once: no row lost or doubled at a page break.
            for (int g = 0; g < kGroupCount; ++g)
                for (int n = 1; n <= kChannelsPerGroup; n += 7)
                    EXPECT_EQ(printed.count(
                                  Frequency::fromHz(28000000 + g * 100000 + n * 1000).toMHzText()),
                              2); // receive and transmit
            // The long message line appears once, so it was not repeated across a page break.
            EXPECT_EQ(printed.count(QString(32, QLatin1Char('W'))), 1);
        }
    }
}

// Strips all whitespace, so texts compare the same however the extraction spaces them.
QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// The number of pages the report has on A4.
int pageCount(const Report& r) {
    // A throwaway buffer, because only the layout's page count is used.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(DefaultReportPageLayout());
    return int(LayOutReport(r, writer).pages.size());
}

// Renders the full report in both languages, reads its text back and checks the page count and the
// A4 size; then renders the last page alone.
TEST_F(ReportTest, ThePdfReadsBackInBothLanguagesAndPrintsOnlyTheChosenPages) {
    QTemporaryDir dir;
    for (int language : {kEnglish, kChinese}) {
        SCOPED_TRACE(language);
        ctx.languageId = language;
        const Report r = report(everything());
        // The page count comes from the same layout as the PDF, so the first and last page texts
        // can be built from it.
        const int pages = pageCount(r);
        const QString path = dir.filePath(QStringLiteral("report%1.pdf").arg(language));
        ASSERT_TRUE(WriteWholeFile(path, RenderReportPdf(r, DefaultReportPageLayout())));
        // Compared without blanks: the layout of pdftotext puts them its own way.
        const QString text = withoutBlanks(PdfText(path));
        for (const QString& s :
             {kA7Rx, kA7Tx, kC60Rx, kC11Rx, kLine1, r.text(TextId::OptTitle),
              r.text(TextId::ReportChannels), r.text(TextId::MsgWinTitle), r.detailsLine(),
              r.pageText(1, pages), r.pageText(pages, pages), optionListLabel(0, language)})
            EXPECT_TRUE(text.contains(withoutBlanks(s))) << s.toStdString() << "\n"
                                                         << text.toStdString();
        // The page count line as PdfInfo's output states it.
        EXPECT_TRUE(PdfInfo(path).contains(QStringLiteral("Pages:           %1").arg(pages)));
        EXPECT_TRUE(PdfInfo(path).contains(QStringLiteral("(A4)")));
    }
    // The last page alone.
    const Report r = report(everything());
    const int pages = pageCount(r);
    ASSERT_GE(pages, 2);
    const QString path = dir.filePath(QStringLiteral("last.pdf"));
    // A page range holding only the last page number limits the PDF to that page.
    ASSERT_TRUE(
        WriteWholeFile(path, RenderReportPdf(r, DefaultReportPageLayout(),
                                             QPageRanges::fromString(QString::number(pages)))));
    EXPECT_TRUE(PdfInfo(path).contains(QStringLiteral("Pages:           1")));
    const QString text = withoutBlanks(PdfText(path));
    EXPECT_TRUE(text.contains(withoutBlanks(r.pageText(pages, pages))));
    EXPECT_FALSE(text.contains(kA7Rx)); // the channels are on the first page
}

} // namespace
} // namespace qm::test
