/*
 * Builds the byte frames of the serial link. Each function returns a new QByteArray; the read and
 * data frames share appendAddress for their two address bytes.
 */
#include "common/LinkFrames.h"

#include "common/FrameChecksum.h"

namespace qm {

namespace {

// Keeps only the low 16 bits of address and writes the high byte first: 0x12345 gives 0x23, 0x45.
void appendAddress(QByteArray& frame, int address) {
    frame.append(static_cast<char>((address >> 8) & 0xFF));
    frame.append(static_cast<char>(address & 0xFF));
}

} // namespace

QByteArray ProgramCommand() {
    return QByteArrayLiteral("PROGRAM");
}

QByteArray IdentRequest() {
    return QByteArray(1, static_cast<char>(kIdentRequestByte));
}

QByteArray Ack() {
    return QByteArray(1, static_cast<char>(kAckByte));
}

QByteArray EndCommand() {
    return QByteArray(1, static_cast<char>(kEndByte));
}

QByteArray ReadRequest(int address, int length) {
    QByteArray frame(1, static_cast<char>(kReadByte));
    appendAddress(frame, address);
    // Only the low byte of length is sent.
    frame.append(static_cast<char>(length & 0xFF));
    return frame;
}

QByteArray DataBlock(int address, QByteArrayView data, bool trailingAck) {
    QByteArray frame(1, static_cast<char>(kWriteByte));
    appendAddress(frame, address);
    frame.append(static_cast<char>(data.size() & 0xFF));
    frame.append(data.data(), data.size());
    // The checksum is taken over every byte appended so far, from "W" through the data; the
    // optional 0x06 is appended after it and so lies outside it.
    frame.append(static_cast<char>(FrameChecksum(frame, frame.size())));
    if (trailingAck)
        frame.append(static_cast<char>(kAckByte));
    return frame;
}

} // namespace qm
