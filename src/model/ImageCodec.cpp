/*
 * Moves a RadioDocument into the radio's memory image and back. PackDocument writes the channels
 * from a sanitized copy of the table, but the options and message lines from the document as it
 * stands. UnpackImage reads the channels, the model record, the message lines and the options, in
 * that order. It takes the band flag from ctx.radio, which StoreIdentity fills from an
 * identification reply, not from the image.
 */
#include "model/ImageCodec.h"

#include "model/AppContext.h"
#include "model/ChannelImage.h"
#include "model/Frequency.h"
#include "model/MessageImage.h"
#include "model/OptionFields.h"

#include <algorithm>

namespace qm {

void ClearImage(RadioImage& image) {
    // Only the range from kPresentMapStart to kOptionAreaStart is zeroed afterwards; every other
    // byte stays 0xFF.
    image.fill(0xFF);
    std::fill(image.begin() + kPresentMapStart, image.begin() + kOptionAreaStart, uint8_t(0x00));
}

ChannelTable SanitizedChannels(const ChannelTable& channels) {
    ChannelTable out = channels;
    for (int g = 0; g < kGroupCount; ++g) {
        const int count = ChannelCountOf(channels, g);
        int kept = 0;
        for (int p = 0; p < count; ++p) {
            const ChannelRecord& r = channels.records[g][p];
            // Records with an invalid channel number are dropped and later records move up in
            // order, so out keeps the original records beyond the new count.
            if (ValidChannel(r.ChannelNo))
                out.records[g][kept++] = r;
        }
        // The count becomes the number of records kept.
        out.ChannelCount[g] = int16_t(kept);
    }
    if (!ValidGroup(out.CurrentGroup))
        out.CurrentGroup = 0;
    return out;
}

void PackDocument(AppContext& ctx) {
    const RadioDocument& doc = ctx.doc.document;
    // The channel packer addresses slots by channel number: give it only records it can place.
    RadioDocument packable;
    // Only the channels are copied into packable. PackOptions and PackMessage still read doc
    // directly.
    packable.channels = SanitizedChannels(doc.channels);
    PackChannels(packable, ctx.image);
    PackOptions(doc.options(), ctx.image);
    PackMessage(doc, ctx.image);
}

void UnpackImage(AppContext& ctx) {
    RadioDocument& doc = ctx.doc.document;
    UnpackChannels(doc, ctx.image);

    // Model record from the identity area; the band flag is the one of the last
    // identification reply, since the read blocks overwrite the area's copy of it.
    QByteArray code(4, '\0');
    // Bytes 1..4 of the identity area hold the model code.
    for (int i = 0; i < 4; ++i) {
        const uint8_t b = ctx.image[kIdentityStart + 1 + i];
        // A 0xFF byte becomes NUL, so an unprogrammed area gives an empty model code.
        code[i] = b == 0xFF ? '\0' : char(b);
    }
    doc.model.ModelCode = FixedText<6>::fromBytes(code);
    doc.model.ModelType = ctx.image[kIdentityStart + 6];
    // The flag comes from the last identification reply, not from the image byte.
    doc.model.BandFlag = ctx.radio.bandFlag;
    ctx.doc.modelCode = doc.model.ModelCode.text();
    SetBand(ctx.doc, BandTextOf(ctx.radio.bandFlag));

    UnpackMessage(doc, ctx.image);
    UnpackOptions(doc.options(), ctx.image);
}

void StoreIdentity(AppContext& ctx, const QByteArray& reply14) {
    // A reply of the wrong length returns before anything in the image or context changes.
    if (reply14.size() != kIdentitySize)
        return;
    std::copy_n(reinterpret_cast<const uint8_t*>(reply14.constData()), kIdentitySize,
                ctx.image.begin() + kIdentityStart);
    ctx.radio.modelCode = reply14.mid(1, 4);
    // Byte 7 of the reply is the band flag, and bytes 8..11 are the firmware text.
    ctx.radio.bandFlag = uint8_t(reply14[7]);
    ctx.doc.firmwareVersion = QString::fromLatin1(reply14.mid(8, 4));
}

} // namespace qm
