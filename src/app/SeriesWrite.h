#pragma once
// One document written to a series of radios, one radio after another, each logged
// (SeriesWriteLog.h). The desktop program's series window and `qm8300 write --series` both
// run it. Window-free and event-driven: the link engine's outcomes and one timer (tryTimer)
// drive it; it never waits.
//
// After start():
//   1. Status "Connect the next radio and switch it to programming mode." (at start, with a
//      log gone on with: "The log FILE is continued after its N earlier lines. Connect ...").
//      An information probe (LinkEngine::startProbe: "PROGRAM" with its reply wait and one
//      resend, then the information read) goes out on the port; while no radio answers, the
//      next try follows
//      about once a second (kTryAfterSilenceMs after a silent try, whose two waits take
//      600 ms).
//   2. A radio answered: its serial number (from the information record), model code, band
//      and firmware (from its identification) are known.
//      - Its serial number is on a line of this log whose result is written or verified:
//        status "This radio was already written (line N)." and the question
//        MsgSeriesWriteAgain (Yes/No, a kind of its own). No: nothing is written and the
//        series waits for this radio to go (4.). A radio whose line says failed is written
//        again unasked; a radio without a serial number is never taken for another.
//      - Otherwise the one WriteSequence runs with the options' steps (backup before, write,
//        verify after), without its confirmation (the start of the series is it) and without
//        a message for its success or its failure: the status and the log line tell both, and
//        the series goes on. A radio left partly written says so in its line's cause, with the
//        backup to restore. (The link's own questions, such as Retry or Cancel when the radio
//        stops answering, are asked as in every write.)
//   3. The radio's line is added to the log, the log saved, lineLogged comes. When the count
//      is reached or a stop was asked, the series ends here.
//   4. Status "Disconnect this radio ...": handshake probes ("PROGRAM" -> Ack, "E") about
//      once a second (kTryWhileAnsweringMs after each answered one) until one goes
//      unanswered: the radio has gone. Then 1. again.
//
// The caller
//   - hands every outcome of engine.events.finished to linkFinished() (probes and the write's
//     steps alike) and may show engine.events.progress;
//   - for each link step of a write gets linkStepBegun: shows that step's progress, then
//     calls engine.sendProgram() (no handler: the series sends it at once). Every
//     linkStepBegun comes from inside the engine's finished event (of the probe that found the
//     radio, or of the step before), and so from inside the port's receive event: a caller
//     that runs an event loop of its own for a step (a modal window) starts it once the event
//     has returned. The question MsgSeriesWriteAgain is asked from there too.
//
// The log: the options' file, or the backup folder's series_DATE_TIME.csv. A file that
// exists and holds a series log is gone on with (its lines count for the numbers and the
// already-written rule); any other existing file is refused. The header is saved at start(),
// so a log that cannot be saved is found before any radio is touched: start() then tells
// MsgSeriesLogNotSaved and returns false. A line that cannot be saved later is told the same
// way and ends the series after that radio (summary end LogNotSaved): a series that keeps no
// record is not what the user asked for. The line is still in lines() and lineLogged.
//
// stop(): while waiting (for a radio, or for one to go) the series ends at once (a probe
// under way is stopped); while a radio is written it ends once that radio is done and
// logged. stopNow(): the same, but a radio being written is interrupted as the user's stop
// of a write does (the block in flight, the end command, the partly-written warning); its
// line says failed.
#include "app/SeriesWriteLog.h"
#include "app/WriteSafety.h"
#include "app/WriteSequence.h"
#include "common/TextMessage.h"
#include "common/WaitTimer.h"
#include "link/LinkEngine.h"
#include "link/LinkOutcome.h"
#include "model/AppContext.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qm {

constexpr int kTryAfterSilenceMs = 400;    // + the two 300 ms waits of a silent try: 1 s
constexpr int kTryWhileAnsweringMs = 1000; // the radio just written still answers

struct SeriesOptions {
    WriteSafety steps; // the Setup menu's choice by default: LoadWriteSafety(ctx)
    QString logPath;   // empty: DefaultSeriesLogPath(ctx, clock())
    int count = 0;     // radios to write (lines added by this run); 0: until stopped
    int port = 0;      // COM number to use for this run; 0: ctx.link.comPort
};

