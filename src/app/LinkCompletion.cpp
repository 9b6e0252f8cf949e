/*
 * Ends each link operation according to its kind. A successful read becomes the document and a
 * backup, an information read becomes ctx.info, and a write is answered with its result; failed
 * reads end here without a message. Only a read image sets the returned path.
 */
#include "app/LinkCompletion.h"

#include "app/Backups.h"
#include "app/ReadResults.h"

namespace qm {

void TellPartlyWritten(AppContext& ctx, const QString& backupPath, bool confirmed) {
    QString detail;
    // Without a backup path, the warning carries no detail.
    if (!backupPath.isEmpty())
        detail = ctx.text(TextId::MsgBackupKept) + QStringLiteral("\n") + backupPath;
    ctx.ask(confirmed ? TextId::MsgPartlyWritten : TextId::MsgMayBePartlyWritten,
            PromptIcon::Warning, PromptButtons::Ok, detail);
}

QString CompleteLinkOperation(AppContext& ctx, const LinkOutcome& outcome,
                              const CompletionHooks& hooks, const QDateTime& now) {
    QString backup;
    switch (outcome.operation) {
    case LinkOperation::ReadImage: {
        if (!outcome.success)
            break;
        // The hooks wrap TakeReadImage so the caller can act before and after the document is
        // replaced.
        if (hooks.documentReplacing)
            hooks.documentReplacing();
        TakeReadImage(ctx);
        if (hooks.documentReplaced)
            hooks.documentReplaced();
        // The backup comes after the document is taken. A failure is told inside KeepBackupOfRead
        // and leaves backup empty.
        const BackupSave kept = KeepBackupOfRead(ctx, now);
        backup = kept.path;
        // An unchanged radio: the read is done, and the user learns which backup holds it.
        ctx.ask(TextId::MsgReadDone, PromptIcon::None, PromptButtons::Ok,
                kept.alreadyKept ? ctx.text(TextId::DetailBackupUnchanged).arg(kept.path)
                                 : QString());
        break;
    }
    case LinkOperation::ReadInformation:
        if (!outcome.success)
            break;
        TakeInformationArea(ctx);
        if (hooks.informationRead)
            hooks.informationRead();
        break;
    case LinkOperation::WriteImage:
        if (outcome.success)
            ctx.ask(TextId::MsgWriteDone, PromptIcon::None, PromptButtons::Ok);
        else if (outcome.partlyWritten())
            TellPartlyWritten(ctx, hooks.backupBeforeWrite, !outcome.partlyWrittenUnconfirmed());
        break;
    default:
        break;
    }
    return backup;
}

} // namespace qm
