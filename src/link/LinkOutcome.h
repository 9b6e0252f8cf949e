#pragma once
// How a link operation ended: delivered once to whoever started it. The windows and the
// command-line tool decide from it what to show; none of them has to guess from the
// messages that were shown on the way.
#include "link/LinkKinds.h"

#include <QString>

namespace qm {

enum class LinkFailure {
    None,
    Busy,           // another operation was under way
    PortNotOpened,  // the serial port could not be opened
    Declined,       // the confirmation was answered with Cancel
    NoAnswer,       // the radio stopped answering (or never answered) and the user gave up
    ConnectionLost, // the port went away during the exchange
    RadioRefused,   // the identity check refused the radio (model, band, firmware)
    OtherVersion,   // another program version was started to handle the radio
    Stopped,        // stopped by the user or the program
};

struct LinkOutcome {
    LinkOperation operation = LinkOperation::None;
    bool success = false;
    LinkFailure failure = LinkFailure::None;
    QString cause;           // plain words, for the command line and message details
    bool causeShown = false; // a message has already shown the cause to the user
    // Data blocks the radio acknowledged during a write.
    int blocksAcknowledged = 0;
    // Data blocks sent during a write, answered or not. A block whose acknowledgement was
    // lost or garbled may still have been stored.
    int blocksSent = 0;

    // A write that ended without success after at least one data block went out: the radio
    // may hold part of the new memory and part of the old.
    bool partlyWritten() const {
        return operation == LinkOperation::WriteImage && !success && blocksSent > 0;
    }
    // Partly written, but the radio never confirmed a block: it may or may not have changed.
    bool partlyWrittenUnconfirmed() const { return partlyWritten() && blocksAcknowledged == 0; }
};

} // namespace qm
