// Benchmark of the link: a full read and a full write against the radio emulator with the
// line paced at 9600 baud, over a real QSerialPort on a pseudo-terminal. The radio runs in a
// thread of this process so that it can time the line.
//
// Printed per transfer: the bytes exchanged, the wire-time lower bound (bytes x bits per
// byte / 9600), the measured time and their ratio, and the turnaround (the radio's reply
// complete -> the program's next frame on the line), median and 99th percentile.
#include "PtyRadio.h"
#include "RadioProtocol.h"

#include "common/SerialTransport.h"
#include "link/LinkEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace qm;

namespace {

// Answers every question with its first button: the bench is its own confirmation.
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

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

struct Outcome {
    bool success = false;
    double seconds = 0;
    emulator::LineStatistics line;
};

Outcome runTransfer(LinkOperation kind) {
    emulator::RadioProtocol radio({}, {}, {});
    emulator::PtyOptions options;
    options.pace = true;
    emulator::PtyRadio pty(radio, options);
    QString error;
    if (!pty.create(&error)) {
        std::fprintf(stderr, "link_bench: %s\n", qPrintable(error));
        return {};
    }
    const int stop = eventfd(0, EFD_CLOEXEC);
    std::thread line([&] {
        // The radio stands for a UART: it should send its bytes on time even while the
        // machine is busy. Real-time scheduling where the system allows it.
        sched_param param{};
        param.sched_priority = 1;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
            std::fprintf(stderr, "link_bench: radio thread without real-time priority\n");
        pty.run(stop);
    });

    YesPrompt prompt;
    AppContext ctx(prompt);
    ctx.versions.pairs = {{QStringLiteral("V600"), QStringLiteral("V600")}};
    ctx.link = {1, 0, 1};
    QtSerialTransport transport;
    QtWaitTimer timer;
    SinglePortSource ports(1, pty.devicePath());
    LinkEngine engine(ctx, transport, timer, ports);
    Outcome outcome;
    QEventLoop loop;
    engine.events.finished = [&](const LinkOutcome& result) {
        outcome.success = result.success;
        loop.quit();
    };

    QElapsedTimer clock;
    clock.start();
    const bool started =
        kind == LinkOperation::ReadImage ? engine.startRead() : engine.startWrite();
    if (started && engine.kind() != LinkOperation::None)
        loop.exec();
    outcome.seconds = double(clock.nsecsElapsed()) / 1e9;

    const uint64_t one = 1;
    if (write(stop, &one, sizeof one) != sizeof one)
        std::fprintf(stderr, "link_bench: cannot stop the radio\n");
    line.join();
    close(stop);
    outcome.line = pty.statistics();
    return outcome;
}

void report(const char* name, const Outcome& o) {
    const int64_t bytes = o.line.bytesReceived + o.line.bytesSent;
    const double wire = double(bytes) * 10.0 / 9600.0; // start bit, 8 data bits, 1 stop bit
    double turnarounds = 0;
    for (double t : o.line.turnaroundsMs)
        turnarounds += t / 1e3;
    const double lineBusy = double(o.line.lastReplyNs - o.line.firstByteNs) / 1e9;
    std::printf("%s: %s\n", name, o.success ? "completed" : "FAILED");
    std::printf("  bytes exchanged    %lld (program %lld, radio %lld)\n",
                static_cast<long long>(bytes), static_cast<long long>(o.line.bytesReceived),
                static_cast<long long>(o.line.bytesSent));
    std::printf("  wire-time bound    %.3f s\n", wire);
    std::printf("  measured           %.3f s\n", o.seconds);
    std::printf("  ratio              %.4f\n", wire > 0 ? o.seconds / wire : 0.0);
    std::printf("  turnaround         median %.3f ms, p99 %.3f ms, max %.3f ms (%zu)\n",
                percentile(o.line.turnaroundsMs, 0.5), percentile(o.line.turnaroundsMs, 0.99),
                percentile(o.line.turnaroundsMs, 1.0), o.line.turnaroundsMs.size());
    // Where the time beyond the wire went: the program between reply and next frame, the
    // radio thread waking late for its paced bytes, and opening and closing around the line.
    std::printf("  beyond the wire    turnarounds %.3f s, radio pacing %.3f s, "
                "open/close %.3f s\n",
                turnarounds, lineBusy - wire - turnarounds, o.seconds - lineBusy);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Outcome read = runTransfer(LinkOperation::ReadImage);
    report("read", read);
    const Outcome written = runTransfer(LinkOperation::WriteImage);
    report("write", written);
    return read.success && written.success ? 0 : 1;
}
