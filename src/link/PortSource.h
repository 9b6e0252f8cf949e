#pragma once
// Where the link finds its serial ports: the present ports with their COM numbers (for the
// settings search) and the device of one number (for opening the port of the settings).
#include "common/PortDirectory.h"

#include <QList>
#include <QString>

namespace qm {

class PortSource {
public:
    virtual ~PortSource() = default;
    // The present ports, ordered by number.
    virtual QList<SerialPortEntry> ports() = 0;
    // The device of port number; empty when there is none.
    virtual QString deviceOf(int number) = 0;
};

// The port directory of the settings file (shared with the factory tool).
class DirectoryPortSource final : public PortSource {
public:
    explicit DirectoryPortSource(QString settingsFile, PortScan scan = PortScan::SystemAndSettings)
        : m_settingsFile(std::move(settingsFile)), m_scan(scan) {}
    QList<SerialPortEntry> ports() override { return ListSerialPorts(m_settingsFile, m_scan); }
    QString deviceOf(int number) override { return DeviceOfPort(m_settingsFile, number, m_scan); }

private:
    QString m_settingsFile;
    PortScan m_scan;
};

// One device chosen by hand (the command line's --port): it is the only port, whatever
// number the settings name.
class SinglePortSource final : public PortSource {
public:
    SinglePortSource(int number, QString device) : m_entry{number, std::move(device)} {}
    QList<SerialPortEntry> ports() override { return {m_entry}; }
    QString deviceOf(int) override { return m_entry.device; }

private:
    SerialPortEntry m_entry;
};

} // namespace qm
