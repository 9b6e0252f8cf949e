// Black-box tests of the file commands of qm8300, run as a process from a temporary copy of
// the staged installation.
#include "model/DataFile.h"
#include "model/MessageImage.h"
#include "model/RadioImage.h"
#include "support/CliTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace qm::test {
namespace {

using DataFileLayout::kFileSize;
using DataFileLayout::kMessageLine1;
// The band flag of the identification reply, kept in the image's identity area.
constexpr int kIdentityBandByte = kIdentityStart + 7;

// Adds one helper to the shared CLI fixture: a data file with a chosen version text and length,
// for the refusal tests.
class FileCli : public CliTest {
protected:
    // A new document of band 0 with a version text of four bytes and a length changed.
    QString dataFile(const QString& name, const QByteArray& version, int length) {
        // The band 0 new-document template is the base. Its first four bytes are the version text,
        // which replace overwrites; a four-byte version keeps the length.
        QByteArray bytes = ReadWholeFile(templateFile("0_QM-8300_New.dat"));
        bytes.replace(0, 4, version);
        // resize cuts or pads with zero bytes. For example, kFileSize - 1 drops the last byte and
        // kFileSize + 1 appends one '\0'.
        bytes.resize(length, '\0');
        return scratchFile(name, bytes);
    }
};

TEST_F(FileCli, NewWritesTheStartupDocumentOfTheBand) {
    struct Case {
        QString band;
        QString bandText;
    };
    for (const Case& c :
         {Case{"0", "28.000000 - 29.700000 MHz"}, Case{"1", "25.615000 - 30.105000 MHz"}}) {
        SCOPED_TRACE(c.band.toStdString());
        const QString out = install.scratch("new" + c.band + ".dat");
        ok({"new", "--band", c.band, out});
        EXPECT_EQ(ReadWholeFile(out).size(), kFileSize);

        const QJsonObject doc = showJson(out);
        EXPECT_EQ(doc["format"].toString(), "qm8300-document");
        EXPECT_EQ(doc["version"].toInt(), 1);
        EXPECT_EQ(doc["fileVersion"].toString(), "V600");
        EXPECT_EQ(doc["bandText"].toString(), c.bandText);
        EXPECT_EQ(doc["bandFlag"].toInt(), c.band.toInt());
        EXPECT_EQ(doc["model"]["code"].toString(), "KT41");
        EXPECT_EQ(doc["model"]["bandFlag"].toInt(), c.band.toInt());
        EXPECT_EQ(doc["model"]["marker"].toInt(), 67);
        const QJsonArray groups = doc["groups"].toArray();
        ASSERT_EQ(groups.size(), 6);
        EXPECT_EQ(groups[0]["group"].toString(), "A");
        EXPECT_EQ(groups[0]["channels"][0]["channel"].toInt(), 1);
        // Frequencies are integer hertz: 28015000 is 28.015 MHz.
        EXPECT_EQ(groups[0]["channels"][0]["rxHz"].toInteger(), 28015000);
        EXPECT_EQ(groups[1]["channelCount"].toInt(), 1);
        EXPECT_EQ(groups[1]["channels"][0]["txHz"].toInteger(), 28145000);
        EXPECT_EQ(groups[1]["channels"][0]["echo"].toBool(), true);
        EXPECT_EQ(groups[1]["emergencyChannel"].toInt(), 1);
        EXPECT_EQ(doc["options"].toObject().size(), 45);
        // An option carries both a stored value and the text shown for it, and the two differ. tot
        // is stored as 2 and shown as "60"; batteryProtectMin is stored as 110 and shown as
        // "11.0".
        EXPECT_EQ(doc["options"]["tot"]["value"].toInt(), 2);
        EXPECT_EQ(doc["options"]["tot"]["shown"].toString(), "60");
        EXPECT_EQ(doc["options"]["batteryProtectMin"]["value"].toInt(), 110);
        EXPECT_EQ(doc["options"]["batteryProtectMin"]["shown"].toString(), "11.0");
        EXPECT_EQ(doc["message"]["line1"].toString(), "");
    }
}

// The documented form of show --json: every key camelCase, every "...Hz" an integer number
// of hertz (or null for no frequency), channels and groups numbered as the user sees them.
TEST_F(FileCli, ShowJsonKeepsItsDocumentedForm) {
    const QJsonObject doc = showJson(templateFile("1_QM-8300.dat"));
    const QRegularExpression camelCase("^[a-z][a-zA-Z0-9]*$");
    int hertzValues = 0;
    // The lambda calls itself, so it is held in a std::function. Paths grow by "[]" per array and
    // ".key" per object, so a failure names a spot such as ".groups[].channels[].rxHz".
    std::function<void(const QJsonValue&, const QString&)> walk = [&](const QJsonValue& v,
                                                                      const QString& path) {
        if (v.isArray()) {
            for (const QJsonValue& item : v.toArray())
                walk(item, path + "[]");
            return;
        }
        if (!v.isObject())
            return;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            EXPECT_TRUE(camelCase.match(it.key()).hasMatch()) << qPrintable(path + "." + it.key());
            if (it.key().endsWith("Hz")) {
                ++hertzValues;
                // A value that is not a JSON number becomes -1 and fails the >= 0 check. JSON
                // numbers are doubles, so a whole number of hertz is tested by comparing with its
                // floor.
                const double hz = it.value().toDouble(-1);
                EXPECT_TRUE(hz >= 0 && hz == std::floor(hz)) << qPrintable(path + "." + it.key());
            }
            walk(it.value(), path + "." + it.key());
        }
    };
    walk(doc, "");
    // More than two "...Hz" keys: at least the two band limits plus channel frequencies.
    EXPECT_GT(hertzValues, 2);
    EXPECT_EQ(doc["bandLowerHz"].toInteger(), 25615000);
    EXPECT_EQ(doc["bandUpperHz"].toInteger(), 30105000);
    const QJsonArray groups = doc["groups"].toArray();
    QStringList letters;
    for (const QJsonValue& g : groups) {
        letters << g["group"].toString();
        // previous starts at 0, so within each group the first channel is at least 1 and each
        // later one is strictly larger, up to 60.
        int previous = 0;
        for (const QJsonValue& c : g["channels"].toArray()) {
            EXPECT_GT(c["channel"].toInt(), previous);
            EXPECT_LE(c["channel"].toInt(), 60);
            previous = c["channel"].toInt();
        }
    }
    EXPECT_EQ(letters, (QStringList{"A", "B", "C", "D", "E", "F"}));
    // The emergency channel option's shown text is group A's emergencyChannel number.
    EXPECT_EQ(doc["options"]["emergencyChannelA"]["shown"].toString(),
              QString::number(groups[0]["emergencyChannel"].toInt()));
    EXPECT_EQ(doc["options"]["lsbEnable"]["shown"].toString(),
              doc["options"]["lsbEnable"]["value"].toInt() == 1 ? "on" : "off");
}

