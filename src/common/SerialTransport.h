#pragma once
// The serial port of a link operation behind a small interface, so that the link engine runs
// over a real port or, in its unit tests, over a fake that is fed chunks by hand.
//
// Line: 9600 baud, 8 data bits, no parity, 1 or 2 stop bits; handshaking 0 none, 1 XON/XOFF,
// 2 RTS/CTS, 3 RTS/CTS and XON/XOFF together.
//
// Receive threshold: the port reports received data only once at least the threshold is
// waiting, and then hands over everything waiting as one chunk. The link sets the threshold
// to the length of the reply it expects, so a whole reply normally arrives as one chunk.
//
// Latency: a real port is switched to the driver's low-latency mode while it is open, where
// the driver allows it (common/LowLatency.h).
#include "common/LowLatency.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include <functional>

namespace qm {

struct LineSettings {
    int stopBits = 1;    // 1 or 2
    int handshaking = 0; // 0..3
    bool operator==(const LineSettings&) const = default;
};

// Why a port did not open.
enum class OpenFailure { None, NoSuchDevice, Busy, PermissionDenied, Other };

class SerialTransport {
public:
    virtual ~SerialTransport() = default;

    // Opens device with the line settings, closing first what is open. False with
    // errorText() set when the device cannot be opened or configured.
    virtual bool open(const QString& device, const LineSettings& line) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void setReceiveThreshold(int bytes) = 0;
    // Throws away what waits in the input and the output buffer.
    virtual void clearBuffers() = 0;
    // Writes the frame in one piece; false with errorText() set when the port refuses it.
    virtual bool write(const QByteArray& frame) = 0;
    // The cause of the last failure, for the person in front of the program.
    virtual QString errorText() const = 0;
    virtual OpenFailure openFailure() const = 0;

    // A chunk of at least the threshold has arrived.
    std::function<void(const QByteArray& chunk)> onReceive;
    // The open port failed for good (adapter unplugged, device gone); it is already closed.
    std::function<void(const QString& cause)> onLost;
};

// The text of an open failure; group is the group owning the device (for a permission
// problem), systemText the system's own words (for any other failure).
QString OpenFailureText(OpenFailure failure, const QString& device, const QString& group,
                        const QString& systemText);

// SerialTransport over QSerialPort.
class QtSerialTransport final : public SerialTransport {
public:
    QtSerialTransport();
    ~QtSerialTransport() override;

    bool open(const QString& device, const LineSettings& line) override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    void setReceiveThreshold(int bytes) override { m_threshold = bytes < 1 ? 1 : bytes; }
    void clearBuffers() override;
    bool write(const QByteArray& frame) override;
    QString errorText() const override { return m_error; }
    OpenFailure openFailure() const override { return m_openFailure; }

    // The underlying port, for tests that look at its settings.
    const QSerialPort& port() const { return m_port; }

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    bool configure(const LineSettings& line);
    void failOpen(const QString& device);
    // Puts the driver's flags back and closes the port.
    void closePort();

    QSerialPort m_port;
    LowLatencyMode m_lowLatency;
    QString m_device;
    bool m_inWrite = false;
    int m_threshold = 1;
    QString m_error;
    OpenFailure m_openFailure = OpenFailure::None;
};

} // namespace qm
