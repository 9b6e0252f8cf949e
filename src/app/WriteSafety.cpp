/*
 * Loads and saves the two write-safety switches in the settings file, and keeps the radio's memory
 * read before a write as a backup. A failed backup comes back as an empty path, so the caller
 * knows not to write.
 */
#include "app/WriteSafety.h"

#include "app/Backups.h"
#include "common/IniFile.h"

namespace qm {

WriteSafety LoadWriteSafety(const AppContext& ctx) {
    const IniFile ini(ctx.paths.settingsFile);
    WriteSafety safety;
    // Only a stored 1 turns a step on. A missing key or anything outside 0..1 falls back to 0,
    // which means off.
    safety.backupBefore =
        NumberInRange(ini.read(kBackupSection, kBackupBeforeWriteKey), 0, 1, 0) == 1;
    safety.verifyAfter =
        NumberInRange(ini.read(kBackupSection, kVerifyAfterWriteKey), 0, 1, 0) == 1;
    return safety;
}

bool SaveWriteSafety(const AppContext& ctx, const WriteSafety& safety, QString* error) {
    IniFile ini(ctx.paths.settingsFile);
    // The second key is written only when the first succeeded. On either failure the file's own
    // error string goes to *error.
    if (ini.writeInt(kBackupSection, kBackupBeforeWriteKey, safety.backupBefore ? 1 : 0) &&
        ini.writeInt(kBackupSection, kVerifyAfterWriteKey, safety.verifyAfter ? 1 : 0))
        return true;
    *error = ini.errorString();
    return false;
}

QString KeepBackupBeforeWrite(AppContext& ctx, const QDateTime& now, QString* cause, QString* error,
                              bool tell) {
    // A BackupSave that tests false has failed, and its error says why.
    const BackupSave backup = SaveBackupImage(ctx, ctx.image, now);
    if (backup)
        return backup.path;
    // The detail is also the cause the command line ends with: it says what became of the
    // write.
    const QString detail = ctx.text(TextId::DetailNothingWritten).arg(backup.error);
    if (error)
        *error = backup.error;
    if (tell)
        ctx.prompt.ask(TextId::MsgBackupFailed,
                       ctx.text(TextId::MsgBackupFailed) + QStringLiteral("\r\n") +
                           ctx.text(TextId::MsgNothingWritten),
                       PromptIcon::Critical, PromptButtons::Ok, detail);
    if (cause)
        *cause = detail;
    // An empty path is the signal that the write must not begin.
    return {};
}

} // namespace qm
