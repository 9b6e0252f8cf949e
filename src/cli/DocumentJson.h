#pragma once
// qm8300 show --json: the document as one JSON object, a stable interface for scripts,
// described in docs/json-format.md. Format "qm8300-document", version 1:
//
//   format, version, fileVersion, modelName, bandFlag, bandText, bandLowerHz, bandUpperHz,
//   currentGroup ("A".."F"),
//   groups[6]: { group "A".."F", channelCount, emergencyChannel (1..60, null when empty),
//                channels[] in channel order: { channel 1..60, rxHz, txHz (integer hertz,
//                null for no frequency), scan, busy, echo, hiCut, plus10k, nbAnl, rb } },
//   model: { code, typeCode, bandFlag, date, softwareVersion, codeCopy, bandFlagCopy, marker },
//   options: { <camelCase field name>: { value: stored number, shown: what the options
//              window shows, in English } } for all 45 fields,
//   message: { line1, line2 }
//
// Keys are only ever added within a version; a key that changes meaning or goes away makes
// the next version.
#include "model/AppContext.h"

#include <QJsonObject>

namespace qm::cli {

inline constexpr const char* kDocumentJsonFormat = "qm8300-document";
inline constexpr int kDocumentJsonVersion = 1;

QJsonObject DocumentToJson(const DocumentState& state);

} // namespace qm::cli
