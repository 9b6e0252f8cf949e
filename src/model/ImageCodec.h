#pragma once
// The two conversions between RadioDocument and RadioImage (memory map in RadioImage.h).
//
// Pack (before a write), on a cleared image:
//   1. channel slots and both bit maps   (editors/ChannelStore.h, PackChannels)
//   2. option area 7520..7557             (editors/OptionFields.h, PackOptions)
//   3. message lines 7584..7647           (editors/MessageLines.h, PackMessage)
//   Nothing else is written; the identity area receives the radio's own reply during the
//   transfer, every other byte stays 0xFF.
// Unpack (after a completed read):
//   1. channels, 2. model record from the identity area, 3. message lines, 4. options.
#include <QByteArray>

#include "model/RadioDocument.h"
#include "model/RadioImage.h"

namespace qm {

struct AppContext;

// All 8192 bytes 0xFF, then both channel bit maps (7424..7519) 0x00.
void ClearImage(RadioImage& image);
// RadioDocument -> RadioImage; expects a cleared image. Records outside positions 1..60 of
// a group and records whose channel number is outside 1..60 are left out.
void PackDocument(AppContext& ctx);
// RadioImage -> RadioDocument after a completed read; also sets ModelCode and the band from
// the identity area and the band flag of the last identification reply.
void UnpackImage(AppContext& ctx);
// Copies a 14-byte identification reply to 7568..7581 and takes the connected radio's model
// code, band flag and firmware version from it. A reply of another length changes nothing.
void StoreIdentity(AppContext& ctx, const QByteArray& reply14);

// The channel table as the packers may trust it: counts within 0..60, and in each group only
// the records 1..count whose channel number is 1..60, in their order.
ChannelTable SanitizedChannels(const ChannelTable& channels);

} // namespace qm
