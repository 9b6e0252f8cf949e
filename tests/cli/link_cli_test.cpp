// Black-box tests of qm8300 ports/read/write/info: the staged program run as a process from a
// temporary installation, against qm8300-radio on a pseudo-terminal registered in that
// installation's mysetup.ini.
#include "common/IniFile.h"
#include "common/IniText.h"
#include "model/DataFile.h"
#include "support/CliTest.h"
#include "support/EventLoopWait.h"
#include "support/QStringPrinter.h"
#include "support/RadioEmulatorProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <signal.h>

namespace qm::test {
namespace {

class LinkCli : public CliTest {
protected:
    std::unique_ptr<RadioEmulatorProcess> radio(int com, QStringList args = {}) {
        auto r = StartRadio(install.settingsFile(), com, args);
        EXPECT_EQ(r->error(), QString());
        return r;
    }
    QString randomImage(const QString& name, unsigned seed) {
        const QString path = install.scratch(name);
        EXPECT_TRUE(WriteWholeFile(path, RandomImage(seed)));
        return path;
    }
    void setLink(int port, int stopBits) {
        IniFile ini(install.settingsFile());
        ASSERT_TRUE(ini.writeInt("language", "comPort", port));
        ASSERT_TRUE(ini.writeInt("language", "StopBit", stopBits));
        ASSERT_TRUE(ini.writeInt("language", "Handshaking", 0));
    }
    int stored(const char* key) {
        return IniFile(install.settingsFile()).readInt("language", key, -1);
    }
    // Lets an unprivileged qm8300 (ChildLimits::unprivileged) use the installation, with a
    // configuration folder of its own for the per-user settings copy.
    QProcessEnvironment openToEveryone() {
        EXPECT_TRUE(OpenFolderToEveryone(install.root()));
        const QString config = install.scratch("config");
        EXPECT_TRUE(QDir().mkpath(config));
        EXPECT_TRUE(OpenFolderToEveryone(config));
        QProcessEnvironment env;
        env.insert("XDG_CONFIG_HOME", config);
        return env;
    }
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << qPrintable(path);
}

TEST_F(LinkCli, PortsListsTheRegisteredRadio) {
    auto r = radio(4);
    setLink(4, 1);
    const ProcessResult p = run({"ports"});
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
    EXPECT_TRUE(p.out.contains(QStringLiteral("COM4    %1  (selected)").arg(r->device())))
        << qPrintable(p.out);
}

TEST_F(LinkCli, ReadSavesTheDataFileAndTheImage) {
    const QString image = randomImage("radio.img", 1);
    auto r = radio(2, {"--image", image});
    const QString out = install.scratch("out.dat");
    const QString img = install.scratch("out.img");
    const ProcessResult p = run({"read", "--port", "COM2", out, "--image", img});
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
    EXPECT_EQ(ReadWholeFile(out).size(), DataFileLayout::kFileSize);
    EXPECT_EQ(ReadWholeFile(img).left(kImageReadEnd), ReadWholeFile(image).left(kImageReadEnd));
    EXPECT_TRUE(p.err.contains("Read Data Completed.")) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("\n100%\n")) << qPrintable(p.err); // not a terminal: lines
}

TEST_F(LinkCli, WriteLeavesThePackedDocumentInTheRadio) {
    const QString saved = install.scratch("saved.img");
    auto r = radio(3, {"--save", saved});
    const QString dat = install.scratch("doc.dat");
    const QString packed = install.scratch("doc.img");
    ASSERT_EQ(run({"new", "--band", "0", dat}).exitCode, 0);
    ASSERT_EQ(run({"pack", dat, packed}).exitCode, 0);

    const ProcessResult p = run({"write", "--port", r->device(), dat});
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("Write Data Completed.")) << qPrintable(p.err);
    ASSERT_TRUE(r->stop());
    const QByteArray radioMemory = ReadWholeFile(saved);
    const QByteArray expected = ReadWholeFile(packed);
    ASSERT_EQ(radioMemory.size(), kImageSize);
    // Byte for byte what pack makes, except that the identity area holds the radio's own
    // identification.
    const int identityEnd = kIdentityStart + kIdentitySize;
    EXPECT_EQ(radioMemory.mid(kChannelSlotsStart, kIdentityStart - kChannelSlotsStart),
              expected.mid(kChannelSlotsStart, kIdentityStart - kChannelSlotsStart));
    EXPECT_EQ(radioMemory.mid(identityEnd, kImageTransferEnd - identityEnd),
              expected.mid(identityEnd, kImageTransferEnd - identityEnd));
    EXPECT_EQ(radioMemory.mid(kIdentityStart, 5), QByteArray("PKT41"));
}

