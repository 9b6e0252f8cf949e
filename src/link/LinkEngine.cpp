/*
 * Runs one link operation at a time as a state machine over m_kind and m_step, moved only by the
 * transport's receive and loss callbacks and by the wait timer's time-out. begin resets the state
 * of each operation and opens the port. Each Send procedure arms the timer before it writes its
 * frame. Each reply OnLinkReceive accepts goes on to AdvanceLink or, during a search, to
 * searchReceive, while a silence is handled by step in OnLinkTimeout. The endings shown here all
 * pass through EndLinkOperation, which records the outcome, clears the state and then calls
 * events.finished; m_asking and m_ending make receive and time-out events that arrive during a
 * question or an ending do nothing.
 */
#include "link/LinkEngine.h"

#include "common/FrameChecksum.h"
#include "common/LinkFrames.h"
#include "common/PortDirectory.h"
#include "model/ImageCodec.h"

#include <algorithm>

namespace qm {

LinkEngine::LinkEngine(AppContext& ctx, SerialTransport& transport, WaitTimer& timer,
                       PortSource& ports)
    : m_ctx(ctx), m_transport(transport), m_timer(timer), m_ports(ports) {
    // Replies, the loss of the port and the end of a wait are the only inputs that move an
    // exchange on.
    m_transport.onReceive = [this](const QByteArray& chunk) { OnLinkReceive(chunk); };
    m_transport.onLost = [this](const QString& cause) { onLost(cause); };
    m_timer.onTimeout = [this] { OnLinkTimeout(); };
}

// The callbacks capture this, so they are cleared before the timer stops and the port closes; a
// loss or time-out raised while they shut down then reaches no handler on the engine being
// destroyed.
LinkEngine::~LinkEngine() {
    m_transport.onReceive = nullptr;
    m_transport.onLost = nullptr;
    m_timer.onTimeout = nullptr;
    m_timer.stop();
    m_transport.close();
    m_kind = LinkOperation::None;
}

// ---- Commands -------------------------------------------------------------------------------

void LinkEngine::fail(LinkFailure failure, const QString& cause, bool causeShown) {
    m_failure = failure;
    m_lastError = cause;
    m_causeShown = causeShown;
}

bool LinkEngine::begin(LinkOperation kind, std::optional<TextId> confirmation, bool showFailure) {
    // A second operation is refused with failure Busy while one runs or is ending; only m_outcome
    // and m_lastError change, and the running operation's state is left as it is.
    if (busy()) {
        m_outcome = {kind,
                     false,
                     LinkFailure::Busy,
                     QStringLiteral("another link operation is under way"),
                     false,
                     0,
                     0};
        m_lastError = m_outcome.cause;
        return false;
    }
    // Everything an earlier operation may have left is reset before the port opens, so a stop,
    // hold or probe request never carries over into the next operation.
    m_lastError.clear();
    m_failure = LinkFailure::None;
    m_causeShown = false;
    m_blocksAcknowledged = 0;
    m_blocksSent = 0;
    m_stopRequested = false;
    m_stopCause.clear();
    m_holdRequested = false;
    m_held = false;
    m_probe.reset();
    m_kind = kind;
    m_step = kStepIdle;
    // A refusal records the outcome and puts the engine back to idle without calling
    // events.finished.
    const auto refused = [&] {
        m_outcome = {kind, false, m_failure, m_lastError, m_causeShown, 0, 0};
        m_kind = LinkOperation::None;
        return false;
    };
    if (!OpenLink(showFailure))
        return refused();
    // The question comes only once the port is open, so a port failure is reported before the user
    // is asked; a declined question closes the port again.
    if (confirmation && ask(*confirmation, m_ctx.text(*confirmation), PromptIcon::Question,
                            PromptButtons::OkCancel) != PromptAnswer::Ok) {
        m_transport.close();
        fail(LinkFailure::Declined, QStringLiteral("cancelled"));
        return refused();
    }
    return true;
}

void LinkEngine::sendProgram() {
    // Only an operation that has begun but not yet started, still at kStepIdle, sends; a second
    // call once the exchange runs does nothing.
    if (m_kind != LinkOperation::None && m_step == kStepIdle)
        SendProgram();
}

bool LinkEngine::beginRead(std::optional<TextId> confirmation) {
    if (!begin(LinkOperation::ReadImage, confirmation))
        return false;
    // The image is cleared only once begin succeeded, so a refused read leaves the earlier image
    // in place.
    ClearImage(m_ctx.image);
    return true;
}

bool LinkEngine::beginWrite(std::optional<TextId> confirmation) {
    if (!begin(LinkOperation::WriteImage, confirmation))
        return false;
    ClearImage(m_ctx.image);
    // ClearImage runs before PackDocument, so whatever PackDocument leaves untouched is cleared
    // rather than kept from an earlier image.
    PackDocument(m_ctx);
    return true;
}

bool LinkEngine::startRead() {
    if (!beginRead())
        return false;
    sendProgram();
    return true;
}

bool LinkEngine::startWrite() {
    if (!beginWrite())
        return false;
    sendProgram();
    return true;
}

bool LinkEngine::startInformationRead() {
    if (!begin(LinkOperation::ReadInformation, std::nullopt))
        return false;
    ClearImage(m_ctx.image);
    // SendProgram is called directly, without the sendProgram check, because begin has just left
    // m_step at kStepIdle and no progress window is waited for.
    SendProgram();
    return true;
}

bool LinkEngine::startProbe(ProbeDepth depth, bool tellPortFailure) {
    if (!begin(LinkOperation::ReadInformation, std::nullopt, tellPortFailure))
        return false;
    // Set after begin, because begin resets m_probe. Only the Information depth forgets the last
    // probed radio and clears the image; a Handshake probe keeps both.
    m_probe = depth;
    if (depth == ProbeDepth::Information) {
        m_probed = {};
        ClearImage(m_ctx.image);
    }
    SendProgram();
    return true;
}

void LinkEngine::endSilentProbe(LinkFailure failure, const QString& cause) {
    fail(failure, cause);
    EndLinkOperation(false);
}

void LinkEngine::Abort() {
    // Does nothing when idle or already ending. A search is first turned back into the operation
    // it interrupted, so that the outcome names that operation, and the caption is put back.
    if (m_kind == LinkOperation::None || m_ending)
        return;
    if (m_kind == LinkOperation::Search) {
        m_kind = m_search.interruptedKind;
        if (events.caption)
            events.caption({});
    }
    fail(LinkFailure::Stopped, QStringLiteral("stopped"));
    EndLinkOperation(false);
}

void LinkEngine::requestStop(const QString& cause) {
    if (m_kind == LinkOperation::None || m_ending)
        return;
    m_stopCause = cause;
    // A write that is sending data blocks finishes the block in flight and then ends the
    // exchange properly; anything else stops here.
    if (m_kind == LinkOperation::WriteImage && m_step == kStepBlock) {
        // The stop is only noted here and the next answer ends the write; a write already held
        // between blocks has no block in flight, so it ends at once.
        m_stopRequested = true;
        if (m_held)
            endStoppedWrite();
        return;
    }
    if (m_kind == LinkOperation::Search) {
        m_kind = m_search.interruptedKind;
        if (events.caption)
            events.caption({});
    }
    fail(LinkFailure::Stopped, stopCause());
    EndLinkOperation(false);
}

QString LinkEngine::stopCause() const {
    return m_stopCause.isEmpty() ? QStringLiteral("stopped by the user") : m_stopCause;
}

void LinkEngine::holdWrite() {
    // A write held during its settings search holds once the search has found the radio.
    const bool writing =
        m_kind == LinkOperation::WriteImage ||
        (m_kind == LinkOperation::Search && m_search.interruptedKind == LinkOperation::WriteImage);
    // Only the request is noted: m_held, which actually holds the write, is not set here, and
    // reads and endings ignore the call.
    if (writing && !m_ending)
        m_holdRequested = true;
}

void LinkEngine::resumeWrite() {
    // The request is always cleared, but only a write actually held at kStepBlock sends its next
    // block, so resuming before the hold took effect just cancels the hold.
    m_holdRequested = false;
    if (!m_held)
        return;
    m_held = false;
    if (m_kind == LinkOperation::WriteImage && m_step == kStepBlock && !m_ending)
        continueWrite();
}

// ---- Opening the port -----------------------------------------------------------------------

bool LinkEngine::OpenLink(bool showFailure) {
    // The retry counters and the percent start from zero for each operation, and the cursor is set
    // for the operation's kind.
    m_programRetries = 0;
    m_identRetries = 0;
    m_lastPercent = 0;
    m_cursor = CursorForKind(m_kind);
    return openSettingsPort(showFailure);
}

bool LinkEngine::openSettingsPort(bool showFailure) {
    // Any port left open is closed first. A port number of zero or less means none was chosen, and
    // a number the directory maps to no device fails without an open attempt; every failing path
    // calls fail, so m_lastError holds the cause shown under the message.
    m_transport.close();
    const int port = m_ctx.link.comPort;
    const QString device = port > 0 ? m_ports.deviceOf(port) : QString();
    bool opened = false;
    if (port <= 0)
        fail(LinkFailure::PortNotOpened, QStringLiteral("no serial port chosen"));
    else if (device.isEmpty())
        fail(LinkFailure::PortNotOpened,
             QStringLiteral("no such device: %1 is not among the serial ports present")
                 .arg(PortName(port)));
    else
        opened = openDevice(device, {m_ctx.link.stopBits, m_ctx.link.handshaking});
    if (!opened && showFailure) {
        // The cause (no such device, busy, the group to join) on the line under the message.
        ask(TextId::MsgCannotOpenPort,
            m_ctx.text(TextId::MsgCannotOpenPort) + QLatin1Char('\n') + m_lastError,
            PromptIcon::Critical, PromptButtons::Ok);
        // Recorded in the outcome, so that the caller knows the user has already seen this cause.
        m_causeShown = true;
    }
    return opened;
}

bool LinkEngine::openDevice(const QString& device, const LineSettings& line) {
    if (m_transport.open(device, line))
        return true;
    fail(LinkFailure::PortNotOpened, m_transport.errorText());
    return false;
}

// ---- Frames ---------------------------------------------------------------------------------

void LinkEngine::SendFrame(const QByteArray& frame, int expectedReplyLength) {
    // The frame and the length of its reply are kept, and the buffers are emptied before writing
    // so that a late reply to an earlier frame is not taken for this frame's reply. A failed write
    // goes the same way as a lost port.
    m_lastFrame = frame;
    m_expectedLength = expectedReplyLength;
    m_transport.setReceiveThreshold(expectedReplyLength);
    m_transport.clearBuffers();
    if (!m_transport.write(frame))
        onLost(m_transport.errorText());
}

void LinkEngine::SendProgram() {
    // The step is set before the frame goes out, so a reply or time-out that follows finds
    // kStepProgram.
    m_step = kStepProgram;
    m_timer.start(kWaitTimerMs);
    SendFrame(ProgramCommand(), 1);
}

void LinkEngine::SendIdentRequest() {
    m_timer.start(kWaitTimerMs);
    SendFrame(IdentRequest(), kIdentReplyLength);
}

void LinkEngine::SendAck() {
    m_timer.start(kWaitTimerMs);
    SendFrame(Ack(), 1);
}

void LinkEngine::SendEnd() {
    m_timer.start(kWaitTimerMs);
    SendFrame(EndCommand(), 1);
}

// ---- Replies --------------------------------------------------------------------------------

void LinkEngine::OnLinkReceive(const QByteArray& chunk) {
    // Replies that come during a question or while the operation ends are dropped, not queued.
    if (m_asking || m_ending || chunk.isEmpty())
        return;
    const LinkOperation kind = m_kind;
    if (kind == LinkOperation::None)
        return;
    if (kind == LinkOperation::Search) {
        searchReceive(chunk);
        return;
    }
    const qsizetype n = chunk.size();
    const auto byte = [&chunk](qsizetype i) { return static_cast<uint8_t>(chunk[i]); };

    // A lone Ack byte advances whichever step is waiting for one.
    if (n == 1 && byte(0) == kAckByte) {
        AdvanceLink();
        return;
    }
    if (n == kIdentReplyLength && byte(0) == kIdentReplyByte) {
        // Only a read or a write stores the identification in the context; a probe keeps bytes 1
        // to 4 (model code), byte 7 (band flag) and bytes 8 to 11 (firmware) in m_probed, and a
        // plain information read keeps nothing. The exchange moves on in every case.
        if (kind == LinkOperation::ReadImage || kind == LinkOperation::WriteImage)
            StoreIdentity(m_ctx, chunk);
        else if (m_probe)
            m_probed = {chunk.mid(1, 4), static_cast<uint8_t>(chunk[7]), chunk.mid(8, 4)};
        AdvanceLink();
        return;
    }
    // A data block is taken only while reading: during a write nothing received (an echo of
    // the line, noise shaped like a block) may change the image being written, nor count as
    // the radio's answer.
    const bool reading = kind == LinkOperation::ReadImage || kind == LinkOperation::ReadInformation;
    // A block must echo the cursor's address, high byte first, and its length, be exactly the
    // block length plus kBlockOverhead long, and pass ChecksumMatches over its first n-1 bytes.
    // Example: a 16-byte block at 0x0100 must begin kWriteByte, 0x01, 0x00, 0x10, with its data
    // from byte 4 on.
    if (reading && byte(0) == kWriteByte && n >= 4 &&
        (byte(1) << 8 | byte(2)) == m_cursor.address && byte(3) == m_cursor.blockLength &&
        n == m_cursor.blockLength + kBlockOverhead && ChecksumMatches(chunk, n - 1)) {
        storeDataBlock(chunk);
        // Only an image read reports progress; an information read shows none.
        if (kind == LinkOperation::ReadImage)
            ShowProgress();
        AdvanceLink();
        return;
    }
    if (n == kVersionReplyLength && byte(0) == kVersionReplyByte) {
        storeVersionReply(chunk);
        AdvanceLink();
        return;
    }
    // Anything else (partial, wrong address, bad checksum, noise): the wait goes on.
}

void LinkEngine::storeDataBlock(const QByteArray& chunk) {
    const int address = m_cursor.address;
    const int length = m_cursor.blockLength;
    // Address and length come from the cursor, not the chunk. A block that would reach past the
    // kImageSize bytes of the image is dropped without a word, while OnLinkReceive still advances
    // the exchange.
    if (address < 0 || length <= 0 || address + length > kImageSize)
        return;
    std::copy_n(reinterpret_cast<const uint8_t*>(chunk.constData()) + 4, length,
                m_ctx.image.begin() + address);
}

void LinkEngine::storeVersionReply(const QByteArray& chunk) {
    // The nine bytes after the reply byte are cut at the first 0xFF byte and NUL-terminated before
    // FixedText<5>::fromBytes takes them.
    QByteArray text = chunk.mid(1, 9);
    if (const qsizetype end = text.indexOf('\xFF'); end >= 0)
        text.truncate(end);
    text.append('\0');
    m_ctx.doc.document.model.SoftVersion = FixedText<5>::fromBytes(text);
}

// ---- Silence --------------------------------------------------------------------------------

void LinkEngine::OnLinkTimeout() {
    // Stopped before anything else, so the wait is over whichever branch is taken; each branch
    // that sends again starts it anew.
    m_timer.stop();
    if (m_asking || m_ending)
        return;
    const LinkOperation kind = m_kind;
    const bool image = kind == LinkOperation::ReadImage || kind == LinkOperation::WriteImage;
    if (kind == LinkOperation::Search) {
        searchTimeout();
        return;
    }
    if (kind == LinkOperation::None)
        return;
    if (m_probe) {
        // A probe never asks and never searches: PROGRAM gets one resend, an end step counts as
        // done, and any other silence ends the probe without success.
        if (m_step == kStepProgram && m_programRetries < 1) {
            ++m_programRetries;
            SendProgram();
        } else if (m_step == kStepEnd) {
            finishEndStep(); // the radio answered; the end command's Ack does not matter
        } else {
            endSilentProbe(LinkFailure::NoAnswer,
                           m_step == kStepProgram ? QStringLiteral("no radio answered")
                                                  : QStringLiteral("the radio stopped answering"));
        }
        return;
    }

    switch (m_step) {
    case kStepProgram:
        // A plain information read passes over an unanswered PROGRAM instead of resending it;
        // reads and writes resend once, then search.
        if (kind == LinkOperation::ReadInformation) {
            AdvanceLink();
        } else if (m_programRetries < 1) {
            ++m_programRetries;
            SendProgram();
        } else {
            StartLinkSearch();
        }
        break;
    case kStepIdent:
        if (kind == LinkOperation::ReadInformation) {
            askCheckConnection(PromptButtons::RetryCancel);
        } else if (m_identRetries < 1) {
            ++m_identRetries;
            SendIdentRequest();
        } else {
            m_identRetries = 0;
            StartLinkSearch();
        }
        break;
    case kStepIdentAck:
        // Reads and writes go on without the Ack of the identification; an information read asks
        // the user.
        if (image)
            AdvanceLink();
        else
            askCheckConnection(PromptButtons::RetryCancel);
        break;
    case kStepBlockAck:
        if (kind == LinkOperation::ReadImage)
            AdvanceLink();
        else if (kind == LinkOperation::ReadInformation)
            askCheckConnection(PromptButtons::RetryCancel);
        break;
    case kStepBlock:
        // Image operations offer Ok and Cancel, the information read Retry and Cancel; Ok and
        // Retry both restart the transfer.
        askCheckConnection(image ? PromptButtons::OkCancel : PromptButtons::RetryCancel);
        break;
    case kStepEnd:
    // Silence after the end command still finishes the operation as decided when the command was
    // sent.
    case kStepEndFailed:
        finishEndStep();
        break;
    default:
        break;
    }
}

void LinkEngine::askCheckConnection(PromptButtons buttons) {
    if (m_stopRequested) { // the user has already said stop: no question
        fail(LinkFailure::Stopped, stopCause());
        EndLinkOperation(false);
        return;
    }
    // An earlier NoAnswer cause is kept; any other failure, or a missing cause, becomes the
    // generic silence.
    if (m_lastError.isEmpty() || m_failure != LinkFailure::NoAnswer)
        fail(LinkFailure::NoAnswer, QStringLiteral("the radio stopped answering"));
    const PromptAnswer answer =
        ask(TextId::MsgCheckConnection, m_ctx.text(TextId::MsgCheckConnection),
            PromptIcon::Question, buttons);
    if (answer == PromptAnswer::Ok || answer == PromptAnswer::Retry)
        RestartTransfer();
    else
        EndLinkOperation(false);
}

void LinkEngine::onLost(const QString& cause) {
    // The cause is kept even when nothing can be done yet, so that the outcome that comes later
    // names the lost port.
    m_lastError = cause;
    m_failure = LinkFailure::ConnectionLost;
    if (m_asking || m_ending || m_kind == LinkOperation::None)
        return; // the next frame finds the port closed
    m_timer.stop();
    if (m_kind == LinkOperation::Search) {
        searchNextCombination(); // this combination is no good
        return;
    }
    m_transport.close();
    if (m_probe) {
        endSilentProbe(LinkFailure::ConnectionLost, cause);
        return;
    }
    // The detail line carries the cause, so fail then marks the cause as shown.
    ask(TextId::MsgConnectionLost, m_ctx.text(TextId::MsgConnectionLost), PromptIcon::Critical,
        PromptButtons::Ok, cause);
    fail(LinkFailure::ConnectionLost, cause, true);
    EndLinkOperation(false);
}

PromptAnswer LinkEngine::ask(PromptKind kind, const QString& text, PromptIcon icon,
                             PromptButtons buttons, const QString& detail) {
    // While the question is open the event loop runs on: a late reply or a lost port must
    // not move the exchange behind the question's back.
    const bool wasAsking = m_asking;
    // Questions nest: the earlier flag is restored, so the end of an inner question does not clear
    // an outer one's flag.
    m_asking = true;
    const PromptAnswer answer = m_ctx.prompt.ask(kind, text, icon, buttons, detail);
    m_asking = wasAsking;
    return answer;
}

// ---- Completion -----------------------------------------------------------------------------

void LinkEngine::EndLinkOperation(bool success) {
    // A call made by a callback while the operation ends is ignored.
    if (m_ending)
        return;
    m_ending = true;
    const LinkOperation kind = m_kind;
    // Stop and close first, so that nothing arriving while the caller shows its windows can
    // end the operation a second time.
    m_timer.stop();
    m_transport.close();

    if ((kind == LinkOperation::ReadImage || kind == LinkOperation::WriteImage) &&
        events.progressEnded)
        events.progressEnded(kind);
    // A success clears any cause left behind by retries; a failure that never set its kind becomes
    // OtherVersion when exit was requested, otherwise NoAnswer.
    if (success) {
        m_lastError.clear();
        m_failure = LinkFailure::None;
        m_causeShown = false;
    } else if (m_failure == LinkFailure::None) {
        m_failure = m_ctx.exitRequested ? LinkFailure::OtherVersion : LinkFailure::NoAnswer;
    }
    // The block counts reach the outcome as they stand; begin is the one that zeroes them.
    m_outcome = {kind,        success, m_failure, m_lastError, m_causeShown, m_blocksAcknowledged,
                 m_blocksSent};

    // The state returns to idle and m_ending drops before finished is called, so the finished
    // handler may begin the next operation at once; begin would otherwise refuse it as Busy.
    m_kind = LinkOperation::None;
    m_step = kStepIdle;
    m_stopRequested = false;
    m_stopCause.clear();
    m_holdRequested = false;
    m_held = false;
    m_probe.reset();
    m_ending = false;
    if (events.finished)
        events.finished(m_outcome);
}

} // namespace qm
