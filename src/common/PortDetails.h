#pragma once
// Which port is the cable: for each COM number the device and what the system knows of it
// (from QSerialPortInfo: a USB adapter's description, manufacturer, serial number and
// vendor:product), and the ports the settings file numbers whose device is gone (an adapter
// unplugged). The port window and "qm8300 ports" show the same.
#include "common/PortDirectory.h"
#include "common/Texts.h"

#include <QList>
#include <QString>

namespace qm {

struct PortDetails {
    int number = 0;
    QString device;
    bool present = true;
    QString description;  // "FT232R USB UART"
    QString manufacturer; // "FTDI"
    QString serialNumber; // "A50285BI"
    QString usbId;        // "0403:6001"; empty for a port that is no USB device
    // The user may not open the device (no read and write permission); accessGroup is then
    // the group that owns it, which the user would join (empty when that is root or unknown).
    bool noPermission = false;
    QString accessGroup;
    bool operator==(const PortDetails&) const = default;
};

// What the system knows of device (fields stay empty when it knows nothing: a
// pseudo-terminal, a port it does not list). number and present are left as they are.
PortDetails DescribeDevice(const QString& device);

// The present ports (ListSerialPorts) with their details, then the numbered devices that are
// gone (present false), each part by number.
// numbers and notSaved as for ListSerialPorts.
QList<PortDetails> DescribeSerialPorts(const QString& settingsFile,
                                       PortScan scan = PortScan::SystemAndSettings,
                                       QString* notSaved = nullptr,
                                       NewPortNumbers numbers = NewPortNumbers::Store);

// "(no permission: join the dialout group)" in the language languageId for a port the user
// may not open; empty for one they may.
QString PortPermissionNote(const PortDetails& port, int languageId = kEnglish);

// The details in one line in the language languageId, for the command line: "FT232R USB
// UART, manufacturer FTDI, serial number A50285BI, USB 0403:6001"; empty when nothing is known.
QString PortDetailsLine(const PortDetails& port, int languageId = kEnglish);

} // namespace qm
