// The factory tool's link (read, single write, group write) receiving what the input makes
// of the radio's replies: whole, damaged, short, long, split, after noise, lost, late, raw
// bytes, negative replies, time-outs, lost ports, the operator's stop and the window closing,
// at any step.
//
// Input: a setup byte (the radio's identity and the group size), then per operation a byte
// for its kind and the events until it ends; up to four operations a run.
//
// Promises checked: the radio's memory outside the information area never changes, a single
// write never touches the factory part (0x1F00..0x1F4F); at the end the tool is idle, the
// timer stopped and the port closed.
#include "FuzzLine.h"
#include "FuzzPrompt.h"
#include "common/InformationCodec.h"
#include "infotool/ToolLink.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace qm;
using infotool::ToolState;

constexpr int kFactoryPartEnd = kInformationBaseAddress + kInfoDealerCodeOffset;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    fuzz::FuzzPrompt prompt(&in);

    const uint8_t setup = in.byte();
    emulator::RadioIdentity id;
    id.bandFlag = setup & 7;
    emulator::RadioProtocol radio(id, {}, {});
    for (int i = 0; i < emulator::kMemorySize; ++i)
        radio.memory()[size_t(i)] = uint8_t(i * 37 >> 2);
    const emulator::RadioMemory initial = radio.memory();

    fuzz::FuzzLine line;
    fuzz::FuzzTimer timer;
    line.radio = &radio;
    line.radioDevice = QStringLiteral("/dev/radio3");
    infotool::ToolLink link(line, timer, prompt, [](int port) {
        return port == 3 ? QStringLiteral("/dev/radio3") : QString();
    });
    InformationRecord shown = ResetInformationRecord(QDate(2024, 3, 5), QLocale::c());
    shown.serialNumber = QStringLiteral("2024030500000001");
    shown.dealerCode = QStringLiteral("D-17");
    link.events.getDataByShow = [&] { link.data().record = shown; };
    link.events.showByData = [&] { shown = link.data().record; };
    prompt.whileAsking = [&](uint8_t choice) {
        if (choice & 1)
            line.deliverNext(in, 0);
        else
            line.lose(QStringLiteral("unplugged while asking"));
    };

    const bool trace = std::getenv("QM_FUZZ_TRACE") != nullptr;
    for (int operation = 0; operation < 4 && !in.empty(); ++operation) {
        const int kind = in.pick(3);
        const int port = in.pick(8) == 0 ? 9 : 3;
        if (trace)
            std::fprintf(stderr, "started %d port %d\n", kind, port);
        if (kind == 0)
            link.Read(port);
        else if (kind == 1)
            link.Write(port);
        else
            link.StartGroupWrite(port, 1 + (setup >> 3) % 3);
        const emulator::RadioMemory before = radio.memory();

        fuzz::DriveLink(in, line, timer,
                        {[&] { return link.toolState() != ToolState::Idle; },
                         [&] { link.StopGroupWrite(); }, [&] { link.Shutdown(); },
                         [&](int event) {
                             if (trace)
                                 std::fprintf(stderr, "state %d event %d\n", int(link.toolState()),
                                              event);
                         }});
        // The rest of the operation: a group write is stopped (its polls would go on for
        // hours), replies are delivered and waits run out until the tool is idle.
        if (link.toolState() == ToolState::GroupWrite)
            link.StopGroupWrite();
        for (int step = 0; step < 2000 && (link.toolState() != ToolState::Idle || timer.isActive());
             ++step) {
            if (line.hasQueued())
                line.deliverNext(in, 0);
            else if (!timer.fire())
                break;
        }
        if (link.toolState() != ToolState::Idle)
            link.Shutdown();
        QM_FUZZ_CHECK(link.toolState() == ToolState::Idle);
        QM_FUZZ_CHECK(!timer.isActive() && !line.isOpen());

        const emulator::RadioMemory& after = radio.memory();
        if (trace) {
            unsigned sum = 0;
            for (uint8_t b : after)
                sum = sum * 31 + b;
            std::fprintf(stderr, "ended, memory %08x\n", sum);
        }
        QM_FUZZ_CHECK(
            std::equal(after.begin(), after.begin() + kInformationBaseAddress, initial.begin()));
        if (kind == 1)
            QM_FUZZ_CHECK(
                std::equal(after.begin(), after.begin() + kFactoryPartEnd, before.begin()));
    }
    return 0;
}
