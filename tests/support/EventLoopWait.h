#pragma once
// Waiting in a test while the event loop runs on (windows, ports, timers, processes).
#include <QDeadlineTimer>
#include <QTest>

#include <functional>

namespace qm::test {

// Runs the event loop until done() holds; false when it did not within milliseconds.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 30000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace qm::test
