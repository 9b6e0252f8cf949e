#pragma once
// qm8300-radio of the staged installation, started as a process for a test: a radio on a
// pseudo-terminal. The device path is what the radio prints first; stop() ends it (SIGTERM)
// so that its --save file is written.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace qm::test {

class RadioEmulatorProcess {
public:
    explicit RadioEmulatorProcess(const QStringList& args = {});
    ~RadioEmulatorProcess();
    RadioEmulatorProcess(const RadioEmulatorProcess&) = delete;
    RadioEmulatorProcess& operator=(const RadioEmulatorProcess&) = delete;

    // Empty when the radio runs; otherwise why it does not.
    const QString& error() const { return m_error; }
    const QString& device() const { return m_device; }

    // Ends the radio and waits for it; true when it ended on its own terms with status 0.
    bool stop();
    // Sends signal to the radio (SIGUSR1: the next radio of a series); false when it is not
    // running.
    bool signal(int signal);
    // Waits until the radio ends by itself (the cable pulled); true when it did in time.
    bool waitForEnd(int milliseconds = 10000);
    QString errorOutput();

private:
    QProcess m_process;
    QString m_device;
    QString m_error;
    QByteArray m_stderr;
};

// The emulator program of the staged installation.
QString RadioEmulatorProgram();

// qm8300-radio registered as COM number in settingsFile, with further options args.
std::unique_ptr<RadioEmulatorProcess> StartRadio(const QString& settingsFile, int number,
                                                 QStringList args = {});

} // namespace qm::test
