#pragma once
// The reply timer of a link behind a small interface: a one-shot timer that the link starts
// before every frame and stops when the reply has come. The programming program's engine and
// the factory tool both wait on it; unit tests fire it by hand.
#include <QPointer>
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

// WaitTimer over a one-shot QTimer of the event loop named "WaitTimer" (or objectName). With
// an owner (a window) the QTimer is the owner's child: it goes with the owner, and a test
// finds it by its name. Without an owner the QTimer belongs to this object.
class QtWaitTimer final : public WaitTimer {
public:
    explicit QtWaitTimer(QObject* owner = nullptr,
                         const QString& objectName = QStringLiteral("WaitTimer"));
    ~QtWaitTimer() override;
    QtWaitTimer(const QtWaitTimer&) = delete;
    QtWaitTimer& operator=(const QtWaitTimer&) = delete;

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override;

private:
    QPointer<QTimer> m_timer; // null once an owner has deleted it
    bool m_owned;
};

} // namespace qm
