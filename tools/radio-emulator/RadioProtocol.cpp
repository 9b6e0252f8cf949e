/*
 * The radio's protocol engine: receive() buffers incoming bytes in m_in and hands the front of the
 * buffer to the handler of the current mode until a handler needs more bytes, the buffer is empty
 * or the cable is pulled. The handlers switch between idle, programming and factory modes and
 * queue replies in an Output in the order the frames arrived. Data frames go through readBlock or
 * writeBlock, which number them in m_blocks and first ask blockFault whether the fault plan takes
 * the block. Memory starts as all 0xFF and is changed only by accepted writes or by the caller
 * through memory().
 */
#include "RadioProtocol.h"

#include "common/FrameChecksum.h"
#include "common/LinkFrames.h"

#include <algorithm>

namespace qm::emulator {

namespace {

const QByteArray kProgram = QByteArrayLiteral("PROGRAM");
const QByteArray kEndWord = QByteArrayLiteral("END");
// Sent instead of Ack() when a written block is the corruptBlock.
constexpr char kCorruptAck = 0x15;

// Pads with spaces or cuts to exactly four bytes, so the identification reply keeps its 14-byte
// layout whatever the identity strings hold.
QByteArray fourCharacters(QByteArray text) {
    text = text.left(4);
    while (text.size() < 4)
        text.append(' ');
    return text;
}

uint8_t at(const QByteArray& bytes, qsizetype i) {
    return static_cast<uint8_t>(bytes[i]);
}

// m_in is the start of word but not yet all of it.
bool partOf(const QByteArray& in, const QByteArray& word) {
    // A buffer that already holds the whole word, or that differs from it, returns false, so the
    // caller either takes the word or drops the byte.
    return in.size() < word.size() && word.startsWith(in);
}

} // namespace

RadioProtocol::RadioProtocol(RadioIdentity identity, FaultPlan faults, FactoryModeWords factory)
    : m_identity(std::move(identity)), m_faults(faults), m_factory(std::move(factory)) {
    m_memory.fill(0xFF);
}

// 1 + 4 + 1 + 1 + 1 + 4 + 2 = 14 bytes, the length the protocol table in the header gives.
QByteArray RadioProtocol::identificationReply() const {
    QByteArray r;
    r.append(static_cast<char>(kIdentReplyByte));
    r.append(fourCharacters(m_identity.modelCode));
    r.append(static_cast<char>(m_identity.bandFlag)); // read as the band byte by the factory tool
    r.append(static_cast<char>(m_identity.modelType));
    r.append(static_cast<char>(m_identity.bandFlag));
    r.append(fourCharacters(m_identity.firmware));
    r.append(2, '\0');
    return r;
}

// m_blocks, m_written and m_unplugged are kept, so block faults that have already struck do not
// strike again after a reset.
void RadioProtocol::reset() {
    m_mode = Mode::Idle;
    m_in.clear();
}

void RadioProtocol::reply(Output& out, const QByteArray& bytes) {
    out.replies.push_back(bytes);
}

RadioProtocol::Output RadioProtocol::receive(QByteArrayView bytes, bool lineMatches) {
    Output out;
    // An unplugged or silent radio, or one whose line settings do not match, does not even buffer
    // the bytes, so nothing half-received survives into a later matching call.
    if (m_unplugged || m_faults.silent || !lineMatches)
        return out;
    m_in.append(bytes.data(), bytes.size());
    bool more = true;
    // Stops on unplug so that no byte after the unplugging block is handled.
    while (more && !m_in.isEmpty() && !out.unplug) {
        switch (m_mode) {
        case Mode::Idle:
            more = handleIdle(out);
            break;
        case Mode::Programming:
            more = handleProgramming(out);
            break;
        case Mode::Factory:
            more = handleFactory(out);
            break;
        }
    }
    return out;
}

bool RadioProtocol::handleIdle(Output& out) {
    const qsizetype p = m_in.indexOf(kProgram);
    const qsizetype f = m_factory.startWord.isEmpty() ? -1 : m_in.indexOf(m_factory.startWord);
    // When both words are in the buffer, the earlier one wins, and PROGRAM wins a tie.
    if (p >= 0 && (f < 0 || p <= f)) {
        m_in.remove(0, p + kProgram.size());
        m_mode = Mode::Programming;
        reply(out, Ack());
        return true;
    }
    if (f >= 0) {
        m_in.remove(0, f + m_factory.startWord.size());
        m_mode = Mode::Factory;
        reply(out, m_factory.answer + Ack());
        return true;
    }
    // Keep only what may still become the start of a word.
    const qsizetype keep = std::max(kProgram.size(), m_factory.startWord.size()) - 1;
    if (m_in.size() > keep)
        m_in.remove(0, m_in.size() - keep);
    return false;
}

bool RadioProtocol::handleProgramming(Output& out) {
    const uint8_t b = at(m_in, 0);
    // A 'P' that does not start "PROGRAM" falls through and is dropped as an unknown byte.
    if (b == 'P') {
        if (m_in.startsWith(kProgram)) {
            m_in.remove(0, kProgram.size());
            reply(out, Ack());
            return true;
        }
        if (partOf(m_in, kProgram))
            return false;
    } else if (b == kIdentRequestByte) {
        m_in.remove(0, 1);
        if (!m_faults.noIdent)
            reply(out, identificationReply());
        return true;
    } else if (b == kAckByte) {
        m_in.remove(0, 1);
        reply(out, Ack());
        return true;
    } else if (b == kEndByte) {
        m_in.remove(0, 1);
        m_mode = Mode::Idle;
        reply(out, Ack());
        return true;
    } else if (b == kReadByte) {
        // The command byte, two address bytes and the length byte must all be there before the
        // request is taken.
        if (m_in.size() < 4)
            return false;
        readBlock(out, false);
        return true;
    } else if (b == kWriteByte) {
        // The length byte at index 3 fixes the frame size, so the whole frame must be buffered
        // before it is handled.
        if (m_in.size() < 4 || m_in.size() < at(m_in, 3) + kBlockOverhead)
            return false;
        writeBlock(out, false);
        return true;
    }
    m_in.remove(0, 1); // a byte the radio does not understand
    return true;
}

bool RadioProtocol::handleFactory(Output& out) {
    const uint8_t b = at(m_in, 0);
    const QByteArray& word = m_factory.startWord;
    // The start word is accepted again while in factory mode, and it gets the same answer as on
    // entry.
    if (!word.isEmpty() && b == at(word, 0)) {
        if (m_in.startsWith(word)) {
            m_in.remove(0, word.size());
            reply(out, m_factory.answer + Ack());
            return true;
        }
        if (partOf(m_in, word))
            return false;
    }
    if (b == kIdentRequestByte) {
        m_in.remove(0, 1);
        if (!m_faults.noIdent)
            reply(out, identificationReply());
        return true;
    }
    if (b == kAckByte) {
        m_in.remove(0, 1);
        reply(out, Ack());
        return true;
    }
    if (b == 'E') {
        if (m_in.startsWith(kEndWord)) {
            m_in.remove(0, kEndWord.size());
            m_mode = Mode::Idle;
            reply(out, Ack());
            return true;
        }
        if (partOf(m_in, kEndWord))
            return false;
    } else if (b == kReadByte) {
        if (m_in.size() < 4)
            return false;
        readBlock(out, true);
        return true;
    } else if (b == kWriteByte) {
        // One more byte than in programming mode, for the trailing acknowledgement of the factory
        // frame.
        if (m_in.size() < 4 || m_in.size() < at(m_in, 3) + kBlockOverhead + 1)
            return false;
        writeBlock(out, true);
        return true;
    }
    m_in.remove(0, 1);
    return true;
}

bool RadioProtocol::blockFault(Output& out, int block) {
    // Block numbers start at 1, so a fault field left at 0 never matches. Because the counter only
    // grows, each fault strikes at most once.
    if (block == m_faults.unplugBlock) {
        m_unplugged = true;
        out.unplug = true;
        // Replies queued earlier in the same receive call are dropped too, so nothing from this
        // call reaches the line.
        out.replies.clear();
        return true;
    }
    if (block == m_faults.dropBlock)
        return true;
    if (block == m_faults.noiseBlock) {
        QByteArray noise;
        for (int i = 0; i < m_faults.noiseBytes; ++i)
            noise.append(static_cast<char>(0xA5 ^ (i * 0x3B)));
        reply(out, noise);
    }
    // A noise block still gets its normal reply, after the noise.
    return false;
}

void RadioProtocol::readBlock(Output& out, bool trailingAck) {
    // The address is big-endian. For example, 0x1F 0x00 gives 7936.
    const int address = at(m_in, 1) << 8 | at(m_in, 2);
    const int length = at(m_in, 3);
    m_in.remove(0, 4);
    // Counted before the fault and range checks, so an out-of-range request still uses up a block
    // number.
    const int block = ++m_blocks;
    if (blockFault(out, block))
        return;
    // For example, address 8176 with length 32 ends at 8208, which is past 8192, so the request
    // gets no answer.
    if (length == 0 || address + length > kMemorySize)
        return; // outside the memory: no answer
    const int replyAddress =
        block == m_faults.wrongAddressBlock ? (address + length) & 0xFFFF : address;
    QByteArray frame =
        DataBlock(replyAddress,
                  QByteArrayView(reinterpret_cast<const char*>(m_memory.data()) + address, length),
                  trailingAck);
    if (block == m_faults.corruptBlock)
        frame[4 + length] = static_cast<char>(at(frame, 4 + length) + 1);
    reply(out, frame);
}

void RadioProtocol::writeBlock(Output& out, bool trailingAck) {
    const int length = at(m_in, 3);
    // The whole frame is consumed even when it later proves invalid, so the next frame starts
    // cleanly.
    const int total = length + kBlockOverhead + (trailingAck ? 1 : 0);
    const QByteArray frame = m_in.left(total);
    m_in.remove(0, total);
    const int address = at(frame, 1) << 8 | at(frame, 2);
    const int block = ++m_blocks;
    if (blockFault(out, block))
        return;
    const bool valid = ChecksumMatches(frame, 4 + length) &&
                       (!trailingAck || at(frame, total - 1) == kAckByte) && length > 0 &&
                       address + length <= kMemorySize;
    // Factory mode refuses damaged blocks and the nakBlock with kNakByte, and nothing is stored.
    // The nakBlock is refused even when it is valid.
    if (trailingAck && (!valid || block == m_faults.nakBlock)) {
        reply(out, QByteArray(1, static_cast<char>(kNakByte)));
        return;
    }
    if (!valid)
        return; // the programming mode answers nothing to a damaged block
    std::copy_n(frame.constData() + 4, length, reinterpret_cast<char*>(m_memory.data()) + address);
    ++m_written;
    // The bit is flipped only when this write covers the weak cell. The default of -1 never does.
    if (m_faults.weakCell >= address && m_faults.weakCell < address + length)
        m_memory[size_t(m_faults.weakCell)] ^= 0x01;
    // The block has already been stored and counted, so a resend finds the data in place.
    if (block == m_faults.loseAckBlock)
        return;
    reply(out, block == m_faults.corruptBlock ? QByteArray(1, kCorruptAck) : Ack());
}

} // namespace qm::emulator
