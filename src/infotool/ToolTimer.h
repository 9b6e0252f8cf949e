#pragma once
// The factory tool's reply timer: a WaitTimer over a QTimer named "WaitTimer" that is a child
// of the window, so that it goes with the window.
#include "common/WaitTimer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace qm::infotool {

// WaitTimer over a QTimer named "WaitTimer", a child of owner (the window).
class QtToolTimer final : public WaitTimer {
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
