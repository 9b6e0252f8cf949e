#include "model/AppContext.h"
#include "model/DataFile.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace qm {
namespace {
namespace L = DataFileLayout;

int le16(const QByteArray& b, int at) {
    return int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
int32_t le32(const QByteArray& b, int at) {
    return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
                   uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24);
}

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
            const int base = g * 1000 + p * 10;
            r.ChannelNo = int16_t(p);
            r.InUse = int16_t(base + 1);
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
            r.TxOffset = int16_t(-base);
        }
    }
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
    d.optionBlock.KeyB = -2;
    for (int i = 0; i < 7; ++i)
        d.optionBlock.ScanSettings[i] = int16_t(200 + i);
    d.optionBlock.Dtmf.head = {301, 302, 303, 304, 305, 306};
    d.optionBlock.Dtmf.text1 = FixedText<10>::fromBytes("DTMFTEXT1");
    d.optionBlock.Dtmf.middle = {311, 312, 313, 314, 315};
    d.optionBlock.Dtmf.text2 = FixedText<10>::fromBytes("dtmftext2");
    d.optionBlock.Dtmf.tail = 320;
    d.optionBlock.FleetSync = {401, 0x12345678, 403, -70000, 405000, 406};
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
    d.MessageLine2 = FixedText<32>::fromBytes("0123456789abcdefghijklmnopqrstuv");
    d.FleetSyncCount = 3;
    for (int i = 0; i < 8; ++i)
        d.FleetSyncList[i] = {int16_t(900 + i), int16_t(950 + i), 100000 + i};
    return d;
}

TEST(DataFileLayout, FieldsSitAtTheirOffsets) {
    const RadioDocument d = distinctDocument();
    const QByteArray b = SerializeDocument(d);
    ASSERT_EQ(b.size(), 14531);

    EXPECT_EQ(b.mid(0, 4), "V600");
    EXPECT_EQ(le16(b, 4), 3);
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(le16(b, 6 + 2 * g), 10 + g);

    // Group 2, position 3 and the very last record (group 5, position 60).
    for (auto [g, p] : {std::pair{2, 3}, std::pair{5, 60}, std::pair{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "group " << g << " position " << p);
        const int at = 18 + (g * 60 + p - 1) * 38;
        const int base = g * 1000 + p * 10;
        EXPECT_EQ(le16(b, at + 0), p);
        EXPECT_EQ(le16(b, at + 2), base + 1);
        EXPECT_EQ(b.mid(at + 4, 8), QByteArray::number(28000000 + base));
        EXPECT_EQ(b.mid(at + 12, 8), QByteArray::number(29000000 + base));
        for (int k = 0; k < 7; ++k) // Scan, Busy, Echo, HiCut, Plus10k, NbAnl, Rb
            EXPECT_EQ(le16(b, at + 20 + 2 * k), base + 2 + k);
        EXPECT_EQ(le16(b, at + 34), base + 9);
        EXPECT_EQ(le16(b, at + 36), -base);
    }

    EXPECT_EQ(b.mid(13698, 6), QByteArray("KT41\0 ", 6));
    EXPECT_EQ(le16(b, 13704), 249);
    EXPECT_EQ(le16(b, 13706), 1);
    EXPECT_EQ(b.mid(13708, 8), "20260305");
    EXPECT_EQ(b.mid(13716, 5), "V6.00");
    EXPECT_EQ(b.mid(13721, 6), "COPY01");
    EXPECT_EQ(le16(b, 13727), 7);
    EXPECT_EQ(le16(b, 13729), 67);

    EXPECT_EQ(le16(b, 13731), 100);      // option field 1
    EXPECT_EQ(le16(b, 13731 + 88), 144); // option field 45
    EXPECT_EQ(le16(b, 13821), 255);
    EXPECT_EQ(le16(b, 13823), -2);
    EXPECT_EQ(uint8_t(b[13823]), 0xFE); // little-endian
    EXPECT_EQ(uint8_t(b[13824]), 0xFF);
    EXPECT_EQ(le16(b, 13825), 200);
    EXPECT_EQ(le16(b, 13837), 206);
    EXPECT_EQ(le16(b, 13839), 301); // DTMF settings
    EXPECT_EQ(le16(b, 13849), 306);
    EXPECT_EQ(b.mid(13851, 10), "DTMFTEXT1 ");
    EXPECT_EQ(le16(b, 13861), 311);
    EXPECT_EQ(le16(b, 13869), 315);
    EXPECT_EQ(b.mid(13871, 10), "dtmftext2 ");
    EXPECT_EQ(le16(b, 13881), 320);
    EXPECT_EQ(le16(b, 13883), 401); // FleetSync settings
    EXPECT_EQ(le32(b, 13885), 0x12345678);
    EXPECT_EQ(uint8_t(b[13885]), 0x78);
    EXPECT_EQ(le16(b, 13889), 403);
    EXPECT_EQ(le32(b, 13891), -70000);
    EXPECT_EQ(le32(b, 13895), 405000);
    EXPECT_EQ(le16(b, 13899), 406);

    EXPECT_EQ(le16(b, 13901), 5);
    EXPECT_EQ(le16(b, 13903 + 7 * 18), 507);
    EXPECT_EQ(b.mid(13903 + 7 * 18 + 2, 16), "entry7          ");
    EXPECT_EQ(le16(b, 14047), 6);
    const int tf = 14049 + 15 * 22;
    EXPECT_EQ(le16(b, tf), 615);
    EXPECT_EQ(b.mid(tf + 2, 8), QByteArray("1015\0   ", 8));
    EXPECT_EQ(b.mid(tf + 10, 8), QByteArray("2015\0   ", 8));
    EXPECT_EQ(le16(b, tf + 18), 715);
    EXPECT_EQ(le16(b, tf + 20), 815);
    EXPECT_EQ(b.mid(14401, 32), QByteArray("HELLO LINE ONE\0", 15) + QByteArray(17, ' '));
    EXPECT_EQ(b.mid(14433, 32), "0123456789abcdefghijklmnopqrstuv");
    EXPECT_EQ(le16(b, 14465), 3);
    EXPECT_EQ(le16(b, 14467 + 56), 907);
    EXPECT_EQ(le16(b, 14467 + 58), 957);
    EXPECT_EQ(le32(b, 14527), 100007); // the file's last four bytes
}

TEST(DataFileLayout, ParseGivesBackWhatWasSerialized) {
    RadioDocument d = distinctDocument();
    for (int g = 0; g < 6; ++g) // within the counts a parse keeps
        d.channels.ChannelCount[g] = int16_t(g * 12);
    const auto parsed = ParseDocument(SerializeDocument(d));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, d);
    EXPECT_EQ(SerializeDocument(*parsed), SerializeDocument(d));
}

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
        for (size_t p = 0; p < c.numbers0.size(); ++p)
            d.channels.records[0][p].ChannelNo = c.numbers0[p];
        const auto parsed = ParseDocument(SerializeDocument(d));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->channels.CurrentGroup, c.expectGroup);
        const int count = parsed->channels.ChannelCount[0];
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

