/*
 * Runs the serial-link commands ports, read, write and info, and gathers their help, option specs
 * and handlers into the command table. Each radio command begins with prepare (retry count,
 * start-up document), builds a LinkSetup with makeLink, whose port source depends on --port, and
 * sends the engine's events to stderr through showLinkEvents. It then runs a local QEventLoop
 * until a finished event quits it: the engine's for read and info, the WriteSequence's or
 * SeriesWrite's for write. Signals reach the link through the InterruptWatch's onInterrupt, which
 * asks the engine or series to stop, and failedStatus then turns the signal into the exit status.
 */
#include "cli/LinkCommands.h"

#include "app/DataFileMessages.h"
#include "app/LinkCompletion.h"
#include "app/SeriesWrite.h"
#include "app/WriteSequence.h"
#include "cli/CliSession.h"
#include "cli/Interrupts.h"
#include "common/PortDetails.h"
#include "common/PortDirectory.h"
#include "common/SafeSave.h"
#include "common/SerialTransport.h"
#include "link/LinkEngine.h"
#include "model/Frequency.h"
#include "service/InformationFields.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <unistd.h>

#include <memory>
#include <optional>

namespace qm::cli {

namespace {

// Option names read through Arguments; kPortSpec and kRetrySpec below spell the same names
// separately, so a rename must change both.
const QString kPortOption = QStringLiteral("port");
const QString kRetryOption = QStringLiteral("retry");

// The percentage of a transfer on stderr: a bar redrawn in place on a terminal, a plain
// percentage line otherwise (a log file or a pipe).
class ProgressDisplay {
public:
    // Bar or plain lines is decided once, from isatty on the stream's descriptor, and never
    // changes for this display.
    ProgressDisplay(std::FILE* stream, QString title)
        : m_stream(stream), m_title(std::move(title)), m_terminal(isatty(fileno(stream)) != 0) {}
    // Finishing on destruction means that progress.reset() or a new emplace, which destroys the
    // old display first, never leaves the cursor at the end of a bar.
    ~ProgressDisplay() { finish(); }

    void show(int percent) {
        if (m_terminal) {
            constexpr int width = 40;
            // Integer division: 57% gives 57 * 40 / 100 = 22 '#' and 18 '.', so the bar fills in
            // steps of 2.5%.
            const int filled = percent * width / 100;
            const QString bar = QString(filled, QLatin1Char('#')) + QString(width - filled, '.');
            const QByteArray line =
                QStringLiteral("\r%1 [%2] %3%").arg(m_title, bar).arg(percent, 3).toUtf8();
            std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), m_stream);
            // No newline is written, so the partial line is flushed to appear at once.
            std::fflush(m_stream);
            // Records that a line without its newline is on screen; only then does finish add one.
            m_open = true;
        } else if (percent % 10 == 0 || percent < m_lastLine) {
            // A log gets a line every ten percent, and one when a restart goes back to 0.
            PrintLine(m_stream, QStringLiteral("%1%").arg(percent));
            // Only printed values are remembered: after "40%" the values 41 to 49 print nothing, a
            // restart reporting 2 prints "2%", and after that nothing prints until 10.
            m_lastLine = percent;
        }
    }
    // Ends the bar's line before anything else is printed.
    void finish() {
        if (m_open)
            std::fputc('\n', m_stream);
        // Cleared, so a second finish writes no second newline.
        m_open = false;
    }

private:
    // Not owned: the caller's stream must outlive the display.
    std::FILE* m_stream;
    QString m_title;
    bool m_terminal;
    bool m_open = false;
    // Starts at 0, so a first report of 0 is printed (0 % 10 == 0).
    int m_lastLine = 0;
};

// The serial side of one command: the port it uses and the engine over it.
struct LinkSetup {
    // Its onInterrupt is replaced by runOperation, runSeries or RunWrite, and its signalNumber
    // decides the exit status in failedStatus.
    InterruptWatch interrupts;
    // Held by pointer because makeLink picks DirectoryPortSource or SinglePortSource at run time.
    std::unique_ptr<PortSource> ports;
    QtSerialTransport transport;
    QtWaitTimer timer;
    // Declared last so it is destroyed first: makeLink gives it transport, timer and *ports, which
    // are destroyed after it.
    std::unique_ptr<LinkEngine> engine;
};

