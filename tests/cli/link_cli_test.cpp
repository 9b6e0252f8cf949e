// Black-box tests of qm8300 ports/read/write/info: the staged program run as a process from a
// temporary installation, against qm8300-radio on a pseudo-terminal registered in that
// installation's mysetup.ini.
#include "common/IniFile.h"
#include "support/CliTest.h"
#include "support/RadioEmulatorProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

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
};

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
    EXPECT_EQ(ReadWholeFile(out).size(), 14531);
    EXPECT_EQ(ReadWholeFile(img).left(7680), ReadWholeFile(image).left(7680));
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
    ASSERT_EQ(radioMemory.size(), 8192);
    // Byte for byte what pack makes, except that the identity area holds the radio's own
    // identification.
    EXPECT_EQ(radioMemory.mid(16, 7568 - 16), expected.mid(16, 7568 - 16));
    EXPECT_EQ(radioMemory.mid(7582, 7648 - 7582), expected.mid(7582, 7648 - 7582));
    EXPECT_EQ(radioMemory.mid(7568, 5), QByteArray("PKT41"));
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
    QByteArray memory(8192, '\xFF');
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
    EXPECT_EQ(json["areaCode"].toString(), "0595");
    EXPECT_EQ(json["dealerCode"].toString(), "D-7");
    EXPECT_EQ(json["serialNumber"].toString(), "");
    EXPECT_EQ(json["radioType"].toString(), "KAVEL QM-8300");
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
    EXPECT_EQ(ReadWholeFile(out).size(), 14531);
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
         "Cannot Open Communication Port.\n  (no such device: /dev/qm8300-no-such-port)"},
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

} // namespace
} // namespace qm::test
