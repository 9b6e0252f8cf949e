// The serial port directory on a real settings file: numbers kept once given, present
// devices only, ordered by number, registration and release.
#include "common/IniFile.h"
#include "common/PortDirectory.h"

#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm {
namespace {

class PortDirectoryTest : public ::testing::Test {
protected:
    // A file standing in for a device node that exists.
    QString device(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    void writeSettings(const QByteArray& text) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
    QString ini = dir.filePath("mysetup.ini");
};

TEST(PortNames, ParseAndShow) {
    EXPECT_EQ(PortName(3), QStringLiteral("COM3"));
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {{"COM3", 3},
                 {"com12", 12},
                 {" COM7 ", 7},
                 {"COM", std::nullopt},
                 {"COM0", std::nullopt},
                 {"COM1000", std::nullopt},
                 {"COMx", std::nullopt},
                 {"/dev/ttyUSB0", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParsePortName(c.text), c.number) << c.text;
}

TEST_F(PortDirectoryTest, ListsPresentDevicesOfTheSettingsByNumber) {
    const QString a = device("a");
    const QString b = device("b");
    writeSettings(("[language]\r\ncomPort=5\r\n[SerialPorts]\r\nCOM9=" + a + "\r\nCOM2=" + b +
                   "\r\nCOM4=" + dir.filePath("gone") + "\r\nCOM6=\r\nnote=x\r\n")
                      .toUtf8());
    const QList<SerialPortEntry> expected{{2, b}, {9, a}};
    EXPECT_EQ(ListSerialPorts(ini, PortScan::SettingsOnly), expected);
    EXPECT_EQ(DeviceOfPort(ini, 9, PortScan::SettingsOnly), a);
    EXPECT_EQ(DeviceOfPort(ini, 4, PortScan::SettingsOnly), QString()); // not present
}

TEST_F(PortDirectoryTest, SystemPortsKeepTheNumberTheyGetFirst) {
    const QString a = device("a");
    writeSettings(
        ("[SerialPorts]\r\nCOM1=" + a + "\r\nCOM3=" + dir.filePath("gone") + "\r\n").toUtf8());
    const QList<SerialPortEntry> first = ListSerialPorts(ini);
    const QList<SerialPortEntry> again = ListSerialPorts(ini);
    EXPECT_EQ(first, again);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first[0], (SerialPortEntry{1, a}));
    // Every system port got a number that no other device holds (1 and 3 are taken), the
    // lowest free ones in turn, and it is stored.
    const int systemPorts = static_cast<int>(QSerialPortInfo::availablePorts().size());
    QList<int> numbers;
    for (const auto& e : first)
        if (e.device != a)
            numbers << e.number;
    QList<int> lowestFree;
    for (int n = 2; lowestFree.size() < systemPorts; ++n)
        if (n != 3)
            lowestFree << n;
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, lowestFree);
    for (const auto& e : first)
        EXPECT_EQ(IniFile(ini).read("SerialPorts", PortName(e.number)), e.device);
}

TEST_F(PortDirectoryTest, RegisteringMovesADeviceAndReleasingFreesItsNumber) {
    const QString a = device("a");
    ASSERT_TRUE(RegisterSerialDevice(ini, 4, a));
    ASSERT_TRUE(RegisterSerialDevice(ini, 7, a)); // the same device under another number
    EXPECT_EQ(ListSerialPorts(ini, PortScan::SettingsOnly), (QList<SerialPortEntry>{{7, a}}));
    EXPECT_EQ(IniFile(ini).read("SerialPorts", "COM4"), QString());

    EXPECT_FALSE(ReleaseSerialDevice(ini, 7, device("b"))); // 7 does not name that device
    EXPECT_EQ(ListSerialPorts(ini, PortScan::SettingsOnly).size(), 1);
    EXPECT_TRUE(ReleaseSerialDevice(ini, 7, a));
    EXPECT_TRUE(ListSerialPorts(ini, PortScan::SettingsOnly).isEmpty());

    QString error;
    EXPECT_FALSE(RegisterSerialDevice(ini, 0, a, &error));
    EXPECT_FALSE(error.isEmpty());
    // A settings file that cannot be written (its folder is a file).
    EXPECT_FALSE(RegisterSerialDevice(a + "/mysetup.ini", 1, a, &error));
}

TEST_F(PortDirectoryTest, OtherKeysOfTheSettingsFileStayAsTheyWere) {
    writeSettings("[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n");
    ASSERT_TRUE(RegisterSerialDevice(ini, 3, device("a")));
    IniFile settings(ini);
    EXPECT_EQ(settings.read("language", "comPort"), QStringLiteral("3"));
    EXPECT_EQ(settings.read("language", "IsFirstRun"), QStringLiteral("0"));
}

} // namespace
} // namespace qm
