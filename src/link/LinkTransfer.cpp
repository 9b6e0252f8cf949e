// The step sequence of the transfers, the identity check, progress and restart.
#include "link/LinkEngine.h"

#include "common/LinkFrames.h"
#include "link/IdentityRules.h"
#include "model/Frequency.h"
#include "model/VersionManagement.h"
#include "model/VersionTable.h"

namespace qm {

namespace {

// value * 100 / total to the nearest integer, an exact half to the even neighbour.
int roundedPercent(int value, int total) {
    const long long num = 100LL * value;
    long long q = num / total;
    const long long r2 = 2 * (num % total);
    if (r2 > total || (r2 == total && (q % 2) != 0))
        ++q;
    return static_cast<int>(q);
}

} // namespace

void LinkEngine::AdvanceLink() {
    m_timer.stop();
    const LinkOperation kind = m_kind;
    const bool reads = kind == LinkOperation::ReadImage || kind == LinkOperation::ReadInformation;
    switch (m_step) {
    case kStepProgram:
        if (m_probe == ProbeDepth::Handshake) {
            m_step = kStepEnd; // the radio is there: nothing more to ask
            SendEnd();
            break;
        }
        m_step = kStepIdent;
        SendIdentRequest();
        break;
    case kStepIdent:
        m_step = kStepIdentAck;
        SendAck();
        break;
    case kStepIdentAck:
        if (kind == LinkOperation::ReadInformation) {
            m_step = kStepBlock;
            SendNextReadRequest();
        } else if (IdentityCheck()) {
            m_step = kStepBlock;
            if (kind == LinkOperation::ReadImage)
                SendNextReadRequest();
            else
                continueWrite();
        } else if (m_ctx.exitRequested) {
            fail(LinkFailure::OtherVersion, m_lastError);
            EndLinkOperation(false); // another program version takes over
        } else if (!m_transport.isOpen()) {
            EndLinkOperation(false);
        } else {
            m_step = kStepEndFailed;
            SendEnd();
        }
        break;
    case kStepBlock:
        if (reads) {
            m_step = kStepBlockAck;
            SendAck();
        } else if (kind == LinkOperation::WriteImage) {
            ++m_blocksAcknowledged;
            continueWrite();
        }
        break;
    case kStepBlockAck:
        if (reads) {
            m_step = kStepBlock;
            SendNextReadRequest();
        }
        break;
    case kStepEnd:
    case kStepEndFailed:
        finishEndStep();
        break;
    default:
        break;
    }
}

void LinkEngine::finishEndStep() {
    EndLinkOperation(m_step == kStepEnd);
}

bool LinkEngine::moveToNextBlock() {
    m_cursor.address += m_cursor.blockLength;
    if (m_cursor.address < m_cursor.endAddress)
        return true;
    m_step = kStepEnd;
    SendEnd();
    return false;
}

void LinkEngine::continueWrite() {
    // After the last block the write completes whatever the user asked meanwhile: the radio
    // holds everything, and a stop now would report a partly written memory that is not.
    const bool lastBlockDone =
        m_blocksAcknowledged > 0 && m_cursor.address + m_cursor.blockLength >= m_cursor.endAddress;
    if (!lastBlockDone && m_stopRequested) {
        endStoppedWrite();
    } else if (!lastBlockDone && m_holdRequested) {
        m_held = true; // no frame out, no wait running: the radio waits for the next block
    } else {
        SendNextDataBlock();
    }
}

void LinkEngine::endStoppedWrite() {
    // Stopped by the user or a signal: the block in flight is in; end the exchange here.
    m_held = false;
    fail(LinkFailure::Stopped, stopCause());
    m_step = kStepEndFailed;
    SendEnd();
}

void LinkEngine::SendNextReadRequest() {
    if (!moveToNextBlock())
        return;
    m_timer.start(kWaitTimerMs);
    SendFrame(ReadRequest(m_cursor.address, m_cursor.blockLength),
              m_cursor.blockLength + kBlockOverhead);
}

void LinkEngine::SendNextDataBlock() {
    if (!moveToNextBlock())
        return;
    ShowProgress();
    const int address = m_cursor.address;
    const int length = std::min(m_cursor.blockLength, kImageSize - address);
    m_timer.start(kWaitTimerMs);
    // Counted before it goes out: from here on the radio may hold part of the new memory.
    ++m_blocksSent;
    SendFrame(DataBlock(address,
                        QByteArrayView(reinterpret_cast<const char*>(m_ctx.image.data()) + address,
                                       length)),
              1);
}

bool LinkEngine::IdentityCheck() {
    m_timer.stop();
    const LinkOperation kind = m_kind;
    const QString radioCode = QString::fromLatin1(m_ctx.radio.modelCode);
    const bool bandOk = BandAccepted(BandFlagOf(m_ctx.doc.bandText), m_ctx.radio.bandFlag, kind);
    const bool modelOk = SameModel(m_ctx.doc.modelCode, m_ctx.radio.modelCode);
    const QString firmware = m_ctx.doc.firmwareVersion;
    const bool firmwareOk = IsCompatibleVersion(m_ctx.versions, kProgramVersion, firmware);
    if (bandOk && modelOk && firmwareOk)
        return true;

    const QString crlf = QStringLiteral("\r\n");
    if (!modelOk) {
        fail(LinkFailure::RadioRefused,
             QStringLiteral("the radio is a %1, the document is for a %2")
                 .arg(ModelName(radioCode), ModelName(m_ctx.doc.modelCode)));
        ask(TextId::MsgModelWrong,
            m_ctx.text(TextId::MsgModelWrong) + crlf + QStringLiteral("PC:") +
                ModelName(m_ctx.doc.modelCode) + crlf + QStringLiteral("Radio:") +
                ModelName(radioCode),
            PromptIcon::Critical, PromptButtons::Ok);
    } else if (!firmwareOk) {
        fail(LinkFailure::RadioRefused,
             QStringLiteral("firmware %1 is not handled by program version %2")
                 .arg(ShowVersion(firmware), ShowVersion(kProgramVersion)));
        const QString question =
            BuildVersionQuestion(m_ctx, kProgramVersion, firmware, kVersionKindFirmware);
        if (ask(TextId::MsgIncompatible, question, PromptIcon::Question, PromptButtons::YesNo) ==
            PromptAnswer::Yes) {
            // The other version gets the port: close it before it starts.
            if (!ProgramForVersion(m_ctx.versions, firmware).isEmpty())
                m_transport.close();
            // A version that could not be started is said while the exchange still waits
            // here: a reply, a time-out or a lost port meanwhile must not end the operation
            // behind the check's back (it would then end a second time).
            const VersionStart start = StartMatchingVersion(m_ctx, firmware);
            if (!start)
                ask(TextId::MsgNoSuchVersion, m_ctx.text(TextId::MsgNoSuchVersion),
                    PromptIcon::Critical, PromptButtons::Ok, start.cause);
        }
    } else {
        fail(LinkFailure::RadioRefused,
             QStringLiteral("the radio's band flag is %1, the document's %2")
                 .arg(m_ctx.radio.bandFlag)
                 .arg(BandFlagOf(m_ctx.doc.bandText)));
        ask(TextId::MsgBandWrong, m_ctx.text(TextId::MsgBandWrong), PromptIcon::Critical,
            PromptButtons::Ok);
    }
    return false;
}

void LinkEngine::ShowProgress() {
    const LinkOperation kind = m_kind;
    if ((kind != LinkOperation::ReadImage && kind != LinkOperation::WriteImage) ||
        m_cursor.endAddress <= 0)
        return;
    const int percent = roundedPercent(m_cursor.address, m_cursor.endAddress);
    if (percent - m_lastPercent < 1)
        return;
    m_lastPercent = percent;
    if (events.progress)
        events.progress(percent);
}

void LinkEngine::RestartTransfer() {
    const LinkOperation kind = m_kind;
    m_programRetries = 0;
    m_identRetries = 0;
    m_cursor.address = CursorForKind(kind).address;
    if (kind == LinkOperation::ReadImage || kind == LinkOperation::WriteImage) {
        m_lastPercent = 0;
        if (events.progress)
            events.progress(0);
    }
    // After a search that left no port open, the settings' port is opened again.
    if (!m_transport.isOpen() && !openSettingsPort(true)) {
        EndLinkOperation(false);
        return;
    }
    SendProgram();
}

} // namespace qm
