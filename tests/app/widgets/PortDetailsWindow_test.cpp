// The port window's details under the list: the chosen number's device and what the system
// knows of it, the numbered ports that are gone, in the interface language, following the
// choice and the refresh.
#include "MainWindowFixture.h"

#include "app/widgets/FrmComSet.h"
#include "common/IniFile.h"
#include "common/PortDirectory.h"
#include "common/Texts.h"
#include "support/TimerFiring.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace qm::test {
namespace {

class PortDetailsWindowTest : public MainWindowFixture {
protected:
    // COM2 and COM4 present (plain files stand in for the devices), COM7 gone.
    void SetUp() override {
        startProgram();
        for (const QString& name : {QStringLiteral("tty2"), QStringLiteral("tty4")}) {
            QFile f(install.scratch(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(RegisterSerialDevice(ctx.paths.settingsFile, 2, install.scratch("tty2")));
        ASSERT_TRUE(RegisterSerialDevice(ctx.paths.settingsFile, 4, install.scratch("tty4")));
        ASSERT_TRUE(IniFile(ctx.paths.settingsFile)
                        .write("SerialPorts", "COM7", install.scratch("ttyUSB-unplugged")));
        ctx.link.comPort = 4;
    }
    static QString details(FrmComSet& w) {
        return w.findChild<QLabel*>(QStringLiteral("lblPortDetails"))->text();
    }
};

TEST_F(PortDetailsWindowTest, TheChosenPortsDeviceAndTheGonePorts) {
    FrmComSet w(ctx, window.get(), PortScan::SettingsOnly);
    w.show();
    EXPECT_EQ(Combo1Items(&w), (QStringList{"COM2", "COM4"})); // the gone port is no choice
    EXPECT_EQ(details(w), QStringLiteral("COM4: %1\nThe system knows nothing more of this "
                                         "device.\nGone (unplugged or removed): COM7 (%2)")
                              .arg(install.scratch("tty4"), install.scratch("ttyUSB-unplugged")));

    // Choosing another port shows its device.
    auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_TRUE(details(w).startsWith(QStringLiteral("COM2: ") + install.scratch("tty2")))
        << qPrintable(details(w));

    // A device that goes while the window is open is marked gone at the next refresh.
    ASSERT_TRUE(QFile::remove(install.scratch("tty2")));
    ASSERT_TRUE(FireTimer(w.findChild<QTimer*>(QStringLiteral("ReShowComPortTimer"))));
    EXPECT_TRUE(details(w).contains("COM2 (" + install.scratch("tty2"))) << qPrintable(details(w));
    EXPECT_EQ(Combo1Items(&w), QStringList{"COM4"});
    EXPECT_TRUE(details(w).startsWith(QStringLiteral("COM4: ")));
}

TEST_F(PortDetailsWindowTest, ChineseTextsAndNoPortAtAll) {
    ctx.languageId = kChinese;
    {
        FrmComSet w(ctx, window.get(), PortScan::SettingsOnly);
        EXPECT_TRUE(details(w).contains(QStringLiteral("系统没有此设备的更多信息。")));
        EXPECT_TRUE(details(w).contains(QStringLiteral("已移除（已拔出或已删除）：COM7")));
    }
    ASSERT_TRUE(QFile::remove(install.scratch("tty2")));
    ASSERT_TRUE(QFile::remove(install.scratch("tty4")));
    ctx.languageId = kEnglish;
    FrmComSet w(ctx, window.get(), PortScan::SettingsOnly);
    EXPECT_TRUE(Combo1Items(&w).isEmpty());
    EXPECT_TRUE(details(w).startsWith(QStringLiteral("No serial port is present.\nGone")))
        << qPrintable(details(w));
}

} // namespace
} // namespace qm::test
