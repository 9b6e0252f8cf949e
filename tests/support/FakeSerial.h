#pragma once
// Stand-ins for the unit tests of a link (the programming program's engine, the factory
// tool's link) and for the fuzz targets' line: a serial line whose other end is played by the
// test, and a reply timer fired by hand. Every frame written goes to the line's reply hook,
// which says what comes back (the radio emulator's protocol, bytes a test chose, or nothing).
// Replies are queued when a frame is written and delivered by deliver() under the port's
// receive threshold rule, so an exchange runs without sleeping and without recursion.
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace qm::test {

class FakeSerialLine : public SerialTransport {
public:
    struct OpenCall {
        QString device;
        LineSettings line;
    };
    // What comes back for a frame written on device with line: the replies in the order they
    // arrive; none is silence.
    using ReplyHook = std::function<std::vector<QByteArray>(
        const QString& device, const LineSettings& line, const QByteArray& frame)>;

    QList<OpenCall> opens;
    QList<QByteArray> writes; // every frame written while the port was open
    int closes = 0;
    QSet<QString> failingDevices; // these devices do not open
    ReplyHook reply;              // empty: nobody answers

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
    bool write(const QByteArray& frame) override {
        if (!m_open) {
            m_error = QStringLiteral("not open");
            return false;
        }
        writes.append(frame);
        if (reply) {
            for (const QByteArray& r : reply(m_device, m_line, frame))
                if (!r.isEmpty())
                    m_queued.append(r);
        }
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
    QString errorText() const override { return m_error; }
    OpenFailure openFailure() const override { return OpenFailure::None; }

    int threshold() const { return m_threshold; }
    bool hasQueued() const { return !m_queued.isEmpty(); }
    QByteArray lastFrame() const { return writes.isEmpty() ? QByteArray() : writes.last(); }
    int framesStartingWith(char first) const {
        int n = 0;
        for (const QByteArray& f : writes)
            n += !f.isEmpty() && f.front() == first ? 1 : 0;
        return n;
    }

    // Bytes arriving on the line, handed over by the receive threshold rule of the port. A
    // closed port receives nothing, and no bytes are no arrival (a port reports none).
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
    // Delivers the queued replies, at most limit of them; returns how many.
    int deliver(int limit) {
        int delivered = 0;
        while (m_open && !m_queued.isEmpty() && delivered < limit) {
            feed(m_queued.takeFirst());
            ++delivered;
        }
        return delivered;
    }
    // Delivers the replies until the other end has nothing more to say, or limit of them (a
    // radio answering poll after poll never has nothing more to say); returns how many.
    int pump(int limit = 10000) { return deliver(limit); }
    // The next reply on its way, off the queue, for a line that delivers it changed or late.
    // Only while hasQueued().
    QByteArray takeQueued() { return m_queued.takeFirst(); }
    // The replies on their way are lost (a reply lost on the line, the cable pulled).
    void dropQueued() { m_queued.clear(); }
    // The port vanishes.
    void lose(const QString& cause) {
        close();
        if (onLost)
            onLost(cause);
    }

private:
    bool m_open = false;
    QString m_error;
    QString m_device;
    LineSettings m_line;
    int m_threshold = 1;
    QByteArray m_pending;
    QList<QByteArray> m_queued;
};

class FakeTimer : public WaitTimer {
public:
    int starts = 0;

    void start(int) override {
        m_active = true;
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

} // namespace qm::test
