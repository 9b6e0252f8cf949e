/*
 * Checks how a fresh document comes about: the built-in test frequency table, the document
 * InitialDocument builds from the current state and a date, and the templates from the Init
 * folder. InitialiseNewDocument, LoadNewTemplate and LoadFactoryTemplate each take a template file
 * when one exists. A fixed date keeps the model date predictable. The template tests write a
 * serialized document with its own version, model type and option value, so the checks can tell
 * which values came from the file and which from the current state.
 */
#include "model/AppContext.h"
#include "model/DataFile.h"
#include "model/InitialValues.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qm {
namespace {

// A fixed day, so the model date in the built document is always 20260305.
const QDate kToday(2026, 3, 5);

TEST(InitialValues, TestFrequencyTableRows) {
    const auto& table = DefaultTestFrequencyTable();
    const std::array<QString, 6> rx0 = {"155.05", "136.05", "173.95", "155", "155.2", "155.4"};
    const std::array<QString, 6> tx0 = {"155.1", "136.1", "173.9", "155", "155.2", "155.4"};
    EXPECT_EQ(table[0].rx, rx0);
    EXPECT_EQ(table[0].tx, tx0);
    const std::array<QString, 6> rx5 = {"485.05", "450.05", "519.95", "485", "485.2", "485.4"};
    EXPECT_EQ(table[5].rx, rx5);
    EXPECT_EQ(table[3].tx[2], "469.9");

    // Both band texts map to row 0, and a text that carries more after its band range still maps
    // to row 5.
    EXPECT_EQ(TestFrequencyRowFor(kBand0Text), 0);
    EXPECT_EQ(TestFrequencyRowFor(kBand1Text), 0);
    EXPECT_EQ(TestFrequencyRowFor("400 - 470 MHz"), 3);
    EXPECT_EQ(TestFrequencyRowFor("450 - 520 MHz and more"), 5);
}

// The built-in document used when no template exists: one channel 1 per group, each on its own
// frequency, with scan and echo on and every other flag off.
TEST(InitialValues, InitialDocument) {
    DocumentState state;
    const RadioDocument d = InitialDocument(state, kToday);

    EXPECT_EQ(d.Version.text(), "V600");
    EXPECT_EQ(d.channels.CurrentGroup, 0);
    const char* freqs[] = {"28015000", "28145000", "28115000", "28085000", "28055000", "28025000"};
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(d.channels.ChannelCount[g], 1);
        const ChannelRecord& r = d.channels.records[g][0];
        EXPECT_EQ(r.ChannelNo, 1);
        EXPECT_EQ(r.InUse, 1);
        EXPECT_EQ(r.RxFreq.raw(), QByteArray(freqs[g]));
        EXPECT_EQ(r.TxFreq, r.RxFreq);
        EXPECT_EQ(r.Scan, 1);
        EXPECT_EQ(r.Echo, 1);
        EXPECT_EQ(r.Busy + r.HiCut + r.Plus10k + r.NbAnl + r.Rb + r.RxOffset + r.TxOffset, 0);
        // The second record of each group is a default record, and its frequency bytes are NULs
        // rather than blanks.
        EXPECT_EQ(d.channels.records[g][1], ChannelRecord{});
        EXPECT_EQ(d.channels.records[g][1].RxFreq.raw(), QByteArray(8, '\0'));
    }

    // Option values in order of number: option n is options[n-1], because options() numbers them
    // from 1.
    const int16_t options[45] = {2,  105, 2, 105, 3, 1, 0, 4, 0, 60, 110, 160, 1, 1,  1,
                                 1,  1,   1, 0,   0, 0, 9, 9, 9, 0,  0,   0,   0, 0,  0,
                                 31, 15,  0, 0,   0, 0, 0, 0, 1, 1,  100, 0,   0, 31, 31};
    for (int i = 1; i <= 45; ++i)
        EXPECT_EQ(d.options().number(i), options[i - 1]) << "option " << i;
    const OptionBlock& b = d.optionBlock;
    EXPECT_EQ(b.KeyA, 255);
    EXPECT_EQ(b.KeyB, 10);
    EXPECT_EQ(b.ScanSettings, (std::array<int16_t, 7>{0, 255, 31, 51, 1, 3, 3}));
    EXPECT_EQ(b.Dtmf.head, (std::array<int16_t, 6>{0, 0, 10, 0, 0, 1}));
    EXPECT_EQ(b.Dtmf.text1.raw(), "000       ");
    EXPECT_EQ(b.Dtmf.middle, (std::array<int16_t, 5>{0, 10, 0, 0, 0}));
    EXPECT_EQ(b.Dtmf.text2.raw(), QByteArray("\0         ", 10));
    EXPECT_EQ(b.Dtmf.tail, 0);
    EXPECT_EQ(b.FleetSync, (FleetSyncSettings{255, 0, 0, 400, 10, 1}));
    EXPECT_EQ(d.DtmfCount, 0);
    EXPECT_EQ(d.FleetSyncCount, 0);