TEST_F(FileCli, ShowPrintsChannelsAndOptions) {
    const QString factory = templateFile("0_QM-8300.dat");
    const ProcessResult r = ok({"show", factory});
    for (const char* expected : {"28.060000", "29.620000", "29.520000", "KT41", "Tot", "BeepVol",
                                 "SingleChangeData", "Group A"})
        EXPECT_TRUE(r.out.contains(expected)) << expected << "\n" << qPrintable(r.out);
}

// The factory template's plan goes to the image and comes back unchanged: split repeater
// channels, the emergency channel, the band of the identity area and a message line.
TEST_F(FileCli, PackAndUnpackKeepTheDocument) {
    for (const QString band : {"0", "1"}) {
        SCOPED_TRACE(band.toStdString());
        QByteArray bytes = ReadWholeFile(templateFile(band + "_QM-8300.dat"));
        ASSERT_EQ(bytes.size(), kFileSize);
        // The message line becomes "HELLO 10M", a zero byte, then 22 spaces over
        // kMessageLineLength bytes. After the round trip, line1 is expected to be only the text
        // before the zero.
        bytes.replace(kMessageLine1, kMessageLineLength,
                      QByteArray("HELLO 10M") + '\0' + QByteArray(22, ' '));
        const QString original = install.scratch(band + "_plan.dat");
        ASSERT_TRUE(WriteWholeFile(original, bytes));

        const QString image = install.scratch(band + ".img");
        const QString back = install.scratch(band + "_back.dat");
        ok({"pack", original, image});
        const QByteArray imageBytes = ReadWholeFile(image);
        ASSERT_EQ(imageBytes.size(), kImageSize);
        // The identity area's band byte holds the band number itself: 0 or 1.
        EXPECT_EQ(int(uint8_t(imageBytes[kIdentityBandByte])), band.toInt());
        ok({"unpack", image, back});
        EXPECT_EQ(ReadWholeFile(back).size(), kFileSize);

        const QJsonObject before = showJson(original);
        const QJsonObject after = showJson(back);
        EXPECT_EQ(after["groups"], before["groups"]);
        EXPECT_EQ(after["options"], before["options"]);
        EXPECT_EQ(after["bandText"], before["bandText"]);
        EXPECT_EQ(after["model"]["code"].toString(), "KT41");
        EXPECT_EQ(after["message"]["line1"].toString(), "HELLO 10M");
        const QJsonObject groupA = after["groups"][0].toObject();
        // Group A of the factory plan has 10 channels. Index 7 is channel 8, since users count
        // from 1. It is a split channel receiving 29.62 MHz and sending 29.52 MHz.
        EXPECT_EQ(groupA["channelCount"].toInt(), 10);
        EXPECT_EQ(groupA["emergencyChannel"].toInt(), 7);
        EXPECT_EQ(groupA["channels"][7]["channel"].toInt(), 8);
        EXPECT_EQ(groupA["channels"][7]["rxHz"].toInteger(), 29620000);
        EXPECT_EQ(groupA["channels"][7]["txHz"].toInteger(), 29520000);
    }
}

