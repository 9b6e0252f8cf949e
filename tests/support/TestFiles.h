#pragma once
// Files of the tests: whole files read and written, and radio memory images of random bytes.
#include "link/LinkKinds.h"
#include "model/AppContext.h"
#include "model/RadioImage.h"

#include <QByteArray>
#include <QString>

namespace qm::test {

// A read of the image brings the radio's memory below this address: whole read blocks, the
// last of them holding the last byte of the transfers.
constexpr int kImageReadEnd =
    (kImageTransferEnd + kReadBlockLength - 1) / kReadBlockLength * kReadBlockLength;

// The bytes of the file at path; empty when it cannot be read.
QByteArray ReadWholeFile(const QString& path);

// Writes bytes to path (creating its folder, replacing the file); false when the file cannot
// be written in full.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// kImageSize bytes drawn from a generator seeded with seed: a radio memory image.
QByteArray RandomImage(unsigned seed);

// The address of the slot of the first channel that image does not hold (the bytes a
// cancelled write may leave behind); -1 when every channel is held.
int FirstFreeChannelSlot(const QByteArray& image);

// The image as it stands before a pack: 0xFF, both bit maps of the channels 0.
RadioImage ClearedImage();

// The little-endian signed 16-bit and 32-bit numbers of a data file at byte at.
inline int Le16(const QByteArray& b, int at) {
    return int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
inline int32_t Le32(const QByteArray& b, int at) {
    return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
                   uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24);
}

// The memory of a KT41 radio with firmware V600 and the given band flag holding doc, as a
// read of it would give it (the backup image kept after a read). paths: the installation
// whose tables the packing uses.
QByteArray ImageOfDocument(const InstallPaths& paths, const DocumentState& doc, int bandFlag);

} // namespace qm::test
