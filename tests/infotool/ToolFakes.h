#pragma once
// Stand-ins for the unit tests of the factory tool's link: a transport whose other end is
// the radio emulator's protocol (or bytes fed by hand); the reply timer fired by hand is
// support/FakeSerial.h's FakeTimer.
#include "RadioProtocol.h"
#include "support/FakeSerial.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qm::test {

class FakeToolTransport : public FakeSerialLine {
public:
    struct Written {
        QByteArray frame;
        int threshold; // receive threshold when the frame went out
    };

    QList<Written> writes;
    QStringList opens;
    emulator::RadioProtocol* radio = nullptr; // the radio on the cable; null: nobody answers

    bool open(const QString& device, const LineSettings&) override {
        close();
        opens << device;
        m_open = true;
        return true;
    }
    bool write(const QByteArray& frame) override {
        if (!m_open)
            return false;
        writes.append({frame, threshold()});
        if (radio) {
            for (const QByteArray& reply : radio->receive(frame).replies)
                queueReply(reply);
        }
        return true;
    }

    // Delivers the radio's replies, at most limit of them; returns how many.
    int pump(int limit = 10000) { return deliver(limit); }

    QByteArray lastFrame() const { return writes.isEmpty() ? QByteArray() : writes.last().frame; }
    int framesStartingWith(char first) const {
        int n = 0;
        for (const Written& w : writes)
            n += !w.frame.isEmpty() && w.frame.front() == first ? 1 : 0;
        return n;
    }
};

} // namespace qm::test