TEST_F(LinkCli, WriteToARadioOfAnotherModelIsRefused) {
    const QString image = randomImage("radio.img", 2);
    const QString saved = install.scratch("saved.img");
    auto r = radio(3, {"--model", "MV63", "--image", image, "--save", saved});
    const QString dat = install.scratch("doc.dat");
    ASSERT_EQ(run({"new", dat}).exitCode, 0);
    const ProcessResult p = run({"write", "--port", "COM3", dat});
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_TRUE(p.err.contains("Model type is wrong.\nPC:KAVEL QM-8300\nRadio:MV63"))
        << qPrintable(p.err);
    ASSERT_TRUE(r->stop());
    EXPECT_EQ(ReadWholeFile(saved), ReadWholeFile(image));
}

TEST_F(LinkCli, InfoPrintsTheRecordAsJson) {
    QByteArray memory(kImageSize, '\xFF');
    memory.replace(0x1F08, 4, "0595");
    memory.replace(0x1F50, 6, QByteArray("D-7\0\0\0", 6));
    const QString image = install.scratch("info.img");
    ASSERT_TRUE(WriteWholeFile(image, memory));
    auto r = radio(5, {"--image", image});
    setLink(5, 1);
    const ProcessResult p = run({"info", "--json"});
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
    const QJsonObject json = QJsonDocument::fromJson(p.out.toUtf8()).object();
    EXPECT_EQ(json["format"].toString(), "qm8300-information");
    EXPECT_EQ(json["version"].toInt(), 1);
    EXPECT_EQ(json["areaCode"].toString(), "0595");
    EXPECT_EQ(json["dealerCode"].toString(), "D-7");
    EXPECT_EQ(json["serialNumber"].toString(), "");
    EXPECT_EQ(json["radioType"].toString(), "KAVEL QM-8300");
    EXPECT_EQ(json["bandText"].toString(), "28.000000 - 29.700000 MHz");
    EXPECT_EQ(json["bandLowerHz"].toInteger(), 28000000);
    EXPECT_EQ(json["bandUpperHz"].toInteger(), 29700000);
    EXPECT_EQ(json["softwareVersion"].toString(), "V6.00");
    EXPECT_FALSE(json.contains("frequency"));
}

TEST_F(LinkCli, RetryAnswersTheConnectionQuestion) {
    struct Case {
        const char* retry;
        int exitCode;
    };
    for (const Case c : {Case{"0", 1}, Case{"1", 0}}) {
        SCOPED_TRACE(c.retry);
        auto r = radio(6, {"--corrupt-block", "3"});
        const ProcessResult p = run({"info", "--port", "COM6", "--retry", c.retry});
        ASSERT_TRUE(p.finished);
        EXPECT_EQ(p.exitCode, c.exitCode) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains("Check Connection. Retry or Cancel?")) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains(c.exitCode == 0 ? "(answered Retry)" : "(answered Cancel)"));
    }
}

TEST_F(LinkCli, SilentStoredSettingsStartTheSearchWhichSavesWhatItFinds) {
    // The radio answers with 1 stop bit; the settings say 2.
    auto r = radio(1, {"--image", randomImage("radio.img", 3)});
    setLink(1, 2);
    const QString out = install.scratch("out.dat");
    const ProcessResult p = run({"read", out});
    ASSERT_TRUE(p.finished);
    EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("Search for communication setting")) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("link settings saved: COM1, stop bits 1, handshaking 0"))
        << qPrintable(p.err);
    EXPECT_EQ(stored("comPort"), 1);
    EXPECT_EQ(stored("StopBit"), 1);
    EXPECT_EQ(ReadWholeFile(out).size(), DataFileLayout::kFileSize);
}

