// Which port is the cable: the present ports with what the system knows of them, the
// numbered devices that are gone, and the one-line form of the details.
#include "common/IniFile.h"
#include "common/PortDetails.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(PortDetailsTest, PresentPortsFirstThenTheGoneOnesByNumber) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("mysetup.ini");
    const QString present = dir.filePath("ttyPRESENT");
    QFile device(present);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    device.close();
    IniFile ini(settings);
    ASSERT_TRUE(ini.write("SerialPorts", "COM9", dir.filePath("ttyGONE9")));
    ASSERT_TRUE(ini.write("SerialPorts", "COM2", present));
    ASSERT_TRUE(ini.write("SerialPorts", "COM4", dir.filePath("ttyGONE4")));
    ASSERT_TRUE(ini.write("SerialPorts", "COM5", "")); // a freed number
    ASSERT_TRUE(ini.write("SerialPorts", "Other", dir.filePath("ttyNOTAPORT")));

    const QList<PortDetails> ports = DescribeSerialPorts(settings, PortScan::SettingsOnly);
    ASSERT_EQ(ports.size(), 3);
    EXPECT_EQ(ports[0], (PortDetails{2, present, true, {}, {}, {}, {}, false, {}}));
    EXPECT_EQ(ports[1],
              (PortDetails{4, dir.filePath("ttyGONE4"), false, {}, {}, {}, {}, false, {}}));
    EXPECT_EQ(ports[2],
              (PortDetails{9, dir.filePath("ttyGONE9"), false, {}, {}, {}, {}, false, {}}));
    // A device the system does not list as a serial port: nothing more is known of it.
    EXPECT_EQ(DescribeDevice(present).description, QString());
}

TEST(PortDetailsTest, LineTable) {
    struct Case {
        PortDetails port;
        const char* line;
    };
    const Case cases[] = {
        {{3, "/dev/ttyUSB0", true, "FT232R USB UART", "FTDI", "A50285BI", "0403:6001", false, {}},
         "FT232R USB UART, manufacturer FTDI, serial number A50285BI, USB 0403:6001"},
        {{1, "/dev/ttyACM0", true, "", "", "", "1a86:7523", false, {}}, "USB 1a86:7523"},
        {{2, "/dev/ttyUSB1", true, "USB Serial", "", "", "", false, {}}, "USB Serial"},
        {{4, "/dev/pts/3", true, "", "", "", "", false, {}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortDetailsLine(c.port), QString::fromUtf8(c.line));
    // The words in the interface language; names and numbers as the system gives them.
    EXPECT_EQ(PortDetailsLine(cases[0].port, kChinese),
              QString::fromUtf8("FT232R USB UART，制造商 FTDI，序列号 A50285BI，USB 0403:6001"));
}

} // namespace
} // namespace qm