TEST_F(FileCli, RefusedFilesGiveTheMessageAndExitStatusOne) {
    struct Case {
        const char* name;
        QByteArray version;
        int length;
        QString message;
    };
    const QString noSuchVersion = "Fail to start the software. This version does not exist.";
    const QString badVersion = "Unknown version Of DataFile!";
    const QString question = "incompatible version. It may cause unknown error.To start the "
                             "corresponding software version, or not?\nDataFile version is "
                             "V7.00\nprogramming software is V6.00";
    // A length one byte off in either direction gives "no such version". A lowercase "v" or a
    // letter among the digits gives "unknown version". V700 raises the incompatible-version
    // question, answered No.
    for (const Case& c : {Case{"short.dat", "V600", kFileSize - 1, noSuchVersion},
                          Case{"long.dat", "V600", kFileSize + 1, noSuchVersion},
                          Case{"lower.dat", "v600", kFileSize, badVersion},
                          Case{"letter.dat", "V60A", kFileSize, badVersion},
                          Case{"v700.dat", "V700", kFileSize, question}}) {
        SCOPED_TRACE(c.name);
        const QString file = dataFile(c.name, c.version, c.length);
        // Both a read-only command and a writing one must refuse the same way, with nothing on
        // standard output.
        for (const QStringList& args :
             {QStringList{"show", file}, QStringList{"pack", file, install.scratch("x.img")}}) {
            const ProcessResult r = run(args);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
            EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
        }
        // Every case reuses the same x.img path, so its absence shows that no refused pack wrote
        // an image.
        EXPECT_FALSE(QFile::exists(install.scratch("x.img")));
    }
    // The version question is answered No: nothing is started, so "no such version" is
    // never reached.
    const ProcessResult r = run({"show", dataFile("v700b.dat", "V700", kFileSize)});
    // The answer No to the version question ends the command before the version table is
    // consulted.
    EXPECT_FALSE(r.err.contains(noSuchVersion)) << qPrintable(r.err);
}

