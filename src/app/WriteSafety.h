#pragma once
// The safety steps around a write that the user turns on in the Setup menu: "Backup before
// Write" reads the radio and keeps its memory in the backup folder before anything is
// written (when that fails, nothing is written); "Verify after Write" reads the radio back
// after the write and compares it with what was written. Both are kept in section [backup]
// of mysetup.ini, keys BeforeWrite and VerifyAfterWrite, 0 or 1 (0 when missing). With both
// off a write is the plain exchange.
//
// The windows run each link operation with their own progress; the steps between the
// operations are here, so that they read the same wherever they run.
#include "model/AppContext.h"

#include <QDateTime>
#include <QString>

namespace qm {

inline const QString kBackupBeforeWriteKey = QStringLiteral("BeforeWrite");
inline const QString kVerifyAfterWriteKey = QStringLiteral("VerifyAfterWrite");

struct WriteSafety {
    bool backupBefore = false;
    bool verifyAfter = false;
    bool any() const { return backupBefore || verifyAfter; }
    bool operator==(const WriteSafety&) const = default;
};

WriteSafety LoadWriteSafety(const AppContext& ctx);
// Writes both keys; false with *error set when the settings file cannot be written.
bool SaveWriteSafety(const AppContext& ctx, const WriteSafety& safety, QString* error);

// After a completed backup read: ctx.image goes into the backup folder. When it cannot be
// saved the user is told (with the cause, and that nothing was written) and the write must
// not begin. Returns the backup's path; on failure an empty one, with *cause (when given)
// set to the cause as the message's detail tells it and *error (when given) to the save's own
// error. tell false: nothing is asked (the caller tells the failure its own way).
QString KeepBackupBeforeWrite(AppContext& ctx, const QDateTime& now, QString* cause = nullptr,
                              QString* error = nullptr, bool tell = true);

} // namespace qm
