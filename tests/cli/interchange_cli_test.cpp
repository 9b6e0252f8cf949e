// Black-box tests of qm8300 export, import and diff, run as a process from a temporary copy
// of the staged installation.
#include "model/DataFile.h"
#include "model/MessageImage.h"
#include "model/RadioImage.h"
#include "support/CliTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using DataFileLayout::kMessageLine1;
using DataFileLayout::kOptionBlock; // option field n at + 2 * (n - 1)

class InterchangeCli : public CliTest {
protected:
    QString factory(int band) const {
        return templateFile(QStringLiteral("%1_QM-8300.dat").arg(band));
    }
    // The factory template of band 0 with the time-out timer and message line 1 set.
    QString variant(const QString& name, int tot, const QByteArray& message) {
        QByteArray bytes = ReadWholeFile(factory(0));
        bytes[kOptionBlock] = char(tot);
        bytes[kOptionBlock + 1] = 0;
        bytes.replace(kMessageLine1, kMessageLineLength,
                      message + '\0' + QByteArray(31 - message.size(), ' '));
        return scratchFile(name, bytes);
    }
};

// Export then import over the same file gives it back byte for byte, for all groups and for
// one; diff finds nothing.
TEST_F(InterchangeCli, ExportThenImportGivesTheSameFile) {
    for (int band : {0, 1}) {
        for (const QStringList& group : {QStringList{}, QStringList{"--group", "B"}}) {
            SCOPED_TRACE(QStringLiteral("band %1 %2").arg(band).arg(group.join(' ')).toStdString());
            const QString csv = install.scratch("out.csv");
            const QString back = install.scratch("back.dat");
            ok(QStringList{"export", factory(band), csv} + group);
            ok(QStringList{"import", factory(band), csv, back} + group);
            EXPECT_EQ(ReadWholeFile(back), ReadWholeFile(factory(band)));
            const ProcessResult d = ok({"diff", factory(band), back});
            EXPECT_EQ(d.out, "");
        }
    }
}

TEST_F(InterchangeCli, ExportWritesTheHeaderAndOneRowPerChannel) {
    const QString csv = install.scratch("b.csv");
    ok({"export", factory(0), csv, "--group", "B"});
    const QStringList lines = QString::fromUtf8(ReadWholeFile(csv)).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                        "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,Group,Busy,Echo,HiCut,"
                        "Plus10kHz,NbAnl,Rb");
    const QJsonArray channels = showJson(factory(0))["groups"][1]["channels"].toArray();
    EXPECT_EQ(lines.size(), channels.size() + 2); // header, rows, the empty text after CRLF
    for (int i = 1; i <= channels.size(); ++i)
        EXPECT_TRUE(lines[i].contains(",B,")) << qPrintable(lines[i]);

    // "-" prints to stdout.
    const ProcessResult r = ok({"export", factory(0), "-", "--group", "B"});
    EXPECT_EQ(r.out.trimmed(), QStringList(lines.mid(0, channels.size() + 1)).join('\n'));
}

TEST_F(InterchangeCli, AFiveColumnFileImportsIntoTheChosenGroup) {
    const QString csv = scratchFile("five.csv", "Location,Frequency,Duplex,Offset,Skip\n"
                                                "1,28.500000,,0.000000,\n"
                                                "7,29.620000,-,0.100000,S\n");
    const QString out = install.scratch("out.dat");
    const ProcessResult r = ok({"import", factory(0), csv, out, "--group", "C"});
    EXPECT_EQ(r.out.trimmed(), "Import 2 channels");

    const QJsonObject before = showJson(factory(0));
    const QJsonObject after = showJson(out);
    const QJsonObject c = after["groups"][2].toObject();
    EXPECT_EQ(c["channelCount"].toInt(), 2);
    EXPECT_EQ(c["channels"][0]["channel"].toInt(), 1);
    EXPECT_EQ(c["channels"][0]["rxHz"].toInteger(), 28500000);
    EXPECT_EQ(c["channels"][1]["channel"].toInt(), 7);
    EXPECT_EQ(c["channels"][1]["txHz"].toInteger(), 29520000);
    EXPECT_EQ(c["channels"][1]["scan"].toBool(), false);
    EXPECT_EQ(c["channels"][1]["echo"].toBool(), true);
    for (int g : {0, 1, 3, 4, 5})
        EXPECT_EQ(after["groups"][g], before["groups"][g]) << g;
    EXPECT_EQ(after["options"].toObject().size(), 45);
    EXPECT_EQ(after["message"], before["message"]);
}

TEST_F(InterchangeCli, ABadFileIsReportedLineByLineAndNothingIsWritten) {
    struct Case {
        const char* name;
        QByteArray csv;
        QStringList errors;
    };
    const Case cases[] = {
        {"out of band",
         "Location,Frequency\n1,28.1\n2,28.2\n3,28.3\n4,28.4\n5,28.5\n6,27.5\n",
         {"line 7, Frequency: 27.500000 MHz is outside the band 28.000000 - 29.700000 MHz"}},
        {"two errors",
         "Frequency,Location,Busy\n28.1,61,\n28.2,2,perhaps\n",
         {"line 2, Location: \"61\" is not a channel number 1..60",
          "line 3, Busy: \"perhaps\" is not Enable or Disable (also 1/0, on/off, yes/no)"}},
        {"a location twice",
         "Location,Frequency\n5,28.1\n5,28.2\n",
         {"line 3, Location: channel 5 of group A is already on line 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = scratchFile("bad.csv", c.csv);
        const QString out = install.scratch("never.dat");
        const ProcessResult r = run({"import", factory(0), csv, out});
        EXPECT_EQ(r.exitCode, 1);
        for (const QString& e : c.errors)
            EXPECT_TRUE(r.err.contains(csv + ": " + e)) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("nothing imported")) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out));
    }

    const ProcessResult missing =
        run({"import", factory(0), install.scratch("none.csv"), install.scratch("never.dat")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("file error.")) << qPrintable(missing.err);
    EXPECT_FALSE(QFile::exists(install.scratch("never.dat")));
}

