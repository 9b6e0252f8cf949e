/*
 * SeriesWrite is a state machine driven from outside: m_phase says what the series waits for, and
 * m_probeOut says whether the next engine outcome belongs to a probe or to the WriteSequence,
 * which is how linkFinished routes it. The one-shot try timer calls onTryTimer, which sends the
 * next probe for the current phase. probeEnded moves between the phases, and radioWritten logs
 * each radio and decides whether the series goes on. Every end goes through finish, which its
 * running() guard keeps to a single call.
 */
#include "app/SeriesWrite.h"

#include "common/InformationCodec.h"
#include "common/SafeSave.h"
#include "link/LinkEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm {

TextMessage SeriesSummary::text() const {
    // The counts are the lines this run added, so lines of a continued log are not in them.
    return Message(TextId::SeriesCount, {QString::number(written), QString::number(failed)});
}

QString SeriesResultText(const SeriesLogLine& line, int languageId) {
    switch (line.result) {
    case SeriesResult::Written:
        return text(TextId::SeriesResultWritten, languageId);
    case SeriesResult::Verified:
        return text(TextId::SeriesResultVerified, languageId);
    case SeriesResult::Failed:
        break;
    }
    // Lines read back from a file have no causeParts, so they show their stored English cause;
    // lines from this run are put into languageId part by part.
    return text(TextId::SeriesResultFailed, languageId)
        .arg(line.causeParts.isEmpty() ? line.cause : WriteCauseText(line.causeParts, languageId));
}

SeriesWrite::SeriesWrite(AppContext& context, LinkEngine& engine, WaitTimer& tryTimer)
    : ctx(context), m_engine(engine), m_tryTimer(tryTimer) {
    // The destructor clears this callback again, so a timeout after destruction does not reach
    // this object.
    m_tryTimer.onTimeout = [this] { onTryTimer(); };
}

SeriesWrite::~SeriesWrite() {
    m_tryTimer.onTimeout = nullptr;
    m_tryTimer.stop();
}

bool SeriesWrite::start(const SeriesOptions& options) {
    if (running())
        return false;
    m_options = options;
    m_summary = {};
    m_stopRequested = false;
    m_probeOut = false;
    m_lines.clear();
    // Drops the previous run's write sequence, so a new run never hands an outcome to it.
    m_write.reset();

    m_logPath = options.logPath;
    if (m_logPath.isEmpty()) {
        m_logPath = DefaultSeriesLogPath(ctx, clock());
        // Only the default path gets its folder created; a path from the options is used as given.
        QDir().mkpath(QFileInfo(m_logPath).absolutePath());
    }
    // Phase is still Idle at every refusal, so running() stays false and finished never comes.
    const auto refuse = [this](TextId message, const QString& detail) {
        ctx.ask(message, PromptIcon::Critical, PromptButtons::Ok, detail);
        return false;
    };
    // A log that exists is gone on with, as long as it is one.
    const bool continued = QFileInfo(m_logPath).isFile();
    if (continued) {
        QFile file(m_logPath);
        if (!file.open(QIODevice::ReadOnly))
            return refuse(TextId::MsgSeriesLogNotSaved,
                          QStringLiteral("%1: %2").arg(m_logPath, file.errorString()));
        const SeriesLogRead read = ReadSeriesLog(file.readAll());
        if (!read)
            return refuse(TextId::MsgSeriesLogNotALog,
                          QStringLiteral("%1: %2").arg(m_logPath, read.error));
        // Earlier lines go on counting: new numbers follow the last one, and lineWritten sees
        // them.
        m_lines = read.lines;
    }
    // The whole file is written now (header plus any lines read), so a log that cannot be saved
    // stops the series before any radio is touched.
    if (QString cause; !saveLog(&cause))
        return refuse(TextId::MsgSeriesLogNotSaved, cause);

    // The port goes into the shared ctx.link.comPort; nothing here writes it to the settings file.
    if (options.port > 0)
        ctx.link.comPort = options.port;
    // Set before the first probe so that running() is true when a port failure ends that probe
    // inside startProbe.
    m_phase = SeriesPhase::WaitingForRadio;
    // A log gone on with says so first, with its lines so far.
    setStatus(continued
                  ? CountMessage(TextId::SeriesStatusContinueOne, TextId::SeriesStatusContinueMany,
                                 int(m_lines.size()), {QFileInfo(m_logPath).fileName()})
                  : Message(TextId::SeriesStatusConnectNext));
    // The first try tells a port that does not open; later ones take it for a radio not yet
    // there (an adapter in the radio's cable comes and goes with the radio).
    if (!startProbe(ProbeDepth::Information, true)) {
        // Back to Idle: the caller gets false, and the summary's end stays None.
        m_phase = SeriesPhase::Idle;
        return false;
    }
    return true;
}

