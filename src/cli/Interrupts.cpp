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
    sigprocmask(SIG_BLOCK, &mask, &m_oldMask);
    m_fd = signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            drain();
            if (m_interrupted && onInterrupt)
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
    while (read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        m_interrupted = true;
}

bool InterruptWatch::interrupted() {
    if (m_fd >= 0)
        drain();
    return m_interrupted;
}

} // namespace qm::cli
