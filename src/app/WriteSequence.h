#pragma once
// One write of the document to the radio, with the safety steps the user chose around it
// (WriteSafety): the desktop program's Write and `qm8300 write` both run it, so that both ask
// and tell the same things in the same order.
//
// The steps, each only after the one before it succeeded:
//   BackupRead   (backupBefore) read the radio; the user confirms the write here, when the
//                port first opens
//   KeepBackup   (backupBefore) the memory read goes into the backup folder; when it cannot,
//                the user is told that nothing was written, and nothing is
//   Write        the document; its end is told: "Write Data Completed." or, when the radio
//                took part of it, the partly-written warning naming the backup
//   VerifyRead   (verifyAfter) read the radio back, without a question; when it fails, the
//                user is told that the write completed but could not be checked, and why
//   Verify       (verifyAfter) every byte written compared with what the radio holds; the
//                result is told, with the differences as the message's detail
// With both steps off the sequence is the plain write: the confirmation, the exchange and
// "Write Data Completed.".
//
// The sequence never waits: the link engine's outcomes drive it. Its caller owns the engine's
// events and, for each link step,
//   - shows the step's progress when linkStepBegun comes (the port is open and the step
//     confirmed) and calls engine.sendProgram() once the progress is on screen;
//   - hands the outcome of engine.events.finished to linkFinished().
// finished then comes once, with the result; nothing the sequence does after it.
//
// Every event but the first linkStepBegun comes from inside the engine's finished event, and
// so from inside the port's receive event, during which a port reports nothing new: a caller
// that runs an event loop of its own for a step (a modal window) starts it once the event has
// returned.
#include "app/WriteSafety.h"
#include "app/WriteVerify.h"
#include "common/TextMessage.h"
#include "link/LinkOutcome.h"
#include "model/AppContext.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qm {

class LinkEngine;

enum class WriteStep { BackupRead, KeepBackup, Write, VerifyRead, Verify };

// The link operation a step runs; KeepBackup and Verify run none.
bool IsLinkStep(WriteStep step);

enum class WriteEnd {
    Written,  // the radio took the whole document (no verify asked for)
    Verified, // ... and the verify read found every byte written
    Failed,   // see failedStep, link and cause
};

struct WriteResult {
    WriteEnd end = WriteEnd::Failed;
    WriteStep failedStep = WriteStep::Write; // the step that failed (end Failed only)
    // The outcome of the last link step that ended (the failed one when a link step failed).
    LinkOutcome link;
    QString cause; // plain words, for the command line; empty when none is known
    // The same cause in the interface's words, part after part (WriteCauseText): what a
    // window shows. Empty when none is known.
    QList<TextMessage> causeParts;
    bool causeShown = false; // a message has already shown the cause to the user
    QString backupPath;      // the backup kept before the write; empty when none was
    // What the verify read found different from what was written (failedStep Verify).
    QList<ImageDifference> differences;

    bool succeeded() const { return end != WriteEnd::Failed; }
    // The radio holds part of the new memory and part of the old.
    bool partlyWritten() const {
        return end == WriteEnd::Failed && failedStep == WriteStep::Write && link.partlyWritten();
    }
};

struct WriteSequenceEvents {
    // A link step has begun: show its progress, then call engine.sendProgram().
    std::function<void(WriteStep step)> linkStepBegun;
    // The backup read before the write is kept in path (to be told; the write begins after).
    std::function<void(const QString& path)> backupKept;
    // Once, when the sequence is over (also when its first step did not begin).
    std::function<void(const WriteResult& result)> finished;
};

// A link step's failure in the interface's words (its kind, with the technical detail where the
// kind needs one).
TextMessage LinkCauseMessage(const LinkOutcome& outcome);
// The parts of a cause joined in languageId.
QString WriteCauseText(const QList<TextMessage>& parts, int languageId);

class WriteSequence {
public:
    WriteSequence(AppContext& ctx, LinkEngine& engine, const WriteSafety& steps);
    WriteSequence(const WriteSequence&) = delete;
    WriteSequence& operator=(const WriteSequence&) = delete;

    WriteSequenceEvents events;
    // With verifyAfter: "Write Data Completed." is told only after the verify has passed
    // (after its result), and not at all when it fails, whose differences are told instead.
    // The desktop program sets it; the command line tells the write's end as it comes.
    bool tellWriteDoneAfterVerify = false;
    // The write's question when the port first opens ("Write data to radio. Do you wish
    // continue?"). A series of radios, confirmed once at its start, asks none.
    bool confirmWrite = true;
    // "Write Data Completed." and the passed verify are told. A series of radios logs them
    // instead; failures (partly written, the verify's differences) are told either way.
    bool tellSuccess = true;
    // Failures (partly written, the verify's differences, a verify read or a backup that
    // failed) are told by a message. A series of radios tells them in its status and log line
    // instead, and goes on with the next radio. The link's own questions are asked either way.
    bool tellFailures = true;
    // The time a backup is named after.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Begins the first step (the port opens, the user confirms the write).
    void start();
    // The outcome of the link step under way, from engine.events.finished.
    void linkFinished(const LinkOutcome& outcome);

    bool running() const { return m_running; }
    // The step under way, or the last one that ran.
    WriteStep step() const { return m_step; }
    const WriteResult& result() const { return m_result; }

private:
    void beginLinkStep(WriteStep step);
    void backupReadEnded();
    void writeEnded(const LinkOutcome& outcome);
    void verifyReadEnded();
    void verifyReadFailed(const LinkOutcome& outcome);
    void fail(WriteStep step, const QString& cause, bool causeShown,
              const QList<TextMessage>& causeParts);
    void end(WriteEnd how);

    AppContext& ctx;
    LinkEngine& m_engine;
    WriteSafety m_steps;
    bool m_running = false;
    WriteStep m_step = WriteStep::Write;
    // The question asked when the port first opens; none after it.
    std::optional<TextId> m_confirmation;
    RadioImage m_written{};
    WriteResult m_result;
};

} // namespace qm
