#pragma once
// The radio's side of the link, as bytes in and replies out, without any device: the
// programming mode ("PROGRAM" ... "E"), the factory information mode (start word ... "END")
// and the faults a test can ask for. The pseudo-terminal around it lives in PtyRadio.
//
// Programming mode                    Factory information mode
//   "PROGRAM"  -> 0x06                  start word -> two letters, 0x06
//   0x02       -> identification (14)   0x02       -> identification (14)
//   0x06       -> 0x06                  0x06       -> 0x06
//   "R" a a n  -> "W" a a n data sum    "R" a a n  -> "W" a a n data sum 0x06
//   "W" a a n data sum -> 0x06          "W" a a n data sum 0x06 -> 0x06, or 0x0A if refused
//   "E"        -> 0x06, mode ends       "END"      -> 0x06, mode ends
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <vector>

namespace qm::emulator {

constexpr int kMemorySize = 8192;
constexpr int kIdentityAddress = 7568; // where the radio keeps a copy of its identification
using RadioMemory = std::array<uint8_t, kMemorySize>;

struct RadioIdentity {
    QByteArray modelCode = "KT41"; // 4 characters
    uint8_t modelType = 248;
    uint8_t bandFlag = 0;
    QByteArray firmware = "V600"; // 4 characters
};

// Faults on demand. Block numbers count the data frames ("R" and "W") the radio has received
// since it started, from 1; a block fault strikes once, so a restarted transfer gets through.
struct FaultPlan {
    bool silent = false;       // answers nothing at all
    bool noIdent = false;      // acknowledges "PROGRAM" but ignores the identification request
    int dropBlock = 0;         // no reply to this block
    int corruptBlock = 0;      // reply with a wrong checksum (a write gets 0x15 instead of 0x06)
    int wrongAddressBlock = 0; // reply to this read request carries the next block's address
    int noiseBlock = 0;        // noise bytes before the reply to this block
    int noiseBytes = 3;        // how many
    int unplugBlock = 0;       // the cable is pulled when this block arrives
    int nakBlock = 0;          // factory mode: this written block is refused with 0x0A once
    int weakCell = -1;         // this memory address keeps a written byte with bit 0 flipped
    int loseAckBlock = 0;      // this written block is stored, but its acknowledgement is lost
};

struct FactoryModeWords {
    QByteArray startWord = "SERVICE";
    QByteArray answer = "SV"; // followed by 0x06
};

class RadioProtocol {
public:
    enum class Mode { Idle, Programming, Factory };

    struct Output {
        std::vector<QByteArray> replies; // in order
        bool unplug = false;             // the cable is pulled: close the line, answer nothing
    };

    RadioProtocol(RadioIdentity identity, FaultPlan faults, FactoryModeWords factory);

    // Bytes received on the line. lineMatches is false when the computer's stop bits or
    // handshaking differ from the radio's: the radio then hears garbage and drops them.
    Output receive(QByteArrayView bytes, bool lineMatches = true);

    // The radio is switched off and on again: out of any mode, half-received bytes gone.
    void reset();

    RadioMemory& memory() { return m_memory; }
    const RadioMemory& memory() const { return m_memory; }
    Mode mode() const { return m_mode; }
    int blocksReceived() const { return m_blocks; }
    // Data blocks the programming mode stored ("W" frames taken).
    int blocksWritten() const { return m_written; }

    QByteArray identificationReply() const;

private:
    // Handles the frame at the start of m_in; false when more bytes are needed.
    bool handleIdle(Output& out);
    bool handleProgramming(Output& out);
    bool handleFactory(Output& out);
    void readBlock(Output& out, bool trailingAck);
    void writeBlock(Output& out, bool trailingAck);
    // Noise, drop, unplug: true when the block gets no normal reply.
    bool blockFault(Output& out, int block);
    void reply(Output& out, const QByteArray& bytes);

    RadioIdentity m_identity;
    FaultPlan m_faults;
    FactoryModeWords m_factory;
    RadioMemory m_memory{};
    Mode m_mode = Mode::Idle;
    QByteArray m_in;
    int m_blocks = 0;
    int m_written = 0;
    bool m_unplugged = false;
};

} // namespace qm::emulator
