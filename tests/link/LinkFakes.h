#pragma once
// Stand-ins for the unit tests of the link engine: a transport whose other end is the radio
// emulator's protocol (no pseudo-terminal), a reply timer fired by hand (support/FakeSerial.h)
// and a fixed port list. A whole transfer runs without sleeping and without recursion.
#include "RadioProtocol.h"
#include "link/PortSource.h"
#include "support/FakeSerial.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <limits>

namespace qm::test {

class FakeTransport : public FakeSerialLine {
public:
    struct OpenCall {
        QString device;
        LineSettings line;
    };

    QList<OpenCall> opens;
    QList<QByteArray> writes;
    QSet<QString> failingDevices;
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
    bool write(const QByteArray& frame) override {
        if (!m_open) {
            m_error = QStringLiteral("not open");
            return false;
        }
        writes.append(frame);
        if (radio) {
            const QByteArray reply = radio(m_device, m_line, frame);
            if (!reply.isEmpty())
                queueReply(reply);
        }
        return true;
    }

    // Delivers the radio's replies until it has nothing more to say.
    void pump() { deliver(std::numeric_limits<int>::max()); }

private:
    QString m_device;
    LineSettings m_line;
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
