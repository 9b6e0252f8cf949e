#pragma once
// The checksum of the link's data blocks, shared by both programs and the radio emulator.
//
// A data block is "W", address high, address low, length, the data bytes, the checksum
// (the factory information mode appends 0x06 after the checksum). The checksum is the sum,
// modulo 256, of every byte between the leading "W" and the checksum itself: address high,
// address low, length and the data.
#include <QByteArrayView>
#include <cstdint>

namespace qm {

// Sum modulo 256 of frame[1 .. checksumIndex - 1]. Bytes outside the frame are not read.
uint8_t FrameChecksum(QByteArrayView frame, qsizetype checksumIndex);

// True when the frame holds a byte at checksumIndex and it equals FrameChecksum.
bool ChecksumMatches(QByteArrayView frame, qsizetype checksumIndex);

} // namespace qm
