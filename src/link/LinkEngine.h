#pragma once
// The link engine of the programming program: one link operation at a time (read the image,
// write it, read the information area), driven by the port's receive events and the reply
// timer on the event loop, with the automatic search of link settings when the radio is
// silent. The desktop program, the command-line tool and the tests run this same engine; it
// asks every question through ctx.prompt and reports what a window shows through LinkEvents.
//
// A read in the desktop program:
//   engine.beginRead()            OpenLink, confirmation, ClearImage
//   show FrmProgress modally; its load calls engine.sendProgram()
//   events.progress(percent)      -> the bar and "n%"
//   events.caption(text)          -> the search caption, "" = put the own caption back
//   events.progressEnded(op)      -> close FrmProgress
//   events.finished(outcome)      -> once, with the typed outcome; the caller takes the image
//                                    into the document (CompleteLinkOperation in app/)
// The command-line tool and tests call startRead(), startWrite() or startInformationRead()
// and wait for finished. The engine never touches the document's channels, options or
// message and never calls a window.
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"
#include "link/LinkKinds.h"
#include "link/LinkOutcome.h"
#include "link/PortSource.h"
#include "model/AppContext.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qm {

struct LinkEvents {
    std::function<void(int percent)> progress;           // reads and writes; 0 after a restart
    std::function<void(const QString& caption)> caption; // search caption; empty: own caption
    std::function<void(LinkOperation op)> progressEnded; // reads and writes: the progress goes
    std::function<void(int port)> settingsSaved;         // the search stored new link settings
    // The search took new link settings but the settings file could not be written.
    std::function<void(int port, const QString& cause)> settingsNotSaved;
    std::function<void(const LinkOutcome& outcome)> finished; // once, when the operation is over
};

// What the settings search does with the settings it finds.
enum class SearchSaving { SaveToSettingsFile, KeepForThisRun };

// How far a probe goes once a radio answers "PROGRAM" (see LinkEngine::startProbe).
enum class ProbeDepth {
    Handshake,   // "PROGRAM" -> Ack, then the end command "E" -> Ack
    Information, // the whole information read, with the identification reply kept
};

// The identification reply of the radio an information probe found.
struct ProbedRadio {
    QByteArray modelCode; // 4 characters, as the radio sent them
    int bandFlag = 0;
    QByteArray firmware; // 4 characters
    bool operator==(const ProbedRadio&) const = default;
};

class LinkEngine {
public:
    LinkEngine(AppContext& ctx, SerialTransport& transport, WaitTimer& timer, PortSource& ports);
    ~LinkEngine();
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    LinkEvents events;
    SearchSaving searchSaving = SearchSaving::SaveToSettingsFile;

    // Commands. beginRead/beginWrite stop before the exchange: the caller shows its progress
    // window and calls sendProgram(). False when the port did not open or the confirmation
    // was declined (the port closed; lastOutcome() says why, finished is not called).
    // confirmation is the question asked once the port is open; a write with a backup read
    // before it asks the write's question at the backup and none at the write (nullopt).
    bool beginRead(std::optional<TextId> confirmation = TextId::MsgConfirmRead);
    // Also ClearImage and PackDocument.
    bool beginWrite(std::optional<TextId> confirmation = TextId::MsgConfirmWrite);
    void sendProgram(); // starts the exchange begun by beginRead or beginWrite
    bool startRead();   // beginRead, then sendProgram
    bool startWrite();
    bool startInformationRead(); // ReadRMGDataFromRadio: no confirmation, no progress
    // Is a radio there? An information read (kind 3) on the settings' port that asks
    // nothing: "PROGRAM" gets its reply wait and one resend, as at the start of every
    // operation; when both go unanswered, or the radio stops answering later, the probe ends
    // without success (failure NoAnswer) instead of carrying on or asking "Check Connection";
    // no settings search; a lost port ends it quietly too. Handshake ends the exchange with
    // the end command right after the Ack of "PROGRAM"; Information runs the whole
    // information read into ctx.image (cleared first) and keeps the identification reply in
    // probedRadio() (ctx.radio and the document stay as they are). A port that does not open:
    // false, with "Cannot Open Communication Port." only when tellPortFailure. finished
    // comes as for every operation, its outcome's operation ReadInformation. A series of
    // radios waits for each next radio, and for the last one to go, with probes.
    bool startProbe(ProbeDepth depth, bool tellPortFailure);
    bool probing() const { return m_probe.has_value(); }
    // The identification of the last information probe that got one.
    const ProbedRadio& probedRadio() const { return m_probed; }
    // Ends a running operation without success and without a message (failure Stopped).
    void Abort();
    // The user stops the operation: a read or an information read ends at once; a write ends
    // after the radio has answered the block in flight (or its wait runs out), then sends the
    // end command. The outcome's failure is Stopped. A stop that comes while the last block
    // is in flight lets the write complete: the radio then holds everything. cause is the
    // outcome's cause; empty: "stopped by the user".
    void requestStop(const QString& cause = {});
    // While the user is asked whether to stop a write: once the block in flight is answered
    // the write sends nothing more until resumeWrite() goes on or requestStop() ends it (at
    // once, with the end command). Nothing else is held; no reply is lost meanwhile.
    void holdWrite();
    void resumeWrite();
    bool writeHeld() const { return m_held; }

