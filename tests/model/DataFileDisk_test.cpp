// Data files on disk: save, open with its checks, and the templates. The model shows nothing:
// what happened comes back as a result (the messages are app/DataFileMessages').
#include "model/AppContext.h"
#include "model/DataFile.h"
#include "support/AppFixture.h"
#include "support/RecordingLauncher.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm {
namespace {

using test::RecordingLauncher;

// Each test starts from a document with one channel in each of the six groups, equal to its saved
// copy, named previous.dat, so any open or load that changes it shows.
struct DataFileTest : test::AppFixture {
    RecordingLauncher launcher;

    void SetUp() override {
        ctx.launcher = &launcher;
        useVersionTable({"V600V600", "V510V500", "V600V580"});
        // A document that is clearly not the one of any file the tests open.
        ctx.doc.document.channels.ChannelCount = {1, 1, 1, 1, 1, 1};
        for (auto& group : ctx.doc.document.channels.records) {
            group[0].ChannelNo = 1;
            group[0].RxFreq = FixedText<8>::fromBytes("28015000");
        }
        ctx.doc.saved = ctx.doc.document;
        ctx.doc.currentFilePath = "previous.dat";
        ctx.doc.hasNoFile = false;
    }

    // Writes bytes into the test folder and returns the path; an empty array gives an empty file.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Returns an empty array when the file cannot be opened, so a missing file reads as zero
    // bytes.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A valid record of a document with a recognisable channel and the given version text.
    static QByteArray fileRecord(const QByteArray& version, int bandFlag = 0) {
        RadioDocument d;
        d.Version = FixedText<4>::fromBytes(version);
        d.channels.ChannelCount = {2, 0, 0, 0, 0, 0};
        d.channels.records[0][0].ChannelNo = 5;
        d.channels.records[0][0].RxFreq = FixedText<8>::fromBytes("29123450");
        d.channels.records[0][1].ChannelNo = 2;
        d.model.ModelCode = FixedText<6>::withNul("694");
        d.model.BandFlag = int16_t(bandFlag);
        return SerializeDocument(d);
    }
};

// Everything an open must leave alone when it refuses a file.
struct Snapshot {
    RadioDocument document, saved;
    QString path, modelCode, bandText;
    bool hasNoFile;
    explicit Snapshot(const DocumentState& s)
        : document(s.document), saved(s.saved), path(s.currentFilePath), modelCode(s.modelCode),
          bandText(s.bandText), hasNoFile(s.hasNoFile) {}
    void expectSame(const DocumentState& s) const {
        EXPECT_EQ(s.document, document);
        EXPECT_EQ(s.saved, saved);
        EXPECT_EQ(s.currentFilePath, path);
        EXPECT_EQ(s.modelCode, modelCode);
        EXPECT_EQ(s.bandText, bandText);
        EXPECT_EQ(s.hasNoFile, hasNoFile);
    }
};

// The document carries V580 but the file starts with V600. The model code appears at 13698 and
// 13721, the model type at 13704 and the band at 13706, and the whole 14531 bytes equal the
// serialized document, which becomes the saved copy.
TEST_F(DataFileTest, SaveWritesTheRecordAndMakesItTheReference) {
    ctx.doc.document.Version = FixedText<4>::fromBytes("V580");
    ctx.doc.hasNoFile = true;
    const QString path = dir.filePath("saved.dat");
    ASSERT_TRUE(SaveDataFile(ctx, path));
    EXPECT_TRUE(prompt.shown.isEmpty());

    const QByteArray b = read(path);
    ASSERT_EQ(b.size(), 14531);
    EXPECT_EQ(b.left(4), "V600");
    EXPECT_EQ(b.mid(13698, 6), QByteArray("KT41\0 ", 6));
    EXPECT_EQ(b.mid(13721, 6), QByteArray("KT41\0 ", 6));
    EXPECT_EQ(test::Le16(b, 13704), 248);
    EXPECT_EQ(test::Le16(b, 13706), 0);
    EXPECT_EQ(b, SerializeDocument(ctx.doc.document));
    EXPECT_EQ(ctx.doc.saved, ctx.doc.document);
    EXPECT_FALSE(ctx.doc.hasNoFile);
    EXPECT_EQ(ctx.doc.currentFilePath, path);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

// Model type and band come from the state's model code and band text, not the document: "694"
// gives 249, "7145" gives 252, "KT41" gives 248.
TEST_F(DataFileTest, SaveTakesModelTypeAndBandFromTheState) {
    struct Case {
        const char* modelCode;
        int bandFlag;
        int modelType;
    };
    for (const Case& c : {Case{"694", 1, 249}, Case{"7145", 0, 252}, Case{"KT41", 1, 248}}) {
        SCOPED_TRACE(c.modelCode);
        ctx.doc.modelCode = c.modelCode;
        ctx.doc.bandText = c.bandFlag ? kBand1Text : kBand0Text;
        const QString path = dir.filePath("m.dat");
        ASSERT_TRUE(SaveDataFile(ctx, path));
        const QByteArray b = read(path);
        EXPECT_EQ(test::Le16(b, 13704), c.modelType);
        EXPECT_EQ(test::Le16(b, 13706), c.bandFlag);
        EXPECT_EQ(FixedText<6>::fromBytes(b.mid(13698, 6)).text(), c.modelCode);
    }
}

// A missing parent folder and a path that is a folder: each save fails with the path and a cause,
// changes no state, keeps the document modified and leaves the folder in place.
TEST_F(DataFileTest, FailedSaveChangesNothing) {
    ctx.doc.document.MessageLine1 = FixedText<32>::withNul("edited");
    const Snapshot before(ctx.doc);
    // A folder that does not exist, and a path that is a folder.
    QDir(dir.path()).mkdir("afolder");
    for (const QString& path : {dir.filePath("missing/x.dat"), dir.filePath("afolder")}) {
        SCOPED_TRACE(path.toStdString());
        const DataFileSave saved = SaveDataFile(ctx, path);
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.path, path);
        EXPECT_FALSE(saved.cause.isEmpty());
        EXPECT_TRUE(prompt.shown.isEmpty());
        before.expectSame(ctx.doc);
        EXPECT_TRUE(IsDocumentModified(ctx.doc)); // the user will still be asked to save
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("afolder")).isDir());
}