TEST_F(InterchangeCli, DiffListsDifferencesOfDataFilesAndImagesInAnyMix) {
    const QString a = variant("a.dat", 4, "CQ");
    const QString b = variant("b.dat", 0, "73");
    const QString csv = install.scratch("a.csv");
    ok({"export", a, csv});
    QString text = QString::fromUtf8(ReadWholeFile(csv));
    text.replace("\r\n8,,29.620000,", "\r\n8,,29.625000,");
    const QString bChannels = install.scratch("b2.dat");
    ok({"import", b, scratchFile("b.csv", text.toUtf8()), bChannels});
    const QString bImage = install.scratch("b.img");
    ok({"pack", bChannels, bImage});
    const QString aImage = install.scratch("a.img");
    ok({"pack", a, aImage});

    const QString expected = "group A channel 8: receive 29.620000 -> 29.625000\n"
                             "group A channel 8: transmit 29.520000 -> 29.525000\n"
                             "option Time Out Timer(TOT): 120 s -> Off\n"
                             "message line 1: \"CQ\" -> \"73\"";
    for (const QStringList& pair : {QStringList{a, bChannels}, QStringList{a, bImage},
                                    QStringList{aImage, bChannels}, QStringList{aImage, bImage}}) {
        SCOPED_TRACE(pair.join(" ").toStdString());
        const ProcessResult r = run(QStringList{"diff"} + pair);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_EQ(r.out.trimmed(), expected);
    }
    for (const QStringList& pair : {QStringList{a, aImage}, QStringList{aImage, a}}) {
        const ProcessResult r = run(QStringList{"diff"} + pair);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
        EXPECT_EQ(r.out, "");
    }
}

// Two files whose channels, options and message agree but whose bytes do not are never
// told equal: the bytes no field holds are counted, and the status is 1.
TEST_F(InterchangeCli, DiffCountsDifferingBytesThatNoFieldShows) {
    const QString a = install.scratch("a.img");
    ok({"pack", factory(0), a});
    const QByteArray image = ReadWholeFile(a);
    ASSERT_EQ(image.size(), kImageSize);
    // The slot of the first channel the image does not hold, as a cancelled write leaves it.
    const int slot = FirstFreeChannelSlot(image);
    ASSERT_GE(slot, 0);
    QByteArray left = image;
    left.replace(slot, kChannelSlotSize, QByteArray(kChannelSlotSize, char(0x28)));
    left[kInformationStart + 5] = char(~image[kInformationStart + 5]);
    const QString b = scratchFile("b.img", left);
    QByteArray otherGroup = ReadWholeFile(factory(0));
    otherGroup[DataFileLayout::kCurrentGroup] = char(otherGroup[DataFileLayout::kCurrentGroup] + 1);
    const QString c = scratchFile("c.dat", otherGroup);

    const struct {
        QStringList files;
        int exitCode;
        QString out;
    } cases[] = {
        {{a, b},
         1,
         "18 bytes of unused memory differ\n"
         "1 byte outside the programmed memory (information area) differs\n"},
        {{b, a},
         1,
         "18 bytes of unused memory differ\n"
         "1 byte outside the programmed memory (information area) differs\n"},
        {{a, scratchFile("copy.img", image)}, 0, ""},
        {{factory(0), c}, 1, "1 byte differs in values no window shows\n"},
        // A data file and an image hold their bytes in two forms: only the fields count.
        {{factory(0), b}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.join(' ').toStdString());
        const ProcessResult r = run(QStringList{"diff"} + c.files);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(InterchangeCli, WrongUseAndUnreadableFiles) {
    struct Case {
        QStringList args;
        int exitCode;
        QString err;
    };
    const QString missing = install.scratch("missing.dat");
    const Case cases[] = {
        {{"export", factory(0)}, 2, "usage: qm8300 export"},
        {{"export", factory(0), "x.csv", "--group", "G"}, 2, "must be one of A, B, C, D, E, F"},
        {{"import", factory(0), "x.csv"}, 2, "usage: qm8300 import"},
        {{"diff", factory(0)}, 2, "usage: qm8300 diff"},
        {{"diff", factory(0), missing}, 2, "file error."},
        {{"diff", scratchFile("short.dat", QByteArray("V600") + QByteArray(96, 'x')), factory(0)},
         2,
         "Fail to start the software. This version does not exist."},
        {{"export", missing, "x.csv"}, 1, "file error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProcessResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(r.err);
        EXPECT_EQ(r.out, "");
    }
    for (const char* command : {"export", "import", "diff"}) {
        SCOPED_TRACE(command);
        const ProcessResult r = ok({command, "--help"});
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: qm8300 ") + command));
        EXPECT_TRUE(ok({"--help"}).out.contains(QStringLiteral("  ") + command));
    }
}

} // namespace
} // namespace qm::test
