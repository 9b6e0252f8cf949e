// Benchmark of a series of radios: the series engine writes and verifies radio after radio
// of the emulator's series mode, with the line paced at 9600 baud, over a real QSerialPort on
// a pseudo-terminal. The radios run in a thread of this process; each is taken away by
// itself shortly after it was read back, and the next one comes.
//
// Printed per radio: the time from the start of its write to the end of its verify read,
// the wire-time lower bound of those two exchanges (their bytes x 10 bits / 9600) and the
// ratio; then the time to the radio's line in the log (the log saved), and the time spent
// waiting between two radios (not part of a radio's time: it is the operator's).
//
//   series_bench [RADIOS]      (default 3)
#include "PtyRadio.h"
#include "RadioProtocol.h"
#include "RadioSeries.h"

#include "app/SeriesWrite.h"
#include "common/LinkFrames.h"
#include "common/SerialTransport.h"
#include "link/LinkEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

using namespace qm;

namespace {

constexpr int kSwapAfterMs = 200; // the operator takes the radio away

class YesPrompt : public Prompt {
public:
    PromptAnswer ask(PromptKind, const QString&, PromptIcon, PromptButtons buttons,
                     const QString&) override {
        return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
                   ? PromptAnswer::Yes
               : buttons == PromptButtons::RetryCancel ? PromptAnswer::Retry
                                                       : PromptAnswer::Ok;
    }
    QString askOpenFile(const QString&, const QString&) override { return {}; }
    QString askSaveFile(const QString&, const QString&) override { return {}; }
};

// The bytes of one exchange of kind on the wire, both directions: "PROGRAM" and its Ack, the
// identification request and reply, their Ack and its Ack, every block with its answer, the
// end command and its Ack.
int64_t exchangeBytes(LinkOperation kind) {
    const TransferCursor c = CursorForKind(kind);
    const int64_t blocks = (c.endAddress - c.address - 1) / c.blockLength;
    const int64_t opening = int64_t(ProgramCommand().size()) + 1 + 1 + kIdentReplyLength + 1 + 1;
    const int64_t perBlock =
        kind == LinkOperation::WriteImage
            ? c.blockLength + kBlockOverhead + 1          // "W" block, Ack
            : 4 + c.blockLength + kBlockOverhead + 1 + 1; // request, block, Ack, Ack
    return opening + blocks * perBlock + 1 + 1;
}

struct RadioTimes {
    double writeAndVerify = 0; // s
    double toLogLine = 0;      // s
    bool verified = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    emulator::RadioMemory blank;
    blank.fill(0xFF);
    emulator::RadioSeries radios({{"B0001"}, {}}, {}, {}, {}, blank);
    emulator::PtyOptions options;
    options.pace = true;
    emulator::PtyRadio pty(radios.current(), options);
    pty.swapAfterData(kSwapAfterMs, [&] {
        radios.swap();
        pty.swapRadio(radios.current(), emulator::MonotonicNs(), 2);
    });
    QString error;
    if (!pty.create(&error)) {
        std::fprintf(stderr, "series_bench: %s\n", qPrintable(error));
        return 1;
    }
    const int stop = eventfd(0, EFD_CLOEXEC);
    std::thread line([&] {
        sched_param param{};
        param.sched_priority = 1;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
            std::fprintf(stderr, "series_bench: radio thread without real-time priority\n");
        pty.run(stop);
    });

    QTemporaryDir folder;
    YesPrompt prompt;
    AppContext ctx(prompt);
    ctx.versions.pairs = {{QStringLiteral("V600"), QStringLiteral("V600")}};
    ctx.link = {1, 0, 1};
    QtSerialTransport transport;
    QtWaitTimer timer;
    QtWaitTimer tryTimer(nullptr, QStringLiteral("SeriesTimer"));
    SinglePortSource ports(1, pty.devicePath());
    LinkEngine engine(ctx, transport, timer, ports);
    SeriesWrite series(ctx, engine, tryTimer);

    QList<RadioTimes> times;
    QElapsedTimer clock;
    qint64 writeBegunNs = -1;
    qint64 lastLineNs = -1;
    double waiting = 0;
    engine.events.finished = [&](const LinkOutcome& outcome) {
        if (outcome.operation == LinkOperation::ReadImage && writeBegunNs >= 0)
            times.last().writeAndVerify = double(clock.nsecsElapsed() - writeBegunNs) / 1e9;
        series.linkFinished(outcome);
    };
    series.events.linkStepBegun = [&](WriteStep step) {
        if (step == WriteStep::Write) {
            writeBegunNs = clock.nsecsElapsed();
            if (lastLineNs >= 0)
                waiting += double(writeBegunNs - lastLineNs) / 1e9;
            times.append(RadioTimes{});
        }
        engine.sendProgram();
    };
    QEventLoop loop;
    series.events.lineLogged = [&](const SeriesLogLine& l) {
        lastLineNs = clock.nsecsElapsed();
        times.last().toLogLine = double(lastLineNs - writeBegunNs) / 1e9;
        times.last().verified = l.result == SeriesResult::Verified;
        writeBegunNs = -1;
    };
    series.events.finished = [&](const SeriesSummary&) { loop.quit(); };

    SeriesOptions o;
    o.steps = {false, true};
    o.count = count;
    o.logPath = folder.filePath(QStringLiteral("series.csv"));
    clock.start();
    if (!series.start(o)) {
        std::fprintf(stderr, "series_bench: the series did not start\n");
        return 1;
    }
    loop.exec();

    const uint64_t one = 1;
    if (write(stop, &one, sizeof one) != sizeof one)
        std::fprintf(stderr, "series_bench: cannot stop the radios\n");
    line.join();
    close(stop);

    const int64_t bytes =
        exchangeBytes(LinkOperation::WriteImage) + exchangeBytes(LinkOperation::ReadImage);
    const double wire = double(bytes) * 10.0 / 9600.0;
    std::printf("series of %d radios, write and verify each\n", count);
    std::printf("  bytes per radio    %lld (write %lld, verify read %lld)\n",
                static_cast<long long>(bytes),
                static_cast<long long>(exchangeBytes(LinkOperation::WriteImage)),
                static_cast<long long>(exchangeBytes(LinkOperation::ReadImage)));
    std::printf("  wire-time bound    %.3f s\n", wire);
    bool allVerified = times.size() == count;
    double worst = 0;
    for (qsizetype i = 0; i < times.size(); ++i) {
        const RadioTimes& t = times[i];
        allVerified = allVerified && t.verified;
        worst = std::max(worst, t.writeAndVerify / wire);
        std::printf("  radio %lld: %s, write + verify %.3f s, ratio %.4f; to its log line %.3f s\n",
                    static_cast<long long>(i + 1), t.verified ? "verified" : "NOT VERIFIED",
                    t.writeAndVerify, t.writeAndVerify / wire, t.toLogLine);
    }
    std::printf("  worst ratio        %.4f (bound: 1.05)\n", worst);
    std::printf("  between radios     %.3f s in all (the operator's swaps and the tries)\n",
                waiting);
    return allVerified && worst <= 1.05 ? 0 : 1;
}
