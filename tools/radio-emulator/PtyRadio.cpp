/*
 * Runs the emulated radio on a pseudo-terminal. create opens the master and slave ends and sets
 * the slave to a raw 9600 8N1 line, and run polls the master and an optional stop descriptor.
 * handleInput passes each chunk read to the current RadioProtocol and send writes its replies
 * back, both optionally paced at the line's byte time. For a series, swapRadio points the line at
 * another radio and keeps it deaf for a while, and swapAfterData sets a callback that run fires
 * once written data has been quiet for a set time. unplug closes both ends and ends run; the
 * destructor calls it too.
 */
#include "PtyRadio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace qm::emulator {

// Nanoseconds on CLOCK_MONOTONIC, which wall-clock changes do not move; every deadline in this
// file is on this clock.
int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void SleepUntilNs(int64_t deadlineNs) {
    timespec ts{};
    // Splits an absolute deadline into seconds and nanoseconds: 2'500'000'000 becomes 2 s and
    // 500'000'000 ns. clock_nanosleep returns the error number itself, hence the test against
    // EINTR, and the loop resumes after each signal.
    ts.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

namespace {

// A sleep wakes up a fraction of a millisecond late on a busy machine, which would make the
// paced line slower than 9600 baud: sleep until shortly before the deadline, then spin.
void PaceUntilNs(int64_t deadlineNs) {
    // The last 0.2 ms before a deadline is spent busy-waiting instead of sleeping.
    constexpr int64_t kSpinNs = 200'000;
    if (deadlineNs - MonotonicNs() > kSpinNs)
        SleepUntilNs(deadlineNs - kSpinNs);
    while (MonotonicNs() < deadlineNs) {
    }
}

} // namespace

// Only a pointer to the radio is kept; it must outlive this object or be replaced through
// swapRadio first.
PtyRadio::PtyRadio(RadioProtocol& radio, PtyOptions options)
    : m_radio(&radio), m_options(options) {}

// untilNs is the earliest time the new radio may hear the line, and programs is how many PROGRAM
// frames must go unheard first. Clearing m_swapAtNs cancels an automatic swap that was still due.
void PtyRadio::swapRadio(RadioProtocol& radio, int64_t untilNs, int programs) {
    m_radio = &radio;
    m_silentUntilNs = untilNs;
    m_programsToIgnore = programs;
    m_swapAtNs = -1;
}

// An afterMs of 0 or less never arms the timer, leaving swaps to the caller.
void PtyRadio::swapAfterData(int afterMs, std::function<void()> swap) {
    m_swapAfterMs = afterMs;
    m_swap = std::move(swap);
}

PtyRadio::~PtyRadio() {
    unplug();
}

bool PtyRadio::create(QString* error) {
    // Each failure records the failing step with the text of errno and closes whatever was already
    // opened.
    auto fail = [&](const char* what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        unplug();
        return false;
    };
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("grantpt/unlockpt");
    const char* name = ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_path = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        return fail("open slave");
    // A raw 9600 8N1 line until the computer sets its own; a serial port restores this when
    // it closes, so nothing is ever echoed back to the radio.
    termios tio{};
    if (tcgetattr(m_slave, &tio) != 0)
        return fail("tcgetattr");
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    if (tcsetattr(m_slave, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    // Non-blocking master: the read in run and the writes in writeAll return EAGAIN instead of
    // stalling the loop.
    const int flags = fcntl(m_master, F_GETFL);
    fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    return true;
}

bool PtyRadio::lineMatches() const {
    termios tio{};
    if (m_master < 0 || tcgetattr(m_master, &tio) != 0)
        return false;
    const bool twoStop = (tio.c_cflag & CSTOPB) != 0;
    const bool rtsCts = (tio.c_cflag & CRTSCTS) != 0;
    const bool xonXoff = (tio.c_iflag & IXON) != 0;
    // Encodes the handshaking the same way as --handshaking: RTS/CTS adds 2 and XON/XOFF adds 1,
    // so both give 3. A closed line never matches.
    const int handshaking = (rtsCts ? 2 : 0) + (xonXoff ? 1 : 0);
    return cfgetospeed(&tio) == B9600 && (tio.c_cflag & CSIZE) == CS8 &&
           (tio.c_cflag & PARENB) == 0 && twoStop == (m_options.stopBits == 2) &&
           handshaking == m_options.handshaking;
}

int64_t PtyRadio::byteTimeNs() const {
    // One byte costs 10 bits, or 11 with two stop bits: 1'041'666 ns and 1'145'833 ns at 9600 baud
    // after integer division.
    const int bits = m_options.stopBits == 2 ? 11 : 10; // start, 8 data, stop bits
    return int64_t(bits) * 1'000'000'000 / 9600;
}

void PtyRadio::run(int stopFd, const std::function<bool()>& stopFdReadable) {
    char buffer[4096];
    while (!m_unplugged) {
        // A swap that has fallen due runs before the next wait, so the new radio is in place
        // before further input.
        if (m_swapAtNs >= 0 && MonotonicNs() >= m_swapAtNs) {
            m_swapAtNs = -1;
            if (m_swap)
                m_swap();
        }
        // With no swap due, poll waits with no time limit; otherwise the wait is rounded up by 1
        // ms so that poll does not return just before the deadline.
        const int timeoutMs =
            m_swapAtNs < 0 ? -1
                           : static_cast<int>(
                                 std::max<int64_t>(0, m_swapAtNs - MonotonicNs()) / 1'000'000 + 1);
        pollfd fds[2] = {{m_master, POLLIN, 0}, {stopFd, POLLIN, 0}};
        // A negative stopFd leaves only the master polled.
        const int n = ::poll(fds, stopFd >= 0 ? 2 : 1, timeoutMs);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (stopFd >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
            // stopFdReadable decides whether the stop descriptor means stop; when it returns false
            // the loop goes on. Without a callback any readiness stops the run.
            if (!stopFdReadable || stopFdReadable())
                return;
            continue;
        }
        if (fds[0].revents & POLLIN) {
            // Taken before the read, so pacing and turnaround times count from the moment the
            // bytes were seen.
            const int64_t arrived = MonotonicNs();
            const ssize_t got = ::read(m_master, buffer, sizeof buffer);
            if (got > 0)
                handleInput(buffer, static_cast<int>(got), arrived);
            else if (got < 0 && errno != EAGAIN && errno != EINTR)
                return;
        } else if (fds[0].revents & (POLLERR | POLLNVAL)) {
            return;
        }
    }
}

void PtyRadio::handleInput(const char* bytes, int count, int64_t arrivedNs) {
    m_stats.bytesReceived += count;
    if (m_stats.firstByteNs < 0)
        m_stats.firstByteNs = arrivedNs;
    // Turnaround: the time from the end of the last reply to the next input.
    if (m_replyDoneNs >= 0) {
        m_stats.turnaroundsMs.push_back(double(arrivedNs - m_replyDoneNs) / 1e6);
        m_replyDoneNs = -1;
    }
    // The quiet time ends only when both the deadline has passed and the required PROGRAM frames
    // were ignored. A chunk counts once however many PROGRAM frames it holds, and a frame split
    // across two reads is not counted.
    if (m_silentUntilNs >= 0 && m_programsToIgnore <= 0 && arrivedNs >= m_silentUntilNs)
        m_silentUntilNs = -1; // the next radio is connected
    if (m_silentUntilNs >= 0) {
        // Between two radios of a series: nobody on the line hears anything.
        if (QByteArrayView(bytes, count).contains(QByteArrayView("PROGRAM")))
            --m_programsToIgnore;
        return;
    }
    const bool matches = lineMatches();
    if (m_options.pace) {
        // The bytes reach the radio one after another at the line rate.
        const int64_t start = std::max(arrivedNs, m_rxBusyUntilNs);
        m_rxBusyUntilNs = start + count * byteTimeNs();
        PaceUntilNs(m_rxBusyUntilNs);
    }
    const int blocksBefore = m_radio->blocksReceived();
    const int writtenBefore = m_radio->blocksWritten();
    const RadioProtocol::Output out = m_radio->receive(QByteArrayView(bytes, count), matches);
    const bool written = m_radio->blocksWritten() != writtenBefore;
    // A written block starts or restarts the swap timer; read blocks only push it back once it is
    // already running.
    if (m_swapAfterMs > 0 &&
        (written || (m_swapAtNs >= 0 && m_radio->blocksReceived() != blocksBefore)))
        m_swapAtNs = MonotonicNs() + int64_t(m_swapAfterMs) * 1'000'000;
    if (out.unplug) {
        unplug();
        return;
    }
    if (out.replies.empty())
        return;
    if (m_options.delayMs > 0)
        SleepUntilNs(MonotonicNs() + int64_t(m_options.delayMs) * 1'000'000);
    // All replies to one chunk go out as one write, after the optional delay.
    QByteArray all;
    for (const QByteArray& r : out.replies)
        all += r;
    send(all);
}

void PtyRadio::send(const QByteArray& bytes) {
    if (!m_options.pace) {
        writeAll(bytes.constData(), static_cast<int>(bytes.size()));
    } else {
        const int64_t start = MonotonicNs();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // Byte i is written only after its own transmission time has passed, at start + (i+1)
            // byte times. The loop stops at the first failed write, yet bytesSent still counts the
            // whole reply.
            PaceUntilNs(start + (i + 1) * byteTimeNs());
            if (!writeAll(bytes.constData() + i, 1))
                break;
        }
    }
    m_stats.bytesSent += bytes.size();
    m_replyDoneNs = MonotonicNs();
    m_stats.lastReplyNs = m_replyDoneNs;
}

// A partial write advances and goes on. The function gives up and returns false when the line is
// still full after 200 ms, or on any error other than EINTR or EAGAIN.
bool PtyRadio::writeAll(const char* bytes, int count) {
    while (count > 0) {
        const ssize_t put = ::write(m_master, bytes, static_cast<size_t>(count));
        if (put > 0) {
            bytes += put;
            count -= static_cast<int>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno == EAGAIN) {
            // Nobody reads the line: wait a little, then give the rest up as lost on the wire.
            pollfd fd{m_master, POLLOUT, 0};
            if (::poll(&fd, 1, 200) > 0)
                continue;
        }
        return false;
    }
    return true;
}

// Calling it twice does no harm, as the descriptors are reset to -1; m_unplugged ends run and is
// never cleared here.
void PtyRadio::unplug() {
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
    m_unplugged = true;
}

} // namespace qm::emulator