// Wrong use found only when the values are read: message, usage, exit status 2.
int wrongUsage(CliSession& s, const QString& message) {
    s.fail(message);
    // Returned so that callers can write "return wrongUsage(...)"; prepare ignores it and reports
    // nullopt instead.
    return ExitUsage;
}

// --retry N: how many times "Check Connection. Retry or Cancel?" is answered with a retry.
std::optional<int> retries(const Arguments& args) {
    // Without --retry the budget is 0, so the first "Check Connection" prompt is answered with
    // Cancel.
    if (!args.has(kRetryOption))
        return 0;
    bool ok = false;
    const int n = args.value(kRetryOption).toInt(&ok);
    // toInt fails on text such as "two" or "3x", and "-1" parses but is refused; nullopt makes
    // prepare report wrong usage.
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

// Builds the link for the command. Without --port: the stored settings and every port of
// the directory for the search, which saves what it finds. With --port COMn or a device
// path: that port only, and the settings file is left alone.
std::unique_ptr<LinkSetup> makeLink(CliSession& s, const Arguments& args) {
    AppContext& ctx = s.ctx();
    auto link = std::make_unique<LinkSetup>();
    const QString settings = ctx.paths.settingsFile;
    // The search saves to the settings file unless --port switches this to KeepForThisRun below.
    SearchSaving saving = SearchSaving::SaveToSettingsFile;
    if (!args.has(kPortOption)) {
        link->ports = std::make_unique<DirectoryPortSource>(settings);
    } else {
        const QString port = args.value(kPortOption);
        saving = SearchSaving::KeepForThisRun;
        // A COM number becomes ctx.link.comPort for this run, and its device is looked up in the
        // settings file's directory.
        if (const auto number = ParsePortName(port)) {
            ctx.link.comPort = *number;
            link->ports =
                std::make_unique<SinglePortSource>(*number, DeviceOfPort(settings, *number));
        } else {
            // A device path: its number in the directory when it has one.
            int registered = 0;
            // Both sides are made absolute, so a relative path matches the directory's entry;
            // symbolic links are not resolved.
            const QString wanted = QFileInfo(port).absoluteFilePath();
            // The loop does not stop at a match, so when two entries name the same device the
            // later one's number wins.
            for (const SerialPortEntry& e : ListSerialPorts(settings))
                if (QFileInfo(e.device).absoluteFilePath() == wanted)
                    registered = e.number;
            // A device missing from the directory runs as port 1, e.g. a pseudo-terminal that
            // "qm8300 ports" never numbered.
            ctx.link.comPort = registered > 0 ? registered : 1;
            link->ports = std::make_unique<SinglePortSource>(ctx.link.comPort, port);
        }
    }
    // The engine is given members of *link; since the LinkSetup is on the heap, their addresses
    // stay valid when the unique_ptr is returned.
    link->engine = std::make_unique<LinkEngine>(ctx, link->transport, link->timer, *link->ports);
    link->engine->searchSaving = saving;
    return link;
}

// Shows the engine's events on stderr: the progress of the link operation under way (when
// progress holds a display), the captions of the settings search and the settings it found.
void showLinkEvents(CliSession& s, LinkEngine& engine, std::optional<ProgressDisplay>& progress) {
    AppContext& ctx = s.ctx();
    // progress and s are captured by reference, so both must stay alive while the engine can fire
    // these events; an empty progress drops the percentages.
    engine.events.progress = [&](int percent) {
        if (progress)
            progress->show(percent);
    };
    // The bar's line is ended first so the caption starts on a line of its own; an empty caption
    // only ends the bar.
    engine.events.caption = [&](const QString& caption) {
        if (progress)
            progress->finish();
        if (!caption.isEmpty())
            PrintLine(s.err(), caption);
    };
    engine.events.progressEnded = [&](LinkOperation) {
        if (progress)
            progress->finish();
    };
    // The stop bits and handshaking are read from ctx.link when the event fires, that is, the
    // values the search has just set.
    engine.events.settingsSaved = [&](int port) {
        PrintLine(s.err(), s.text(TextId::CliLinkSettingsSaved)
                               .arg(PortName(port))
                               .arg(ctx.link.stopBits)
                               .arg(ctx.link.handshaking));
    };
    engine.events.settingsNotSaved = [&](int port, const QString& cause) {
        // The settings file and the cause fill the last two placeholders with one arg call.
        PrintLine(s.err(), s.text(TextId::CliLinkSettingsNotSaved)
                               .arg(PortName(port))
                               .arg(ctx.link.stopBits)
                               .arg(ctx.link.handshaking)
                               .arg(ctx.paths.settingsFile, cause));
    };
}

// With --port the settings search keeps what it found for this run only: said once the
// command's link operations are over.
void tellSettingsNotKept(CliSession& s, const LinkEngine& engine, const LinkSettings& before) {
    // Only stop bits and handshaking are compared with the snapshot, and only when --port was
    // given; a search that found the stored values says nothing.
    const LinkSettings& now = s.ctx().link;
    if (engine.searchSaving == SearchSaving::KeepForThisRun &&
        (now.stopBits != before.stopBits || now.handshaking != before.handshaking))
        PrintLine(s.err(),
                  s.text(TextId::CliLinkSettingsOfThisRun).arg(now.stopBits).arg(now.handshaking));
}

// What stops the link when a signal arrives: Ctrl-C is the user's stop; SIGTERM and a hang-up
// are said as a stop by that signal.
std::function<void()> stopOnSignal(CliSession& s, LinkSetup& link) {
    // The lambda holds references to s and link, so it must not be called after either is gone.
    return [&s, &link] {
        const int signal = link.interrupts.signalNumber();
        QString cause;
        // SIGINT, and any signal other than SIGTERM or SIGHUP, leaves the cause empty.
        if (signal == SIGTERM)
            cause = s.text(TextId::CliStoppedBySignal).arg(QStringLiteral("SIGTERM"));
        else if (signal == SIGHUP)
            cause = s.text(TextId::CliStoppedBySignal).arg(QStringLiteral("SIGHUP"));
        link.engine->requestStop(cause);
    };
}

// Runs the operation that start() begins and waits for its end; true on success.
bool runOperation(CliSession& s, LinkSetup& link, TextId title,
                  const std::function<bool(LinkEngine&)>& start,
                  const std::function<void(const LinkOutcome&)>& completion) {
    LinkEngine& engine = *link.engine;
    std::optional<ProgressDisplay> progress;
    // The display exists before start is called, so progress from the very first step is shown.
    progress.emplace(s.err(), s.text(title));
    showLinkEvents(s, engine, progress);
    QEventLoop loop;
    bool success = false;
    // completion runs before success is recorded and the loop quits, so its side effects (a saved
    // backup, updated ctx) are done when runOperation returns.
    engine.events.finished = [&](const LinkOutcome& outcome) {
        progress->finish();
        if (completion)
            completion(outcome);
        success = outcome.success;
        loop.quit();
    };
    // Installed before start so that a signal during the whole operation reaches the engine.
    link.interrupts.onInterrupt = stopOnSignal(s, link);
    // The settings before the operation, compared afterwards by tellSettingsNotKept.
    const LinkSettings before = s.ctx().link;
    // A signal that came before this point skips start entirely (short-circuit), and started stays
    // false.
    const bool started = !link.interrupts.interrupted() && start(engine);
    // The loop is entered only while the engine is busy, since only the finished handler quits it.
    if (started && engine.busy())
        loop.exec();
    // Covers the paths where finished never ran, such as start returning false after a bar was
    // drawn.
    progress->finish();
    tellSettingsNotKept(s, engine, before);
    if (!started || !success) {
        const LinkOutcome& outcome = engine.lastOutcome();
        // causeShown keeps a message that the engine already printed from being printed a second
        // time.
        if (!outcome.cause.isEmpty() && !outcome.causeShown)
            s.fail(outcome.cause);
        return false;
    }
    return true;
}

// The title of the progress of a link step of a write.
TextId writeStepTitle(WriteStep step) {
    // Every step other than the two reads is reported as writing.
    switch (step) {
    case WriteStep::BackupRead:
        return TextId::CliProgressBackup;
    case WriteStep::VerifyRead:
        return TextId::CliProgressVerifying;
    default:
        return TextId::CliProgressWriting;
    }
}

// An output file that cannot be written (a folder in its place, its folder missing or not
// writable, a read-only file) is found before the port is opened, so that no read of the
// radio is thrown away.
bool outputCanBeSaved(CliSession& s, const QString& path) {
    // An empty reason means the path can be saved; otherwise the message reads "path: reason".
    const QString why = WhyCannotSave(path);
    if (why.isEmpty())
        return true;
    s.fail(QStringLiteral("%1: %2").arg(path, why));
    return false;
}

// One caption and value per field, in the order informationFields gives them; RunInfo prints them
// as "caption: value".
QList<std::pair<QString, QString>> informationLines(const AppContext& ctx) {
    QList<std::pair<QString, QString>> lines;
    for (const InformationFieldInfo& f : informationFields())
        lines.append({InformationFieldLabel(ctx, f), InformationFieldValue(ctx, f.field)});
    return lines;
}

// Common start of read, write and info: the retry budget and the start-up document.
std::optional<int> prepare(CliSession& s, const Arguments& args, const QString& command) {
    // A bad --retry is reported with the command's name; callers only test whether a value came
    // back.
    const auto n = retries(args);
    if (!n) {
        wrongUsage(s, s.text(TextId::CliRetryNeedsNumber).arg(command));
        return std::nullopt;
    }
    // Set before any link activity, so the first prompt already uses the budget.
    s.prompt().setRetries(*n);
    // The start-up document takes the band flag of the current document's band text.
    s.startupDocument(BandFlagOf(s.ctx().doc.bandText));
    return n;
}

// Used in the table below; the names repeat kPortOption and kRetryOption.
const OptionSpec kPortSpec{QStringLiteral("port"), QStringLiteral("COMn|DEVICE")};
const OptionSpec kRetrySpec{QStringLiteral("retry"), QStringLiteral("N")};

// Shared by read, write and info help, between each command's own text and kLinkHelpTail.
const QString kPortHelp = QStringLiteral(
    "  --port COMn|DEVICE  use this port (a COM number of \"qm8300 ports\" or a device path)\n"
    "                      instead of the stored comPort; the settings search then tries\n"
    "                      only this port and nothing is saved\n"
    "  --retry N           answer \"Check Connection. Retry or Cancel?\" N times with Retry\n"
    "                      (default 0: Cancel)\n");
const QString kLinkHelpTail = QStringLiteral(
    "\nWithout --port the stored settings are used; when the radio does not answer, every\n"
    "port, stop bits and handshaking combination is tried as in the desktop program, and the\n"
    "one that reaches the radio is saved in mysetup.ini. Progress goes to stderr.");

} // namespace