TEST_F(LinkCli, FailuresSayWhyAndWrongUseIsStatusTwo) {
    struct Case {
        QStringList args;
        int exitCode;
        const char* stderrPart;
    };
    const QString out = install.scratch("out.dat");
    const Case cases[] = {
        {{"read", "--port", "/dev/qm8300-no-such-port", out},
         1,
         "Cannot Open Communication Port.\nno such device: /dev/qm8300-no-such-port"},
        {{"info", "--port", "COM77"}, 1, "COM77 is not among the serial ports present"},
        {{"read", out, "--retry", "many"}, 2, "--retry needs a number"},
        {{"read"}, 2, "usage: qm8300 read"},
        {{"write", install.scratch("missing.dat")}, 1, "file error."},
        {{"read", install.scratch("no/such/folder/out.dat")}, 1, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProcessResult p = run(c.args);
        ASSERT_TRUE(p.finished);
        EXPECT_EQ(p.exitCode, c.exitCode) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains(c.stderrPart)) << qPrintable(p.err);
        EXPECT_FALSE(QFile::exists(out));
    }
}

// An output that cannot be written is found before the port is opened: the command fails
// with the cause alone, the radio (which would answer) is never read.
TEST_F(LinkCli, ReadRefusesAnOutputItCannotWriteBeforeOpeningThePort) {
    auto r = radio(2);
    const QProcessEnvironment env = openToEveryone();
    const QString out = install.scratch("out.dat");
    const QString folder = install.scratch("a-folder");
    const QString readOnly = install.scratch("read-only");
    const QString open = install.scratch("open");
    const QString readOnlyFile = open + "/old.dat";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    setMode(readOnly, 0555);
    ASSERT_TRUE(WriteWholeFile(readOnlyFile, "old"));
    setMode(readOnlyFile, 0444);
    setMode(open, 0777);

    const ChildLimits asUser{-1, true};
    const struct {
        const char* name;
        QStringList args;
        QString path;
        QString cause;
        ChildLimits limits;
    } cases[] = {
        {"output is a folder", {"read", "--port", r->device(), folder}, folder, "is a folder", {}},
        {"image is a folder",
         {"read", "--port", r->device(), out, "--image", folder},
         folder,
         "is a folder",
         {}},
        {"folder missing",
         {"read", "--port", r->device(), install.scratch("no/such/out.dat")},
         install.scratch("no/such/out.dat"),
         "the folder " + install.scratch("no/such") + " does not exist",
         {}},
        {"read-only folder",
         {"read", "--port", r->device(), readOnly + "/out.dat"},
         readOnly + "/out.dat",
         "permission denied (the folder " + readOnly + " cannot be written)",
         asUser},
        {"read-only file",
         {"read", "--port", r->device(), readOnlyFile},
         readOnlyFile,
         "permission denied (the file is read-only)",
         asUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult p = run(c.args, c.limits, env);
        ASSERT_TRUE(p.finished) << qPrintable(p.err);
        EXPECT_EQ(p.exitCode, 1);
        // Nothing else: no progress, no port message, no "Read Data Completed.".
        EXPECT_EQ(p.err, "qm8300: " + c.path + ": " + c.cause + "\n");
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(ReadWholeFile(readOnlyFile), "old");
    setMode(readOnly, 0755);
}

// "qm8300 ports" numbers a new system port and stores the number; when the file cannot be
// written (the disk fills up: here the program may write 4096 bytes to a file, no more), the
// listing still shows it, the file stays byte for byte and the command says why.
TEST_F(LinkCli, PortsThatCannotStoreTheirNumbersLeaveTheFileAndSayWhy) {
    if (QSerialPortInfo::availablePorts().isEmpty())
        GTEST_SKIP() << "this computer lists no serial port, so ports has no number to store";
    QByteArray settings = "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\n; caf\xe9\r\n";
    while (settings.size() < 20000)
        settings +=
            "; a comment that makes the settings file larger than the program may write\r\n";
    ASSERT_TRUE(WriteWholeFile(install.settingsFile(), settings));
    const QString folder = QFileInfo(install.settingsFile()).path();
    const QStringList before = entries(folder);

    const ProcessResult p = run({"ports"}, ChildLimits{4096, false});
    ASSERT_TRUE(p.finished) << qPrintable(p.err);
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_TRUE(p.out.startsWith("COM1 ")) << qPrintable(p.out);
    EXPECT_EQ(p.err,
              "qm8300: the COM numbers of new ports were not saved: " + install.settingsFile() +
                  ": file too large (the size limit for files was reached)\n");
    EXPECT_EQ(ReadWholeFile(install.settingsFile()), settings);
    EXPECT_EQ(entries(folder), before);

    // With room on the disk the numbers are stored, and only they are added.
    const ProcessResult stored = run({"ports"});
    EXPECT_EQ(stored.exitCode, 0) << qPrintable(stored.err);
    const QByteArray after = ReadWholeFile(install.settingsFile());
    EXPECT_TRUE(after.startsWith(settings + "[SerialPorts]\r\nCOM1=")) << after.left(200).data();
}

// A settings file the user cannot read is never written (it would lose every other setting):
// the programs say so once and keep their settings in the per-user copy.
TEST_F(LinkCli, AnUnreadableSettingsFileIsLeftAloneAndSaidOnce) {
    const QProcessEnvironment env = openToEveryone();
    const QByteArray settings = "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\n; caf\xe9\r\n";
    ASSERT_TRUE(WriteWholeFile(install.settingsFile(), settings));
    const QString folder = QFileInfo(install.settingsFile()).path();
    setMode(folder, 0777); // so that nothing but the check keeps the file from being replaced
    setMode(install.settingsFile(), 0222);

    const ProcessResult p = run({"ports"}, ChildLimits{-1, true}, env);
    ASSERT_TRUE(p.finished) << qPrintable(p.err);
    EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
    const QString note = install.settingsFile() + " cannot be read (permission denied)";
    EXPECT_EQ(p.err.count(note), 1) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("the settings are kept in " + env.value("XDG_CONFIG_HOME")))
        << qPrintable(p.err);
    setMode(install.settingsFile(), 0644);
    EXPECT_EQ(ReadWholeFile(install.settingsFile()), settings);
    EXPECT_EQ(entries(folder), QStringList{"mysetup.ini"});
}

} // namespace
} // namespace qm::test

