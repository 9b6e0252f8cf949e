/*
 * Wraps a one-shot precise QTimer whose timeout calls onTimeout when it is set; through the
 * QPointer every call does nothing once an owner has deleted the timer.
 */
#include "common/WaitTimer.h"

namespace qm {

QtWaitTimer::QtWaitTimer(QObject* owner, const QString& objectName)
    : m_timer(new QTimer(owner)), m_owned(owner == nullptr) {
    m_timer->setObjectName(objectName);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    // The timer is the connection's context, so the lambda goes when the timer goes.
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        if (onTimeout)
            onTimeout();
    });
}

QtWaitTimer::~QtWaitTimer() {
    onTimeout = nullptr;
    if (!m_timer)
        return;
    // An owner's QTimer outlives this object until the owner goes: it must call nobody.
    m_timer->stop();
    m_timer->disconnect();
    // Without an owner nothing else deletes the QTimer.
    if (m_owned)
        delete m_timer.data();
}

void QtWaitTimer::start(int milliseconds) {
    if (m_timer)
        m_timer->start(milliseconds);
}

void QtWaitTimer::stop() {
    if (m_timer)
        m_timer->stop();
}

bool QtWaitTimer::isActive() const {
    return m_timer && m_timer->isActive();
}

} // namespace qm
