#include "common/SerialTransport.h"

#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace qm {

namespace {

QString groupOfFile(const struct stat& st) {
    if (const struct group* g = getgrgid(st.st_gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(st.st_gid);
}

// An open port that fails for good: a pulled USB cable or an adapter taken away. The system's
// own words ("Input/output error", or "Inappropriate ioctl for device" on a pseudo-terminal
// whose other side went away) say little, so the device's disappearance is said first.
QString lostText(const QString& device, const QString& systemText) {
    return QStringLiteral("the serial device %1 disappeared (cable pulled or adapter removed; "
                          "the system said: %2)")
        .arg(device, systemText);
}

} // namespace

QString OpenFailureText(OpenFailure failure, const QString& device, const QString& group,
                        const QString& systemText) {
    switch (failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::NoSuchDevice:
        return QStringLiteral("no such device: %1").arg(device);
    case OpenFailure::Busy:
        return QStringLiteral("device busy: %1 is in use by another program").arg(device);
    case OpenFailure::PermissionDenied:
        if (group.isEmpty() || group == QLatin1String("root"))
            return QStringLiteral("permission denied on %1").arg(device);
        return QStringLiteral("permission denied on %1; add yourself to the group %2 "
                              "(sudo usermod -aG %2 $USER, then log in again)")
            .arg(device, group);
    case OpenFailure::Other:
        break;
    }
    return QStringLiteral("%1: %2").arg(device, systemText);
}

QtSerialTransport::QtSerialTransport() {
    QObject::connect(&m_port, &QSerialPort::readyRead, &m_port, [this] { onReadyRead(); });
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError e) { onError(e); });
}

QtSerialTransport::~QtSerialTransport() {
    onReceive = nullptr;
    onLost = nullptr;
    closePort();
}

void QtSerialTransport::closePort() {
    m_lowLatency.restore();
    m_port.close();
}

bool QtSerialTransport::open(const QString& device, const LineSettings& line) {
    close();
    m_error.clear();
    m_openFailure = OpenFailure::None;
    m_device = device;
    m_port.setPortName(device);
    if (!m_port.open(QIODevice::ReadWrite)) {
        failOpen(device);
        return false;
    }
    if (!configure(line)) {
        m_openFailure = OpenFailure::Other;
        m_error = OpenFailureText(OpenFailure::Other, device, {}, m_port.errorString());
        m_port.close();
        return false;
    }
    // Refused by pseudo-terminals and by drivers without the setting: no failure.
    m_lowLatency.request(m_port.handle());
    return true;
}

bool QtSerialTransport::configure(const LineSettings& line) {
    const bool hardware = line.handshaking == 2 || line.handshaking == 3;
    const QSerialPort::FlowControl flow = hardware                ? QSerialPort::HardwareControl
                                          : line.handshaking == 1 ? QSerialPort::SoftwareControl
                                                                  : QSerialPort::NoFlowControl;
    if (!m_port.setBaudRate(QSerialPort::Baud9600) || !m_port.setDataBits(QSerialPort::Data8) ||
        !m_port.setParity(QSerialPort::NoParity) ||
        !m_port.setStopBits(line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) ||
        !m_port.setFlowControl(flow))
        return false;

    // Qt has no mode for RTS/CTS and XON/XOFF together: add XON/XOFF on the port itself.
    if (line.handshaking == 3) {
        struct termios tio {};
        if (tcgetattr(m_port.handle(), &tio) != 0)
            return false;
        tio.c_iflag |= IXON | IXOFF;
        if (tcsetattr(m_port.handle(), TCSANOW, &tio) != 0)
            return false;
    }

    // Radio cables often take their power from DTR and RTS. A pseudo-terminal or an adapter
    // without these lines refuses them (UnsupportedOperationError); that is no failure.
    m_port.setDataTerminalReady(true);
    if (!hardware)
        m_port.setRequestToSend(true);
    m_port.clearError();
    return true;
}

void QtSerialTransport::failOpen(const QString& device) {
    const int savedErrno = errno;
    const QString systemText = m_port.errorString();
    const QSerialPort::SerialPortError error = m_port.error();
    struct stat st {};
    QString group;
    if (::stat(device.toLocal8Bit().constData(), &st) != 0) {
        m_openFailure =
            errno == ENOENT || errno == ENOTDIR ? OpenFailure::NoSuchDevice : OpenFailure::Other;
    } else if (::access(device.toLocal8Bit().constData(), R_OK | W_OK) != 0) {
        m_openFailure = OpenFailure::PermissionDenied;
        group = groupOfFile(st);
    } else if (error == QSerialPort::DeviceNotFoundError) {
        m_openFailure = OpenFailure::NoSuchDevice;
    } else if (error == QSerialPort::PermissionError || savedErrno == EBUSY) {
        // The device is there and we may use it: another program holds it (lock file or
        // exclusive mode).
        m_openFailure = OpenFailure::Busy;
    } else {
        m_openFailure = OpenFailure::Other;
    }
    m_error = OpenFailureText(m_openFailure, device, group, systemText);
    m_port.clearError();
}

void QtSerialTransport::close() {
    if (m_port.isOpen())
        closePort();
    m_port.clearError();
}

void QtSerialTransport::clearBuffers() {
    if (m_port.isOpen())
        m_port.clear(QSerialPort::AllDirections);
}

bool QtSerialTransport::write(const QByteArray& frame) {
    if (!m_port.isOpen()) {
        m_error = QStringLiteral("%1: the port is not open").arg(m_device);
        return false;
    }
    // A failure while writing is reported by the result alone, not through onLost.
    m_inWrite = true;
    bool written = m_port.write(frame) == frame.size();
    // Hand the frame to the driver now rather than on the next pass of the event loop.
    if (written)
        written = m_port.flush() || m_port.bytesToWrite() == 0;
    m_inWrite = false;
    if (!written || !m_port.isOpen()) {
        if (m_port.isOpen()) {
            m_error = lostText(m_device, m_port.errorString());
            closePort();
        }
        return false;
    }
    return true;
}

void QtSerialTransport::onReadyRead() {
    if (m_port.bytesAvailable() < m_threshold)
        return;
    const QByteArray chunk = m_port.readAll();
    if (onReceive)
        onReceive(chunk);
}

void QtSerialTransport::onError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError &&
        error != QSerialPort::WriteError)
        return;
    if (!m_port.isOpen())
        return;
    // A vanished device keeps reporting the error at full speed until the port is closed.
    m_error = lostText(m_device, m_port.errorString());
    closePort();
    if (!m_inWrite && onLost)
        onLost(m_error);
}

} // namespace qm