bool SeriesWrite::startProbe(ProbeDepth depth, bool tellPortFailure) {
    // Out before it starts: a port that fails at once ends the probe inside startProbe.
    m_probeOut = true;
    // When the engine refuses, the flag is cleared again, so linkFinished does not take a later
    // outcome for this probe.
    if (m_engine.startProbe(depth, tellPortFailure))
        return true;
    m_probeOut = false;
    return false;
}

void SeriesWrite::setStatus(const TextMessage& status) {
    m_status = status;
    if (events.statusChanged)
        events.statusChanged(status);
}

void SeriesWrite::tryForRadio() {
    // When the port does not open, no reply waits happen, so the delay adds the two waits a silent
    // try would have taken, keeping the same pace.
    if (!startProbe(ProbeDepth::Information, false)) // the port is not there now: as a silent try
        m_tryTimer.start(kTryAfterSilenceMs + 2 * kWaitTimerMs);
}

void SeriesWrite::tryForGone() {
    // When the port itself is gone during this phase, the radio is taken as gone too, and the
    // series goes back to waiting for the next one.
    if (!startProbe(ProbeDepth::Handshake, false)) { // the port went with the radio
        m_phase = SeriesPhase::WaitingForRadio;
        setStatus(Message(TextId::SeriesStatusConnectNext));
        m_tryTimer.start(kTryAfterSilenceMs + 2 * kWaitTimerMs);
    }
}

void SeriesWrite::onTryTimer() {
    m_tryTimer.stop();
    // While a probe is out, its outcome drives the next step; after a stop, stop() or probeEnded
    // ends the series. During Writing and Idle the timer does nothing.
    if (m_probeOut || m_stopRequested)
        return;
    if (m_phase == SeriesPhase::WaitingForRadio)
        tryForRadio();
    else if (m_phase == SeriesPhase::WaitingForRadioToGo)
        tryForGone();
}

void SeriesWrite::linkFinished(const LinkOutcome& outcome) {
    // m_probeOut is checked first; an outcome that is neither a probe's nor a running write's is
    // dropped.
    if (m_probeOut)
        probeEnded(outcome);
    else if (m_write && m_write->running())
        m_write->linkFinished(outcome);
}

void SeriesWrite::probeEnded(const LinkOutcome& outcome) {
    // Cleared first, so a probe started from below is tracked again.
    m_probeOut = false;
    if (!running())
        return;
    if (m_stopRequested) {
        // The probe that stop() asked the engine to end arrives here and ends the series.
        finish(SeriesEnd::Stopped);
        return;
    }
    if (m_phase == SeriesPhase::WaitingForRadio) {
        if (outcome.success)
            radioFound();
        else
            m_tryTimer.start(kTryAfterSilenceMs);
        return;
    }
    if (m_phase == SeriesPhase::WaitingForRadioToGo) {
        if (outcome.success) {
            m_tryTimer.start(kTryWhileAnsweringMs);
            return;
        }
        // The radio is gone: the next one may come.
        m_phase = SeriesPhase::WaitingForRadio;
        setStatus(Message(TextId::SeriesStatusConnectNext));
        // The failed probe already spent its reply waits, so only kTryAfterSilenceMs is added.
        m_tryTimer.start(kTryAfterSilenceMs);
    }
}