TEST(DataFileModel, ModelTypeOfModelCode) {
    EXPECT_EQ(ModelTypeOf("694"), 249);
    EXPECT_EQ(ModelTypeOf("7145"), 252);
    EXPECT_EQ(ModelTypeOf("KT41"), 248);
    EXPECT_EQ(ModelTypeOf(""), 248);
}

// --- documents on disk -------------------------------------------------------------------

class RecordingLauncher : public Launcher {
public:
    QStringList started;
    bool result = true;
    bool start(const QString& path) override {
        started << path;
        return result;
    }
};

struct DataFileTest : ::testing::Test {
    QTemporaryDir dir;
    test::ScriptedPrompt prompt;
    RecordingLauncher launcher;
    AppContext ctx{prompt};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ctx.launcher = &launcher;
        ctx.paths.installFolder = dir.path();
        ctx.paths.programFolder = dir.filePath("V600");
        ctx.versions.pairs = {{"V600", "V600"}, {"V510", "V500"}, {"V600", "V580"}};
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

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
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
    EXPECT_EQ(le16(b, 13704), 248);
    EXPECT_EQ(le16(b, 13706), 0);
    EXPECT_EQ(b, SerializeDocument(ctx.doc.document));
    EXPECT_EQ(ctx.doc.saved, ctx.doc.document);
    EXPECT_FALSE(ctx.doc.hasNoFile);
    EXPECT_EQ(ctx.doc.currentFilePath, path);
    EXPECT_FALSE(IsDocumentModified(ctx.doc));
}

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
        EXPECT_EQ(le16(b, 13704), c.modelType);
        EXPECT_EQ(le16(b, 13706), c.bandFlag);
        EXPECT_EQ(FixedText<6>::fromBytes(b.mid(13698, 6)).text(), c.modelCode);
    }
}

TEST_F(DataFileTest, FailedSaveChangesNothing) {
    ctx.doc.document.MessageLine1 = FixedText<32>::withNul("edited");
    const Snapshot before(ctx.doc);
    // A folder that does not exist, and a path that is a folder.
    QDir(dir.path()).mkdir("afolder");
    for (const QString& path : {dir.filePath("missing/x.dat"), dir.filePath("afolder")}) {
        SCOPED_TRACE(path.toStdString());
        prompt.shown.clear();
        EXPECT_FALSE(SaveDataFile(ctx, path));
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, "file error.");
        before.expectSame(ctx.doc);
        EXPECT_TRUE(IsDocumentModified(ctx.doc)); // the user will still be asked to save
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("afolder")).isDir());
}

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
    EXPECT_DOUBLE_EQ(ctx.doc.bandLowerMHz, 25.615);
    EXPECT_DOUBLE_EQ(ctx.doc.bandUpperMHz, 30.105);
}

