/*
 * Fills PortDetails for serial devices. describe() matches a device against the QSerialPortInfo
 * list by resolved path and tests whether the current user may read and write it.
 * DescribeSerialPorts describes each port ListSerialPorts returns, then appends the numbers the
 * settings file still maps to devices that no longer exist. PortDetailsLine and PortPermissionNote
 * turn one PortDetails into text in a chosen language.
 */
#include "common/PortDetails.h"

#include "common/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qm {

namespace {

// Falls back to the path as given when it cannot be resolved (a device that no longer exists), so
// the comparison still has text to work on.
QString sameDevice(const QString& device) {
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? device : canonical;
}

// Four lower-case hex digits, zero-padded: 0x403 gives "0403".
QString hex4(quint16 value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// The details of device among the system's ports.
PortDetails describe(const QString& device, const QList<QSerialPortInfo>& system) {
    PortDetails details;
    details.device = device;
    const QString wanted = sameDevice(device);
    // The first listed port whose resolved path matches is taken, so a symbolic link to a port
    // finds the port's entry.
    for (const QSerialPortInfo& info : system) {
        if (sameDevice(info.systemLocation()) != wanted)
            continue;
        details.description = info.description().trimmed();
        details.manufacturer = info.manufacturer().trimmed();
        details.serialNumber = info.serialNumber().trimmed();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            details.usbId =
                hex4(info.vendorIdentifier()) + QLatin1Char(':') + hex4(info.productIdentifier());
        break;
    }
    // Whether this user may open it: read and write permission, as the open asks for.
    const QByteArray path = QFile::encodeName(device);
    struct stat st {};
    // noPermission is set only when the device exists and access() fails with EACCES; errno is
    // read directly after access(). A missing device or any other error leaves it false.
    if (::stat(path.constData(), &st) == 0 && ::access(path.constData(), R_OK | W_OK) != 0 &&
        errno == EACCES) {
        details.noPermission = true;
        // Group 0 is skipped, and a group id that getgrgid cannot resolve leaves accessGroup
        // empty.
        if (st.st_gid != 0)
            if (const struct group* g = ::getgrgid(st.st_gid))
                details.accessGroup = QString::fromLocal8Bit(g->gr_name);
    }
    return details;
}

} // namespace

PortDetails DescribeDevice(const QString& device) {
    return describe(device, QSerialPortInfo::availablePorts());
}

QList<PortDetails> DescribeSerialPorts(const QString& settingsFile, PortScan scan,
                                       QString* notSaved, NewPortNumbers numbers) {
    QList<PortDetails> out;
    QList<int> present;
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    for (const SerialPortEntry& entry : ListSerialPorts(settingsFile, scan, notSaved, numbers)) {
        PortDetails details = describe(entry.device, system);
        details.number = entry.number;
        out << details;
        present << entry.number;
    }
    QList<PortDetails> gone;
    // The settings file is read again, after ListSerialPorts may have stored new numbers.
    const IniFile ini(settingsFile);
    for (const QString& key : ini.keys(kSerialPortsSection)) {
        const std::optional<int> number = ParsePortName(key);
        const QString device = ini.read(kSerialPortsSection, key).value_or(QString());
        // Skips keys that are not COM names, empty devices, numbers already listed as present, and
        // devices whose path still exists.
        if (!number || device.isEmpty() || present.contains(*number) || QFileInfo::exists(device))
            continue;
        PortDetails details;
        details.number = *number;
        details.device = device;
        details.present = false;
        gone << details;
    }
    std::sort(gone.begin(), gone.end(),
              [](const PortDetails& a, const PortDetails& b) { return a.number < b.number; });
    // The present ports keep the order ListSerialPorts gave them; the gone ones follow, sorted by
    // number.
    return out + gone;
}

QString PortDetailsLine(const PortDetails& port, int languageId) {
    QStringList parts;
    if (!port.description.isEmpty())
        parts << port.description;
    if (!port.manufacturer.isEmpty())
        parts << text(TextId::PortLineManufacturer, languageId).arg(port.manufacturer);
    if (!port.serialNumber.isEmpty())
        parts << text(TextId::PortLineSerialNumber, languageId).arg(port.serialNumber);
    if (!port.usbId.isEmpty())
        parts << QStringLiteral("USB %1").arg(port.usbId);
    // When no field is known, the list is empty and the joined line is empty.
    return parts.join(text(TextId::PortLineSeparator, languageId));
}

QString PortPermissionNote(const PortDetails& port, int languageId) {
    if (!port.noPermission)
        return {};
    if (port.accessGroup.isEmpty())
        return text(TextId::PortLineNoPermission, languageId);
    return text(TextId::PortLineNoPermissionGroup, languageId).arg(port.accessGroup);
}

} // namespace qm