void SeriesWrite::radioFound() {
    // The serial number comes from the information area of ctx.image; model code, band and
    // firmware come from the engine's identification, read as Latin-1 with blanks trimmed.
    const InformationRecord record = DecodeInformationArea(ctx.image.data() + kInformationStart,
                                                           InfoVariant::ProgrammingProgram);
    const ProbedRadio& radio = m_engine.probedRadio();
    m_serial = record.serialNumber;
    m_modelCode = QString::fromLatin1(radio.modelCode).trimmed();
    m_band = SeriesBandText(radio.bandFlag);
    m_firmware = QString::fromLatin1(radio.firmware).trimmed();

    if (const int line = lineWritten(m_serial); line > 0) {
        const TextMessage already =
            Message(TextId::SeriesStatusAlreadyWritten, {QString::number(line)});
        setStatus(already);
        const PromptAnswer answer = ctx.prompt.ask(TextId::MsgSeriesWriteAgain,
                                                   ctx.text(TextId::MsgSeriesWriteAgain).arg(line),
                                                   PromptIcon::Question, PromptButtons::YesNo);
        // stop() may have run while the question was open; finish does nothing when the series has
        // already ended.
        if (m_stopRequested || !running()) {
            finish(SeriesEnd::Stopped);
            return;
        }
        if (answer != PromptAnswer::Yes) {
            waitForRadioToGo(); // the status still says why nothing is written
            return;
        }
    }
    writeRadio();
}

int SeriesWrite::lineWritten(const QString& serialNumber) const {
    if (serialNumber.isEmpty())
        return 0;
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i)
        if (m_lines[i].serialNumber == serialNumber && m_lines[i].succeeded())
            return m_lines[i].number;
    return 0;
}

void SeriesWrite::writeRadio() {
    m_phase = SeriesPhase::Writing;
    setStatus(Message(TextId::SeriesStatusWriting,
                      {m_serial.isEmpty() ? ctx.text(TextId::SeriesNoSerial) : m_serial}));
    m_write = std::make_unique<WriteSequence>(ctx, m_engine, m_options.steps);
    // The series gives no confirmation and no success or failure message; the status and the log
    // line report instead.
    m_write->confirmWrite = false;
    m_write->tellSuccess = false;
    m_write->tellFailures = false;
    // The same clock names the backups and times the log lines.
    m_write->clock = clock;
    m_write->events.linkStepBegun = [this](WriteStep step) {
        if (events.linkStepBegun)
            events.linkStepBegun(step);
        else
            m_engine.sendProgram();
    };
    m_write->events.finished = [this](const WriteResult& result) { radioWritten(result); };
    m_write->start();
}