// Lists the ports and, unless --list-only is given, stores the numbers given to new ports.
int RunPorts(CliSession& s, const Arguments& args) {
    const AppContext& ctx = s.ctx();
    QString notSaved;
    const NewPortNumbers numbers = args.has(QStringLiteral("list-only"))
                                       ? NewPortNumbers::ThisListingOnly
                                       : NewPortNumbers::Store;
    // notSaved receives the cause when new numbers could not be stored; it stays empty otherwise.
    const QList<PortDetails> ports = DescribeSerialPorts(
        ctx.paths.settingsFile, PortScan::SystemAndSettings, &notSaved, numbers);
    // An empty listing prints a notice but still exits 0 unless storing failed.
    if (ports.isEmpty())
        PrintLine(s.err(), s.text(TextId::CliNoSerialPort));
    for (const PortDetails& p : ports) {
        // Names are padded to six columns so the device paths line up; a four-character name gets
        // two spaces before the two-space separator.
        QString line = PortName(p.number).leftJustified(6) + QStringLiteral("  ") + p.device;
        // The port whose number equals ctx.link.comPort is marked as selected.
        if (p.number == ctx.link.comPort)
            line += QStringLiteral("  ") + s.text(TextId::CliPortSelected);
        if (!p.present)
            line += QStringLiteral("  ") + s.text(TextId::CliPortGone);
        // Permission note and details are each appended only when non-empty.
        if (const QString note = PortPermissionNote(p, s.languageId()); !note.isEmpty())
            line += QStringLiteral("  ") + note;
        if (const QString details = PortDetailsLine(p, s.languageId()); !details.isEmpty())
            line += QStringLiteral("  ") + details;
        s.print(line);
    }
    // The listing holds for this run, but the new numbers were not kept: a failure.
    if (!notSaved.isEmpty()) {
        // The listing has already been printed; only the exit status reports the failure.
        s.fail(s.text(TextId::CliPortNumbersNotSaved).arg(notSaved));
        return ExitFailed;
    }
    return ExitSuccess;
}

