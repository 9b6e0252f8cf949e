#include "link/LinkEngine.h"

#include "common/FrameChecksum.h"
#include "common/InformationCodec.h"
#include "common/LinkFrames.h"
#include "common/PortDirectory.h"
#include "model/ImageCodec.h"

#include <algorithm>

namespace qm {

LinkEngine::LinkEngine(AppContext& ctx, SerialTransport& transport, WaitTimer& timer,
                       PortSource& ports)
    : m_ctx(ctx), m_transport(transport), m_timer(timer), m_ports(ports) {
    m_transport.onReceive = [this](const QByteArray& chunk) { OnLinkReceive(chunk); };
    m_transport.onLost = [this](const QString& cause) { onLost(cause); };
    m_timer.onTimeout = [this] { OnLinkTimeout(); };
}

LinkEngine::~LinkEngine() {
    m_transport.onReceive = nullptr;
    m_transport.onLost = nullptr;
    m_timer.onTimeout = nullptr;
    m_timer.stop();
    m_transport.close();
    if (m_ctx.linkOperationKind != kLinkNone)
        m_ctx.linkOperationKind = kLinkNone;
}

// ---- Commands -------------------------------------------------------------------------------

bool LinkEngine::begin(int kind, std::optional<TextId> confirmation) {
    if (m_ctx.linkOperationKind != kLinkNone || m_ending) {
        m_lastError = QStringLiteral("another link operation is under way");
        return false;
    }
    m_lastError.clear();
    m_ctx.linkOperationKind = kind;
    m_step = kStepIdle;
    if (!OpenLink()) {
        m_ctx.linkOperationKind = kLinkNone;
        return false;
    }
    if (confirmation && ask(m_ctx.text(*confirmation), PromptIcon::Question,
                            PromptButtons::OkCancel) != PromptAnswer::Ok) {
        m_transport.close();
        m_ctx.linkOperationKind = kLinkNone;
        m_lastError = QStringLiteral("cancelled");
        return false;
    }
    return true;
}

bool LinkEngine::beginRead() {
    if (!begin(kLinkReadImage, TextId::MsgConfirmRead))
        return false;
    ClearImage(m_ctx.image);
    return true;
}

bool LinkEngine::beginWrite() {
    if (!begin(kLinkWriteImage, TextId::MsgConfirmWrite))
        return false;
    ClearImage(m_ctx.image);
    PackDocument(m_ctx);
    return true;
}

bool LinkEngine::startRead() {
    if (!beginRead())
        return false;
    SendProgram();
    return true;
}

bool LinkEngine::startWrite() {
    if (!beginWrite())
        return false;
    SendProgram();
    return true;
}

bool LinkEngine::startInformationRead() {
    if (!begin(kLinkReadInformation, std::nullopt))
        return false;
    ClearImage(m_ctx.image);
    SendProgram();
    return true;
}

void LinkEngine::Abort() {
    if (m_ctx.linkOperationKind == kLinkNone || m_ending)
        return;
    if (m_ctx.linkOperationKind == kLinkSearch) {
        m_ctx.linkOperationKind = m_search.interruptedKind;
        if (events.caption)
            events.caption({});
    }
    m_lastError = QStringLiteral("stopped");
    EndLinkOperation(false);
}

// ---- Opening the port -----------------------------------------------------------------------

bool LinkEngine::OpenLink() {
    m_programRetries = 0;
    m_identRetries = 0;
    m_lastPercent = 0;
    m_cursor = CursorForKind(m_ctx.linkOperationKind);
    return openSettingsPort(true);
}

bool LinkEngine::openSettingsPort(bool showFailure) {
    m_transport.close();
    const int port = m_ctx.link.comPort;
    const QString device = port > 0 ? m_ports.deviceOf(port) : QString();
    bool opened = false;
    if (port <= 0)
        m_lastError = QStringLiteral("no serial port chosen");
    else if (device.isEmpty())
        m_lastError = QStringLiteral("no such device: %1 is not among the serial ports present")
                          .arg(PortName(port));
    else
        opened = openDevice(device, {m_ctx.link.stopBits, m_ctx.link.handshaking});
    if (!opened && showFailure)
        ask(m_ctx.text(TextId::MsgCannotOpenPort), PromptIcon::Critical, PromptButtons::Ok,
            m_lastError);
    return opened;
}

bool LinkEngine::openDevice(const QString& device, const LineSettings& line) {
    if (m_transport.open(device, line))
        return true;
    m_lastError = m_transport.errorText();
    return false;
}

// ---- Frames ---------------------------------------------------------------------------------

void LinkEngine::SendFrame(const QByteArray& frame, int expectedReplyLength) {
    m_lastFrame = frame;
    m_expectedLength = expectedReplyLength;
    m_transport.setReceiveThreshold(expectedReplyLength);
    m_transport.clearBuffers();
    if (!m_transport.write(frame))
        onLost(m_transport.errorText());
}

void LinkEngine::SendProgram() {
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
    if (m_asking || m_ending || chunk.isEmpty())
        return;
    const int kind = m_ctx.linkOperationKind;
    if (kind == kLinkNone)
        return;
    if (kind == kLinkSearch) {
        searchReceive(chunk);
        return;
    }
    const qsizetype n = chunk.size();
    const auto byte = [&chunk](qsizetype i) { return static_cast<uint8_t>(chunk[i]); };

    if (n == 1 && byte(0) == kAckByte) {
        AdvanceLink();
        return;
    }
    if (n == kIdentReplyLength && byte(0) == kIdentReplyByte) {
        if (kind == kLinkReadImage || kind == kLinkWriteImage)
            StoreIdentity(m_ctx, chunk);
        AdvanceLink();
        return;
    }
    if (byte(0) == kWriteByte && n >= 4 && (byte(1) << 8 | byte(2)) == m_cursor.address &&
        byte(3) == m_cursor.blockLength && n == m_cursor.blockLength + kBlockOverhead &&
        ChecksumMatches(chunk, n - 1)) {
        storeDataBlock(chunk);
        if (kind == kLinkReadImage || kind == kLinkWriteImage)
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
    if (address < 0 || length <= 0 || address + length > kImageSize)
        return;
    std::copy_n(reinterpret_cast<const uint8_t*>(chunk.constData()) + 4, length,
                m_ctx.image.begin() + address);
}

void LinkEngine::storeVersionReply(const QByteArray& chunk) {
    QByteArray text = chunk.mid(1, 9);
    if (const qsizetype end = text.indexOf('\xFF'); end >= 0)
        text.truncate(end);
    text.append('\0');
    m_ctx.doc.document.model.SoftVersion = FixedText<5>::fromBytes(text);
}

// ---- Silence --------------------------------------------------------------------------------

void LinkEngine::OnLinkTimeout() {
    m_timer.stop();
    if (m_asking || m_ending)
        return;
    const int kind = m_ctx.linkOperationKind;
    const bool image = kind == kLinkReadImage || kind == kLinkWriteImage;
    if (kind == kLinkSearch) {
        searchTimeout();
        return;
    }
    if (kind == kLinkNone)
        return;

    switch (m_step) {
    case kStepProgram:
        if (kind == kLinkReadInformation) {
            AdvanceLink();
        } else if (m_programRetries < 1) {
            ++m_programRetries;
            SendProgram();
        } else {
            StartLinkSearch();
        }
        break;
    case kStepIdent:
        if (kind == kLinkReadInformation) {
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
        if (image)
            AdvanceLink();
        else
            askCheckConnection(PromptButtons::RetryCancel);
        break;
    case kStepBlockAck:
        if (kind == kLinkReadImage)
            AdvanceLink();
        else if (kind == kLinkReadInformation)
            askCheckConnection(PromptButtons::RetryCancel);
        break;
    case kStepBlock:
        askCheckConnection(image ? PromptButtons::OkCancel : PromptButtons::RetryCancel);
        break;
    case kStepEnd:
    case kStepEndFailed:
        finishEndStep();
        break;
    default:
        break;
    }
}

void LinkEngine::askCheckConnection(PromptButtons buttons) {
    m_lastError = QStringLiteral("the radio stopped answering");
    const PromptAnswer answer =
        ask(m_ctx.text(TextId::MsgCheckConnection), PromptIcon::Question, buttons);
    if (answer == PromptAnswer::Ok || answer == PromptAnswer::Retry)
        RestartTransfer();
    else
        EndLinkOperation(false);
}

void LinkEngine::onLost(const QString& cause) {
    m_lastError = cause;
    if (m_asking || m_ending || m_ctx.linkOperationKind == kLinkNone)
        return; // the next frame finds the port closed
    m_timer.stop();
    if (m_ctx.linkOperationKind == kLinkSearch) {
        searchNextCombination(); // this combination is no good
        return;
    }
    m_transport.close();
    ask(m_ctx.text(TextId::MsgConnectionLost), PromptIcon::Critical, PromptButtons::Ok, cause);
    m_lastError = cause;
    EndLinkOperation(false);
}

PromptAnswer LinkEngine::ask(const QString& text, PromptIcon icon, PromptButtons buttons,
                             const QString& detail) {
    // While the question is open the event loop runs on: a late reply or a lost port must
    // not move the exchange behind the question's back.
    const bool wasAsking = m_asking;
    m_asking = true;
    const PromptAnswer answer = m_ctx.prompt.ask(text, icon, buttons, detail);
    m_asking = wasAsking;
    return answer;
}

// ---- Completion -----------------------------------------------------------------------------

void LinkEngine::EndLinkOperation(bool success) {
    if (m_ending)
        return;
    m_ending = true;
    const int kind = m_ctx.linkOperationKind;
    // Stop and close first, so that nothing arriving while the completion shows its windows
    // can run the completion a second time.
    m_timer.stop();
    m_transport.close();

    if ((kind == kLinkReadImage || kind == kLinkWriteImage) && events.progressEnded)
        events.progressEnded(kind);
    if (success && kind == kLinkReadImage) {
        if (events.documentReplacing)
            events.documentReplacing();
        UnpackImage(m_ctx);
        m_ctx.doc.currentFilePath = QStringLiteral("new.dat");
        m_ctx.doc.hasNoFile = true;
        if (events.documentReplaced)
            events.documentReplaced();
    }
    if (success && kind == kLinkReadInformation) {
        m_ctx.info = DecodeInformationArea(m_ctx.image.data() + kInformationStart,
                                           InfoVariant::ProgrammingProgram);
        if (events.informationRead)
            events.informationRead();
    }
    if (success && (kind == kLinkReadImage || kind == kLinkWriteImage))
        ask(m_ctx.text(kind == kLinkReadImage ? TextId::MsgReadDone : TextId::MsgWriteDone),
            PromptIcon::None, PromptButtons::Ok);
    if (success)
        m_lastError.clear();

    m_ctx.linkOperationKind = kLinkNone;
    m_step = kStepIdle;
    m_ending = false;
    if (events.finished)
        events.finished(kind, success);
}

} // namespace qm
