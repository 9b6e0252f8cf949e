#include "app/WriteSequence.h"

#include "app/LinkCompletion.h"
#include "link/LinkEngine.h"

#include <utility>

namespace qm {

TextMessage LinkCauseMessage(const LinkOutcome& outcome) {
    switch (outcome.failure) {
    case LinkFailure::NoAnswer:
        return Message(TextId::WriteCauseNoAnswer);
    case LinkFailure::PortNotOpened:
        return Message(TextId::WriteCausePortNotOpened, {outcome.cause});
    case LinkFailure::ConnectionLost:
        return Message(TextId::WriteCauseConnectionLost, {outcome.cause});
    case LinkFailure::RadioRefused:
        return Message(TextId::WriteCauseRadioRefused);
    case LinkFailure::Stopped:
        return Message(TextId::WriteCauseStopped);
    default:
        break;
    }
    return Message(TextId::WriteCauseNotCompleted);
}

QString WriteCauseText(const QList<TextMessage>& parts, int languageId) {
    QStringList texts;
    for (const TextMessage& part : parts)
        texts << part.text(languageId);
    return texts.join(text(TextId::WriteCauseSeparator, languageId));
}

bool IsLinkStep(WriteStep step) {
    return step == WriteStep::BackupRead || step == WriteStep::Write ||
           step == WriteStep::VerifyRead;
}

WriteSequence::WriteSequence(AppContext& context, LinkEngine& engine, const WriteSafety& steps)
    : ctx(context), m_engine(engine), m_steps(steps) {}

void WriteSequence::start() {
    if (m_running)
        return;
    m_running = true;
    m_result = {};
    // The user confirms the write once, when the port first opens; the steps follow unasked.
    if (confirmWrite)
        m_confirmation = TextId::MsgConfirmWrite;
    else
        m_confirmation.reset();
    beginLinkStep(m_steps.backupBefore ? WriteStep::BackupRead : WriteStep::Write);
}

// Every event goes out last: the caller may run the whole rest of the sequence inside it
// (a modal progress window does).
void WriteSequence::beginLinkStep(WriteStep step) {
    m_step = step;
    const std::optional<TextId> question = std::exchange(m_confirmation, std::nullopt);
    const bool begun =
        step == WriteStep::Write ? m_engine.beginWrite(question) : m_engine.beginRead(question);
    if (!begun) {
        // The port did not open, or the user declined: the engine has said why.
        m_result.link = m_engine.lastOutcome();
        fail(step, m_result.link.cause, m_result.link.causeShown,
             {LinkCauseMessage(m_result.link)});
        return;
    }
    if (events.linkStepBegun)
        events.linkStepBegun(step);
}

void WriteSequence::linkFinished(const LinkOutcome& outcome) {
    if (!m_running || !IsLinkStep(m_step))
        return;
    m_result.link = outcome;
    switch (m_step) {
    case WriteStep::BackupRead:
        if (!outcome.success)
            fail(m_step, outcome.cause, outcome.causeShown, {LinkCauseMessage(outcome)});
        else
            backupReadEnded();
        break;
    case WriteStep::Write:
        writeEnded(outcome);
        break;
    case WriteStep::VerifyRead:
        if (!outcome.success)
            verifyReadFailed(outcome);
        else
            verifyReadEnded();
        break;
    default:
        break;
    }
}

void WriteSequence::backupReadEnded() {
    m_step = WriteStep::KeepBackup;
    QString cause;
    QString error;
    const QString path = KeepBackupBeforeWrite(ctx, clock(), &cause, &error, tellFailures);
    if (path.isEmpty()) {
        fail(WriteStep::KeepBackup, cause, tellFailures,
             {Message(TextId::WriteCauseBackupNotKept, {error})});
        return;
    }
    m_result.backupPath = path;
    if (events.backupKept)
        events.backupKept(path);
    beginLinkStep(WriteStep::Write);
}

void WriteSequence::writeEnded(const LinkOutcome& outcome) {
    // "Write Data Completed." or the partly-written warning, as after every write; the first
    // waits for the verify when the caller asks so.
    const bool doneAfterVerify = tellWriteDoneAfterVerify && m_steps.verifyAfter;
    if (outcome.success ? !doneAfterVerify && tellSuccess : tellFailures) {
        CompletionHooks hooks;
        hooks.backupBeforeWrite = m_result.backupPath;
        CompleteLinkOperation(ctx, outcome, hooks);
    }
    if (!outcome.success) {
        fail(WriteStep::Write, outcome.cause, outcome.causeShown, {LinkCauseMessage(outcome)});
        return;
    }
    if (!m_steps.verifyAfter) {
        end(WriteEnd::Written);
        return;
    }
    // ctx.image holds what was written (with the identity the radio gave) until the verify
    // read clears it.
    m_written = ctx.image;
    beginLinkStep(WriteStep::VerifyRead);
}

void WriteSequence::verifyReadFailed(const LinkOutcome& outcome) {
    // The write itself is complete; only the check could not be made. Said as such, with why,
    // so that nobody takes it for a failed write.
    const QString why =
        outcome.cause.isEmpty() ? QStringLiteral("the radio did not answer") : outcome.cause;
    if (tellFailures)
        ctx.ask(TextId::MsgVerifyReadFailed, PromptIcon::Warning, PromptButtons::Ok, why);
    fail(WriteStep::VerifyRead,
         QStringLiteral("the write completed, but the verify read failed: %1").arg(why),
         tellFailures, {Message(TextId::WriteCauseVerifyReadFailed), LinkCauseMessage(outcome)});
}

void WriteSequence::verifyReadEnded() {
    m_step = WriteStep::Verify;
    m_result.differences = CompareWrittenImage(m_written, ctx.image);
    if (m_result.differences.isEmpty() ? tellSuccess : tellFailures)
        TellVerifyResult(ctx, m_result.differences);
    if (m_result.differences.isEmpty()) {
        if (tellWriteDoneAfterVerify && tellSuccess)
            ctx.ask(TextId::MsgWriteDone, PromptIcon::None, PromptButtons::Ok);
        end(WriteEnd::Verified);
        return;
    }
    const TextMessage differ =
        CountMessage(TextId::WriteCauseDiffersOne, TextId::WriteCauseDiffersMany,
                     int(m_result.differences.size()));
    fail(WriteStep::Verify, differ.text(kEnglish), tellFailures, {differ});
}

void WriteSequence::fail(WriteStep step, const QString& cause, bool causeShown,
                         const QList<TextMessage>& causeParts) {
    m_result.failedStep = step;
    m_result.cause = cause;
    m_result.causeShown = causeShown;
    m_result.causeParts = causeParts;
    end(WriteEnd::Failed);
}

void WriteSequence::end(WriteEnd how) {
    m_result.end = how;
    m_running = false;
    if (events.finished)
        events.finished(m_result);
}

} // namespace qm
