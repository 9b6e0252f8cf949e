#pragma once
// Running out a window's timer in a test without waiting for it: the timer is found by its
// object name and its timeout is emitted at once, as the event loop would when the interval
// has passed. What the timeout does is then tested; how long the interval is, is not.
#include <QMetaObject>
#include <QTimer>

namespace qm::test {

// Emits timer's timeout now, whether it runs or not (a timeout that was already on its way).
inline bool EmitTimeout(QTimer* timer) {
    return timer && QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// The running timer runs out now: a single-shot timer stops first, as it does when it fires.
// False (and nothing happens) when the timer is missing or not running.
inline bool FireTimer(QTimer* timer) {
    if (!timer || !timer->isActive())
        return false;
    if (timer->isSingleShot())
        timer->stop();
    return EmitTimeout(timer);
}

} // namespace qm::test
