#pragma once
// The reply timer of a link behind a small interface: a one-shot timer that the link starts
// before every frame and stops when the reply has come. The programming program's engine and
// the factory tool both wait on it; unit tests fire it by hand.
#include <QTimer>

#include <functional>

namespace qm {

class WaitTimer {
public:
    virtual ~WaitTimer() = default;
    // (Re)starts the one-shot timer.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> onTimeout;
};

// WaitTimer over a QTimer of the event loop.
class QtWaitTimer final : public WaitTimer {
public:
    QtWaitTimer();
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace qm