// The exit status of a radio command that did not succeed.
int failedStatus(LinkSetup& link) {
    const int signal = link.interrupts.signalNumber();
    return signal != 0 ? ExitStatusOfSignal(signal) : ExitFailed;
}

// Reads the radio into OUT.dat and, with --image, also OUT.img.
int RunRead(CliSession& s, const Arguments& args) {
    if (!prepare(s, args, QStringLiteral("read")))
        return ExitUsage;
    const QString out = args.positional[0];
    const QString image = args.value(QStringLiteral("image"));
    // Both outputs are checked before makeLink, so the port is never opened when either cannot be
    // written.
    if (!outputCanBeSaved(s, out) || (!image.isEmpty() && !outputCanBeSaved(s, image)))
        return ExitFailed;
    auto link = makeLink(s, args);
    AppContext& ctx = s.ctx();
    QString backup;
    // CompleteLinkOperation returns the path of the backup it kept, or an empty string, which is
    // printed once the read is over.
    if (!runOperation(
            s, *link, TextId::CliProgressReading, [](LinkEngine& e) { return e.startRead(); },
            [&](const LinkOutcome& o) { backup = CompleteLinkOperation(ctx, o, {}); }))
        return failedStatus(*link);
    if (!backup.isEmpty())
        PrintLine(s.err(), s.text(TextId::CliBackupKept).arg(backup));
    // A signal that arrived after the read had succeeded still suppresses both files and yields
    // the signal's status.
    if (link->interrupts.interrupted())
        return failedStatus(*link); // stopped after the read: no output file
    // The image and the data file are one result of the read: both are replaced, or neither.
    QList<FileToSave> alongside;
    // The image bytes are copied from ctx.image as the read left them.
    if (!image.isEmpty())
        alongside.append({image, QByteArray(reinterpret_cast<const char*>(ctx.image.data()),
                                            static_cast<qsizetype>(ctx.image.size()))});
    // SaveDataFileAndTell saves the data file and the files alongside it together.
    return SaveDataFileAndTell(ctx, out, alongside) ? ExitSuccess : ExitFailed;
}

