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

// Adds to CliTest two helpers for building input files: the factory template of a band, and a
// band-0 copy with the time-out timer and the first message line changed, which the diff tests
// compare.
class InterchangeCli : public CliTest {
protected:
    // The band number picks the template name, so band 0 gives "0_QM-8300.dat" and band 1 gives
    // "1_QM-8300.dat".
    QString factory(int band) const {
        return templateFile(QStringLiteral("%1_QM-8300.dat").arg(band));
    }
    // The factory template of band 0 with the time-out timer and message line 1 set.
    QString variant(const QString& name, int tot, const QByteArray& message) {
        // Always starts from the band-0 template, whatever name the copy gets, so two variants
        // differ only in the two fields set here.
        QByteArray bytes = ReadWholeFile(factory(0));
        // Option field 1 sits at kOptionBlock itself (2 * (1 - 1) = 0); its first byte takes tot
        // and the next byte is cleared. As the diff test shows, 4 reads back as 120 s and 0 as
        // Off.
        bytes[kOptionBlock] = char(tot);
        bytes[kOptionBlock + 1] = 0;
        // The text, a NUL and then spaces up to 31 - size: for "CQ" that is 2 + 1 + 29 = 32 bytes,
        // the same for any message of up to 31 bytes.
        bytes.replace(kMessageLine1, kMessageLineLength,
                      message + '\0' + QByteArray(31 - message.size(), ' '));
        return scratchFile(name, bytes);
    }
};

// Export then import over the same file gives it back byte for byte, for all groups and for
// one; diff finds nothing.
TEST_F(InterchangeCli, ExportThenImportGivesTheSameFile) {
    // Each band, exported and imported either whole or only for group B, must come back unchanged.
    for (int band : {0, 1}) {
        for (const QStringList& group : {QStringList{}, QStringList{"--group", "B"}}) {
            SCOPED_TRACE(QStringLiteral("band %1 %2").arg(band).arg(group.join(' ')).toStdString());
            const QString csv = install.scratch("out.csv");
            const QString back = install.scratch("back.dat");
            // The import writes a new file, back, from the same template and CSV, so any field the
            // CSV loses shows up as a byte difference.
            ok(QStringList{"export", factory(band), csv} + group);
            ok(QStringList{"import", factory(band), csv, back} + group);
            EXPECT_EQ(ReadWholeFile(back), ReadWholeFile(factory(band)));
            const ProcessResult d = ok({"diff", factory(band), back});
            // Identical files make diff print nothing at all.
            EXPECT_EQ(d.out, "");
        }
    }
}

TEST_F(InterchangeCli, ExportWritesTheHeaderAndOneRowPerChannel) {
    const QString csv = install.scratch("b.csv");
    ok({"export", factory(0), csv, "--group", "B"});
    // The file uses CRLF line ends, so splitting on "\r\n" leaves an empty last element after the
    // final row.
    const QStringList lines = QString::fromUtf8(ReadWholeFile(csv)).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                        "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,Group,Busy,Echo,HiCut,"
                        "Plus10kHz,NbAnl,Rb");
    // Index 1 of "groups" is group B, because group A is index 0; its channel count gives the
    // number of rows expected.
    const QJsonArray channels = showJson(factory(0))["groups"][1]["channels"].toArray();
    EXPECT_EQ(lines.size(), channels.size() + 2); // header, rows, the empty text after CRLF
    // Rows 1 to channels.size() are the channels, and each one names B in its Group column.
    for (int i = 1; i <= channels.size(); ++i)
        EXPECT_TRUE(lines[i].contains(",B,")) << qPrintable(lines[i]);

    // "-" prints to stdout.
    const ProcessResult r = ok({"export", factory(0), "-", "--group", "B"});
    // The header and rows joined with '\n' must match stdout once its trailing line break is
    // trimmed.
    EXPECT_EQ(r.out.trimmed(), QStringList(lines.mid(0, channels.size() + 1)).join('\n'));
}

