// qm8300 as the Debian package installs it: started through a link from another folder (as
// /usr/bin/qm8300 leads into /usr/lib/<multiarch>/qm8300/V600), it finds its installation
// from its own real path; an installation marked per-user-settings is never written and
// each user's copy of mysetup.ini is used instead.
#include "support/CliTest.h"

#include "common/IniFile.h"
#include "common/Licence.h"
#include "common/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

class InstalledCli : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(home.filePath("bin")));
        ASSERT_TRUE(QFile::link(install.program("qm8300"), home.filePath("bin/qm8300")));
        // A device the port directory lists when a settings file names it.
        device = install.scratch("device");
        ASSERT_TRUE(WriteWholeFile(device, ""));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    }
    ProcessResult runLinked(const QStringList& args) {
        return RunProgram(home.filePath("bin/qm8300"), args, env);
    }
    QString userCopy() const { return home.filePath("config/QM_8300/mysetup.ini"); }
    void markInstallation() {
        ASSERT_TRUE(WriteWholeFile(install.root() + "/language/" + kPerUserSettingsMark, "x"));
    }

    QTemporaryDir home;
    QString device;
    QProcessEnvironment env;
};

TEST_F(InstalledCli, ThroughALinkItUsesTheInstallationOfItsRealPath) {
    ASSERT_TRUE(IniFile(install.settingsFile()).write("SerialPorts", "COM7", device));
    const ProcessResult r = runLinked({"ports"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.contains(QRegularExpression("^COM7 +" + QRegularExpression::escape(device),
                                                  QRegularExpression::MultilineOption)))
        << qPrintable(r.out);
    EXPECT_FALSE(QFile::exists(userCopy())) << "an unmarked writable installation is used itself";
}

TEST_F(InstalledCli, AMarkedInstallationIsReadThroughTheUsersCopy) {
    markInstallation();
    const QByteArray installed = ReadWholeFile(install.settingsFile());

    // The first start copies the installation's file; a port the user's copy names is listed,
    // one only the installation's file names is not.
    ProcessResult r = runLinked({"new", install.scratch("a.dat")});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    ASSERT_TRUE(QFile::exists(userCopy()));
    EXPECT_EQ(ReadWholeFile(userCopy()), installed);

    ASSERT_TRUE(IniFile(userCopy()).write("SerialPorts", "COM5", device));
    r = runLinked({"ports"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.contains(QRegularExpression("^COM5 ", QRegularExpression::MultilineOption)))
        << qPrintable(r.out);
    EXPECT_EQ(ReadWholeFile(install.settingsFile()), installed) << "the installation was written";
}

TEST_F(InstalledCli, PortsMarkTheSelectedAndTheGoneOnes) {
    IniFile ini(install.settingsFile());
    ASSERT_TRUE(ini.write("SerialPorts", "COM3", device));
    ASSERT_TRUE(ini.write("SerialPorts", "COM8", install.scratch("ttyUSB-unplugged")));
    ASSERT_TRUE(ini.write("language", "comPort", "3"));
    const ProcessResult r = runLinked({"ports"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // (The system's own serial ports, if any, are listed too.)
    EXPECT_TRUE(r.out.contains(QStringLiteral("COM3    %1  (selected)\n").arg(device)))
        << qPrintable(r.out);
    EXPECT_TRUE(r.out.endsWith(
        QStringLiteral("COM8    %1  (gone)\n").arg(install.scratch("ttyUSB-unplugged"))))
        << qPrintable(r.out);
}

TEST_F(InstalledCli, VersionSwitches) {
    for (const char* option : {"--version", "-V"}) {
        const ProcessResult r = runLinked({option});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << option;
        EXPECT_EQ(r.out, QStringLiteral("qm8300 " QM_PROGRAM_VERSION "\n") + kLicenceNotice)
            << option;
    }
    const ProcessResult wrong = runLinked({"--version", "extra"});
    EXPECT_EQ(wrong.exitCode, 2);
}

} // namespace
} // namespace qm::test
