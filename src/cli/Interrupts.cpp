/*
 * Watches SIGINT, SIGTERM and SIGHUP through a signalfd. The constructor blocks the three signals
 * and connects the descriptor to a QSocketNotifier. drain reads every pending record and keeps
 * only the first signal number. The destructor consumes what is pending and restores the old mask.
 */
#include "cli/Interrupts.h"

#include <QSocketNotifier>

#include <sys/signalfd.h>
#include <unistd.h>

namespace qm::cli {

InterruptWatch::InterruptWatch() {
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGINT);
    sigaddset(&mask, SIGTERM);
    sigaddset(&mask, SIGHUP);
    // The signals are blocked before signalfd is created, so they queue on the descriptor instead
    // of taking their default action.
    sigprocmask(SIG_BLOCK, &mask, &m_oldMask);
    m_fd = signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            drain();
            if (m_signal != 0 && onInterrupt)
                onInterrupt();
        });
    } else {
        // Without a signalfd the signals keep their default action.
        sigprocmask(SIG_SETMASK, &m_oldMask, nullptr);
    }
}

InterruptWatch::~InterruptWatch() {
    if (m_fd < 0)
        return;
    drain();
    delete m_notifier;
    close(m_fd);
    sigprocmask(SIG_SETMASK, &m_oldMask, nullptr);
}

void InterruptWatch::drain() {
    signalfd_siginfo info;
    // Non-blocking reads end the loop once nothing is pending; later signals are consumed but not
    // recorded.
    while (read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        if (m_signal == 0)
            m_signal = int(info.ssi_signo);
}

int InterruptWatch::signalNumber() {
    if (m_fd >= 0)
        drain();
    return m_signal;
}

bool InterruptWatch::interrupted() {
    return signalNumber() != 0;
}

} // namespace qm::cli
