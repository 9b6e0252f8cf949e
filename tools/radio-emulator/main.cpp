// qm8300-radio: a KAVEL QM-8300 radio on a pseudo-terminal, for the tests, the benchmark and
// the demo. See EmulatorUsage() for the options.
#include "EmulatorOptions.h"
#include "PtyRadio.h"
#include "RadioProtocol.h"
#include "RadioSeries.h"

#include "common/PortDirectory.h"
#include "common/SafeSave.h"

#include <QFile>

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace qm::emulator;

namespace {

// Flushes after every line, so a process reading the pipe gets the device path and the status
// lines as they are written.
void printLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

bool loadImage(const QString& path, RadioMemory& memory, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    // Only an image of exactly kMemorySize bytes is accepted. Anything else is refused rather than
    // padded.
    if (bytes.size() != kMemorySize) {
        *error = QStringLiteral("%1: %2 bytes, a memory image has %3")
                     .arg(path)
                     .arg(bytes.size())
                     .arg(kMemorySize);
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(memory.data()));
    return true;
}

qm::SaveResult saveImage(const QString& path, const RadioMemory& memory) {
    return qm::SaveFileSafely(
        path, QByteArray(reinterpret_cast<const char*>(memory.data()), kMemorySize));
}

// A descriptor that becomes readable on SIGTERM, SIGINT or SIGHUP, and on SIGUSR1 (a series'
// swap).
int stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGUSR1);
    // The signals are blocked first, so they arrive only through the descriptor and no longer take
    // their default action, such as ending the process.
    sigprocmask(SIG_BLOCK, &set, nullptr);
    // SFD_NONBLOCK lets the reader drain every queued signal until read() fails.
    return signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const ParsedEmulatorOptions parsed = ParseEmulatorOptions(args);
    if (parsed.help) {
        printLine(stdout, EmulatorUsage());
        return 0;
    }
    if (!parsed.error.isEmpty()) {
        printLine(stderr, QStringLiteral("qm8300-radio: %1").arg(parsed.error));
        printLine(stderr, EmulatorUsage());
        return 2;
    }
    const EmulatorOptions& o = parsed.options;

    // Always built: with --series, its memory becomes the base for every radio of the series.
    RadioProtocol single(o.identity, o.faults, o.factory);
    QString error;
    if (o.imageFile.isEmpty()) {
        // A blank radio as it leaves the factory: its identity in the identity area.
        const QByteArray identity = single.identificationReply();
        // The 14 bytes go to 7568 through 7581, just before the message line at 7584.
        std::copy(identity.begin(), identity.end(),
                  reinterpret_cast<char*>(single.memory().data()) + kIdentityAddress);
    } else if (!loadImage(o.imageFile, single.memory(), &error)) {
        printLine(stderr, QStringLiteral("qm8300-radio: %1").arg(error));
        return 1;
    }
    std::unique_ptr<RadioSeries> series;
    if (o.series)
        series = std::make_unique<RadioSeries>(o.seriesPlan, o.identity, o.faults, o.factory,
                                               single.memory());
    // Bound to the first radio only. Later swaps change the radio on the line, not this reference.
    RadioProtocol& radio = series ? series->current() : single;
    const int stopFd = stopSignals();
    PtyRadio line(radio, o.line);
    if (!line.create(&error)) {
        printLine(stderr,
                  QStringLiteral("qm8300-radio: cannot create a pseudo-terminal: %1").arg(error));
        return 1;
    }
    if (!o.registerIni.isEmpty() &&
        !qm::RegisterSerialDevice(o.registerIni, o.comNumber, line.devicePath(), &error)) {
        printLine(
            stderr,
            QStringLiteral("qm8300-radio: cannot register in %1: %2").arg(o.registerIni, error));
        return 1;
    }
    // The device path goes to stdout, and the other status lines go to stderr.
    printLine(stdout, line.devicePath());
    if (!o.registerIni.isEmpty())
        printLine(stderr, QStringLiteral("qm8300-radio: %1 is %2 in %3")
                              .arg(line.devicePath(), qm::PortName(o.comNumber), o.registerIni));

    // A swap: the radio on the line goes, the next one comes after the quiet time.
    const auto swap = [&] {
        series->swap();
        // The quiet time is converted from ms to ns. The new radio also lets two "PROGRAM" frames
        // go unanswered before it replies.
        line.swapRadio(series->current(), MonotonicNs() + int64_t(o.swapGapMs) * 1'000'000, 2);
        printLine(stderr, QStringLiteral("qm8300-radio: radio %1")
                              .arg(QString::fromLatin1(series->currentSerial())));
    };
    if (series) {
        printLine(stderr, QStringLiteral("qm8300-radio: radio %1")
                              .arg(QString::fromLatin1(series->currentSerial())));
        if (o.swapAfterMs > 0)
            line.swapAfterData(o.swapAfterMs, swap);
    }
    line.run(stopFd, [&] {
        signalfd_siginfo info{};
        bool stop = false;
        // Every signal queued so far is handled in one call. Swaps that come before a stop signal
        // in the same batch still happen, and SIGUSR1 without a series is ignored.
        while (::read(stopFd, &info, sizeof info) == ssize_t(sizeof info)) {
            if (info.ssi_signo == SIGUSR1 && series)
                swap();
            else if (info.ssi_signo != SIGUSR1)
                stop = true;
        }
        return stop;
    });

    int status = 0;
    if (line.unplugged())
        printLine(stderr, QStringLiteral("qm8300-radio: cable pulled at block %1")
                              .arg((series ? series->current() : single).blocksReceived()));
    if (!o.registerIni.isEmpty())
        qm::ReleaseSerialDevice(o.registerIni, o.comNumber, line.devicePath());
    const auto save = [&](const QString& path, const RadioMemory& memory) {
        // A failed save sets the exit status to 1 but does not stop the saving of the other
        // radios.
        if (const qm::SaveResult saved = saveImage(path, memory); !saved) {
            printLine(stderr,
                      QStringLiteral("qm8300-radio: cannot write %1: %2").arg(path, saved.cause));
            status = 1;
        }
    };
    if (!o.saveFile.isEmpty() && series) {
        // Every radio that was connected is saved to its own file name, derived from its serial
        // number.
        for (const auto& [serial, each] : series->radios())
            save(SeriesSaveFile(o.saveFile, serial), each->memory());
    } else if (!o.saveFile.isEmpty()) {
        save(o.saveFile, radio.memory());
    }
    ::close(stopFd);
    return status;
}