enum class SeriesPhase {
    Idle,                // not started, or ended
    WaitingForRadio,     // 1.: tries until a radio answers (its information read included)
    Writing,             // 2.: the write sequence runs
    WaitingForRadioToGo, // 4.
};

enum class SeriesEnd {
    None,         // still running
    CountReached, // the options' count of radios is done
    Stopped,      // stop() or stopNow()
    LogNotSaved,  // a line could not be saved
};

struct SeriesSummary {
    int written = 0; // lines of this run written (or verified)
    int failed = 0;  // lines of this run failed
    SeriesEnd end = SeriesEnd::None;
    QString cause; // LogNotSaved: the file and why
    // "12 written, 1 failed".
    TextMessage text() const;
};

// A line's result in words in languageId: "written", "verified", "failed: CAUSE" (the cause in
// that language too, when the line was written in this run).
QString SeriesResultText(const SeriesLogLine& line, int languageId);

struct SeriesWriteEvents {
    // The status line changed (also at start and at the end).
    std::function<void(const TextMessage& status)> statusChanged;
    // A link step of a radio's write has begun: show its progress, then engine.sendProgram().
    std::function<void(WriteStep step)> linkStepBegun;
    // A radio is done: its line is in the log (saved, unless the summary says otherwise).
    std::function<void(const SeriesLogLine& line)> lineLogged;
    // Once, when the series is over (not when start() returned false).
    std::function<void(const SeriesSummary& summary)> finished;
};

class SeriesWrite {
public:
    // tryTimer paces the tries: a one-shot timer of its own, not the engine's reply timer (a
    // window's QtWaitTimer(this, "SeriesTimer"), which a test fires by hand).
    SeriesWrite(AppContext& ctx, LinkEngine& engine, WaitTimer& tryTimer);
    // Stops the timer. A series still running is ended by its caller first (stopNow(), then
    // the engine's outcome), so that no outcome comes for it afterwards.
    ~SeriesWrite();
    SeriesWrite(const SeriesWrite&) = delete;
    SeriesWrite& operator=(const SeriesWrite&) = delete;

    SeriesWriteEvents events;
    // The time of the log's lines, its default name and the backups' names.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Begins the series: the log is read (an existing one) or created, and the first try
    // goes out. False when the log cannot be used or the port does not open (both told
    // through the prompt; nothing else happened); finished does not come then.
    bool start(const SeriesOptions& options);
    // The outcome of the link operation under way, from engine.events.finished.
    void linkFinished(const LinkOutcome& outcome);
    void stop();
    void stopNow();

    bool running() const { return m_phase != SeriesPhase::Idle; }
    SeriesPhase phase() const { return m_phase; }
    bool stopRequested() const { return m_stopRequested; }
    const TextMessage& status() const { return m_status; }
    // The log's path (after start()) and every line it holds, those of earlier runs first.
    const QString& logPath() const { return m_logPath; }
    const QList<SeriesLogLine>& lines() const { return m_lines; }
    // Lines this run added so far, and how the run ended.
    const SeriesSummary& summary() const { return m_summary; }

private:
    void setStatus(const TextMessage& status);
    bool startProbe(ProbeDepth depth, bool tellPortFailure);
    void tryForRadio();
    void tryForGone();
    void onTryTimer();
    void probeEnded(const LinkOutcome& outcome);
    void radioFound();
    void writeRadio();
    void radioWritten(const WriteResult& result);
    void waitForRadioToGo();
    // The line of a radio already written with this serial number; 0 when none.
    int lineWritten(const QString& serialNumber) const;
    bool saveLog(QString* cause);
    void finish(SeriesEnd end, const QString& cause = {});

    AppContext& ctx;
    LinkEngine& m_engine;
    WaitTimer& m_tryTimer;
    SeriesOptions m_options;
    SeriesPhase m_phase = SeriesPhase::Idle;
    bool m_probeOut = false; // a probe is under way (its outcome comes to linkFinished)
    bool m_stopRequested = false;
    TextMessage m_status;
    QString m_logPath;
    QList<SeriesLogLine> m_lines;
    SeriesSummary m_summary;
    // The radio at hand.
    QString m_serial;
    QString m_modelCode;
    QString m_band;
    QString m_firmware;
    std::unique_ptr<WriteSequence> m_write;
};

} // namespace qm
