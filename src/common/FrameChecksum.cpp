/*
 * Computes and checks the modulo-256 sum of the bytes between a block's first byte and its
 * checksum.
 */
#include "common/FrameChecksum.h"

#include <algorithm>

namespace qm {

uint8_t FrameChecksum(QByteArrayView frame, qsizetype checksumIndex) {
    // Clamping end means a checksumIndex past the frame only sums the bytes that exist.
    const qsizetype end = std::min(checksumIndex, frame.size());
    unsigned sum = 0;
    for (qsizetype i = 1; i < end; ++i)
        sum += static_cast<uint8_t>(frame[i]);
    return static_cast<uint8_t>(sum & 0xFFu);
}

bool ChecksumMatches(QByteArrayView frame, qsizetype checksumIndex) {
    if (checksumIndex < 1 || checksumIndex >= frame.size())
        return false;
    return static_cast<uint8_t>(frame[checksumIndex]) == FrameChecksum(frame, checksumIndex);
}

} // namespace qm