void SeriesWrite::radioWritten(const WriteResult& result) {
    SeriesLogLine line;
    // Continues from the last line's number, so after a log whose last line is 7 this line is 8.
    line.number = m_lines.isEmpty() ? 1 : m_lines.last().number + 1;
    line.time = clock();
    line.serialNumber = m_serial;
    line.modelCode = m_modelCode;
    line.band = m_band;
    line.firmware = m_firmware;
    line.backupPath = result.backupPath;
    switch (result.end) {
    case WriteEnd::Written:
        line.result = SeriesResult::Written;
        break;
    case WriteEnd::Verified:
        line.result = SeriesResult::Verified;
        break;
    case WriteEnd::Failed: {
        line.result = SeriesResult::Failed;
        const TextMessage notCompleted = Message(TextId::WriteCauseNotCompleted);
        // cause stays English for the file; causeParts keeps the same words as messages for the
        // interface language.
        line.cause = result.cause.isEmpty() ? notCompleted.text(kEnglish) : result.cause;
        line.causeParts = result.causeParts;
        if (line.causeParts.isEmpty())
            line.causeParts = {notCompleted};
        if (result.partlyWritten()) {
            // What the radio holds now, and the backup that puts it back as it was.
            const bool confirmed = !result.link.partlyWrittenUnconfirmed();
            // Only the backup's file name goes into the message, not its folder.
            const QString backup = QFileInfo(result.backupPath).fileName();
            const TextMessage partly =
                backup.isEmpty() ? Message(confirmed ? TextId::SeriesCausePartlyNoBackup
                                                     : TextId::SeriesCauseMaybePartlyNoBackup)
                                 : Message(confirmed ? TextId::SeriesCausePartly
                                                     : TextId::SeriesCauseMaybePartly,
                                           {backup});
            line.causeParts.append(partly);
            line.cause += text(TextId::WriteCauseSeparator, kEnglish) + partly.text(kEnglish);
        }
        break;
    }
    }
    m_lines.append(line);
    // Adds one to written for written or verified lines, and one to failed otherwise.
    ++(line.succeeded() ? m_summary.written : m_summary.failed);

    QString cause;
    const bool saved = saveLog(&cause);
    // lineLogged comes whether or not the save worked, so the caller sees every line.
    if (events.lineLogged)
        events.lineLogged(line);
    if (!saved) {
        ctx.ask(TextId::MsgSeriesLogNotSaved, PromptIcon::Critical, PromptButtons::Ok,
                ctx.text(TextId::DetailSeriesStops).arg(cause));
        finish(SeriesEnd::LogNotSaved, cause);
        return;
    }
    const int done = m_summary.written + m_summary.failed;
    // done counts only this run's lines: with count 3, the third radio of this run ends the
    // series, whatever the log held before.
    if (m_options.count > 0 && done >= m_options.count) {
        finish(SeriesEnd::CountReached);
        return;
    }
    // Another program version took over the radio: this program ends.
    if (m_stopRequested || ctx.exitRequested) {
        finish(SeriesEnd::Stopped);
        return;
    }
    setStatus(Message(TextId::SeriesStatusDisconnect,
                      {QString::number(line.number), SeriesResultText(line, ctx.languageId)}));
    waitForRadioToGo();
}

void SeriesWrite::waitForRadioToGo() {
    m_phase = SeriesPhase::WaitingForRadioToGo;
    // Handshake probes start after kTryWhileAnsweringMs, because the radio just written still
    // answers.
    m_tryTimer.start(kTryWhileAnsweringMs);
}

bool SeriesWrite::saveLog(QString* cause) {
    // The whole file is rebuilt from m_lines each time, header included.
    const SaveResult saved = SaveFileSafely(m_logPath, SeriesLogBytes(m_lines));
    if (!saved && cause)
        *cause = QStringLiteral("%1: %2").arg(m_logPath, saved.cause);
    return bool(saved);
}

void SeriesWrite::stop() {
    if (!running())
        return;
    m_stopRequested = true;
    // During a write only the flag is set; radioWritten ends the series once the line is logged.
    if (m_phase == SeriesPhase::Writing) {
        setStatus(Message(TextId::SeriesStatusStopping));
        return;
    }
    m_tryTimer.stop();
    if (m_probeOut)
        m_engine.requestStop(); // its outcome ends the series
    else
        finish(SeriesEnd::Stopped);
}

void SeriesWrite::stopNow() {
    stop();
    // The interrupted write still ends through radioWritten, which logs a failed line and then
    // ends the series for the stop request.
    if (running() && m_phase == SeriesPhase::Writing)
        m_engine.requestStop();
}

void SeriesWrite::finish(SeriesEnd end, const QString& cause) {
    // The guard makes finish run once per series even when several paths reach it.
    if (!running())
        return;
    m_tryTimer.stop();
    m_phase = SeriesPhase::Idle;
    m_summary.end = end;
    m_summary.cause = cause;
    // The summary gets its end and cause before finished comes, so the handler reads complete
    // values.
    setStatus(Message(TextId::SeriesStatusEnded, {m_summary.text().text(ctx.languageId)}));
    if (events.finished)
        events.finished(m_summary);
}

} // namespace qm
