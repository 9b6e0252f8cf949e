#pragma once
// The serial line and the reply timer of a link under fuzzing, on the unit tests' stand-ins
// (support/FakeSerial.h): frames written go to the radio emulator's protocol (when the radio
// is on this device; it answers when the line settings are its own); its replies wait in the
// line's queue until the input delivers them, whole, damaged, split into single bytes, late
// or never. Bytes arriving are handed to the link under the port's receive threshold rule,
// as QSerialPort does. Nothing here sleeps or recurses.
#include "FuzzInput.h"
#include "RadioProtocol.h"
#include "support/FakeSerial.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace qm::fuzz {

class FuzzLine : public test::FakeSerialLine {
public:
    emulator::RadioProtocol* radio = nullptr;
    QString radioDevice;
    LineSettings radioLine;

    FuzzLine() {
        // An empty device name (no port) does not open either.
        failingDevices.insert(QString());
        reply = [this](const QString& device, const LineSettings& line,
                       const QByteArray& frame) -> std::vector<QByteArray> {
            if (!radio || device != radioDevice)
                return {};
            return radio->receive(frame, line == radioLine).replies;
        };
    }

    // The next reply of the radio arrives: whole, or changed as the input says.
    void deliverNext(FuzzInput& in, int how) {
        if (!hasQueued())
            return;
        QByteArray reply = takeQueued();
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
};

using FuzzTimer = test::FakeTimer;

// What the user (or the window) can do to a link while it runs, besides the line's events.
struct LinkControls {
    std::function<bool()> busy;    // the operation still runs
    std::function<void()> stop;    // the stop button
    std::function<void()> abort;   // the window closes, the program ends
    std::function<void(int)> seen; // each event before it happens (for a trace); may be empty
};

// Runs one operation on the events the input names, until it ends, the input is used up or
// 4000 events have passed: replies delivered in a burst, one by one, changed (see
// deliverNext), raw bytes, the wait running out, the stop, the abort, the port lost, and a
// reply arriving just after its wait ran out.
inline void DriveLink(FuzzInput& in, FuzzLine& line, FuzzTimer& timer,
                      const LinkControls& controls) {
    for (int step = 0; step < 4000 && controls.busy() && !in.empty(); ++step) {
        const int event = in.pick(16);
        if (controls.seen)
            controls.seen(event);
        if (event < 4) {
            for (int n = in.byte(); n >= 0 && line.hasQueued(); --n)
                line.deliverNext(in, 0);
        } else if (event < 6) {
            line.deliverNext(in, 0);
        } else if (event < 13) {
            line.deliverNext(in, event - 5);
        } else if (event == 13) {
            line.feed(in.bytes(in.byte() % 80));
        } else if (event == 14) {
            timer.fire();
        } else {
            switch (in.pick(4)) {
            case 0:
                controls.stop();
                break;
            case 1:
                controls.abort();
                break;
            case 2:
                line.lose(QStringLiteral("unplugged"));
                break;
            default: // the reply comes just after the wait ran out
                timer.fire();
                line.deliverNext(in, 0);
                break;
            }
        }
    }
}

} // namespace qm::fuzz
