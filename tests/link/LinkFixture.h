#pragma once
// A link engine over the fakes (support/FakeSerial.h and a fixed port list), with the
// emulator's radio protocol on the other end of the line and a fresh context on a temporary
// installation (support/AppFixture.h): version table V600/V600, port COM1 = /dev/radio1,
// 1 stop bit, no handshaking. A whole transfer runs without sleeping and without recursion.
#include "RadioProtocol.h"
#include "app/LinkCompletion.h"
#include "common/Texts.h"
#include "link/LinkEngine.h"
#include "link/PortSource.h"
#include "support/AppFixture.h"
#include "support/FakeSerial.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

namespace qm::test {

// The English text of a message.
inline QString en(TextId id) {
    return englishText(id);
}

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

class LinkFixture : public AppFixture {
protected:
    LinkFixture() {
        ctx.link.comPort = 1;
        ctx.link.stopBits = 1;
        ctx.link.handshaking = 0;
        ports.list = {{1, QStringLiteral("/dev/radio1")}};
        setRadio({}, {});
        // The radio's replies to a frame arrive together.
        transport.reply = [this](const QString& device, const LineSettings& line,
                                 const QByteArray& frame) -> std::vector<QByteArray> {
            if (device != radioDevice || !(line == radioLine) || (mute && mute(frame)))
                return {};
            QByteArray all;
            for (const QByteArray& r : radio->receive(frame).replies)
                all += r;
            return {all};
        };
        engine.events.progress = [this](int p) { percents.append({p, engine.cursor().address}); };
        engine.events.finished = [this](const LinkOutcome& outcome) {
            CompleteLinkOperation(ctx, outcome, hooks);
            finished.append({outcome.operation, outcome.success});
            promptsAtFinish = prompt.shown.size();
        };
    }

    void setRadio(emulator::RadioIdentity identity, emulator::FaultPlan faults) {
        radio = std::make_unique<emulator::RadioProtocol>(identity, faults,
                                                          emulator::FactoryModeWords{});
    }
    void fillRadioMemory(unsigned seed) {
        std::mt19937 random(seed);
        for (auto& b : radio->memory())
            b = static_cast<uint8_t>(random());
    }

    // Runs the exchange: delivers replies, and lets the wait run out whenever the line is
    // quiet, until the operation is over (or nothing can happen any more).
    void run(int maxTimeouts = 1000) {
        while (engine.kind() != LinkOperation::None) {
            if (transport.hasQueued())
                transport.pump();
            else if (maxTimeouts-- <= 0 || !timer.fire())
                return;
        }
    }

    // Frames written of one kind.
    QList<QByteArray> framesStartingWith(char first, int size = -1) const {
        QList<QByteArray> out;
        for (const QByteArray& f : transport.writes)
            if (!f.isEmpty() && f[0] == first && (size < 0 || f.size() == size))
                out.append(f);
        return out;
    }
    static int addressOf(const QByteArray& frame) {
        return static_cast<uint8_t>(frame[1]) << 8 | static_cast<uint8_t>(frame[2]);
    }
    int programCount() const {
        int n = 0;
        for (const QByteArray& f : transport.writes)
            n += f == QByteArrayLiteral("PROGRAM");
        return n;
    }

    FakeSerialLine transport;
    FakeTimer timer;
    FakePortSource ports;
    std::unique_ptr<emulator::RadioProtocol> radio;
    QString radioDevice = QStringLiteral("/dev/radio1");
    LineSettings radioLine{1, 0};
    std::function<bool(const QByteArray& frame)> mute; // frames the radio does not answer
    LinkEngine engine{ctx, transport, timer, ports};

    struct Progress {
        int percent;
        int address;
    };
    QList<Progress> percents;
    QList<std::pair<LinkOperation, bool>> finished;
    CompletionHooks hooks; // what a window would show around the completion
    qsizetype promptsAtFinish = -1;
};

} // namespace qm::test
