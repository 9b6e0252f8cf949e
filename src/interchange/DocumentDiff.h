#pragma once
// What two documents differ in, one line per difference, in the words of the windows:
//
//   band: 28.000000 - 29.700000 MHz -> 25.615000 - 30.105000 MHz
//   group A channel 7: receive 28.500000 -> 28.525000
//   group A channel 7: ECHO Enable -> Disable              (the channel window's texts)
//   group B channel 3: added: receive 28.500000, transmit 28.500000, BUSY Disable, ...
//   group B channel 4: removed: receive 28.600000, transmit 28.600000, BUSY Disable, ...
//   group A emergency channel: 7 -> 3
//   option Time Out Timer(TOT): 60 s -> Off                (the options window's texts)
//   message line 1: "HELLO" -> "73"
//
// Channels are matched by group and channel number, so the order of the records in a file
// does not count. What the radio's memory cannot hold (the model record beyond its code, the
// options kept only in the document, the settings without an editor) is compared only when
// both documents come from data files.
//
// The bytes behind the documents are compared as well when both sides bring them and are of
// one kind, so that two files never pass for equal while their bytes differ:
//
//   12 bytes of unused memory differ                 (images: bytes no field is read from)
//   256 bytes outside the programmed memory differ   (images: the information area and the
//                                                     memory beyond the transfers)
//   3 bytes differ in values no window shows         (bytes a field is read from, or a data
//                                                     file's, when no field differs)
#include "model/AppContext.h"

#include <QByteArray>
#include <QStringList>

namespace qm {

enum class DocumentSource { DataFile, RadioImage };

struct DiffSide {
    const DocumentState& state;
    DocumentSource source;
    // The bytes the document was read from: a radio image's 8192 bytes or a data file's
    // record. Empty when there are none to compare.
    QByteArray bytes = {};
};

// The differences from a to b; empty when they are equal. Window texts in languageId.
QStringList DocumentDifferences(const DiffSide& a, const DiffSide& b, int languageId);

} // namespace qm
