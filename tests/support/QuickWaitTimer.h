#pragma once
// The reply timer of a link over a real port, with waits a test may shorten. A test over a
// pseudo-terminal lets the waits for a silent radio run out sooner than the link's own time,
// and keeps the full time wherever a reply is due, so that a busy machine never makes a late
// reply look like silence.
#include "common/WaitTimer.h"

#include <functional>

namespace qm::test {

class QuickWaitTimer final : public WaitTimer {
public:
    // How long a wait the link asks for really lasts; empty: as long as asked.
    std::function<int(int milliseconds)> interval;

    QuickWaitTimer() {
        m_timer.onTimeout = [this] {
            if (onTimeout)
                onTimeout();
        };
    }
    void start(int milliseconds) override {
        m_timer.start(interval ? interval(milliseconds) : milliseconds);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QtWaitTimer m_timer;
};

} // namespace qm::test