    // Six test frequency entries, numbered 1 to 6, each with 15 in both a and b; the last ten of
    // the sixteen stay default.
    EXPECT_EQ(d.TestFrequencyCount, 6);
    const char* rx[] = {"1505", "1305", "1795", "155", "152", "154"};
    const char* tx[] = {"151", "131", "179", "155", "152", "154"};
    for (int i = 0; i < 6; ++i) {
        const TestFrequencyEntry& e = d.TestFrequencies[i];
        EXPECT_EQ(e.number, i + 1);
        EXPECT_EQ(e.rx, FixedText<8>::withNul(rx[i])) << i;
        EXPECT_EQ(e.tx, FixedText<8>::withNul(tx[i])) << i;
        EXPECT_EQ(e.a, 15);
        EXPECT_EQ(e.b, 15);
    }
    // withNul writes a NUL after the text and pads the rest of the field with blanks, as these raw
    // bytes show.
    EXPECT_EQ(d.TestFrequencies[0].rx.raw(), QByteArray("1505\0   ", 8));
    for (int i = 6; i < 16; ++i)
        EXPECT_EQ(d.TestFrequencies[i], TestFrequencyEntry{});

    // An empty message line is one NUL followed by 31 blanks, not 32 NULs.
    const QByteArray emptyLine = QByteArray(1, '\0') + QByteArray(31, ' ');
    EXPECT_EQ(d.MessageLine1.raw(), emptyLine);
    EXPECT_EQ(d.MessageLine2.raw(), emptyLine);

    // The model code and its copy both read KT41. Band flag 0 follows the state's default band,
    // and the date is the given day as yyyyMMdd.
    EXPECT_EQ(d.model.ModelCode.raw(), QByteArray("KT41\0 ", 6));
    EXPECT_EQ(d.model.ModelCodeCopy.raw(), QByteArray("KT41\0 ", 6));
    EXPECT_EQ(d.model.ModelType, 248);
    EXPECT_EQ(d.model.BandFlag, 0);
    EXPECT_EQ(d.model.BandFlagCopy, 0);
    EXPECT_EQ(d.model.Date.raw(), "20260305");
    EXPECT_EQ(d.model.SoftVersion.raw(), "V6.00");
    EXPECT_EQ(d.model.Marker, 67);
}

// The band 1 text turns both band flags to 1, and the date shows the given day with the year
// first.
TEST(InitialValues, BandOneGivesBandFlagsOne) {
    DocumentState state;
    state.bandText = kBand1Text;
    const RadioDocument d = InitialDocument(state, QDate(2025, 12, 31));
    EXPECT_EQ(d.model.BandFlag, 1);
    EXPECT_EQ(d.model.BandFlagCopy, 1);
    EXPECT_EQ(d.model.Date.raw(), "20251231");
}

