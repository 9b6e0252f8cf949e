// The programming program's link engine (read, write, information read and the settings
// search inside them) receiving what the input makes of the radio's replies: whole, damaged,
// one byte short or long, split into single bytes, after noise, lost, arriving after the
// wait ran out, with raw bytes, time-outs, lost ports and the user's stop at any step, and
// every question answered either way (with a reply or a lost port while it is open).
//
// Input: a setup byte (where the radio is and what it is), a byte for its memory, then per
// operation a byte for its kind and the events until it ends; up to four operations a run.
//
// Promises checked: every operation that started ends exactly once; at the end the port is
// closed, the timer stopped and the engine free; nothing received during a write changes the
// image being written.
#include "FuzzContext.h"
#include "FuzzLine.h"
#include "app/ReadResults.h"
#include "link/LinkEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace qm;

class FuzzPorts : public PortSource {
public:
    QList<SerialPortEntry> ports() override {
        return {{1, QStringLiteral("/dev/radio1")},
                {2, QStringLiteral("/dev/radio2")},
                {3, QStringLiteral("/dev/broken")}};
    }
    QString deviceOf(int number) override {
        for (const SerialPortEntry& e : ports())
            if (e.number == number)
                return e.device;
        return {};
    }
};

emulator::RadioIdentity identityFor(uint8_t setup) {
    emulator::RadioIdentity id;
    if ((setup & 0x03) == 0x03)
        id.modelCode = "MV63";
    id.bandFlag = (setup >> 2) & 1;
    switch ((setup >> 3) & 3) {
    case 2:
        id.firmware = "V700";
        break;
    case 3:
        id.firmware = "V500";
        break;
    default:
        break;
    }
    return id;
}

bool sameOutsideIdentity(const RadioImage& a, const RadioImage& b) {
    return std::equal(a.begin(), a.begin() + kIdentityStart, b.begin()) &&
           std::equal(a.begin() + kIdentityStart + kIdentitySize, a.end(),
                      b.begin() + kIdentityStart + kIdentitySize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    fuzz::FuzzContext f(&in);
    AppContext& ctx = f.ctx;

    const uint8_t setup = in.byte();
    emulator::RadioProtocol radio(identityFor(setup), {}, {});
    const uint8_t seed = in.byte();
    for (int i = 0; i < emulator::kMemorySize; ++i)
        radio.memory()[size_t(i)] = uint8_t(i * (seed | 1) >> 3);

    fuzz::FuzzLine line;
    fuzz::FuzzTimer timer;
    FuzzPorts ports;
    line.radio = &radio;
    line.radioDevice = setup & 0x20 ? QStringLiteral("/dev/radio2") : QStringLiteral("/dev/radio1");
    line.radioLine = {setup & 0x40 ? 2 : 1, setup & 0x80 ? 2 : 0};
    line.failingDevice = QStringLiteral("/dev/broken");
    ctx.link.comPort = 1 + (setup >> 5 & 1);
    ctx.link.stopBits = 1;
    ctx.link.handshaking = 0;

    LinkEngine engine(ctx, line, timer, ports);
    engine.searchSaving = SearchSaving::KeepForThisRun;
    int finished = 0;
    const bool trace = std::getenv("QM_FUZZ_TRACE") != nullptr;
    engine.events.finished = [&](const LinkOutcome& outcome) {
        ++finished;
        if (trace)
            std::fprintf(stderr, "finished %d success %d failure %d\n", int(outcome.operation),
                         outcome.success, int(outcome.failure));
        QM_FUZZ_CHECK(!line.isOpen() && !timer.isActive());
        if (outcome.success && outcome.operation == LinkOperation::ReadImage)
            TakeReadImage(ctx);
        if (outcome.success && outcome.operation == LinkOperation::ReadInformation)
            TakeInformationArea(ctx);
    };
    f.prompt.whileAsking = [&](uint8_t choice) {
        switch (choice % 3) {
        case 0:
            line.deliverNext(in, 0);
            break;
        case 1:
            line.lose(QStringLiteral("unplugged while asking"));
            break;
        default:
            timer.fire();
            break;
        }
    };

    int started = 0;
    for (int operation = 0; operation < 4 && !in.empty(); ++operation) {
        const int kind = in.pick(3);
        const bool began = kind == 0   ? engine.startRead()
                           : kind == 1 ? engine.startWrite()
                                       : engine.startInformationRead();
        if (!began) {
            QM_FUZZ_CHECK(!engine.busy() && !line.isOpen());
            continue;
        }
        ++started;
        if (trace)
            std::fprintf(stderr, "started %d\n", kind);
        const RadioImage packed = ctx.image;
        fuzz::DriveLink(in, line, timer,
                        {[&] { return engine.busy(); }, [&] { engine.requestStop(); },
                         [&] { engine.Abort(); },
                         [&](int event) {
                             if (trace)
                                 std::fprintf(stderr, "kind %d step %d event %d\n",
                                              int(engine.kind()), engine.step(), event);
                         }});
        // Whatever is left ends the operation: waits run out, questions are answered so
        // that nothing restarts once the input is used up.
        for (int step = 0; step < 4000 && engine.busy(); ++step) {
            if (!timer.fire()) {
                if (!line.hasQueued())
                    break;
                line.deliverNext(in, 0);
            }
        }
        if (engine.busy())
            engine.Abort();
        QM_FUZZ_CHECK(!engine.busy());
        QM_FUZZ_CHECK(finished == started);
        QM_FUZZ_CHECK(!line.isOpen() && !timer.isActive());
        QM_FUZZ_CHECK(engine.lastPercent() >= 0 && engine.lastPercent() <= 100);
        if (kind == 1)
            QM_FUZZ_CHECK(sameOutsideIdentity(ctx.image, packed));
    }
    return 0;
}