TEST_F(InterchangeCli, AFiveColumnFileImportsIntoTheChosenGroup) {
    // Only five columns are given, so every other field of a row comes from the template. Row 7
    // has duplex "-" and an offset of 0.1 MHz, which gives a transmit frequency of 29.62 - 0.1 =
    // 29.52 MHz.
    const QString csv = scratchFile("five.csv", "Location,Frequency,Duplex,Offset,Skip\n"
                                                "1,28.500000,,0.000000,\n"
                                                "7,29.620000,-,0.100000,S\n");
    const QString out = install.scratch("out.dat");
    const ProcessResult r = ok({"import", factory(0), csv, out, "--group", "C"});
    EXPECT_EQ(r.out.trimmed(), "Import 2 channels");

    const QJsonObject before = showJson(factory(0));
    const QJsonObject after = showJson(out);
    // Index 2 of "groups" is group C, the group chosen by --group C.
    const QJsonObject c = after["groups"][2].toObject();
    EXPECT_EQ(c["channelCount"].toInt(), 2);
    EXPECT_EQ(c["channels"][0]["channel"].toInt(), 1);
    EXPECT_EQ(c["channels"][0]["rxHz"].toInteger(), 28500000);
    EXPECT_EQ(c["channels"][1]["channel"].toInt(), 7);
    EXPECT_EQ(c["channels"][1]["txHz"].toInteger(), 29520000);
    // A Skip value of "S" turns scanning off for that channel.
    EXPECT_EQ(c["channels"][1]["scan"].toBool(), false);
    EXPECT_EQ(c["channels"][1]["echo"].toBool(), true);
    // Groups A, B, D, E and F (every index but 2) must be exactly as in the template.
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
         "Frequency,Location,Busy\n28.1,361,\n28.2,2,perhaps\n",
         {"line 2, Location: \"361\" is not a Location 1..360 (61..120 is group B, and so on)",
          "line 3, Busy: \"perhaps\" is not Enable or Disable (also 1/0, on/off, yes/no)"}},
        {"a location twice",
         "Location,Frequency\n5,28.1\n5,28.2\n",
         {"line 3, Location: channel 5 of group A is already on line 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = scratchFile("bad.csv", c.csv);
        // The output path must not exist after any failed import: a failing file writes nothing at
        // all, rather than part of the channels.
        const QString out = install.scratch("never.dat");
        const ProcessResult r = run({"import", factory(0), csv, out});
        EXPECT_EQ(r.exitCode, 1);
        for (const QString& e : c.errors)
            EXPECT_TRUE(r.err.contains(csv + ": " + e)) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("nothing imported")) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out));
    }

    // A CSV that cannot be opened also gives exit status 1 and leaves no output file.
    const ProcessResult missing =
        run({"import", factory(0), install.scratch("none.csv"), install.scratch("never.dat")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("file error.")) << qPrintable(missing.err);
    EXPECT_FALSE(QFile::exists(install.scratch("never.dat")));
}

// The channels of one group of a data file as "channel:rxHz" (":tx" when it differs).
QStringList groupChannels(const QJsonObject& show, int group) {
    // For example, a channel 3 that receives on 29620000 Hz and transmits on 29520000 Hz becomes
    // "3:29620000:29520000", and a simplex channel 1 on 28200000 Hz becomes "1:28200000".
    QStringList out;
    for (const QJsonValue& c : show["groups"][group]["channels"].toArray()) {
        QString one = QStringLiteral("%1:%2").arg(c["channel"].toInt()).arg(c["rxHz"].toInteger());
        if (c["txHz"].toInteger() != c["rxHz"].toInteger())
            one += QStringLiteral(":%1").arg(c["txHz"].toInteger());
        out << one;
    }
    return out;
}

