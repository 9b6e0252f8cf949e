// Benchmark of the settings file on a large mysetup.ini: 5 MB with 999 port keys in section
// SerialPorts (998 numbered devices and one free number, so that a system serial port gets
// a number and the file is written), the rest filler lines of another section.
//
// Printed: the time of the port listing in this process (ListSerialPorts, which is what
// "qm8300 ports" does), of reading all 999 port keys and changing them in one IniFile::Edit
// (one read, one write), and of the real "qm8300 ports" started as a process from a
// temporary copy of the staged installation.
//
//   ini_bench [--size MB]
#include "common/IniFile.h"
#include "common/PortDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace qm;

namespace {

constexpr int kFreeNumber = 500;

QByteArray largeSettings(qint64 size) {
    QByteArray text = "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\nHandshaking=0\r\nStopBit=1\r\n"
                      "CurrentLanguage=1\r\n[SerialPorts]\r\n";
    for (int n = 1; n <= kHighestPortNumber; ++n)
        text += n == kFreeNumber
                    ? QByteArray("COM500=\r\n")
                    : QStringLiteral("COM%1=/dev/qm-bench-missing-%1\r\n").arg(n).toLatin1();
    text += "[Notes]\r\n";
    for (int i = 0; text.size() < size; ++i)
        text += QStringLiteral("note%1=a line of the notes that fills the settings file up\r\n")
                    .arg(i)
                    .toLatin1();
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

bool copyProgram(const QString& stage, const QString& to) {
    QDir().mkpath(to + QStringLiteral("/V600"));
    return QFile::copy(stage + QStringLiteral("/Version.ini"),
                       to + QStringLiteral("/Version.ini")) &&
           QFile::copy(QStringLiteral(QM_PROGRAM_DIR) + QStringLiteral("/qm8300"),
                       to + QStringLiteral("/V600/qm8300"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qint64 megabytes = 5;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--size")); i > 0 && i + 1 < args.size())
        megabytes = args[i + 1].toLongLong();
    const QByteArray settings = largeSettings(megabytes * 1000 * 1000);

    QTemporaryDir dir;
    const QString install = dir.filePath(QStringLiteral("install"));
    const QString file = install + QStringLiteral("/language/mysetup.ini");
    if (!dir.isValid() || !copyProgram(QStringLiteral(QM_STAGE_DIR), install) ||
        !writeFile(file, settings)) {
        std::fprintf(stderr, "ini_bench: cannot set up %s\n", qPrintable(install));
        return 1;
    }
    std::printf("settings file      %lld bytes, %d port keys\n", qint64(settings.size()),
                kHighestPortNumber);

    QElapsedTimer timer;
    timer.start();
    const QList<SerialPortEntry> ports = ListSerialPorts(file);
    std::printf("ListSerialPorts    %.3f s (%lld ports present)\n", timer.nsecsElapsed() / 1e9,
                qint64(ports.size()));

    if (!writeFile(file, settings))
        return 1;
    timer.restart();
    IniFile::Edit edit(file);
    int read = 0;
    for (const QString& key : edit.keys(kSerialPortsSection))
        read += edit.read(kSerialPortsSection, key).has_value() ? 1 : 0;
    for (int n = 1; n <= kHighestPortNumber; ++n)
        edit.set(kSerialPortsSection, PortName(n), QStringLiteral("/dev/qm-bench-moved-%1").arg(n));
    const bool committed = edit.commit();
    std::printf("Edit of 999 keys   %.3f s (%d read, %s)\n", timer.nsecsElapsed() / 1e9, read,
                committed ? "written" : qPrintable(edit.errorString()));

    if (!writeFile(file, settings))
        return 1;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(env);
    timer.restart();
    process.start(install + QStringLiteral("/V600/qm8300"), {QStringLiteral("ports")});
    const bool finished = process.waitForFinished(600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("qm8300 ports       %.3f s, exit %d%s\n", seconds, process.exitCode(),
                finished ? "" : " (did not finish)");
    QFile written(file);
    if (written.open(QIODevice::ReadOnly))
        std::printf("file after         %lld bytes\n", written.size());
    return finished && process.exitCode() == 0 ? 0 : 1;
}
