#pragma once
// Stand-ins for the unit tests of the factory tool's link: a transport whose other end is
// the radio emulator's protocol (or bytes fed by hand), and a reply timer fired by hand.
// Replies are queued when a frame is written and delivered by pump(), so an exchange runs
// without sleeping and without recursion.
#include "RadioProtocol.h"
#include "common/SerialTransport.h"
#include "infotool/ToolTimer.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qm::test {

class FakeToolTransport : public SerialTransport {
public:
    struct Written {
        QByteArray frame;
        int threshold; // receive threshold when the frame went out
    };

    QList<Written> writes;
    QStringList opens;
    int closes = 0;
    emulator::RadioProtocol* radio = nullptr; // the radio on the cable; null: nobody answers

    bool open(const QString& device, const LineSettings&) override {
        close();
        opens << device;
        m_open = true;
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
        if (!m_open)
            return false;
        writes.append({frame, m_threshold});
        if (radio) {
            for (const QByteArray& reply : radio->receive(frame).replies)
                m_queued.append(reply);
        }
        return true;
    }
    QString errorText() const override { return {}; }
    OpenFailure openFailure() const override { return OpenFailure::None; }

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
    // Delivers the radio's replies, at most limit of them; returns how many.
    int pump(int limit = 10000) {
        int delivered = 0;
        while (m_open && !m_queued.isEmpty() && delivered < limit) {
            feed(m_queued.takeFirst());
            ++delivered;
        }
        return delivered;
    }
    // The replies on their way are lost (the cable is pulled).
    void dropQueued() { m_queued.clear(); }

    QByteArray lastFrame() const { return writes.isEmpty() ? QByteArray() : writes.last().frame; }
    int framesStartingWith(char first) const {
        int n = 0;
        for (const Written& w : writes)
            n += !w.frame.isEmpty() && w.frame.front() == first ? 1 : 0;
        return n;
    }

private:
    bool m_open = false;
    int m_threshold = 1;
    QByteArray m_pending;
    QList<QByteArray> m_queued;
};

class FakeToolTimer : public infotool::ToolTimer {
public:
    int lastInterval = 0;

    void start(int milliseconds) override {
        m_active = true;
        lastInterval = milliseconds;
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