TEST_F(FileCli, FileErrorsAndBadImagesAreRefused) {
    const QString factory = templateFile("0_QM-8300.dat");
    // The trailing-slash path names folders that do not exist, so "new" and "pack" fail to write
    // while "show" and "unpack" fail to read.
    const QString noFolder = install.scratch("no/such/folder/");
    const QStringList fileErrors[] = {
        {"show", install.scratch("missing.dat")},
        {"unpack", install.scratch("missing.img"), install.scratch("out.dat")},
        {"new", noFolder + "new.dat"},
        {"pack", factory, noFolder + "out.img"},
    };
    for (const QStringList& args : fileErrors) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains("file error.")) << qPrintable(r.err);
    }

    // An empty image and images one byte short of or over 8192 bytes. Each must be refused with
    // its size in the message and no output file written.
    for (int size : {0, 8191, 8193}) {
        SCOPED_TRACE(size);
        const QString image = install.scratch("bad.img");
        ASSERT_TRUE(WriteWholeFile(image, QByteArray(size, char(0xFF))));
        const QString out = install.scratch("bad.dat");
        const ProcessResult r = run({"unpack", image, out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("exactly 8192 bytes, this file has %1").arg(size)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A save that fails half-way (the disk fills up: here the program may write 4096 bytes to a
// file, no more) leaves the old file byte for byte and no temporary file in its folder, and
// the command says why with status 1.
TEST_F(FileCli, AFullDiskLeavesTheOldFileAsItWas) {
    const QString dat = install.scratch("source.dat");
    const QString img = install.scratch("source.img");
    ok({"new", dat});
    ok({"pack", dat, img});
    const QString folder = install.scratch("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString newDat = folder + "/new.dat";
    const QString packed = folder + "/packed.img";
    const QString unpacked = folder + "/unpacked.dat";
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{"new", newDat}, newDat},
        {{"pack", dat, packed}, packed},
        {{"unpack", img, unpacked}, unpacked},
    };
    // seed rises by 2 per case and each case uses seed and seed + 1 (22/23, 24/25, 26/27), so each
    // output starts with different content and a leftover match cannot pass by chance.
    unsigned seed = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        seed += 2;
        const QByteArray old = RandomImage(seed) + RandomImage(seed + 1);
        ASSERT_TRUE(WriteWholeFile(c.out, old));
        // The listing includes hidden files, so a temporary file left beside the output would
        // change it.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);

        // ChildLimits caps what the child may write to a file at 4096 bytes, making the save fail
        // part-way.
        const ProcessResult r = run(c.args, ChildLimits{4096, false});
        // The child must finish on its own; a child that did not finish would make the exit code
        // and messages meaningless.
        ASSERT_TRUE(r.finished) << qPrintable(r.err);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains("file error.\n  (" + c.out +
                                   ": file too large (the size limit for files was reached))"))
            << qPrintable(r.err);
        EXPECT_EQ(ReadWholeFile(c.out), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), before);
    }
}

// The tool reads the version table and the settings of the installation it lives in.
TEST_F(FileCli, UsesTheVersionTableAndLanguageOfItsInstallation) {
    // A version table whose firmware entries pair V600 with V600 and V500. With it, a V500 file is
    // expected to be shown as fileVersion V600.
    ASSERT_TRUE(WriteWholeFile(install.versionFile(),
                               "[Version]\r\nCurrentVersion=V600\r\nSoftVersionCount=1\r\n"
                               "FirmVersionCount=2\r\n[Soft]\r\nVersion0=V600\r\n"
                               "[Firm]\r\nFirm0=V600V600\r\nFirm1=V600V500\r\n"));
    const QString older = dataFile("v500.dat", "V500", kFileSize);
    EXPECT_EQ(showJson(older)["fileVersion"].toString(), "V600");

    // Language 2 and no first run, so the bad-version error must come in Chinese.
    ASSERT_TRUE(
        WriteWholeFile(install.settingsFile(), "[language]\nIsFirstRun=0\nCurrentLanguage=2\n"));
    const ProcessResult r = run({"show", dataFile("lower.dat", "v600", kFileSize)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("未能识别的数据版本!"))) << qPrintable(r.err);
}

TEST_F(FileCli, WrongUsageExitsTwoAndHelpExitsZero) {
    // No command, an unknown command, a missing or surplus argument, band 2 (only 0 and 1 are
    // accepted), --band with no value, and an unknown option. Each must exit 2 and print the
    // usage.
    const QStringList wrong[] = {
        {},
        {"frobnicate"},
        {"new"},
        {"new", "--band", "2", "x.dat"},
        {"new", "--band"},
        {"show", "a.dat", "b.dat"},
        {"show", "--bogus", "a.dat"},
        {"pack", "a.dat"},
        {"unpack", "a.img", "b.dat", "c"},
    };
    for (const QStringList& args : wrong) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("usage: qm8300")) << qPrintable(r.err);
    }

    // The general help must name all four commands. Each command's own help must start with its
    // usage line.
    const ProcessResult overview = ok({"--help"});
    for (const char* command : {"new", "show", "pack", "unpack"}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(overview.out.contains(command));
        const ProcessResult r = ok({command, "--help"});
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: qm8300 ") + command))
            << qPrintable(r.out);
    }
}

} // namespace
} // namespace qm::test
