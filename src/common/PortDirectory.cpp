/*
 * Keeps the mapping of COM numbers to serial device paths in the settings file's serial-ports
 * section. storedPorts reads the mapping. ListSerialPorts gives each system port the file lacks
 * the lowest free number and may store it. RegisterSerialDevice and ReleaseSerialDevice move or
 * clear one mapping. Devices are compared by resolved path, and a cleared mapping is written as an
 * empty value, which storedPorts then ignores.
 */
#include "common/PortDirectory.h"

#include "common/IniFile.h"

#include <QFileInfo>
#include <QMap>
#include <QSerialPortInfo>

#include <algorithm>

namespace qm {

namespace {

// The same device under two spellings (a symbolic link, "..") counts once.
QString canonicalDevice(const QString& device) {
    // A path that cannot be resolved is made absolute, so "ttyUSB0" and "./ttyUSB0" still compare
    // equal.
    const QFileInfo info(device);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool deviceExists(const QString& device) {
    return QFileInfo::exists(device);
}

// Number -> device of every non-empty key of the section, in file order of the numbers.
QMap<int, QString> storedPorts(const IniText& ini) {
    QMap<int, QString> ports;
    for (const QString& key : ini.keys(kSerialPortsSection)) {
        // Only the first key that names a number counts: after "COM3", a later "COM03" is skipped.
        const auto number = ParsePortName(key);
        if (!number || ports.contains(*number))
            continue;
        const QString device = ini.read(kSerialPortsSection, key).value_or(QString());
        if (!device.isEmpty())
            ports.insert(*number, device);
    }
    return ports;
}

// The lowest number that no key names a device with.
int lowestFreeNumber(const QMap<int, QString>& ports) {
    // Gaps are filled first: with COM1 and COM3 stored, the result is 2.
    int n = 1;
    while (ports.contains(n))
        ++n;
    return n;
}

std::optional<int> numberOfDevice(const QMap<int, QString>& ports, const QString& device) {
    const QString wanted = canonicalDevice(device);
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        if (canonicalDevice(it.value()) == wanted)
            return it.key();
    return std::nullopt;
}

} // namespace

QString PortName(int number) {
    return QStringLiteral("COM%1").arg(number);
}

std::optional<int> ParsePortName(const QString& name) {
    // "COM" may be in any case, followed by one to three digits giving a number from 1 to
    // kHighestPortNumber: "com007" gives 7, while "COM0" and "COM1a" give nothing.
    const QString t = name.trimmed();
    if (!t.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString digits = t.mid(3);
    if (digits.isEmpty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const int n = digits.toInt();
    if (n < 1 || n > kHighestPortNumber)
        return std::nullopt;
    return n;
}

QList<SerialPortEntry> ListSerialPorts(const QString& settingsFile, PortScan scan,
                                       QString* notSaved, NewPortNumbers numbers) {
    // One read of the file, and one write for all the new numbers.
    IniFile::Edit ini(settingsFile);
    // Each set() below is held in ini until the one commit().
    QMap<int, QString> ports = storedPorts(ini);

    if (scan == PortScan::SystemAndSettings) {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            const QString device = info.systemLocation();
            // A device already numbered, under any spelling that resolves to it, keeps its number.
            if (device.isEmpty() || numberOfDevice(ports, device))
                continue;
            const int n = lowestFreeNumber(ports);
            // Once the numbers run out, the remaining system ports get no number.
            if (n > kHighestPortNumber)
                break;
            ports.insert(n, device);
            ini.set(kSerialPortsSection, PortName(n), device);
        }
    }
    // Numbers that cannot be stored still hold for this listing.
    if (numbers == NewPortNumbers::Store && !ini.commit() && notSaved)
        *notSaved = QStringLiteral("%1: %2").arg(settingsFile, ini.errorString());

    QList<SerialPortEntry> present;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        if (deviceExists(it.value()))
            present.append({it.key(), it.value()});
    return present; // QMap keeps the numbers in order
}

QString DeviceOfPort(const QString& settingsFile, int number, PortScan scan) {
    for (const SerialPortEntry& entry : ListSerialPorts(settingsFile, scan, nullptr))
        if (entry.number == number)
            return entry.device;
    // An empty string when number names no present device.
    return {};
}

bool RegisterSerialDevice(const QString& settingsFile, int number, const QString& device,
                          QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (number < 1 || number > kHighestPortNumber)
        return fail(
            QStringLiteral("port number %1 is outside 1..%2").arg(number).arg(kHighestPortNumber));
    if (device.isEmpty())
        return fail(QStringLiteral("no device given"));

    IniFile::Edit ini(settingsFile);
    const QMap<int, QString> ports = storedPorts(ini);
    const QString wanted = canonicalDevice(device);
    // Any other number that maps the same device is cleared, so that a device holds one number.
    // The device is then written under the requested number, replacing whatever that number held.
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        if (it.key() != number && canonicalDevice(it.value()) == wanted)
            ini.set(kSerialPortsSection, PortName(it.key()), QString());
    ini.set(kSerialPortsSection, PortName(number), device);
    if (!ini.commit())
        return fail(ini.errorString());
    return true;
}

bool ReleaseSerialDevice(const QString& settingsFile, int number, const QString& device) {
    IniFile::Edit ini(settingsFile);
    const QMap<int, QString> ports = storedPorts(ini);
    // Clears the number only while it still names this device; a number remapped meanwhile is left
    // alone and false is returned.
    if (!ports.contains(number) || canonicalDevice(ports.value(number)) != canonicalDevice(device))
        return false;
    ini.set(kSerialPortsSection, PortName(number), QString());
    return ini.commit();
}

} // namespace qm
