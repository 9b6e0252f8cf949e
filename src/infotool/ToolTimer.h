#pragma once
// The factory tool's reply timer (WaitTimer) behind a small interface: a one-shot timer that
// the link starts before every frame and stops when a reply has been taken. Unit tests fire
// it by hand.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace qm::infotool {

class ToolTimer {
public:
    virtual ~ToolTimer() = default;
    // (Re)starts the one-shot timer.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> onTimeout;
};

// ToolTimer over a QTimer named "WaitTimer", a child of owner (the window).
class QtToolTimer final : public ToolTimer {
public:
    explicit QtToolTimer(QObject* owner = nullptr);
    ~QtToolTimer() override;
    QtToolTimer(const QtToolTimer&) = delete;
    QtToolTimer& operator=(const QtToolTimer&) = delete;

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override;

private:
    QPointer<QTimer> m_timer;
    bool m_owned;
};

} // namespace qm::infotool
