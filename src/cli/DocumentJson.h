#pragma once
// qm8300 show --json: the document as one JSON object with the document's field names.
//
//   Version, CurrentGroup, ModelDisplayName, ModelCode, BandText, BandLowerMHz, BandUpperMHz,
//   groups[6]: { group "A".."F", ChannelCount, EmergencyChannel (channel number),
//                channels[]: { ChannelNo, InUse, RxFreq, TxFreq (display texts), Scan, Busy,
//                              Echo, HiCut, Plus10k, NbAnl, Rb, RxOffset, TxOffset } },
//   model: { ModelCode, ModelType, BandFlag, Date, SoftVersion, ModelCodeCopy, BandFlagCopy,
//            Marker },
//   options: { <field name>: stored value } for all 45 fields,
//   optionEntries: { <field name>: English list entry shown } for the fields shown by lists,
//   MessageLine1, MessageLine2 (meaningful text, up to the first NUL)
#include "model/AppContext.h"

#include <QJsonObject>

namespace qm::cli {

QJsonObject DocumentToJson(AppContext& ctx);

} // namespace qm::cli
