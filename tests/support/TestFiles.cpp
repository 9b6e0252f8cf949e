/*
 * Helpers for test data files and radio memory images. ReadWholeFile and WriteWholeFile move whole
 * files. FirstFreeChannelSlot scans the present map of an image. RandomImage and ClearedImage
 * build raw images, and ImageOfDocument packs a document in a throwaway context before storing a
 * made-up identity reply in it.
 */
#include "support/TestFiles.h"

#include "common/LinkFrames.h"
#include "model/ImageCodec.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <random>

namespace qm::test {

QByteArray ReadWholeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int FirstFreeChannelSlot(const QByteArray& image) {
    // Groups are scanned in order and channels from 1 up; the first channel whose present bit is
    // clear gives the slot.
    for (int g = 0; g < kGroupCount; ++g)
        for (int n = 1; n <= kChannelsPerGroup; ++n)
            if (!(uint8_t(image[channelMapByte(kPresentMapStart, g, n)]) & channelMapBit(n)))
                return channelSlotAddress(g, n);
    return -1;
}

QByteArray RandomImage(unsigned seed) {
    // The standard fixes mt19937's sequence, so a seed gives the same bytes everywhere; each byte
    // is the low 8 bits of one draw.
    std::mt19937 random(seed);
    QByteArray bytes(kImageSize, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

RadioImage ClearedImage() {
    RadioImage image;
    image.fill(0xFF);
    // Everything is 0xFF except the range from kPresentMapStart up to kOptionAreaStart, which is
    // 0x00.
    std::fill(image.begin() + kPresentMapStart, image.begin() + kOptionAreaStart, 0x00);
    return image;
}

QByteArray ImageOfDocument(const InstallPaths& paths, const DocumentState& doc, int bandFlag) {
    // The scripted prompt answers any question packing asks with its default, so packing never
    // waits for a user.
    ScriptedPrompt quiet;
    AppContext source(quiet);
    source.paths = paths;
    source.doc = doc;
    ClearImage(source.image);
    PackDocument(source);
    // The reply starts as all 0xFF; byte 0 is the reply marker, bytes 1–4 the model, byte 7 the
    // band flag and bytes 8–11 the firmware, while byte 5 stays 0xFF.
    QByteArray reply(kIdentReplyLength, char(0xFF));
    reply[0] = char(kIdentReplyByte);
    reply.replace(1, 4, "KT41");
    reply[6] = char(248);
    reply[7] = char(bandFlag);
    reply.replace(8, 4, "V600");
    StoreIdentity(source, reply);
    return QByteArray(reinterpret_cast<const char*>(source.image.data()), kImageSize);
}

} // namespace qm::test
