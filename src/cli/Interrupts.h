#pragma once
// Ctrl-C (SIGINT) and SIGTERM during a radio command: while an InterruptWatch lives, the two
// signals are blocked and read from a signalfd on the event loop, so that the command can
// stop its exchange cleanly (a write ends after the block in flight) instead of dying in the
// middle of it. When it ends, a signal that arrived is consumed and the old mask restored.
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
    // True once SIGINT or SIGTERM arrived (also when no event loop was running then).
    bool interrupted();

private:
    void drain();

    int m_fd = -1;
    sigset_t m_oldMask;
    QSocketNotifier* m_notifier = nullptr;
    bool m_interrupted = false;
};

// Exit status of a command stopped by Ctrl-C, as shells report a process ended by SIGINT.
constexpr int ExitInterrupted = 130;

} // namespace qm::cli
