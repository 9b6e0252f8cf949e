#pragma once
// The line behaviours of the line-fault tables of both links (tests/link/LineFaults_test.cpp,
// tests/infotool/ToolLineFaults_test.cpp): a serial line whose other end is the radio
// emulator's protocol, with one behaviour of the line or the radio applied to the exchange.
//
// Where a behaviour strikes (once; the rest of the exchange is clean):
//   silences          as named: the radio hears nothing, nothing after it answered the
//                     identification, not the first identification request, not the end
//                     command
//   reply faults      the reply to the first data frame (a read request, or a data block of
//                     a write); a write's reply is one byte, so a block-shaped fault there is
//                     the block just sent coming back (an echo) changed as named
//   NAK for a byte    reads: in place of the reply to the acknowledgement after the
//                     identification; writes: in place of the reply to the first data block
//   NAK for a block   reads: in place of the first data block; writes: in place of the
//                     identification reply (the one multi-byte reply a write gets)
//   single bytes      every reply of the exchange, one byte per receive event
//   timing, lost port the reply to the first data frame is held back; drive() then delivers it
//                     before the wait runs out, after it ran out, or half of it before the
//                     port goes away
#include "RadioProtocol.h"
#include "common/LinkFrames.h"
#include "support/FakeSerial.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qm::test {

enum class LineBehaviour {
    Good,
    Silent,
    SilentAfterIdent,
    SilentToIdentOnce,
    SilentToEnd,
    Garbage,
    OneByteShort,
    OneByteLong,
    SingleBytes,
    WrongAddress,
    BadChecksum,
    NoiseFirst,
    NakForByte,
    NakForBlock,
    ReplyBeforeTimeout,
    ReplyAfterTimeout,
    LostMidBlock,
};

inline const char* NameOf(LineBehaviour b) {
    switch (b) {
    case LineBehaviour::Good:
        return "good line";
    case LineBehaviour::Silent:
        return "silent";
    case LineBehaviour::SilentAfterIdent:
        return "silent after the identification";
    case LineBehaviour::SilentToIdentOnce:
        return "first identification request unheard";
    case LineBehaviour::SilentToEnd:
        return "end command unheard";
    case LineBehaviour::Garbage:
        return "garbage";
    case LineBehaviour::OneByteShort:
        return "one byte short";
    case LineBehaviour::OneByteLong:
        return "one byte long";
    case LineBehaviour::SingleBytes:
        return "single bytes";
    case LineBehaviour::WrongAddress:
        return "wrong address";
    case LineBehaviour::BadChecksum:
        return "bad checksum";
    case LineBehaviour::NoiseFirst:
        return "noise before a good reply";
    case LineBehaviour::NakForByte:
        return "NAK where one byte is expected";
    case LineBehaviour::NakForBlock:
        return "NAK where a block is expected";
    case LineBehaviour::ReplyBeforeTimeout:
        return "reply 10 ms before the time-out";
    case LineBehaviour::ReplyAfterTimeout:
        return "reply 10 ms after the time-out";
    case LineBehaviour::LostMidBlock:
        return "port lost mid-block";
    }
    return "?";
}

class FaultyLine : public FakeSerialLine {
public:
    FaultyLine(emulator::RadioProtocol& radio, LineBehaviour behaviour, bool writeOperation)
        : m_radio(radio), m_behaviour(behaviour), m_write(writeOperation) {
        reply = [this](const QString&, const LineSettings&, const QByteArray& frame) {
            return answer(frame);
        };
    }

    const QString lostCause = QStringLiteral("/dev/radio1: Input/output error");
    // Set by drive() for ReplyBeforeTimeout: the wait that ran when the reply came was neither
    // stopped nor started again for the next frame, so it would still run out.
    bool waitKeptRunning = false;

    // Runs the exchange while running() holds: replies are delivered one event at a time, a
    // held reply as the behaviour says, and the wait runs out whenever the line is quiet.
    void drive(FakeTimer& timer, const std::function<bool()>& running) {
        for (int guard = 0; guard < 100000 && running(); ++guard) {
            if (hasQueued()) {
                deliver(1);
            } else if (m_held) {
                const QByteArray reply = *m_held;
                m_held.reset();
                if (m_behaviour == LineBehaviour::ReplyBeforeTimeout) {
                    const int starts = timer.starts;
                    feed(reply);
                    waitKeptRunning = timer.isActive() && timer.starts == starts;
                } else if (m_behaviour == LineBehaviour::ReplyAfterTimeout) {
                    timer.fire();
                    feed(reply);
                } else {
                    feed(reply.left(reply.size() / 2));
                    lose(lostCause);
                }
            } else if (!timer.fire()) {
                return;
            }
        }
    }

private:
    static bool isData(const QByteArray& f) {
        return f.size() >= 4 && (f[0] == char(kReadByte) || f[0] == char(kWriteByte));
    }
    static bool isIdentRequest(const QByteArray& f) { return f == IdentRequest(); }
    static bool isEnd(const QByteArray& f) { return f == EndCommand() || f == "END"; }

