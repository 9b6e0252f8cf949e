// The automatic search of link settings: when a read or write gets no answer to its opening
// frames, every port, stop bits and handshaking combination is tried until a radio of the
// document's model answers. Order: for each port by number, stop bits 1 then 2, within each
// handshaking 0, 1, 2, 3; a silent combination costs three "PROGRAM" frames.
#include "link/LinkEngine.h"

#include "common/LinkFrames.h"
#include "link/IdentityRules.h"
#include "link/LinkSettingsFile.h"
#include "model/ImageCodec.h"

namespace qm {

namespace {

constexpr int kMaxSearchPorts = 256;
constexpr int kProgramTriesPerCombination = 3;

} // namespace

void LinkEngine::StartLinkSearch() {
    m_search = SearchState{};
    m_search.interruptedKind = m_kind;
    m_kind = LinkOperation::Search;
    if (events.caption)
        events.caption(m_ctx.text(TextId::MsgSearchCaption));
    m_transport.close();
    m_search.ports = m_ports.ports().mid(0, kMaxSearchPorts);
    if (m_search.ports.isEmpty()) {
        searchEndWithoutMatch();
        return;
    }
    m_search.position = 0;
    m_search.trial = {m_search.ports[0].number, m_search.ports[0].device, 0, 1};
    searchTry();
}

void LinkEngine::searchTry() {
    // Ports that do not open are skipped without a message.
    while (
        !openDevice(m_search.trial.device, {m_search.trial.stopBits, m_search.trial.handshaking})) {
        if (++m_search.position >= m_search.ports.size()) {
            searchEndWithoutMatch();
            return;
        }
        const SerialPortEntry& next = m_search.ports[m_search.position];
        m_search.trial = {next.number, next.device, 0, 1};
    }
    m_programRetries = 0;
    SendProgram();
}

void LinkEngine::searchNextCombination() {
    Combination& t = m_search.trial;
    if (++t.handshaking > 3) {
        t.handshaking = 0;
        if (++t.stopBits > 2) {
            t.stopBits = 1;
            ++m_search.position;
        }
    }
    if (m_search.position >= m_search.ports.size()) {
        searchEndWithoutMatch();
        return;
    }
    t.port = m_search.ports[m_search.position].number;
    t.device = m_search.ports[m_search.position].device;
    searchTry();
}

void LinkEngine::searchReceive(const QByteArray& chunk) {
    const bool ack = chunk.size() == 1 && static_cast<uint8_t>(chunk[0]) == kAckByte;
    const bool ident =
        chunk.size() == kIdentReplyLength && static_cast<uint8_t>(chunk[0]) == kIdentReplyByte;
    if (m_step == kStepProgram && ack) {
        m_timer.stop();
        m_step = kStepIdent;
        SendIdentRequest();
    } else if (m_step == kStepIdent && ident) {
        m_timer.stop();
        StoreIdentity(m_ctx, chunk);
        m_step = kStepIdentAck;
        SendAck();
    } else if (m_step == kStepIdentAck && ack) {
        m_timer.stop();
        if (SameModel(m_ctx.doc.modelCode, m_ctx.radio.modelCode)) {
            searchFound();
            return;
        }
        // A radio of another model: remembered, and the search goes on.
        if (!m_search.haveCandidate) {
            m_search.haveCandidate = true;
            m_search.candidate = m_search.trial;
        }
        searchNextCombination();
    }
}

void LinkEngine::searchTimeout() {
    if (m_step == kStepProgram) {
        if (++m_programRetries >= kProgramTriesPerCombination)
            searchNextCombination();
        else
            SendProgram();
    } else if (m_step == kStepIdent || m_step == kStepIdentAck) {
        searchNextCombination();
    }
}

void LinkEngine::adoptSettings(const Combination& c) {
    m_ctx.link.comPort = c.port;
    m_ctx.link.handshaking = c.handshaking;
    m_ctx.link.stopBits = c.stopBits;
    if (searchSaving != SearchSaving::SaveToSettingsFile)
        return;
    QString cause;
    if (!SaveLinkSettings(m_ctx, &cause)) {
        if (events.settingsNotSaved)
            events.settingsNotSaved(c.port, cause);
    } else if (events.settingsSaved) {
        events.settingsSaved(c.port);
    }
}

void LinkEngine::searchFound() {
    m_kind = m_search.interruptedKind;
    m_step = kStepIdentAck;
    adoptSettings(m_search.trial);
    if (events.caption)
        events.caption({});
    AdvanceLink(); // the identity check, then the blocks
}

void LinkEngine::searchEndWithoutMatch() {
    m_kind = m_search.interruptedKind;
    if (events.caption)
        events.caption({});
    if (m_search.haveCandidate) {
        const Combination c = m_search.candidate;
        adoptSettings(c);
        m_step = kStepProgram;
        if (openDevice(c.device, {c.stopBits, c.handshaking})) {
            SendProgram(); // the identity check will name the other model
            return;
        }
    }
    fail(LinkFailure::NoAnswer,
         m_search.ports.isEmpty()
             ? QStringLiteral("no serial port is present")
             : QStringLiteral("no radio answered on any port, stop bits and handshaking"));
    askCheckConnection(PromptButtons::OkCancel);
}

} // namespace qm