// A shorter file in the way is replaced whole, 100 bytes becoming 14531.
TEST_F(DataFileTest, SaveOverAnExistingFileReplacesIt) {
    const QString path = write("old.dat", QByteArray(100, 'x'));
    ASSERT_TRUE(SaveDataFile(ctx, path));
    EXPECT_EQ(read(path).size(), 14531);
}

TEST_F(DataFileTest, SavedNewDocumentOpensAsNotModified) {
    const QString path = dir.filePath("roundtrip.dat");
    ASSERT_TRUE(SaveDataFile(ctx, path));
    const RadioDocument saved = ctx.doc.document;
    ctx.doc.document.MessageLine2 = FixedText<32>::withNul("changed after save");
    ASSERT_TRUE(IsDocumentModified(ctx.doc));
    ASSERT_TRUE(OpenDataFile(ctx, path));
    EXPECT_EQ(ctx.doc.document, saved);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

// Band flag 1 gives the band 1 text and the limits 25 615 000 Hz to 30 105 000 Hz; document and
// saved copy are equal after the open.
TEST_F(DataFileTest, OpenReadsTheFileIntoBothCopies) {
    const QString path = write("a.dat", fileRecord("V600", 1));
    ASSERT_TRUE(OpenDataFile(ctx, path));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(ctx.doc.document, ctx.doc.saved);
    EXPECT_EQ(ctx.doc.document.channels.ChannelCount[0], 2);
    EXPECT_EQ(ctx.doc.document.channels.records[0][0].RxFreq.text(), "29123450");
    EXPECT_EQ(ctx.doc.currentFilePath, path);
    EXPECT_FALSE(ctx.doc.hasNoFile);
    EXPECT_EQ(ctx.doc.modelCode, "694");
    EXPECT_EQ(ctx.doc.firmwareVersion, "V600");
    EXPECT_EQ(ctx.doc.bandText, kBand1Text);
    EXPECT_EQ(ctx.doc.bandLower.hz(), 25'615'000);
    EXPECT_EQ(ctx.doc.bandUpper.hz(), 30'105'000);
}

// V580 is accepted and the document becomes V600, so a later save writes V600.
TEST_F(DataFileTest, OpenOfACompatibleOlderVersionSavesBackAsV600) {
    const QString path = write("old.dat", fileRecord("V580"));
    ASSERT_TRUE(OpenDataFile(ctx, path));
    EXPECT_EQ(ctx.doc.document.Version.text(), "V600");
    EXPECT_EQ(ctx.doc.bandText, kBand0Text);
    ASSERT_TRUE(SaveDataFile(ctx, path));
    EXPECT_EQ(read(path).left(4), "V600");
}

// A length off by one either way gives WrongLength; a bad version gives NotDataFile, even for
// files of three or zero bytes, which are refused on the version before their length is looked at.
TEST_F(DataFileTest, OpenRefusesBadFilesWithoutChangingTheDocument) {
    struct Case {
        const char* what;
        QByteArray bytes;
        DataFileOpenStatus status;
    };
    const auto badVersion = DataFileOpenStatus::NotDataFile;
    const auto badLength = DataFileOpenStatus::WrongLength;
    const QByteArray good = fileRecord("V600");
    QByteArray lowerV = good, letter = good;
    lowerV[0] = 'v';
    letter[3] = 'x';
    const Case cases[] = {
        {"14530 bytes", good.left(14530), badLength}, {"14532 bytes", good + '\0', badLength},
        {"lower-case v", lowerV, badVersion},         {"V60 and a letter", letter, badVersion},
        {"three bytes", "V60", badVersion},           {"empty file", {}, badVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Snapshot before(ctx.doc);
        const QString path = write("bad.dat", c.bytes);
        const DataFileOpen opened = OpenDataFile(ctx, path);
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.status, c.status);
        EXPECT_EQ(opened.path, path);
        EXPECT_EQ(opened.start, c.bytes.left(4));
        EXPECT_EQ(opened.size, c.bytes.size());
        before.expectSame(ctx.doc);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
}

// A missing file and a folder are both Unreadable with a cause, and the state is left as it was.
TEST_F(DataFileTest, OpenOfAnUnreadablePathIsUnreadableWithTheCause) {
    QDir(dir.path()).mkdir("folder.dat");
    for (const QString& path : {dir.filePath("nothing.dat"), dir.filePath("folder.dat")}) {
        SCOPED_TRACE(path.toStdString());
        const Snapshot before(ctx.doc);
        const DataFileOpen opened = OpenDataFile(ctx, path);
        EXPECT_EQ(opened.status, DataFileOpenStatus::Unreadable);
        EXPECT_EQ(opened.path, path);
        EXPECT_FALSE(opened.cause.isEmpty());
        before.expectSame(ctx.doc);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A version the table does not let this program open: the open stops before the length and
// the record, asks nothing and starts nothing; the version is in the result for the question.
TEST_F(DataFileTest, IncompatibleVersionIsReturnedWithoutAskingOrStarting) {
    for (const QByteArray version : {"V500", "V700"}) {
        SCOPED_TRACE(version.toStdString());
        const Snapshot before(ctx.doc);
        // One byte short as well: the version is checked before the length.
        const QString path = write("other.dat", fileRecord(version).chopped(1));
        const DataFileOpen opened = OpenDataFile(ctx, path);
        EXPECT_EQ(opened.status, DataFileOpenStatus::OtherVersion);
        EXPECT_EQ(opened.version(), QString::fromLatin1(version));
        before.expectSame(ctx.doc);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(ctx.exitRequested);
}

// Group 77, counts of 500, −4 and 61, channel number 99 and a frequency that is not digits: the
// open keeps the group, counts (0..60) and channel numbers (1..60) in range, and the document is
// not marked modified.
TEST_F(DataFileTest, OpenOfADamagedFileNeverReachesOutsideTheTable) {
    RadioDocument d;
    d.channels.CurrentGroup = 77;
    d.channels.ChannelCount = {500, -4, 60, 0, 0, 61};
    d.channels.records[2][0].ChannelNo = 99;
    d.channels.records[2][1].RxFreq = FixedText<8>::fromBytes("notafreq");
    const QString path = write("damaged.dat", SerializeDocument(d));
    ASSERT_TRUE(OpenDataFile(ctx, path));
    const ChannelTable& t = ctx.doc.document.channels;
    EXPECT_EQ(t.CurrentGroup, 0);
    for (int g = 0; g < 6; ++g) {
        EXPECT_GE(t.ChannelCount[g], 0);
        EXPECT_LE(t.ChannelCount[g], 60);
        for (int p = 0; p < t.ChannelCount[g]; ++p) {
            EXPECT_GE(t.records[g][p].ChannelNo, 1);
            EXPECT_LE(t.records[g][p].ChannelNo, 60);
        }
    }
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

// A template of V700 with trailing bytes still loads, is set to V600, becomes the saved copy, and
// keeps the current path and file flag.
TEST_F(DataFileTest, TemplateLoadSkipsTheChecks) {
    // Version V700 and a longer file: a template is read without checks.
    QByteArray bytes = fileRecord("V700", 1) + "trailing";
    const QString path = write("t.dat", bytes);
    const QString previousPath = ctx.doc.currentFilePath;
    EXPECT_TRUE(LoadTemplateFile(ctx, path));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(ctx.doc.document.Version.text(), "V600");
    EXPECT_EQ(ctx.doc.document.channels.records[0][0].ChannelNo, 5);
    EXPECT_EQ(ctx.doc.document, ctx.doc.saved);
    EXPECT_EQ(ctx.doc.bandText, kBand1Text);
    EXPECT_EQ(ctx.doc.currentFilePath, previousPath);
    EXPECT_FALSE(ctx.doc.hasNoFile);
}

// A missing or 14530-byte template returns false yet still sets V600, model type 252 and the
// "7145" code from the state, and makes the saved copy equal the document.
TEST_F(DataFileTest, MissingOrShortTemplateKeepsTheDocument) {
    for (const QString& path :
         {dir.filePath("none.dat"), write("short.dat", QByteArray(14530, 0))}) {
        SCOPED_TRACE(path.toStdString());
        ctx.doc.document.Version = FixedText<4>::fromBytes("V500");
        ctx.doc.document.MessageLine1 = FixedText<32>::withNul("kept");
        ctx.doc.modelCode = "7145";
        EXPECT_FALSE(LoadTemplateFile(ctx, path));
        EXPECT_TRUE(prompt.shown.isEmpty());
        EXPECT_EQ(ctx.doc.document.MessageLine1.text(), "kept");
        EXPECT_EQ(ctx.doc.document.Version.text(), "V600");
        EXPECT_EQ(ctx.doc.document.model.ModelType, 252);
        EXPECT_EQ(ctx.doc.document.model.ModelCode.raw(), QByteArray("7145\0 ", 6));
        EXPECT_EQ(ctx.doc.saved, ctx.doc.document);
    }
}

} // namespace
} // namespace qm