    bool heard(const QByteArray& frame) {
        switch (m_behaviour) {
        case LineBehaviour::Silent:
            return false;
        case LineBehaviour::SilentAfterIdent:
            if (m_identAnswered)
                return false;
            m_identAnswered = isIdentRequest(frame);
            return true;
        case LineBehaviour::SilentToIdentOnce:
            if (isIdentRequest(frame) && !m_struck) {
                m_struck = true;
                return false;
            }
            return true;
        case LineBehaviour::SilentToEnd:
            return !isEnd(frame);
        default:
            return true;
        }
    }

    bool strikesAt(const QByteArray& frame) const {
        switch (m_behaviour) {
        case LineBehaviour::Good:
        case LineBehaviour::Silent:
        case LineBehaviour::SilentAfterIdent:
        case LineBehaviour::SilentToIdentOnce:
        case LineBehaviour::SilentToEnd:
        case LineBehaviour::SingleBytes:
            return false;
        case LineBehaviour::NakForByte:
            return m_write ? isData(frame) : frame == Ack();
        case LineBehaviour::NakForBlock:
            return m_write ? isIdentRequest(frame) : isData(frame);
        default:
            return isData(frame);
        }
    }

    // A block with its address moved on by its length (a valid block for the wrong place).
    static QByteArray movedBlock(const QByteArray& block) {
        const int length = uint8_t(block[3]);
        const int address = uint8_t(block[1]) << 8 | uint8_t(block[2]);
        return DataBlock(address + length, block.mid(4, length),
                         block.size() == length + kBlockOverhead + 1);
    }
    static QByteArray badSum(QByteArray block) {
        const int at = 4 + uint8_t(block[3]);
        block[at] = char(block[at] + 1);
        return block;
    }

    void strike(const QByteArray& frame, const QByteArray& reply) {
        // A write's reply is one byte: the block-shaped faults send the block back instead.
        const QByteArray block = reply.size() >= 4 ? reply : frame;
        switch (m_behaviour) {
        case LineBehaviour::Garbage:
            queue(QByteArray(reply.size(), '\x5A'));
            break;
        case LineBehaviour::OneByteShort:
            queue(reply.chopped(1));
            break;
        case LineBehaviour::OneByteLong:
            queue(reply + '\0');
            break;
        case LineBehaviour::WrongAddress:
            queue(movedBlock(block));
            break;
        case LineBehaviour::BadChecksum:
            queue(badSum(block));
            break;
        case LineBehaviour::NoiseFirst:
            queue(QByteArray("\xA5\x9E\xD7", 3));
            queue(reply);
            break;
        case LineBehaviour::NakForByte:
        case LineBehaviour::NakForBlock:
            queue(QByteArray(1, char(kNakByte)));
            break;
        default: // timing and the lost port: drive() decides
            m_held = reply;
            break;
        }
    }

    // What the line carries back for frame: the radio's answer, struck once as the behaviour
    // says.
    std::vector<QByteArray> answer(const QByteArray& frame) {
        m_out.clear();
        if (!heard(frame))
            return m_out;
        QByteArray reply;
        for (const QByteArray& r : m_radio.receive(frame).replies)
            reply += r;
        if (reply.isEmpty())
            return m_out;
        if (!m_struck && strikesAt(frame)) {
            m_struck = true;
            strike(frame, reply);
        } else {
            queue(reply);
        }
        return m_out;
    }

    void queue(const QByteArray& reply) {
        if (reply.isEmpty())
            return;
        if (m_behaviour != LineBehaviour::SingleBytes) {
            m_out.push_back(reply);
            return;
        }
        for (char c : reply)
            m_out.push_back(QByteArray(1, c));
    }

    emulator::RadioProtocol& m_radio;
    LineBehaviour m_behaviour;
    bool m_write;
    bool m_struck = false;
    bool m_identAnswered = false;
    std::optional<QByteArray> m_held;
    std::vector<QByteArray> m_out; // the answer to the frame being written
};

} // namespace qm::test
