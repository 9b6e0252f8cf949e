#pragma once
// Ctrl-C (SIGINT), SIGTERM and a hang-up (SIGHUP: the terminal window closed, the ssh link
// dropped) during a radio command: while an InterruptWatch lives, the three signals are
// blocked and read from a signalfd on the event loop, so that the command can stop its
// exchange cleanly (a write ends after the block in flight and sends the end command) instead
// of dying in the middle of it. When it ends, a signal that arrived is consumed and the old
// mask restored.
#include <QObject>

#include <functional>
#include <signal.h>

class QSocketNotifier;

namespace qm::cli {

class InterruptWatch : public QObject {
    Q_OBJECT
public:
    InterruptWatch();
    ~InterruptWatch() override;
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Called on the event loop when a signal arrives.
    std::function<void()> onInterrupt;
    // True once one of the signals arrived (also when no event loop was running then).
    bool interrupted();
    // The first signal that arrived; 0 when none did.
    int signalNumber();

private:
    void drain();

    int m_fd = -1;
    sigset_t m_oldMask;
    QSocketNotifier* m_notifier = nullptr;
    int m_signal = 0;
};

// Exit status of a command stopped by Ctrl-C, as shells report a process ended by SIGINT.
constexpr int ExitInterrupted = 130;
// Exit status of a command stopped by a signal: 128 + its number, as shells report a process
// ended by it (130 Ctrl-C, 129 hang-up, 143 SIGTERM).
constexpr int ExitStatusOfSignal(int signalNumber) {
    return 128 + signalNumber;
}

} // namespace qm::cli
