/*
 * Turns on a serial fd's low-latency flag through an exchangeable Driver and keeps the flags it
 * replaced, so that restore() can put them back. request() first restores any earlier change, so
 * at most one fd stays changed at a time.
 */
#include "common/LowLatency.h"

#include <sys/ioctl.h>

namespace qm {

LowLatencyMode::Driver LowLatencyMode::SystemDriver() {
    return {[](int fd, serial_struct* serial) { return ::ioctl(fd, TIOCGSERIAL, serial); },
            [](int fd, const serial_struct* serial) { return ::ioctl(fd, TIOCSSERIAL, serial); }};
}

LowLatencyMode::LowLatencyMode(Driver driver) : m_driver(std::move(driver)) {}

bool LowLatencyMode::request(int fd) {
    restore();
    if (fd < 0)
        return false;
    serial_struct serial{};
    // A failed read, or a flag that is already set, leaves nothing to restore, so m_fd stays -1.
    if (m_driver.get(fd, &serial) != 0 || (serial.flags & ASYNC_LOW_LATENCY))
        return false;
    const serial_struct previous = serial;
    serial.flags |= ASYNC_LOW_LATENCY;
    if (m_driver.set(fd, &serial) != 0)
        return false;
    // m_fd is set only after the write succeeds.
    m_fd = fd;
    m_previous = previous;
    return true;
}

void LowLatencyMode::restore() {
    if (m_fd < 0)
        return;
    m_driver.set(m_fd, &m_previous);
    m_fd = -1;
}

} // namespace qm