namespace qm::test {
namespace {

// Every program that changes mysetup.ini holds its lock from its read to its rename: the
// radio emulator registering two terminals and "qm8300 ports" numbering the system's ports,
// all started at once round after round, lose no line.
TEST_F(LinkCli, ConcurrentChangesOfTheSettingsFileLoseNoLine) {
    const QString settings = install.settingsFile();
    const QByteArray base = "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(WriteWholeFile(settings, base));
        QProcess radios[2];
        QProcess ports;
        for (QProcess* p : {&radios[0], &radios[1], &ports})
            p->setProcessEnvironment(env);
        for (int i = 0; i < 2; ++i)
            radios[i].start(RadioEmulatorProgram(),
                            {"--register-ini", settings, "--com", QString::number(5 + i)});
        ports.start(install.program("qm8300"), {"ports"});
        QString devices[2];
        for (int i = 0; i < 2; ++i) {
            // The terminal is printed once it is registered.
            WaitFor(
                [&] {
                    return radios[i].canReadLine() || radios[i].state() == QProcess::NotRunning;
                },
                30000);
            devices[i] = QString::fromLocal8Bit(radios[i].readLine()).trimmed();
            ASSERT_FALSE(devices[i].isEmpty()) << qPrintable(radios[i].readAllStandardError());
        }
        ASSERT_TRUE(ports.state() == QProcess::NotRunning || ports.waitForFinished(30000));
        const QString listing = QString::fromUtf8(ports.readAllStandardOutput());

        const IniText file(ReadWholeFile(settings));
        EXPECT_EQ(file.read("SerialPorts", "COM5"), devices[0]);
        EXPECT_EQ(file.read("SerialPorts", "COM6"), devices[1]);
        // Every number the listing gave (a system port numbered now) is stored as listed.
        static const QRegularExpression line(R"(^(COM\d+)\s+(\S+))",
                                             QRegularExpression::MultilineOption);
        for (auto m = line.globalMatch(listing); m.hasNext();) {
            const QRegularExpressionMatch entry = m.next();
            EXPECT_EQ(file.read("SerialPorts", entry.captured(1)), entry.captured(2))
                << qPrintable(listing);
        }
        EXPECT_EQ(file.read("language", "IsFirstRun"), QString("0"));
        for (QProcess& r : radios) {
            r.terminate();
            ASSERT_TRUE(r.waitForFinished(10000));
        }
        if (HasFailure())
            break;
    }
}

// ---- Backups, verified writes, interrupted writes ---------------------------------------------

class SafeLinkCli : public LinkCli {
protected:
    void SetUp() override {
        LinkCli::SetUp();
        backups = install.scratch("backups");
        ASSERT_TRUE(IniFile(install.settingsFile()).write("backup", "Folder", backups));
    }
    QStringList backupFiles() const {
        return QDir(backups).entryList({"*.img"}, QDir::Files, QDir::Name);
    }
    // A new data file, to be written.
    QString dataFile(unsigned seed) {
        const QString dat = install.scratch(QStringLiteral("src%1.dat").arg(seed));
        const ProcessResult p = run({"new", dat});
        EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
        return dat;
    }
    // qm8300 started without waiting, for the signal tests.
    std::unique_ptr<QProcess> start(const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->start(install.program(QStringLiteral("qm8300")), args);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    // Waits until the process's stderr holds text (and keeps what it read).
    bool waitForErr(QProcess& p, const QString& text, QString& err) {
        WaitFor(
            [&] {
                err += QString::fromUtf8(p.readAllStandardError());
                return err.contains(text) || p.state() == QProcess::NotRunning;
            },
            60000);
        return err.contains(text);
    }
    QString backups;
};

TEST_F(SafeLinkCli, EveryReadKeepsTheRawImageAsABackup) {
    const QString image = randomImage("radio.img", 7);
    auto r = radio(2, {"--image", image});
    const ProcessResult p = run({"read", "--port", "COM2", install.scratch("out.dat")});
    ASSERT_EQ(p.exitCode, 0) << qPrintable(p.err);
    const QStringList files = backupFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_KT41\.img$)")
                    .match(files[0])
                    .hasMatch())
        << qPrintable(files[0]);
    const QByteArray kept = ReadWholeFile(backups + '/' + files[0]);
    ASSERT_EQ(kept.size(), kImageSize);
    EXPECT_EQ(kept.left(kImageReadEnd), ReadWholeFile(image).left(kImageReadEnd));
    EXPECT_TRUE(p.err.contains("backup: " + backups)) << qPrintable(p.err);