// text in UTF-16 LE with its byte-order mark, as spreadsheets save "Unicode text".
QByteArray utf16le(const QString& text) {
    // Each QChar is one UTF-16 code unit, written low byte first after the FF FE mark, so 'L'
    // (0x004C) gives 4C 00.
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// Lists as people have them, through the options of import: what is written, the exit status
// and what the user reads. The base holds channels 1, 2 and 3 in group A (channel 3 the
// emergency channel of group A as the template has it: channel 1).
TEST_F(InterchangeCli, ImportOptionsOverListsFromTheRealWorld) {
    const QString base = install.scratch("base.dat");
    // The base is an import with the default replace behaviour, so group A of base.dat holds
    // exactly channels 1, 2 and 3.
    ok({"import", factory(0),
        scratchFile("three.csv", "Location,Frequency\n1,28.1\n2,28.2\n"
                                 "3,28.3\n"),
        base, "--group", "A"});
    // Locations 0 to 4 become channels 1 to 5. Rows 1 (145.5 MHz) and 4 (446 MHz) are out of band
    // and row 3 has duplex "off", so only row 0 (channel 1) and row 2 (channel 3, 29.62 - 0.1 =
    // 29.52 MHz transmit) can be imported.
    const QByteArray generic = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                               "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,\r\n"
                               "0,Beacon,28.200000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,\r\n"
                               "1,2m,145.500000,-,0.600000,,88.5,88.5,023,NN,FM,5.00,,,\r\n"
                               "2,Rpt,29.620000,-,0.100000,Tone,100.0,88.5,023,NN,FM,5.00,,,\r\n"
                               "3,Listen,29.600000,off,0.000000,,88.5,88.5,023,NN,FM,5.00,,,\r\n"
                               "4,70cm,446.000000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,\r\n";
    struct Case {
        const char* name;
        QByteArray csv;
        QStringList options;
        int exitCode;
        QStringList groupA; // after the import; empty: OUT.dat not written
        QStringList out;    // lines stdout holds
        QStringList err;    // lines stderr holds (each after "IN.csv: " or "qm8300: ")
    };
    // Each case imports into the same base: the groupA lists are read against base channels 1, 2
    // and 3, and the emergency channel there is 1.
    const Case cases[] = {
        {"a list numbered from 0, rows of other bands skipped",
         generic,
         {"--skip-invalid"},
         0,
         {"1:28200000", "3:29620000:29520000"},
         {"Import 2 channels",
          "the Locations start at 0: the channels are numbered from 1 "
          "(Location + 1)",
          "not stored by the radio: Name, Tone, Mode (lines 2, 4)",
          "group A: 1 channel the file does not give is removed"},
         {"rows: 5, to import: 2, skipped: 3",
          "receive frequency outside the band 28.000000 - 29.700000 MHz: lines 3, 6 (2 lines)",
          "line 3, Offset: the transmit frequency 144.900000 MHz is outside the band "
          "28.000000 - 29.700000 MHz",
          "line 5, Duplex: receive-only channels are not supported by the radio"}},
        {"the same list, all or nothing",
         generic,
         {},
         1,
         {},
         {},
         {"line 5, Duplex: receive-only channels are not supported by the radio",
          "rows: 5, with errors: 3; nothing is imported", "nothing imported"}},
        {"nothing fits",
         "Frequency\n145.5\n",
         {"--skip-invalid"},
         1,
         {},
         {},
         {"line 2, Frequency: 145.500000 MHz is outside the band 28.000000 - 29.700000 MHz",
          "rows: 1, none fits; nothing is imported", "nothing imported"}},
        {"merge keeps the channels the file does not give",
         "Location,Frequency\n2,29.2\n7,29.7\n",
         {"--merge"},
         0,
         {"1:28100000", "2:29200000", "3:28300000", "7:29700000"},
         {"Import 2 channels"},
         {}},
        {"replace removes them, and the emergency channel moves",
         "Location,Frequency\n2,29.2\n7,29.7\n",
         {},
         0,
         {"2:29200000", "7:29700000"},
         {"Import 2 channels", "group A: 2 channels the file does not give are removed",
          "Channel 1, the emergency channel of group A, was removed: the emergency channel of "
          "group A is now channel 2."},
         {}},
        {"renumbered in file order into group E",
         "Location,Frequency\n9,28.9\n9,28.8\n",
         {"--renumber", "--group", "E"},
         0,
         {"1:28100000", "2:28200000", "3:28300000"},
         {"Import 2 channels"},
         {}},
        {"semicolons, a decimal comma, UTF-16",
         utf16le("Location;Frequency;Duplex;Offset\r\n1;28,5;+;0,1\r\n"),
         {},
         0,
         {"1:28500000:28600000"},
         {"Import 1 channel", "group A: 2 channels the file does not give are removed"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = scratchFile("list.csv", c.csv);
        const QString out = install.scratch("out.dat");
        // The output is removed before each case, so its existence afterwards shows only what this
        // run wrote.
        QFile::remove(out);
        const ProcessResult r = run(QStringList{"import", base, csv, out} + c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err);
        const QStringList outLines = r.out.trimmed().split('\n');
        for (const QString& line : c.out)
            EXPECT_TRUE(outLines.contains(line)) << qPrintable(line + "\nin:\n" + r.out);
        for (const QString& line : c.err)
            EXPECT_TRUE(r.err.contains(csv + ": " + line) || r.err.contains("qm8300: " + line))
                << qPrintable(line + "\nin:\n" + r.err);
        // An empty groupA means the import must not write the output file, and then there is
        // nothing to read back.
        EXPECT_EQ(QFile::exists(out), !c.groupA.isEmpty());
        if (c.groupA.isEmpty())
            continue;
        const QJsonObject after = showJson(out);
        EXPECT_EQ(groupChannels(after, 0), c.groupA);
        // Only the renumber case passes "E" as an option. There, group A keeps the base channels,
        // and the two rows that both have Location 9 become channels 1 and 2 of group E in file
        // order.
        if (c.options.contains("E")) {
            EXPECT_EQ(groupChannels(after, 4), (QStringList{"1:28900000", "2:28800000"}));
        }
    }
}

// A long list of another band: the errors are grouped by cause, at most about twenty lines.
TEST_F(InterchangeCli, ALongListOfAnotherBandIsToldInAFewLines) {
    QByteArray csv = "Location,Name,Frequency,Duplex,Offset,Mode\n";
    for (int i = 1; i <= 626; ++i)
        csv += QByteArray::number(i) + ",ch,145." + QByteArray::number(100 + i % 800) +
               (i % 3 ? ",-,0.600000,FM\n" : ",,0,FM\n");
    const ProcessResult r =
        run({"import", factory(0), scratchFile("vhf.csv", csv), install.scratch("never.dat")});
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = r.err.trimmed().split('\n');
    // Errors are grouped by cause, so 626 bad rows must still fit in at most 22 lines of stderr.
    EXPECT_LE(lines.size(), 22) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("receive frequency outside the band 28.000000 - 29.700000 MHz: "
                               "lines 2-627 (626 lines)"))
        << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("rows: 626, with errors: 626")) << qPrintable(r.err);
}

// An export of several groups numbers them group x 60 + channel and imports back exactly,
// also without its Group column.
TEST_F(InterchangeCli, AnExportOfAllGroupsImportsBackWithoutItsGroupColumn) {
    const QString csv = install.scratch("all.csv");
    ok({"export", factory(0), csv});
    QStringList lines = QString::fromUtf8(ReadWholeFile(csv)).split("\r\n");
    QString noGroup;
    for (const QString& line : lines) {
        // Field 14 is the Group column (Location is field 0). Shorter lines, such as the empty
        // text after the last CRLF, are passed through unchanged.
        QStringList fields = line.split(',');
        if (fields.size() > 14)
            fields.removeAt(14);
        noGroup += fields.join(',') + "\n";
    }
    const QString back = install.scratch("back.dat");
    ok({"import", factory(0), scratchFile("nogroup.csv", noGroup.toUtf8()), back});
    EXPECT_EQ(ReadWholeFile(back), ReadWholeFile(factory(0)));
    // Without the Group column, a Location alone places a channel: group x 60 + channel, so
    // channel 1 of group B is Location 61.
    EXPECT_TRUE(noGroup.contains("\n61,")) << qPrintable(noGroup.left(2000));
}

TEST_F(InterchangeCli, DiffListsDifferencesOfDataFilesAndImagesInAnyMix) {
    const QString a = variant("a.dat", 4, "CQ");
    const QString b = variant("b.dat", 0, "73");
    const QString csv = install.scratch("a.csv");
    ok({"export", a, csv});
    QString text = QString::fromUtf8(ReadWholeFile(csv));
    // Moves the receive frequency of channel 8 of group A by 5 kHz. If that row were not in the
    // export, the replace would do nothing and the channel lines of the diff would be missing.
    text.replace("\r\n8,,29.620000,", "\r\n8,,29.625000,");
    const QString bChannels = install.scratch("b2.dat");
    // bChannels keeps b's option and message but takes a's channels, with channel 8 changed. Its
    // transmit frequency follows the unchanged offset, so it goes from 29.52 to 29.525 MHz.
    ok({"import", b, scratchFile("b.csv", text.toUtf8()), bChannels});
    const QString bImage = install.scratch("b.img");
    ok({"pack", bChannels, bImage});
    const QString aImage = install.scratch("a.img");
    ok({"pack", a, aImage});

    const QString expected = "group A channel 8: receive 29.620000 -> 29.625000\n"
                             "group A channel 8: transmit 29.520000 -> 29.525000\n"
                             "option Time Out Timer(TOT): 120 s -> Off\n"
                             "message line 1: \"CQ\" -> \"73\"";
    // Data files and packed images can be mixed in any order on each side, and every mix must give
    // the same four lines and status 1.
    for (const QStringList& pair : {QStringList{a, bChannels}, QStringList{a, bImage},
                                    QStringList{aImage, bChannels}, QStringList{aImage, bImage}}) {
        SCOPED_TRACE(pair.join(" ").toStdString());
        const ProcessResult r = run(QStringList{"diff"} + pair);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_EQ(r.out.trimmed(), expected);
    }
    // A data file and its own packed image hold the same fields, so diff reports nothing and exits
    // 0 in either order.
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
    // Changing only the current-group byte makes the files differ in a value that no field line
    // reports, so diff counts it instead.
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
    // Wrong use exits with 2. So does a diff file that cannot be read or is of an unknown version:
    // here, 100 bytes that begin with V600. An export whose input cannot be read exits with 1.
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
        // Every failure goes to stderr only, so stdout stays empty.
        EXPECT_EQ(r.out, "");
    }
    for (const char* command : {"export", "import", "diff"}) {
        SCOPED_TRACE(command);
        // Each command's help starts with that command's usage line, and the general help lists
        // the command indented by two spaces.
        const ProcessResult r = ok({command, "--help"});
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: qm8300 ") + command));
        EXPECT_TRUE(ok({"--help"}).out.contains(QStringLiteral("  ") + command));
    }
}

} // namespace
} // namespace qm::test