TEST_F(DataFileTest, OpenOfACompatibleOlderVersionSavesBackAsV600) {
    const QString path = write("old.dat", fileRecord("V580"));
    ASSERT_TRUE(OpenDataFile(ctx, path));
    EXPECT_EQ(ctx.doc.document.Version.text(), "V600");
    EXPECT_EQ(ctx.doc.bandText, kBand0Text);
    ASSERT_TRUE(SaveDataFile(ctx, path));
    EXPECT_EQ(read(path).left(4), "V600");
}

TEST_F(DataFileTest, OpenRefusesBadFilesWithoutChangingTheDocument) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const QString badVersion = "Unknown version Of DataFile!";
    const QString badLength = "Fail to start the software. This version does not exist.";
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
        prompt.shown.clear();
        const Snapshot before(ctx.doc);
        EXPECT_FALSE(OpenDataFile(ctx, write("bad.dat", c.bytes)));
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, c.message);
        EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
        before.expectSame(ctx.doc);
    }
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(DataFileTest, OpenOfAnUnreadablePathShowsFileError) {
    QDir(dir.path()).mkdir("folder.dat");
    for (const QString& path : {dir.filePath("nothing.dat"), dir.filePath("folder.dat")}) {
        SCOPED_TRACE(path.toStdString());
        prompt.shown.clear();
        const Snapshot before(ctx.doc);
        EXPECT_FALSE(OpenDataFile(ctx, path));
        EXPECT_EQ(prompt.texts(), QStringList{"file error."});
        before.expectSame(ctx.doc);
    }
}

TEST_F(DataFileTest, IncompatibleVersionAsksAndStartsTheMatchingProgram) {
    const QString question = "incompatible version. It may cause unknown error.To start the "
                             "corresponding software version, or not?\r\nDataFile version is "
                             "V5.00\r\nprogramming software is V6.00";
    const QString path = write("v500.dat", fileRecord("V500"));

    // No: nothing is started.
    prompt.answers = {PromptAnswer::No};
    const Snapshot before(ctx.doc);
    EXPECT_FALSE(OpenDataFile(ctx, path));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, question);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(ctx.exitRequested);
    before.expectSame(ctx.doc);

    // Yes: the version that handles V500 is started and this program is to end.
    prompt.shown.clear();
    prompt.answers = {PromptAnswer::Yes};
    EXPECT_FALSE(OpenDataFile(ctx, path));
    EXPECT_EQ(prompt.texts(), QStringList{question});
    EXPECT_EQ(launcher.started, QStringList{dir.path() + "/V510/QM_8300"});
    EXPECT_TRUE(ctx.exitRequested);
    before.expectSame(ctx.doc);
}

TEST_F(DataFileTest, VersionNobodyHandlesKeepsTheProgramRunning) {
    prompt.answers = {PromptAnswer::Yes};
    const Snapshot before(ctx.doc);
    EXPECT_FALSE(OpenDataFile(ctx, write("v700.dat", fileRecord("V700"))));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_TRUE(prompt.shown[0].text.contains("DataFile version is V7.00"));
    EXPECT_EQ(prompt.shown[1].text, "Fail to start the software. This version does not exist.");
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(ctx.exitRequested);
    before.expectSame(ctx.doc);
}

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

// --- the modified test --------------------------------------------------------------------

struct ModifiedCase {
    const char* what;
    std::function<void(RadioDocument&)> change;
    bool modified;
};

TEST(IsDocumentModified, ComparesTheListedFieldsOnly) {
    RadioDocument base;
    base.channels.ChannelCount = {3, 1, 0, 0, 0, 0};
    for (int p = 0; p < 3; ++p) {
        ChannelRecord& r = base.channels.records[0][p];
        r.ChannelNo = int16_t(3 + 4 * p); // 3, 7, 11
        r.InUse = 1;
        r.RxFreq = FixedText<8>::fromBytes(QByteArray::number(28000000 + p * 1000));
        r.TxFreq = r.RxFreq;
    }
    base.channels.records[1][0].ChannelNo = 1;
    base.model.ModelCode = FixedText<6>::withNul("KT41");
    base.model.ModelCodeCopy = base.model.ModelCode;

    auto rec = [](RadioDocument& d, int p) -> ChannelRecord& { return d.channels.records[0][p]; };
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
        DocumentState state;
        state.saved = base;
        state.document = base;
        c.change(state.document);
        EXPECT_EQ(IsDocumentModified(state), c.modified);
    }
}

} // namespace
} // namespace qm