    // The backup turns back into the same data file.
    const QString restored = install.scratch("restored.dat");
    ASSERT_EQ(run({"unpack", backups + '/' + files[0], restored}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(restored).mid(4), ReadWholeFile(install.scratch("out.dat")).mid(4));
}

// "read --image": the data file and the image are one result, replaced together. Here the
// program may write files of 10000 bytes, enough for the image (and the backup) but not for
// the data file: neither old file is replaced.
TEST_F(SafeLinkCli, ReadReplacesTheDataFileAndTheImageTogetherOrNeither) {
    const QString image = randomImage("radio.img", 12);
    auto r = radio(2, {"--image", image});
    ASSERT_TRUE(QDir().mkpath(install.scratch("pair")));
    const QString out = scratchFile("pair/pair.dat", "the old data file");
    const QString img = scratchFile("pair/pair.img", "the old image");
    const QString folder = QFileInfo(out).path();
    const QStringList before = entries(folder);

    const ProcessResult p =
        run({"read", "--port", "COM2", out, "--image", img}, ChildLimits{10000, false});
    ASSERT_TRUE(p.finished) << qPrintable(p.err);
    EXPECT_EQ(p.exitCode, 1) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains(out + ": file too large")) << qPrintable(p.err);
    EXPECT_EQ(ReadWholeFile(out), "the old data file");
    EXPECT_EQ(ReadWholeFile(img), "the old image");
    EXPECT_EQ(entries(folder), before); // no temporary file left

    // With room for both, both are replaced.
    const ProcessResult both = run({"read", "--port", "COM2", out, "--image", img});
    EXPECT_EQ(both.exitCode, 0) << qPrintable(both.err);
    EXPECT_EQ(ReadWholeFile(out).size(), DataFileLayout::kFileSize);
    EXPECT_EQ(ReadWholeFile(img).left(kImageReadEnd), ReadWholeFile(image).left(kImageReadEnd));
}

// The backup of each read is the file it names, holding what that read read: two radios read
// at once, round after round, never share or overwrite a backup.
TEST_F(SafeLinkCli, ConcurrentReadsEachKeepTheBackupTheyName) {
    const QByteArray images[2] = {RandomImage(21), RandomImage(22)};
    auto a = radio(2, {"--image", scratchFile("a.img", images[0])});
    auto b = radio(3, {"--image", scratchFile("b.img", images[1])});
    static const QRegularExpression backupLine("^backup: (.+)$",
                                               QRegularExpression::MultilineOption);
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QProcess> reads[2] = {
            start({"read", "--port", "COM2", install.scratch("a.dat")}),
            start({"read", "--port", "COM3", install.scratch("b.dat")})};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(reads[i]->waitForFinished(60000));
            const QString err = QString::fromUtf8(reads[i]->readAllStandardError());
            ASSERT_EQ(reads[i]->exitCode(), 0) << qPrintable(err);
            const QRegularExpressionMatch m = backupLine.match(err);
            ASSERT_TRUE(m.hasMatch()) << qPrintable(err);
            EXPECT_EQ(ReadWholeFile(m.captured(1)).left(kImageReadEnd),
                      images[i].left(kImageReadEnd))
                << qPrintable(m.captured(1));
        }
    }
}

