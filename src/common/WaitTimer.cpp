#include "common/WaitTimer.h"

namespace qm {

QtWaitTimer::QtWaitTimer() {
    m_timer.setObjectName(QStringLiteral("WaitTimer"));
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (onTimeout)
            onTimeout();
    });
}

} // namespace qm