namespace {

// Options of write's series mode; RunWrite refuses --count and --log without --series.
const QString kSeriesOption = QStringLiteral("series");
const QString kCountOption = QStringLiteral("count");
const QString kLogOption = QStringLiteral("log");

// The series' options, checked before anything else happens; nullopt after the message.
std::optional<SeriesOptions> seriesOptions(CliSession& s, const Arguments& args) {
    SeriesOptions options;
    // The pair is {backup, verify}, the same order RunWrite gives WriteSequence.
    options.steps = {args.has(QStringLiteral("backup")), args.has(QStringLiteral("verify"))};
    if (args.has(kCountOption)) {
        bool ok = false;
        // --count must be an integer of at least 1: "0", "-3" and "many" are wrong usage. Without
        // the option, count keeps its default.
        options.count = args.value(kCountOption).toInt(&ok);
        if (!ok || options.count < 1) {
            wrongUsage(s, s.text(TextId::CliSeriesCountNeedsNumber));
            return std::nullopt;
        }
    }
    // Passed on as given, including when --log was not used.
    options.logPath = args.value(kLogOption);
    return options;
}

// One line of stdout per radio done.
QString seriesLine(CliSession& s, const SeriesLogLine& line) {
    // A radio whose serial number could not be read is shown with the SeriesNoSerial text.
    return s.text(TextId::CliSeriesLine)
        .arg(line.number)
        .arg(line.serialNumber.isEmpty() ? s.text(TextId::SeriesNoSerial) : line.serialNumber,
             line.modelCode, line.band, line.firmware, SeriesResultText(line, s.languageId()));
}

// write --series: radio after radio until the count is done or Ctrl-C. The first Ctrl-C ends
// the series once the radio in progress is done; a second one, SIGTERM or a hang-up stops
// that radio's write as the user's stop does. Exit status: 0 when every radio was written
// (and verified when asked), 1 when any failed or the log could not be kept, 128 + the
// first signal when one stopped it.
int runSeries(CliSession& s, LinkSetup& link, const SeriesOptions& options) {
    AppContext& ctx = s.ctx();
    LinkEngine& engine = *link.engine;
    // A timer of its own for the tries between radios, apart from the link's timer.
    QtWaitTimer tryTimer(nullptr, QStringLiteral("SeriesTimer"));
    // series is given ctx, the engine and tryTimer by reference, so all three must outlive it.
    SeriesWrite series(ctx, engine, tryTimer);
    std::optional<ProgressDisplay> progress;
    // progress starts empty; the first display is made when the first link step begins.
    showLinkEvents(s, engine, progress);
    QEventLoop loop;
    // The engine's end of each read or write is passed to the series, which decides the next step.
    engine.events.finished = [&](const LinkOutcome& outcome) {
        if (progress)
            progress->finish();
        series.linkFinished(outcome);
    };
    // The series goes with this function; the engine lives on.
    const auto detach = qScopeGuard([&engine] { engine.events.finished = nullptr; });
    series.events.linkStepBegun = [&](WriteStep step) {
        // emplace destroys the previous display, ending its line, before a new bar with this
        // step's title starts.
        progress.emplace(s.err(), s.text(writeStepTitle(step)));
        engine.sendProgram();
    };
    series.events.statusChanged = [&](const TextMessage& status) {
        // A status is printed on a fresh line, after any bar.
        if (progress)
            progress->finish();
        PrintLine(s.err(), status.text(s.languageId()));
    };
    series.events.lineLogged = [&](const SeriesLogLine& line) { s.print(seriesLine(s, line)); };
    series.events.finished = [&](const SeriesSummary&) { loop.quit(); };
    int signalsSeen = 0;
    link.interrupts.onInterrupt = [&] {
        // Only a first SIGINT is gentle: Ctrl-C sets signalsSeen to 1 and stop() ends the series
        // after the radio in progress; a second Ctrl-C (2), or a first SIGTERM or SIGHUP, calls
        // stopNow().
        const bool gentle = ++signalsSeen == 1 && link.interrupts.signalNumber() == SIGINT;
        // The notice is printed only while a radio is being written; while waiting, stop simply
        // ends the series.
        if (gentle && series.phase() == SeriesPhase::Writing)
            PrintLine(s.err(), s.text(TextId::CliSeriesStopAfterRadio));
        if (gentle)
            series.stop();
        else
            series.stopNow();
    };
    // A signal before the series starts ends the command with its status, writing nothing.
    if (link.interrupts.interrupted())
        return failedStatus(link);
    const LinkSettings before = ctx.link;
    // On a start failure the engine's last outcome holds the cause, printed unless already shown.
    if (!series.start(options)) {
        const LinkOutcome& outcome = engine.lastOutcome();
        if (!outcome.cause.isEmpty() && !outcome.causeShown)
            s.fail(outcome.cause);
        return ExitFailed;
    }
    // The log path is printed after start succeeds; it is read from the series.
    PrintLine(s.err(), s.text(TextId::CliSeriesLogFile).arg(series.logPath()));
    if (series.running())
        loop.exec();
    progress.reset();
    tellSettingsNotKept(s, engine, before); // the count was in the last status
    // A signal decides the status even when every radio succeeded: a single Ctrl-C between radios
    // exits with 130.
    if (link.interrupts.interrupted())
        return failedStatus(link);
    const SeriesSummary& summary = series.summary();
    // Without a signal, one failed radio or a log that could not be saved makes the exit status 1.
    return summary.failed > 0 || summary.end == SeriesEnd::LogNotSaved ? ExitFailed : ExitSuccess;
}

} // namespace