// Reading a radio that has not changed since its last backup keeps no second copy: the read
// says which backup holds its memory already.
TEST_F(SafeLinkCli, AReadOfAnUnchangedRadioNamesTheBackupThatHoldsIt) {
    const QString image = randomImage("radio.img", 23);
    auto r = radio(2, {"--image", image});
    const ProcessResult first = run({"read", "--port", "COM2", install.scratch("1.dat")});
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    const QStringList kept = backupFiles();
    ASSERT_EQ(kept.size(), 1);
    const QString path = backups + '/' + kept[0];

    const ProcessResult again = run({"read", "--port", "COM2", install.scratch("2.dat")});
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_EQ(backupFiles(), kept);
    EXPECT_TRUE(again.err.contains("Read Data Completed.\n  (The radio's memory is the same as "
                                   "in the backup " +
                                   path + ", so no new copy was kept.)"))
        << qPrintable(again.err);
    EXPECT_TRUE(again.err.contains("backup: " + path + "\n")) << qPrintable(again.err);
    EXPECT_EQ(ReadWholeFile(install.scratch("2.dat")), ReadWholeFile(install.scratch("1.dat")));
}

// A relative backup folder in mysetup.ini lies beside the settings file, wherever the program
// is started from.
TEST_F(SafeLinkCli, ARelativeBackupFolderIsTakenFromTheSettingsFilesFolder) {
    ASSERT_TRUE(IniFile(install.settingsFile()).write("backup", "Folder", "kept-reads"));
    auto r = radio(2, {"--image", randomImage("radio.img", 24)});
    QProcess p;
    p.setWorkingDirectory(install.scratch(""));
    p.start(install.program("qm8300"), {"read", "--port", "COM2", install.scratch("out.dat")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QString expected = QFileInfo(install.settingsFile()).path() + "/kept-reads";
    EXPECT_EQ(QDir(expected).entryList({"*.img"}, QDir::Files).size(), 1) << qPrintable(expected);
    EXPECT_FALSE(QFileInfo::exists(install.scratch("kept-reads")));
}

TEST_F(SafeLinkCli, AFailedBackupIsReportedButTheReadStillCounts) {
    // The backup folder's place is taken by a file: no backup can be written there.
    ASSERT_TRUE(WriteWholeFile(backups, "not a folder"));
    auto r = radio(2, {"--image", randomImage("radio.img", 9)});
    const QString out = install.scratch("out.dat");
    const ProcessResult p = run({"read", "--port", "COM2", out});
    EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("The backup copy of the radio's memory could not be saved."))
        << qPrintable(p.err);
    EXPECT_EQ(ReadWholeFile(out).size(), DataFileLayout::kFileSize);

    // A write with --backup writes nothing when its backup fails.
    const ProcessResult w = run({"write", "--port", "COM2", "--backup", dataFile(10)});
    EXPECT_EQ(w.exitCode, 1);
    EXPECT_TRUE(w.err.contains("nothing was written")) << qPrintable(w.err);
    EXPECT_FALSE(w.err.contains("Write Data Completed."));
}

TEST_F(SafeLinkCli, BackupBeforeWriteAndVerifyAfterWrite) {
    const QString before = randomImage("before.img", 3);
    const QString saved = install.scratch("radio-after.img");
    auto r = radio(2, {"--image", before, "--save", saved});
    const ProcessResult p = run({"write", "--port", "COM2", "--backup", "--verify", dataFile(4)});
    ASSERT_EQ(p.exitCode, 0) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("Verify after write: the radio holds exactly what was written."))
        << qPrintable(p.err);
    const QStringList files = backupFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(ReadWholeFile(backups + '/' + files[0]).left(kImageReadEnd),
              ReadWholeFile(before).left(kImageReadEnd));
}

