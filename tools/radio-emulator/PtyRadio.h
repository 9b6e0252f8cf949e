#pragma once
// The radio on a pseudo-terminal: the computer opens the slave side (/dev/pts/N) as its
// serial port; the radio reads and writes the master side. The radio answers only when the
// computer's line settings (9600 baud, 8 data bits, no parity, its stop bits and handshaking,
// read from the terminal's termios) match its own, so the settings search can be tried out.
// Optional pacing makes both directions take the time the bytes need at 9600 baud.
#include "RadioProtocol.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace qm::emulator {

struct PtyOptions {
    int stopBits = 1;    // the line settings the radio answers on
    int handshaking = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
    bool pace = false;   // one byte every 10 (or 11) bit times at 9600 baud
    int delayMs = 0;     // wait before every reply
};

// What the radio saw, for the benchmark.
struct LineStatistics {
    int64_t bytesReceived = 0;
    int64_t bytesSent = 0;
    // From the last byte of a reply to the first byte of the computer's next frame, in ms.
    std::vector<double> turnaroundsMs;
    int64_t firstByteNs = -1; // first byte from the computer
    int64_t lastReplyNs = -1; // last byte of the last reply
};

class PtyRadio {
public:
    PtyRadio(RadioProtocol& radio, PtyOptions options);
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    // Creates the pseudo-terminal; false with error set when the system refuses.
    bool create(QString* error);
    QString devicePath() const { return m_path; }

    // Serves the line until stopFd becomes readable or the cable is pulled. With
    // stopFdReadable, a readable stopFd calls it instead: it reads what is there and says
    // whether to stop (a signal of a series swap is not a stop).
    void run(int stopFd, const std::function<bool()>& stopFdReadable = {});
    bool unplugged() const { return m_unplugged; }

    // A series of radios: another radio is put on the line (the one before is unplugged from
    // it). It answers nothing until untilNs has passed and it has let `programs` "PROGRAM"
    // frames go unanswered, so that the computer sees the line go quiet however fast it
    // polls.
    void swapRadio(RadioProtocol& radio, int64_t untilNs, int programs);
    bool silent() const { return m_silentUntilNs >= 0; }
    // Once a radio has been written, swap is called afterMs after the last data frame ("W", or
    // "R" of a read back) it received: the operator takes a radio away once it has been
    // written and checked. A read alone swaps nothing. 0: never.
    void swapAfterData(int afterMs, std::function<void()> swap);

    const LineStatistics& statistics() const { return m_stats; }

    // The computer's line settings as the terminal holds them now.
    bool lineMatches() const;

private:
    void handleInput(const char* bytes, int count, int64_t arrivedNs);
    void send(const QByteArray& bytes);
    bool writeAll(const char* bytes, int count);
    void unplug();
    int64_t byteTimeNs() const;

    RadioProtocol* m_radio;
    PtyOptions m_options;
    int m_master = -1;
    int m_slave = -1; // held open so the line survives while no program has the port open
    QString m_path;
    bool m_unplugged = false;
    int64_t m_rxBusyUntilNs = 0;
    int64_t m_replyDoneNs = -1;
    LineStatistics m_stats;
    int64_t m_silentUntilNs = -1;
    int m_programsToIgnore = 0;
    int m_swapAfterMs = 0;
    std::function<void()> m_swap;
    int64_t m_swapAtNs = -1;
};

// Monotonic clock in nanoseconds, and a sleep until such a time.
int64_t MonotonicNs();
void SleepUntilNs(int64_t deadlineNs);

} // namespace qm::emulator
