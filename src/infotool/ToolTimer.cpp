/*
 * Adapts a single-shot QTimer to WaitTimer, and each timeout calls onTimeout when one is set. The
 * QTimer is a child of the owner when one is given; otherwise this object deletes it itself.
 * QPointer lets every call skip a timer the owner has already destroyed.
 */
#include "infotool/ToolTimer.h"

#include <QTimer>

namespace qm::infotool {

QtToolTimer::QtToolTimer(QObject* owner) : m_timer(new QTimer(owner)), m_owned(owner == nullptr) {
    m_timer->setObjectName(QStringLiteral("WaitTimer"));
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        if (onTimeout)
            onTimeout();
    });
}

QtToolTimer::~QtToolTimer() {
    onTimeout = nullptr;
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->disconnect();
    if (m_owned)
        delete m_timer.data();
}

void QtToolTimer::start(int milliseconds) {
    if (m_timer)
        m_timer->start(milliseconds);
}

void QtToolTimer::stop() {
    if (m_timer)
        m_timer->stop();
}

bool QtToolTimer::isActive() const {
    return m_timer && m_timer->isActive();
}

} // namespace qm::infotool
