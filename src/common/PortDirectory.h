#pragma once
// The serial port directory: which devices of this computer are serial ports, and the COM
// number each of them is known by.
//
// A device keeps the number it was given once; the numbers live in section "SerialPorts" of
// mysetup.ini, one key per port ("COM3=/dev/ttyUSB0"), shared by both programs so that
// "COM3" means the same device to each. The ports listed are the serial ports the system
// reports plus the devices named in that section that exist (pseudo-terminals, rfcomm). A
// system port without a number gets the lowest number no key uses and is written to the
// file. A key with an empty value frees its number.
#include <QList>
#include <QString>
#include <optional>

namespace qm {

struct SerialPortEntry {
    int number = 0; // n of "COM" n
    QString device; // /dev/ttyUSB0
    bool operator==(const SerialPortEntry&) const = default;
};

enum class PortScan {
    SystemAndSettings, // the system's serial ports and the devices named in the settings file
    SettingsOnly,      // only the devices named in the settings file (tests, fixed set-ups)
};

inline const QString kSerialPortsSection = QStringLiteral("SerialPorts");
constexpr int kHighestPortNumber = 999;

// "COM" followed by the number.
QString PortName(int number);
// The number of "COMn" (any case, blanks around allowed); nullopt for anything else.
std::optional<int> ParsePortName(const QString& name);

// What becomes of the numbers new system ports get in a listing.
enum class NewPortNumbers {
    Store,           // stored in the settings file
    ThisListingOnly, // not stored: the file is not touched (the shell's completion)
};

// The present serial ports ordered by number. New system ports get their number here and it
// is stored (one write of the file for all of them); when the file cannot be written they
// keep it for this listing only, and notSaved (when given) is set to "file: cause". With
// NewPortNumbers::ThisListingOnly nothing is stored and the file is only read.
QList<SerialPortEntry> ListSerialPorts(const QString& settingsFile,
                                       PortScan scan = PortScan::SystemAndSettings,
                                       QString* notSaved = nullptr,
                                       NewPortNumbers numbers = NewPortNumbers::Store);

// The device of a present port; empty when no present port has that number.
QString DeviceOfPort(const QString& settingsFile, int number,
                     PortScan scan = PortScan::SystemAndSettings);

// Gives device the number (for a pseudo-terminal or rfcomm device the system does not
// list); another key that names the same device is freed. False with error set when the
// number is out of range or the file cannot be written.
bool RegisterSerialDevice(const QString& settingsFile, int number, const QString& device,
                          QString* error = nullptr);

// Frees number when it still names device (a device that goes away for good).
bool ReleaseSerialDevice(const QString& settingsFile, int number, const QString& device);

} // namespace qm
