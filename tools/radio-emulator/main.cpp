// qm8300-radio: a KAVEL QM-8300 radio on a pseudo-terminal, for the tests, the benchmark and
// the demo. See EmulatorUsage() for the options.
#include "EmulatorOptions.h"
#include "PtyRadio.h"
#include "RadioProtocol.h"

#include "common/PortDirectory.h"
#include "common/SafeSave.h"

#include <QFile>

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

using namespace qm::emulator;

namespace {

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

// A descriptor that becomes readable on SIGTERM, SIGINT or SIGHUP.
int stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    return signalfd(-1, &set, SFD_CLOEXEC);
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

    RadioProtocol radio(o.identity, o.faults, o.factory);
    QString error;
    if (o.imageFile.isEmpty()) {
        // A blank radio as it leaves the factory: its identity in the identity area.
        const QByteArray identity = radio.identificationReply();
        std::copy(identity.begin(), identity.end(),
                  reinterpret_cast<char*>(radio.memory().data()) + kIdentityAddress);
    } else if (!loadImage(o.imageFile, radio.memory(), &error)) {
        printLine(stderr, QStringLiteral("qm8300-radio: %1").arg(error));
        return 1;
    }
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
    printLine(stdout, line.devicePath());
    if (!o.registerIni.isEmpty())
        printLine(stderr, QStringLiteral("qm8300-radio: %1 is %2 in %3")
                              .arg(line.devicePath(), qm::PortName(o.comNumber), o.registerIni));

    line.run(stopFd);

    int status = 0;
    if (line.unplugged())
        printLine(
            stderr,
            QStringLiteral("qm8300-radio: cable pulled at block %1").arg(radio.blocksReceived()));
    if (!o.registerIni.isEmpty())
        qm::ReleaseSerialDevice(o.registerIni, o.comNumber, line.devicePath());
    if (!o.saveFile.isEmpty()) {
        if (const qm::SaveResult saved = saveImage(o.saveFile, radio.memory()); !saved) {
            printLine(
                stderr,
                QStringLiteral("qm8300-radio: cannot write %1: %2").arg(o.saveFile, saved.cause));
            status = 1;
        }
    }
    ::close(stopFd);
    return status;
}