TEST_F(SafeLinkCli, VerifyNamesTheByteTheRadioDidNotKeep) {
    // 0x15 is the first transmit frequency byte of channel 1 of group A.
    auto r = radio(2, {"--weak-cell", "21"});
    const ProcessResult p = run({"write", "--port", "COM2", "--verify", dataFile(5)});
    EXPECT_EQ(p.exitCode, 1) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("Write Data Completed.")) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("Verify after write: the radio does not hold what was written."));
    EXPECT_TRUE(p.err.contains("0x0015 channel 1 of group A, transmit frequency"))
        << qPrintable(p.err);
    EXPECT_EQ(p.err.count("0x0"), 1) << qPrintable(p.err); // that byte only
}

TEST_F(SafeLinkCli, AWriteCutOffAfterBlocksWereTakenSaysTheRadioIsPartlyWritten) {
    auto r = radio(2, {"--unplug-block", "200"});
    const ProcessResult p = run({"write", "--port", "COM2", dataFile(6)});
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_TRUE(p.err.contains("The radio now holds a partly written memory. Write again to "
                               "complete it."))
        << qPrintable(p.err);
    EXPECT_FALSE(p.err.contains("Write Data Completed."));
}

TEST_F(SafeLinkCli, CtrlCStopsAWriteAfterTheBlockInFlight) {
    auto r = radio(2, {"--pace"});
    auto p = start({"write", "--port", "COM2", dataFile(8)});
    QString err;
    ASSERT_TRUE(waitForErr(*p, "10%", err)) << qPrintable(err);
    ::kill(pid_t(p->processId()), SIGINT);
    ASSERT_TRUE(p->waitForFinished(20000));
    err += QString::fromUtf8(p->readAllStandardError());
    EXPECT_EQ(p->exitCode(), 130) << qPrintable(err);
    EXPECT_TRUE(err.contains("partly written memory")) << qPrintable(err);
    EXPECT_FALSE(err.contains("Write Data Completed."));
}

TEST_F(SafeLinkCli, CtrlCStopsAReadWithoutAnOutputFile) {
    auto r = radio(2, {"--pace"});
    const QString out = install.scratch("never.dat");
    auto p = start({"read", "--port", "COM2", out});
    QString err;
    ASSERT_TRUE(waitForErr(*p, "10%", err)) << qPrintable(err);
    ::kill(pid_t(p->processId()), SIGINT);
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitCode(), 130);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(backupFiles().isEmpty());
}

// SIGTERM and a hang-up (the terminal closed) stop a write as Ctrl-C does: after the block in
// flight, with the end command and the partly-written warning; the exit status and the cause
// name the signal.
TEST_F(SafeLinkCli, ASignalStopsAWriteAfterTheBlockInFlightAndIsNamed) {
    const struct {
        int signal;
        int exitCode;
        const char* name;
    } cases[] = {{SIGHUP, 129, "SIGHUP"}, {SIGTERM, 143, "SIGTERM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = radio(2, {"--pace"});
        auto p = start({"write", "--port", "COM2", dataFile(11)});
        QString err;
        ASSERT_TRUE(waitForErr(*p, "10%", err)) << qPrintable(err);
        ::kill(pid_t(p->processId()), c.signal);
        ASSERT_TRUE(p->waitForFinished(20000));
        err += QString::fromUtf8(p->readAllStandardError());
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), c.exitCode) << qPrintable(err);
        EXPECT_TRUE(err.contains("The radio now holds a partly written memory."))
            << qPrintable(err);
        EXPECT_TRUE(err.contains(QStringLiteral("qm8300: stopped by a signal (%1)").arg(c.name)))
            << qPrintable(err);
        EXPECT_FALSE(err.contains("stopped by the user"));
    }
}

// The radio stored the first block but its acknowledgement was lost or garbled: the user
// gave up, yet the radio may have changed, and is said to.
TEST_F(SafeLinkCli, AWriteWhoseFirstAcknowledgementWentAstraySaysTheRadioMayBePartlyWritten) {
    const QStringList faults[] = {{"--lose-ack", "1"}, {"--corrupt-block", "1"}};
    for (const QStringList& fault : faults) {
        SCOPED_TRACE(fault.join(' ').toStdString());
        auto r = radio(2, fault);
        const ProcessResult p = run({"write", "--port", "COM2", dataFile(13)});
        EXPECT_EQ(p.exitCode, 1) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains(
            "The radio may now hold a partly written memory. Write again to complete it."))
            << qPrintable(p.err);
        EXPECT_FALSE(p.err.contains("Write Data Completed."));
    }
}

