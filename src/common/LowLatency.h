#pragma once
// Low-latency mode of a serial driver. USB serial adapters with a latency timer (FTDI and
// others) otherwise hold back a short reply for up to 16 ms; with some 600 exchanges in a
// write that adds seconds. When a port opens, ASYNC_LOW_LATENCY is asked for through
// TIOCGSERIAL/TIOCSSERIAL; the previous flags are put back before the port closes. A driver
// that refuses (a pseudo-terminal, an adapter without the ioctl) is simply left alone.
#include <linux/serial.h>

#include <functional>

namespace qm {

class LowLatencyMode {
public:
    // Reading and writing a driver's serial_struct; 0 on success, -1 when refused.
    struct Driver {
        std::function<int(int fd, serial_struct* serial)> get;
        std::function<int(int fd, const serial_struct* serial)> set;
    };
    // The ioctls of the running system.
    static Driver SystemDriver();

    explicit LowLatencyMode(Driver driver = SystemDriver());

    // Asks for low latency on fd. True when this call switched it on (and restore() will put
    // the previous flags back); false when it was on already or the driver refused.
    bool request(int fd);
    // Puts back the flags request() changed; nothing when it changed none. Failures (the
    // device already gone) are ignored.
    void restore();
    bool changed() const { return m_fd >= 0; }

private:
    Driver m_driver;
    int m_fd = -1;
    serial_struct m_previous{};
};

} // namespace qm