// Writes FILE.dat to one radio, or, with --series, to one radio after another.
int RunWrite(CliSession& s, const Arguments& args) {
    if (!prepare(s, args, QStringLiteral("write")))
        return ExitUsage;
    const bool series = args.has(kSeriesOption);
    // --count and --log are refused without --series, the message naming the option.
    for (const QString& option : {kCountOption, kLogOption})
        if (!series && args.has(option))
            return wrongUsage(s, s.text(TextId::CliSeriesNeedsSeries).arg(option));
    std::optional<SeriesOptions> options;
    // options is assigned inside the condition; it holds a value only when --series was given and
    // its options were valid.
    if (series && !(options = seriesOptions(s, args)))
        return ExitUsage;
    AppContext& ctx = s.ctx();
    // The data file is opened before makeLink, so a file that cannot be opened never opens the
    // port.
    if (!OpenDataFileAndTell(ctx, args.positional[0]))
        return ExitFailed;
    auto link = makeLink(s, args);
    if (series)
        return runSeries(s, *link, *options);
    LinkEngine& engine = *link->engine;

    // --backup and --verify: the steps of the desktop program's Setup menu, in its order and
    // with its messages.
    WriteSequence write(ctx, engine,
                        {args.has(QStringLiteral("backup")), args.has(QStringLiteral("verify"))});
    std::optional<ProgressDisplay> progress;
    showLinkEvents(s, engine, progress);
    QEventLoop loop;
    // Set when the write ends within write.start(): a QEventLoop::quit before exec has no effect,
    // so exec would then never return.
    bool over = false;
    engine.events.finished = [&](const LinkOutcome& outcome) {
        if (progress)
            progress->finish();
        write.linkFinished(outcome);
    };
    write.events.linkStepBegun = [&](WriteStep step) {
        progress.emplace(s.err(), s.text(writeStepTitle(step)));
        engine.sendProgram();
    };
    write.events.backupKept = [&](const QString& path) {
        PrintLine(s.err(), s.text(TextId::CliBackupKept).arg(path));
    };
    write.events.finished = [&](const WriteResult&) {
        over = true;
        loop.quit();
    };
    // Installed only after all handlers are in place, and before the interrupted check below.
    link->interrupts.onInterrupt = stopOnSignal(s, *link);
    const LinkSettings before = ctx.link;
    if (link->interrupts.interrupted())
        return failedStatus(*link);
    // write.start() begins the sequence; each link step then goes through linkStepBegun, and its
    // end returns through engine.events.finished.
    write.start();
    if (!over)
        loop.exec();
    // Ends and removes the last display before the closing messages.
    progress.reset();
    tellSettingsNotKept(s, engine, before);

    const WriteResult& result = write.result();
    if (result.succeeded())
        return ExitSuccess;
    // causeShown keeps a cause already printed during the write from appearing twice.
    if (!result.cause.isEmpty() && !result.causeShown)
        s.fail(result.cause);
    // Without a signal a failed write exits with ExitFailed.
    return failedStatus(*link);
}

