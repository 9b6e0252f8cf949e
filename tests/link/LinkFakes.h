#pragma once
// Stand-ins for the unit tests of the link engine: a transport whose other end is the radio
// emulator's protocol (no pseudo-terminal), a reply timer fired by hand and a fixed port list.
// Replies are queued when a frame is written and delivered by pump(), so a whole transfer
// runs without sleeping and without recursion.
#include "RadioProtocol.h"
#include "common/SerialTransport.h"
#include "link/PortSource.h"
#include "link/WaitTimer.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace qm::test {

class FakeTransport : public SerialTransport {
public:
    struct OpenCall {
        QString device;
        LineSettings line;
    };

    QList<OpenCall> opens;
    QList<QByteArray> writes;
    QSet<QString> failingDevices;
    int closes = 0;
    // The radio's answer to a frame written on device with line; empty: no answer.
    std::function<QByteArray(const QString& device, const LineSettings& line,
                             const QByteArray& frame)>
        radio;

    bool open(const QString& device, const LineSettings& line) override {
        close();
        opens.append({device, line});
        if (failingDevices.contains(device)) {
            m_error = OpenFailureText(OpenFailure::Busy, device, {}, {});
            return false;
        }
        m_open = true;
        m_device = device;
        m_line = line;
        return true;
    }
    void close() override {
        if (m_open)
            ++closes;
        m_open = false;
        m_pending.clear();
        m_queued.clear();
    }
    bool isOpen() const override { return m_open; }
    void setReceiveThreshold(int bytes) override { m_threshold = bytes; }
    void clearBuffers() override { m_pending.clear(); }
    bool write(const QByteArray& frame) override {
        if (!m_open) {
            m_error = QStringLiteral("not open");
            return false;
        }
        writes.append(frame);
        if (radio) {
            const QByteArray reply = radio(m_device, m_line, frame);
            if (!reply.isEmpty())
                m_queued.append(reply);
        }
        return true;
    }
    QString errorText() const override { return m_error; }
    OpenFailure openFailure() const override { return OpenFailure::None; }

    int threshold() const { return m_threshold; }
    bool hasQueued() const { return !m_queued.isEmpty(); }

    // Bytes arriving on the line, handed over by the receive threshold rule of the port.
    void feed(const QByteArray& bytes) {
        m_pending += bytes;
        if (m_open && m_pending.size() >= m_threshold) {
            const QByteArray chunk = m_pending;
            m_pending.clear();
            if (onReceive)
                onReceive(chunk);
        }
    }
    // Delivers the radio's replies until it has nothing more to say.
    void pump() {
        while (m_open && !m_queued.isEmpty())
            feed(m_queued.takeFirst());
    }
    // Drops the reply queued last (a reply lost on the line).
    void dropQueued() { m_queued.clear(); }
    // The port vanishes.
    void lose(const QString& cause) {
        close();
        if (onLost)
            onLost(cause);
    }

private:
    bool m_open = false;
    QString m_device;
    LineSettings m_line;
    int m_threshold = 1;
    QByteArray m_pending;
    QList<QByteArray> m_queued;
    QString m_error;
};

class FakeTimer : public WaitTimer {
public:
    int starts = 0;
    int lastInterval = 0;

    void start(int milliseconds) override {
        m_active = true;
        lastInterval = milliseconds;
        ++starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // The wait runs out (only when it was running, like a real one-shot timer).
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

class FakePortSource : public PortSource {
public:
    QList<SerialPortEntry> list;
    QList<SerialPortEntry> ports() override { return list; }
    QString deviceOf(int number) override {
        for (const auto& e : list)
            if (e.number == number)
                return e.device;
        return {};
    }
};

} // namespace qm::test
