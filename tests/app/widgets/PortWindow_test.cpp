// The port window on real pseudo-terminals registered in the settings file: which port it
// selects, what OK stores, and a port that goes away while the window is open.
#include "MainWindowFixture.h"

#include "app/widgets/FrmComSet.h"
#include "common/IniFile.h"
#include "common/PortDirectory.h"
#include "support/ChildLimits.h"
#include "support/TestFiles.h"
#include "support/TimerFiring.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace qm::test {
namespace {

// A pseudo-terminal; its device exists until close().
class PseudoTerminal {
public:
    // Opens a pseudo-terminal master without making it the test process's controlling terminal;
    // the device name is set only when open, grant and unlock all succeed, so on any failure it
    // stays empty, which startWithPorts asserts against for com1.
    PseudoTerminal() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_device = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~PseudoTerminal() { close(); }
    // Resetting the descriptor to -1 makes a second call, such as the destructor's after an
    // explicit close, do nothing.
    void close() {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }
    const QString& device() const { return m_device; }

private:
    int m_master = -1;
    QString m_device;
};

// Both pseudo-terminals are members, so each is opened before the test body and its device exists
// until the fixture is destroyed.
class PortWindowTest : public MainWindowFixture {
protected:
    // Ports COM1 and COM4 present, the stored port as given. COM4 is reached through a link
    // of the test's own, so that removing the link makes it vanish: a closed pseudo-terminal's
    // number may at once be taken by another test's.
    void startWithPorts(int storedPort) {
        startProgram();
        ASSERT_FALSE(com1.device().isEmpty());
        // COM1 is registered under its own device path, while COM4 is registered under the link,
        // so removing the link takes COM4 away while its terminal stays open.
        ASSERT_TRUE(RegisterSerialDevice(ctx.paths.settingsFile, 1, com1.device()));
        ASSERT_TRUE(QFile::link(com4.device(), com4Link()));
        ASSERT_TRUE(RegisterSerialDevice(ctx.paths.settingsFile, 4, com4Link()));
        // Only the context gets the stored port here; the settings file is not written.
        ctx.link.comPort = storedPort;
    }
    static QString selected(QWidget* window) {
        return window->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText();
    }
    static void click(QWidget* window, const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    QString com4Link() const { return install.scratch(QStringLiteral("ttyCOM4")); }

    PseudoTerminal com1;
    PseudoTerminal com4;
};

// storedPort is the port in the context before the window opens, selected the list text the window
// is expected to show, portAfterOk the port expected in the context, the settings file and the
// status panel after OK.
struct SelectionCase {
    int storedPort;
    const char* selected;
    int portAfterOk;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << "COM" << c.storedPort << " stored";
}

class PortSelectionTest : public PortWindowTest,
                          public ::testing::WithParamInterface<SelectionCase> {};

// whenModal is armed before the trigger because the modal window blocks the trigger until it
// closes; the handler records the list and the selection, then presses OK. For stored port 7,
// which is not in the list, the window shows COM1, the first entry, and OK stores 1.
TEST_P(PortSelectionTest, OpensOnTheStoredPortOrTheFirstAndOkStoresTheChoice) {
    startWithPorts(GetParam().storedPort);
    QStringList listed;
    QString shown;
    whenModal(window.get(), QStringLiteral("FrmComSet"), [&](QWidget* w) {
        listed = Combo1Items(w);
        shown = selected(w);
        click(w, "CommandOK");
    });
    menuEntry(QStringLiteral("mnuComm"))->trigger();

    EXPECT_EQ(listed, (QStringList{QStringLiteral("COM1"), QStringLiteral("COM4")}));
    EXPECT_EQ(shown, QString::fromLatin1(GetParam().selected));
    EXPECT_EQ(ctx.link.comPort, GetParam().portAfterOk);
    EXPECT_EQ(settingsValue(QStringLiteral("comPort")), QString::number(GetParam().portAfterOk));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Panel3"))->text(),
              QStringLiteral("COM%1").arg(GetParam().portAfterOk));
}

INSTANTIATE_TEST_SUITE_P(Ports, PortSelectionTest,
                         ::testing::Values(SelectionCase{4, "COM4", 4},
                                           SelectionCase{7, "COM1", 1}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) {
                             return "StoredCOM" + std::to_string(info.param.storedPort);
                         });

// The choice moves to COM1, but Cancel leaves the context at 4, and the settings file still reads
// 1.
TEST_F(PortWindowTest, CancelKeepsThePortAndTheFile) {
    startWithPorts(4);
    whenModal(window.get(), QStringLiteral("FrmComSet"), [&](QWidget* w) {
        w->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(0);
        click(w, "CommandCancel");
    });
    menuEntry(QStringLiteral("mnuComm"))->trigger();
    EXPECT_EQ(ctx.link.comPort, 4);
    EXPECT_EQ(settingsValue(QStringLiteral("comPort")), QStringLiteral("1"));
}

// FireTimer runs the window's refresh at once instead of waiting for its interval. With the COM4
// link removed, the list keeps only COM1, and both the shown choice and portId fall to it.
TEST_F(PortWindowTest, AVanishingPortLeavesTheListAndTheSelectionMovesToTheFirst) {
    startWithPorts(4);
    FrmComSet portWindow(ctx, window.get(), PortScan::SettingsOnly);
    portWindow.show();
    ASSERT_EQ(selected(&portWindow), QStringLiteral("COM4"));
    ASSERT_TRUE(QFile::remove(com4Link()));
    // The window's refresh comes round.
    ASSERT_TRUE(FireTimer(portWindow.findChild<QTimer*>(QStringLiteral("ReShowComPortTimer"))));
    EXPECT_EQ(Combo1Items(&portWindow), QStringList{QStringLiteral("COM1")});
    EXPECT_EQ(selected(&portWindow), QStringLiteral("COM1"));
    EXPECT_EQ(portWindow.portId(), 1);
}

// No port is registered here, so the list is empty; OK clears the context's port to 0, while the 3
// written to the file beforehand stays.
TEST_F(PortWindowTest, OkWithNoPortClearsThePortForThisRunOnly) {
    startProgram();
    ctx.link.comPort = 3;
    IniFile(ctx.paths.settingsFile)
        .writeInt(QStringLiteral("language"), QStringLiteral("comPort"), 3);
    whenModal(window.get(), QStringLiteral("FrmComSet"), [&](QWidget* w) {
        EXPECT_TRUE(Combo1Items(w).isEmpty());
        click(w, "CommandOK");
    });
    menuEntry(QStringLiteral("mnuComm"))->trigger();
    EXPECT_EQ(ctx.link.comPort, 0);
    EXPECT_EQ(settingsValue(QStringLiteral("comPort")), QStringLiteral("3"));
}

// A port that cannot be stored (the disk is full: here no file may grow past 4 KB) is still
// the port of this run; the user is told once a run, with the file and the cause.
TEST_F(PortWindowTest, APortThatCannotBeStoredHoldsForTheRunAndIsToldOnce) {
    // Each appended line is about 70 bytes, and the loop runs until the padding reaches at least
    // 20000, so the file is far past the 4096-byte limit applied below and any rewrite of it must
    // fail.
    startWithPorts(4);
    QByteArray padding;
    while (padding.size() < 20000)
        padding += "; a comment that makes the settings file larger than may be written\r\n";
    const QByteArray settings = ReadWholeFile(ctx.paths.settingsFile) + padding;
    ASSERT_TRUE(WriteWholeFile(ctx.paths.settingsFile, settings));
    // Clearing here counts only the messages caused by the two OKs.
    prompt.shown.clear();

    FileSizeLimit full(4096);
    ASSERT_TRUE(full.applied());
    // Index 0 is COM1 and index 1 is COM4, so the context goes to 1 and then to 4 even though
    // neither can be written.
    for (const int index : {0, 1}) {
        whenModal(window.get(), QStringLiteral("FrmComSet"), [&](QWidget* w) {
            w->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(index);
            click(w, "CommandOK");
        });
        menuEntry(QStringLiteral("mnuComm"))->trigger();
        EXPECT_EQ(ctx.link.comPort, index == 0 ? 1 : 4);
    }
    ASSERT_EQ(prompt.shown.size(), 1) << prompt.texts().join('\n').toStdString();
    EXPECT_EQ(prompt.shown[0].text, text(TextId::MsgSettingNotStored, kEnglish));
    EXPECT_TRUE(prompt.shown[0].detail.startsWith(ctx.paths.settingsFile + ": file too large"))
        << prompt.shown[0].detail.toStdString();
    // The file must match the bytes written before the limit, with no partial rewrite left behind.
    EXPECT_EQ(ReadWholeFile(ctx.paths.settingsFile), settings);
}

} // namespace
} // namespace qm::test
