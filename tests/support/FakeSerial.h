#pragma once
// Stand-ins for the unit tests of a link (the programming program's engine, the factory
// tool's link): a serial line whose other end is played by the test, and a reply timer fired
// by hand. Replies are queued when a frame is written and delivered by deliver() under the
// port's receive threshold rule, so an exchange runs without sleeping and without recursion.
// The transports of each link's tests (and the fuzz targets' line) derive from FakeSerialLine
// and decide what is recorded of a frame and who answers it.
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qm::test {

class FakeSerialLine : public SerialTransport {
public:
    int closes = 0;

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
    // The replies on their way are lost (a reply lost on the line, the cable pulled).
    void dropQueued() { m_queued.clear(); }
    // The port vanishes.
    void lose(const QString& cause) {
        close();
        if (onLost)
            onLost(cause);
    }

protected:
    void queueReply(const QByteArray& reply) { m_queued.append(reply); }
    // The next reply on its way, off the queue, for a line that delivers it changed or late.
    // Only while hasQueued().
    QByteArray takeQueued() { return m_queued.takeFirst(); }

    bool m_open = false;
    QString m_error;

private:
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