// A pulled cable (the emulator closes its side of the pseudo-terminal) is said as the serial
// device disappearing, not as the system's bare words for the failed call.
TEST_F(SafeLinkCli, APulledCableIsSaidAsTheDeviceDisappearing) {
    auto r = radio(2, {"--unplug-block", "200"});
    const ProcessResult p = run({"write", "--port", "COM2", dataFile(14)});
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_TRUE(p.err.contains(QStringLiteral("the serial device %1 disappeared").arg(r->device())))
        << qPrintable(p.err);
}

// Verify after write names an option as the options window labels it.
TEST_F(SafeLinkCli, VerifyNamesAnOptionByItsWindowLabel) {
    // 0x1D64 is the low byte of the CW side tone.
    auto r = radio(2, {"--weak-cell", QString::number(0x1D64)});
    const ProcessResult p = run({"write", "--port", "COM2", "--verify", dataFile(15)});
    EXPECT_EQ(p.exitCode, 1) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("0x1d64 option CW Side Tone[Hz]: written")) << qPrintable(p.err);
    EXPECT_FALSE(p.err.contains("CwSideTone"));
}

// A verify read that fails after a complete write: the write is said to be complete and the
// check to have failed, with why.
TEST_F(SafeLinkCli, AFailedVerifyReadSaysTheWriteCompleted) {
    // The radio counts the write's 477 blocks: block 500 is read back during the verify.
    auto r = radio(2, {"--drop-block", "500"});
    const ProcessResult p = run({"write", "--port", "COM2", "--verify", dataFile(16)});
    EXPECT_EQ(p.exitCode, 1) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("Write Data Completed.")) << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("Verify after write: the write is complete, but reading the radio "
                               "back failed, so it was not checked."))
        << qPrintable(p.err);
    EXPECT_TRUE(p.err.contains("the radio stopped answering")) << qPrintable(p.err);
}

// A backup folder that cannot be made is said with the cause.
TEST_F(SafeLinkCli, ABackupFolderThatCannotBeMadeIsSaidWithTheCause) {
    ASSERT_TRUE(WriteWholeFile(backups, "not a folder"));
    const struct {
        QString folder;
        QString cause;
    } cases[] = {
        {backups, backups + " is not a folder"},
        {backups + "/inner", backups + " is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ASSERT_TRUE(IniFile(install.settingsFile()).write("backup", "Folder", c.folder));
        auto r = radio(2);
        const ProcessResult p = run({"read", "--port", "COM2", install.scratch("out.dat")});
        EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
        EXPECT_TRUE(p.err.contains(
            QStringLiteral("cannot create the backup folder %1: %2").arg(c.folder, c.cause)))
            << qPrintable(p.err);
    }
}

// A port the user may not open is marked with the group to join. Permissions cannot be seen
// as root: qm8300 runs as nobody.
TEST_F(LinkCli, PortsMarksAPortTheUserMayNotOpen) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run qm8300 as nobody beside a terminal owned by root";
    auto r = radio(4);
    const QProcessEnvironment env = openToEveryone();
    setMode(install.settingsFile(), 0666);
    const ProcessResult mine = run({"ports"});
    EXPECT_EQ(mine.exitCode, 0) << qPrintable(mine.err);
    EXPECT_FALSE(mine.out.contains("no permission")) << qPrintable(mine.out);

    const ProcessResult theirs = run({"ports"}, ChildLimits{-1, true}, env);
    ASSERT_TRUE(theirs.finished) << qPrintable(theirs.err);
    EXPECT_EQ(theirs.exitCode, 0) << qPrintable(theirs.err);
    const QString line = theirs.out.split('\n').filter(r->device()).value(0);
    EXPECT_TRUE(line.startsWith("COM4 ")) << qPrintable(theirs.out);
    // The terminal's group (tty on most systems) is the one to join.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(r->device()).constData(), &st), 0);
    const struct group* g = ::getgrgid(st.st_gid);
    const QString expected = st.st_gid != 0 && g
                                 ? QStringLiteral("(no permission: join the %1 group)")
                                       .arg(QString::fromLocal8Bit(g->gr_name))
                                 : QStringLiteral("(no permission to open it)");
    EXPECT_TRUE(line.endsWith(expected)) << qPrintable(line);
}

} // namespace
} // namespace qm::test