    // State, for the windows and the tests.
    LinkOperation kind() const { return m_kind; }
    bool busy() const { return m_kind != LinkOperation::None || m_ending; }
    int step() const { return m_step; }
    const TransferCursor& cursor() const { return m_cursor; }
    int lastPercent() const { return m_lastPercent; }
    int programRetries() const { return m_programRetries; }
    const QByteArray& lastFrame() const { return m_lastFrame; }
    int expectedReplyLength() const { return m_expectedLength; }
    // The outcome of the last operation that ended.
    const LinkOutcome& lastOutcome() const { return m_outcome; }
    // The cause behind the last failure (port not opened, link lost, silence), for the
    // command line and the details of a message.
    QString lastError() const { return m_lastError; }

private:
    struct Combination {
        int port = 0;
        QString device;
        int handshaking = 0;
        int stopBits = 1;
    };
    struct SearchState {
        LinkOperation interruptedKind = LinkOperation::None;
        QList<SerialPortEntry> ports;
        int position = 0;
        Combination trial;
        bool haveCandidate = false;
        Combination candidate;
    };

    // The procedures of the link, in the order an exchange uses them.
    bool OpenLink(bool showFailure = true);
    void SendFrame(const QByteArray& frame, int expectedReplyLength);
    void SendProgram();
    void SendIdentRequest();
    void SendAck();
    void SendEnd();
    void SendNextReadRequest();
    void SendNextDataBlock();
    void OnLinkReceive(const QByteArray& chunk);
    void OnLinkTimeout();
    void AdvanceLink();
    bool IdentityCheck();
    void RestartTransfer();
    void ShowProgress();
    void EndLinkOperation(bool success);
    void StartLinkSearch();

    bool begin(LinkOperation kind, std::optional<TextId> confirmation, bool showFailure = true);
    // A probe's radio is silent (or the port went): the probe ends without success, unasked.
    void endSilentProbe(LinkFailure failure, const QString& cause);
    // A failure's kind and cause, kept for the outcome.
    void fail(LinkFailure failure, const QString& cause, bool causeShown = false);
    bool openDevice(const QString& device, const LineSettings& line);
    bool openSettingsPort(bool showFailure);
    void storeDataBlock(const QByteArray& chunk);
    void storeVersionReply(const QByteArray& chunk);
    void onLost(const QString& cause);
    PromptAnswer ask(PromptKind kind, const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {});
    void askCheckConnection(PromptButtons buttons);
    // The cursor moves on to the next block; past the last one the end command goes out
    // instead (false).
    bool moveToNextBlock();
    // The next data block of a write, unless the user asked to hold the write, or to stop it
    // (the end command then goes out instead).
    void continueWrite();
    // Ends a write the user stopped after its last answered block.
    void endStoppedWrite();
    // The cause of a stop: the one requestStop was given, or "stopped by the user".
    QString stopCause() const;
    // The reply to the end command, or its silence, ends the operation as decided when the
    // command went out: with success after kStepEnd, without after kStepEndFailed.
    void finishEndStep();

    // The settings search.
    void searchTry();
    void searchNextCombination();
    void searchEndWithoutMatch();
    void searchReceive(const QByteArray& chunk);
    void searchTimeout();
    void searchFound();
    void adoptSettings(const Combination& c);

    AppContext& m_ctx;
    SerialTransport& m_transport;
    WaitTimer& m_timer;
    PortSource& m_ports;

    LinkOperation m_kind = LinkOperation::None;
    int m_step = kStepIdle;
    LinkOutcome m_outcome;
    LinkFailure m_failure = LinkFailure::None;
    bool m_causeShown = false;
    int m_blocksAcknowledged = 0;
    int m_blocksSent = 0;
    bool m_stopRequested = false;
    QString m_stopCause;
    bool m_holdRequested = false;
    bool m_held = false; // a write waits between two blocks for resumeWrite or requestStop
    TransferCursor m_cursor;
    QByteArray m_lastFrame;
    int m_expectedLength = 0;
    int m_programRetries = 0;
    int m_identRetries = 0;
    int m_lastPercent = 0;
    SearchState m_search;
    std::optional<ProbeDepth> m_probe; // the operation under way is a probe
    ProbedRadio m_probed;
    QString m_lastError;
    bool m_asking = false; // a question is open: replies and time-outs wait for the answer
    bool m_ending = false; // EndLinkOperation runs: nothing else may start
};

} // namespace qm
