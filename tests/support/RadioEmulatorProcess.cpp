/*
 * Starts the qm8300-radio emulator as a child process, waits for the first line it prints (the
 * device path) and ends it again. The constructor leaves either a device or an error. stop,
 * signal, waitForEnd and errorOutput all act on the same QProcess, and the destructor calls stop,
 * so no radio outlives its object.
 */
#include "support/RadioEmulatorProcess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <signal.h>

namespace qm::test {

QString RadioEmulatorProgram() {
    // QM_PROGRAM_DIR is a string-literal macro pasted in at build time.
    return QStringLiteral(QM_PROGRAM_DIR "/qm8300-radio");
}

std::unique_ptr<RadioEmulatorProcess> StartRadio(const QString& settingsFile, int number,
                                                 QStringList args) {
    // The registration and COM options go after the caller's own args.
    args << QStringLiteral("--register-ini") << settingsFile << QStringLiteral("--com")
         << QString::number(number);
    return std::make_unique<RadioEmulatorProcess>(args);
}

RadioEmulatorProcess::RadioEmulatorProcess(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A sanitiser build that reports leaks at exit would end with a non-zero status, which stop()
    // would count as a failure.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    m_process.setProcessEnvironment(env);
    m_process.start(RadioEmulatorProgram(), args);
    if (!m_process.waitForStarted(30000)) {
        m_error = m_process.errorString();
        return;
    }
    // The wait for one whole line is bounded at 30 s overall and ends early when the process
    // exits; qMax keeps each wait at least 1 ms once the deadline is nearly spent.
    const QDeadlineTimer deadline(30000);
    while (!m_process.canReadLine() && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    // Reached on a timeout or an early exit; the radio's standard error says why.
    if (!m_process.canReadLine()) {
        m_error = QStringLiteral("qm8300-radio printed no device: %1")
                      .arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
        return;
    }
    // trimmed() drops the line end from the path.
    m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

RadioEmulatorProcess::~RadioEmulatorProcess() {
    stop();
}

bool RadioEmulatorProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    // terminate() sends SIGTERM, which lets the radio write its --save file before it ends.
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        // A radio that ignores SIGTERM for 10 s is killed, and stop() reports false even if it
        // then ends.
        m_process.kill();
        m_process.waitForFinished(10000);
        return false;
    }
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

bool RadioEmulatorProcess::signal(int signal) {
    // Sent only while running, so that no signal goes to a pid the system may have reused.
    return m_process.state() == QProcess::Running &&
           ::kill(pid_t(m_process.processId()), signal) == 0;
}

bool RadioEmulatorProcess::waitForEnd(int milliseconds) {
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(milliseconds);
}

QString RadioEmulatorProcess::errorOutput() {
    // readAllStandardError drains Qt's buffer, so output is gathered in m_stderr and every call
    // returns all of it so far.
    m_stderr += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_stderr);
}

} // namespace qm::test
