#pragma once
// What the programming program does when a link operation has ended: a completed read
// becomes the document (and a backup copy of the radio's memory), a completed information
// read becomes the information record, and the user hears how it went. The desktop program
// and the command-line tool both end every operation here, so both do the same.
#include "link/LinkOutcome.h"
#include "model/AppContext.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace qm {

// What the caller shows around the completion. Any hook may be empty.
struct CompletionHooks {
    std::function<void()> documentReplacing; // a completed read, before the document changes
    std::function<void()> documentReplaced;  // after the read image became the document
    std::function<void()> informationRead;   // ctx.info decoded: show it
    // The backup read taken before a write, named by the partly-written warning.
    QString backupBeforeWrite;
};

// The whole completion, in the order the windows need: for a read, the hooks around
// TakeReadImage, the backup of the image, then "Read Data Completed."; for an information
// read, TakeInformationArea and informationRead; for a write, "Write Data Completed." or, when
// the write ended after a data block went out, the partly-written warning (with the backup
// taken before the write, when there is one). When the read image is the one the newest
// backup of the model holds, no backup is added and "Read Data Completed." names that backup.
// Returns the path of the backup that holds a read image (empty when none could be kept).
QString CompleteLinkOperation(AppContext& ctx, const LinkOutcome& outcome,
                              const CompletionHooks& hooks,
                              const QDateTime& now = QDateTime::currentDateTime());

// The partly-written warning, with the backup's path when one was taken before the write.
// confirmed: the radio acknowledged at least one block ("now holds"); otherwise a block went
// out but no acknowledgement came back, or a garbled one ("may now hold").
void TellPartlyWritten(AppContext& ctx, const QString& backupPath = {}, bool confirmed = true);

} // namespace qm