struct NewDocumentTest : test::AppFixture {
    // A template in the Init folder: one channel 9 in group 2 and option 1 = 7, with a
    // version, model type and model code of its own.
    void writeTemplate(const QString& name, int bandFlag = 0, int optionOne = 7) {
        RadioDocument t;
        t.Version = FixedText<4>::fromBytes("V500");
        t.channels.ChannelCount = {0, 0, 1, 0, 0, 0};
        t.channels.records[2][0].ChannelNo = 9;
        t.channels.records[2][0].RxFreq = FixedText<8>::fromBytes("28900000");
        t.options().number(1) = int16_t(optionOne);
        t.model.ModelCode = FixedText<6>::withNul("KT41");
        t.model.ModelType = 252;
        t.model.BandFlag = int16_t(bandFlag);
        // The Init folder goes under the program folder. A failed ASSERT here leaves only this
        // helper, and the calling test carries on.
        QDir().mkpath(ctx.paths.programFolder + "/Init");
        QFile f(ctx.paths.programFolder + "/Init/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SerializeDocument(t));
    }
};

// The file name starts with the band digit taken from the band text. The plain name serves initial
// setting (true) and the _New name serves a new document (false).
TEST_F(NewDocumentTest, TemplatePaths) {
    EXPECT_EQ(TemplatePath(ctx, false), dir.path() + "/V600/Init/0_QM-8300_New.dat");
    EXPECT_EQ(TemplatePath(ctx, true), dir.path() + "/V600/Init/0_QM-8300.dat");
    ctx.doc.bandText = kBand1Text;
    EXPECT_EQ(TemplatePath(ctx, false), dir.path() + "/V600/Init/1_QM-8300_New.dat");
    EXPECT_EQ(TemplatePath(ctx, true), dir.path() + "/V600/Init/1_QM-8300.dat");
}

TEST_F(NewDocumentTest, StartUpWithoutInitFolder) {
    ctx.doc.hasNoFile = false;
    ctx.doc.currentFilePath = "old.dat";
    ctx.info.serialNumber = "from an earlier radio";
    InitialiseNewDocument(ctx, kToday);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(ctx.doc.document, InitialDocument(ctx.doc, kToday));
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    EXPECT_EQ(ctx.doc.saved, ctx.doc.document);
    EXPECT_EQ(ctx.doc.currentFilePath, "new.dat");
    EXPECT_TRUE(ctx.doc.hasNoFile);
    EXPECT_EQ(ctx.info, InformationRecord{});
}

TEST_F(NewDocumentTest, StartUpWithTemplate) {
    writeTemplate("0_QM-8300_New.dat");
    writeTemplate("1_QM-8300_New.dat", 1, 8); // another band: not used
    InitialiseNewDocument(ctx, kToday);
    const RadioDocument& d = ctx.doc.document;
    // The channel table and options come from the band 0 template.
    EXPECT_EQ(d.channels.ChannelCount, (std::array<int16_t, 6>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(d.channels.records[2][0].ChannelNo, 9);
    EXPECT_EQ(d.options().number(1), 7);
    // Version, model code, model type and band flag are the current state's.
    EXPECT_EQ(d.Version.text(), "V600");
    EXPECT_EQ(d.model.ModelType, 248);
    EXPECT_EQ(d.model.ModelCode.raw(), QByteArray("KT41\0 ", 6));
    EXPECT_EQ(d.model.BandFlag, 0);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    EXPECT_EQ(ctx.doc.currentFilePath, "new.dat");
    EXPECT_TRUE(ctx.doc.hasNoFile);
}

// The band 1 text picks the file whose name starts with 1, and the band flag follows the band
// text.
TEST_F(NewDocumentTest, BandOneUsesItsOwnTemplate) {
    writeTemplate("0_QM-8300_New.dat", 0, 7);
    writeTemplate("1_QM-8300_New.dat", 1, 8);
    ctx.doc.bandText = kBand1Text;
    InitialiseNewDocument(ctx, kToday);
    EXPECT_EQ(ctx.doc.document.options().number(1), 8);
    EXPECT_EQ(ctx.doc.bandText, kBand1Text);
    EXPECT_EQ(ctx.doc.document.model.BandFlag, 1);
}

// Without a template, LoadNewTemplate keeps the edited document but makes it the saved reference,
// so it no longer counts as modified. The path and hasNoFile stay as they were.
TEST_F(NewDocumentTest, NewWithoutTemplateKeepsTheDocumentAsReference) {
    InitialiseNewDocument(ctx, kToday);
    ctx.doc.document.MessageLine1 = FixedText<32>::withNul("edited");
    ctx.doc.currentFilePath = "mine.dat";
    ctx.doc.hasNoFile = false;
    ASSERT_TRUE(IsDocumentModified(ctx.doc));
    LoadNewTemplate(ctx);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(ctx.doc.document.MessageLine1.text(), "edited");
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    EXPECT_EQ(ctx.doc.currentFilePath, "mine.dat");
    EXPECT_FALSE(ctx.doc.hasNoFile);
}

// Initial setting loads the plain template (option 1 = 3) and New loads the _New one (7). Each
// replaces the edits, clears the modified state and keeps the current file path.
TEST_F(NewDocumentTest, NewAndInitialSettingLoadTheirTemplates) {
    writeTemplate("0_QM-8300_New.dat", 0, 7);
    writeTemplate("0_QM-8300.dat", 0, 3);
    InitialiseNewDocument(ctx, kToday);
    ctx.doc.currentFilePath = "mine.dat";
    ctx.doc.hasNoFile = false;

    ctx.doc.document.options().number(1) = 20;
    LoadFactoryTemplate(ctx);
    EXPECT_EQ(ctx.doc.document.options().number(1), 3);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));

    ctx.doc.document.options().number(1) = 20;
    LoadNewTemplate(ctx);
    EXPECT_EQ(ctx.doc.document.options().number(1), 7);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
    EXPECT_EQ(ctx.doc.currentFilePath, "mine.dat");
    EXPECT_FALSE(ctx.doc.hasNoFile);
}

} // namespace
} // namespace qm
