#pragma once
// The serial line and the reply timer of a link under fuzzing. Frames written go to the radio
// emulator's protocol (when the radio is on this device with these line settings); its
// replies wait in a queue until the input delivers them, whole, damaged, split into single
// bytes, late or never. Bytes arriving are handed to the link under the port's receive
// threshold rule, as QSerialPort does. Nothing here sleeps or recurses.
#include "FuzzInput.h"
#include "RadioProtocol.h"
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qm::fuzz {

class FuzzLine : public SerialTransport {
public:
    emulator::RadioProtocol* radio = nullptr;
    QString radioDevice;
    LineSettings radioLine;
    QString failingDevice; // this device does not open
    int framesWritten = 0;

    bool open(const QString& device, const LineSettings& line) override {
        close();
        if (device.isEmpty() || device == failingDevice) {
            m_error = QStringLiteral("%1: no such device").arg(device);
            return false;
        }
        m_open = true;
        m_device = device;
        m_line = line;
        return true;
    }
    void close() override {
        m_open = false;
        m_pending.clear();
        m_queued.clear();
    }
    bool isOpen() const override { return m_open; }
    void setReceiveThreshold(int bytes) override { m_threshold = bytes < 1 ? 1 : bytes; }
    void clearBuffers() override { m_pending.clear(); }
    bool write(const QByteArray& frame) override {
        if (!m_open) {
            m_error = QStringLiteral("not open");
            return false;
        }
        ++framesWritten;
        if (radio && m_device == radioDevice) {
            const auto out = radio->receive(frame, m_line == radioLine);
            for (const QByteArray& r : out.replies)
                m_queued.append(r);
        }
        return true;
    }
    QString errorText() const override { return m_error; }
    OpenFailure openFailure() const override { return OpenFailure::None; }

    bool hasQueued() const { return !m_queued.isEmpty(); }

    // Bytes arriving on the line.
    void feed(const QByteArray& bytes) {
        if (!m_open || bytes.isEmpty())
            return;
        m_pending += bytes;
        if (m_pending.size() >= m_threshold) {
            const QByteArray chunk = m_pending;
            m_pending.clear();
            if (onReceive)
                onReceive(chunk);
        }
    }
    // The next reply of the radio arrives: whole, or changed as the input says.
    void deliverNext(FuzzInput& in, int how) {
        if (m_queued.isEmpty())
            return;
        QByteArray reply = m_queued.takeFirst();
        switch (how) {
        case 0: // whole
            feed(reply);
            break;
        case 1: { // one byte changed
            const int at = in.byte() % reply.size();
            reply[at] = char(reply[at] ^ (in.byte() | 1));
            feed(reply);
            break;
        }
        case 2: // one byte short
            feed(reply.chopped(1));
            break;
        case 3: // one byte long
            feed(reply + char(in.byte()));
            break;
        case 4: // single bytes
            for (char c : reply)
                feed(QByteArray(1, c));
            break;
        case 5: // noise first
            feed(in.bytes(in.byte() % 8) + reply);
            break;
        case 6: // lost on the way
            break;
        default: // the first half, then the port goes
            feed(reply.left(reply.size() / 2));
            lose(QStringLiteral("unplugged"));
            break;
        }
    }
    void lose(const QString& cause) {
        close();
        if (onLost)
            onLost(cause);
    }

private:
    bool m_open = false;
    QString m_device;
    LineSettings m_line;
    QString m_error;
    int m_threshold = 1;
    QByteArray m_pending;
    QList<QByteArray> m_queued;
};

class FuzzTimer : public WaitTimer {
public:
    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    bool fire() {
        if (!m_active)
            return false;
        m_active = false;
        if (onTimeout)
            onTimeout();
        return true;
    }

private:
    bool m_active = false;
};

} // namespace qm::fuzz