// Reads the radio's information record and prints it as lines or as JSON.
int RunInfo(CliSession& s, const Arguments& args) {
    if (!prepare(s, args, QStringLiteral("info")))
        return ExitUsage;
    auto link = makeLink(s, args);
    AppContext& ctx = s.ctx();
    if (!runOperation(
            s, *link, TextId::CliProgressReading,
            [](LinkEngine& e) { return e.startInformationRead(); },
            [&](const LinkOutcome& o) { CompleteLinkOperation(ctx, o, {}); }))
        return failedStatus(*link);
    if (args.has(QStringLiteral("json"))) {
        // toJson's indented output ends with a newline; trimmed removes it before the line is
        // printed.
        s.print(QString::fromUtf8(QJsonDocument(InformationToJson(ctx)).toJson()).trimmed());
        return ExitSuccess;
    }
    for (const auto& [caption, value] : informationLines(ctx))
        s.print(QStringLiteral("%1: %2").arg(caption, value));
    return ExitSuccess;
}

// Each entry pairs a command's name, synopsis, summary and help text with its options and its Run
// function.
std::vector<CliCommand> LinkCommands() {
    return {
        {QStringLiteral("ports"),
         QStringLiteral("ports [--list-only]"),
         QStringLiteral("list the serial ports with their COM numbers"),
         QStringLiteral(
             "Lists the serial ports of this computer by COM number, with the device of each:\n"
             "the system's serial ports and the devices named in section SerialPorts of\n"
             "mysetup.ini (pseudo-terminals, rfcomm). A port keeps the number it was given\n"
             "first. The stored port (comPort) is marked \"(selected)\"; a numbered device\n"
             "that is no longer there (an adapter unplugged) is listed last, marked \"(gone)\".\n"
             "After the device: what the system knows of it (a USB adapter's description,\n"
             "manufacturer, serial number and USB vendor:product). A port you may not open\n"
             "is marked \"(no permission: join the dialout group)\", with the group that owns\n"
             "it. When new numbers cannot be stored in mysetup.ini, the list still shows them,\n"
             "the cause goes to stderr and the exit status is 1.\n\n"
             "  --list-only         store nothing: new ports get their numbers for this\n"
             "                      listing only and mysetup.ini is left alone (the shell's\n"
             "                      completion of --port lists the ports this way)"),
         {{{QStringLiteral("list-only"), {}}}, 0, 0},
         &RunPorts},
        {QStringLiteral("read"),
         QStringLiteral("read [--port COMn|DEVICE] [--retry N] OUT.dat [--image OUT.img]"),
         QStringLiteral("read the radio into a data file"),
         QStringLiteral(
             "Reads the radio's memory and saves it as the data file OUT.dat. A copy of\n"
             "the raw memory is also kept in the backup folder\n"
             "(~/.local/share/QM_8300/backups). OUT.dat and OUT.img are checked before\n"
             "the port is opened: a folder, a missing or read-only folder or a read-only\n"
             "file fails at once, with the cause. OUT.dat and OUT.img are replaced\n"
             "together: when either cannot be written, neither is. Ctrl-C stops the read\n"
             "(exit status 130) and writes no file; so do SIGTERM (143) and a hang-up,\n"
             "SIGHUP (129).\n\n") +
             kPortHelp +
             QStringLiteral(
                 "  --image OUT.img     also write the 8192-byte memory image as read\n") +
             kLinkHelpTail,
         {{kPortSpec, kRetrySpec, {QStringLiteral("image"), QStringLiteral("OUT.img")}},
          1,
          1,
          {},
          {0},
          {QStringLiteral("image")}},
         &RunRead},
        {QStringLiteral("write"),
         QStringLiteral("write [--port COMn|DEVICE] [--retry N] [--backup] [--verify] FILE.dat "
                        "[--series [--count N] [--log LOG.csv]]"),
         QStringLiteral("write a data file to the radio, or to a series of radios"),
         QStringLiteral("Opens FILE.dat with every check of opening a file and writes it to the\n"
                        "radio, after checking the radio's model, band and firmware.\n\n") +
             kPortHelp +
             QStringLiteral(
                 "  --backup            read the radio first and keep its memory in the backup\n"
                 "                      folder (nothing is written when that fails)\n"
                 "  --verify            read the radio back after the write and compare every\n"
                 "                      byte written; differences are listed, exit status 1\n"
                 "  --series            write FILE.dat to one radio after another: wait for a\n"
                 "                      radio (a try about once a second), read its serial\n"
                 "                      number, write it (with --backup and --verify as above,\n"
                 "                      without the confirmation), log it, wait until it is\n"
                 "                      disconnected, then wait for the next. A radio already\n"
                 "                      written in this log is not written again. One line per\n"
                 "                      radio on stdout; the status on stderr\n"
                 "  --count N           with --series: end after N radios (default: until Ctrl-C)\n"
                 "  --log LOG.csv       with --series: the log, one CSV line per radio (number,\n"
                 "                      time, serial number, model code, band, firmware, result,\n"
                 "                      cause, backup file), saved again after each radio; an\n"
                 "                      existing log is continued. Default: series_DATE_TIME.csv\n"
                 "                      in the backup folder\n") +
             kLinkHelpTail +
             QStringLiteral(
                 "\nCtrl-C stops after the block in flight and sends the end command (exit\n"
                 "status 130), as do SIGTERM (143) and a hang-up, SIGHUP (129, the\n"
                 "terminal closed); the radio then holds a partly written memory until\n"
                 "it is written again. With --series the first Ctrl-C ends the series once\n"
                 "the radio in progress is done (exit status 130), a second one stops that\n"
                 "radio as above. A series exits with 0 when every radio was written (and\n"
                 "verified with --verify), 1 when any failed or the log could not be saved."),
         {{kPortSpec,
           kRetrySpec,
           {QStringLiteral("backup"), {}},
           {QStringLiteral("verify"), {}},
           {QStringLiteral("series"), {}},
           {QStringLiteral("count"), QStringLiteral("N")},
           {QStringLiteral("log"), QStringLiteral("LOG.csv")}},
          1,
          1,
          {0},
          {},
          {QStringLiteral("log")}},
         &RunWrite},
        {QStringLiteral("info"),
         QStringLiteral("info [--port COMn|DEVICE] [--retry N] [--json]"),
         QStringLiteral("read and print the radio's information record"),
         QStringLiteral("Reads the radio information record (addresses 0x1F00..0x1FFF) and prints\n"
                        "it as the embedded information viewer shows it.\n\n") +
             kPortHelp + QStringLiteral("  --json              print one JSON object\n"),
         {{kPortSpec, kRetrySpec, {QStringLiteral("json"), {}}}, 0, 0},
         &RunInfo},
    };
}

} // namespace qm::cli
