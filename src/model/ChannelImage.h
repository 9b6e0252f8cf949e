#pragma once
// The channel region of the radio image and how the document's channel table is packed into
// it and unpacked from it. The editing rules of channels are in editors/ChannelStore.h.
//
// Channel slot of channel n (1..60) of group g (0..5) at 0x0010 + (g * 60 + n - 1) * 18:
//   0..2  receive frequency, packed decimal (10 MHz .. 100 Hz); FF FF FF = none
//   3, 4  receive fine offset in 10 Hz units: low 8 bits; high 7 bits, bit 7 = subtract
//   5..9  transmit frequency and fine offset, the same form
//   10    switches (ChannelFields.h): bit 1 Busy, 3 Echo, 4 HiCut, 5 Plus10k, 6 NbAnl, 7 Rb
//         (0 and 2 are 0)
//   11..17 not written
// Bit maps, 8 bytes a group, bit (n - 1) % 8 of byte (n - 1) / 8:
//   0x1D00 channel present, 0x1D30 channel in the scan list.
// The emergency channel of each group (channel number - 1) is option field 25..30.
#include "model/ChannelTable.h"
#include "model/RadioDocument.h"
#include "model/RadioImage.h"

namespace qm {

// Channel step of PackDocument, on a cleared image: slots and both bit maps.
void PackChannels(const RadioDocument& document, RadioImage& image);
// Channel step of UnpackImage: rebuilds every group from the present map in channel order.
void UnpackChannels(RadioDocument& document, const RadioImage& image);

} // namespace qm
