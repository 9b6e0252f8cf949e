/*
 * Builds the frames the factory tool sends and checks the ones the radio returns. Outgoing blocks
 * are cut from the information area at the radio address minus kInformationBaseAddress. Incoming
 * data blocks are validated by length byte, trailing acknowledgement and checksum, and are then
 * copied back at the same offset. RecognizeToolReply tests the start answer first, against the
 * accumulator, then the one-byte replies, the identification and the data block, against the chunk
 * alone.
 */
#include "infotool/ToolFrames.h"

#include "common/FrameChecksum.h"
#include "common/LinkFrames.h"

namespace qm::infotool {
namespace {

uint8_t at(QByteArrayView bytes, qsizetype i) {
    return static_cast<uint8_t>(bytes[i]);
}

// Only a reply of exactly one byte counts; a longer chunk that merely starts with that byte is not
// taken for it.
bool isSingle(QByteArrayView chunk, uint8_t byte) {
    return chunk.size() == 1 && at(chunk, 0) == byte;
}

} // namespace

QByteArray ToolStartCommand(const QByteArray& entryWord) {
    return entryWord;
}

QByteArray ToolStartAnswer(const QByteArray& answerLetters) {
    return answerLetters + QByteArray(1, static_cast<char>(kAckByte));
}

QByteArray ToolReadRequest(int address) {
    return ReadRequest(address, kToolBlockLength);
}

QByteArray ToolDataBlock(int address, const InformationArea& area) {
    // The caller keeps address within the area, so that the 16 bytes from offset exist.
    const int offset = address - kInformationBaseAddress;
    return DataBlock(
        address,
        QByteArrayView(reinterpret_cast<const char*>(area.data()) + offset, kToolBlockLength),
        true);
}

QByteArray ToolEndCommand() {
    QByteArray end;
    end.append(char(0x45)).append(char(0x4E)).append(char(0x44));
    return end;
}

bool IsToolDataBlock(QByteArrayView chunk) {
    if (chunk.size() < kToolReadReplyLength || at(chunk, 0) != kWriteByte)
        return false;
    // The length byte counts only the data; six frame bytes surround it. Example: length 0x10
    // gives a 22-byte frame with 0x06 at index 21.
    const qsizetype length = at(chunk, 3) + 6;
    return chunk.size() == length && at(chunk, length - 1) == kAckByte &&
           ChecksumMatches(chunk, length - 2);
}

bool StoreToolDataBlock(QByteArrayView block, InformationArea& area) {
    if (!IsToolDataBlock(block))
        return false;
    const int address = at(block, 1) << 8 | at(block, 2);
    // The whole block must fit in the area: the last address accepted is the base plus the area
    // size minus 16.
    if (address < kInformationBaseAddress ||
        address > kInformationBaseAddress + kInformationAreaSize - kToolBlockLength)
        return false;
    const int offset = address - kInformationBaseAddress;
    for (int i = 0; i < kToolBlockLength; ++i)
        area[static_cast<size_t>(offset + i)] = at(block, 4 + i);
    return true;
}

ToolReply RecognizeToolReply(QByteArrayView chunk, QByteArrayView accumulator, bool startAwaited,
                             QByteArrayView startAnswer) {
    if (startAwaited && !startAnswer.isEmpty() && accumulator.size() >= startAnswer.size() &&
        accumulator.last(startAnswer.size()) == startAnswer)
        return ToolReply::StartAnswer;
    if (isSingle(chunk, kAckByte))
        return ToolReply::Ack;
    if (isSingle(chunk, kNakByte))
        return ToolReply::Negative;
    if (chunk.size() == kToolIdentReplyLength && at(chunk, 0) == kIdentReplyByte)
        return ToolReply::Ident;
    if (IsToolDataBlock(chunk))
        return ToolReply::DataBlock;
    return ToolReply::None;
}

ToolIdentity ParseToolIdentity(QByteArrayView reply) {
    ToolIdentity id;
    if (reply.size() < kToolIdentReplyLength)
        return id;
    // Bytes 1 to 4 are the model code and byte 5 the band; bytes 8 to 11 are four firmware
    // characters, shown with a dot after the second.
    id.modelCode = QString::fromLatin1(reply.sliced(1, 4));
    id.bandByte = at(reply, 5);
    const QString firmware = QString::fromLatin1(reply.sliced(8, 4));
    id.firmwareText = firmware.left(2) + QLatin1Char('.') + firmware.right(2);
    return id;
}

} // namespace qm::infotool
