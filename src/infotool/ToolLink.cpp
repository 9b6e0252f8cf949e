// The factory tool's exchange: opening the port, one frame in flight, reply recognition and
// the reply wait. The step tables are in ToolSteps.cpp.
#include "infotool/ToolLink.h"

#include "common/LinkFrames.h"

namespace qm::infotool {

ToolLink::ToolLink(SerialTransport& transport, WaitTimer& timer, Prompt& prompt,
                   std::function<QString(int)> deviceOfPort)
    : m_transport(transport), m_timer(timer), m_prompt(prompt),
      m_deviceOfPort(std::move(deviceOfPort)) {
    setEntry(QByteArray(kFactoryStartWord), QByteArray(kFactoryStartAnswer));
    m_transport.onReceive = [this](const QByteArray& chunk) { OnToolReceive(chunk); };
    m_transport.onLost = [this](const QString& cause) { m_lastCause = cause; };
    m_timer.onTimeout = [this] { OnToolTimeout(); };
}

ToolLink::~ToolLink() {
    m_timer.onTimeout = nullptr;
    m_timer.stop();
    m_transport.onReceive = nullptr;
    m_transport.onLost = nullptr;
    m_transport.close();
}

void ToolLink::setEntry(const QByteArray& word, const QByteArray& answerLetters) {
    m_startCommand = ToolStartCommand(word);
    m_startAnswer = ToolStartAnswer(answerLetters);
}

bool ToolLink::OpenToolLink(bool quiet) {
    CloseToolLink();
    const QString device = m_deviceOfPort ? m_deviceOfPort(m_port) : QString();
    if (device.isEmpty()) {
        m_lastCause = toolText(ToolText::PortNotPresent).arg(m_port);
    } else if (m_transport.open(device, m_line)) {
        m_transport.setReceiveThreshold(1);
        m_lastCause.clear();
        return true;
    } else {
        m_lastCause = m_transport.errorText();
    }
    // The cause on the line under the message.
    if (!quiet)
        m_prompt.ask(promptKind(ToolText::CannotOpenPort),
                     toolText(ToolText::CannotOpenPort) + QLatin1Char('\n') + m_lastCause,
                     PromptIcon::Critical, PromptButtons::Ok);
    return false;
}

void ToolLink::CloseToolLink() {
    if (m_transport.isOpen())
        m_transport.close();
}

void ToolLink::SendToolFrame(const QByteArray& frame, int expectedLength, bool thresholdOne,
                             ToolReply awaited) {
    m_lastFrame = frame;
    m_expectedLength = expectedLength;
    m_thresholdOne = thresholdOne;
    m_awaited = awaited;
    m_accumulator.clear();
    m_timer.start(kToolReplyWaitMs);
    if (!m_transport.isOpen() && polling())
        OpenToolLink(true); // the next radio may come with its own adapter
    if (!m_transport.isOpen())
        return; // nothing goes out; the reply wait runs out and decides
    m_transport.setReceiveThreshold(thresholdOne ? 1 : expectedLength);
    m_transport.clearBuffers();
    if (!m_transport.write(frame))
        m_lastCause = m_transport.errorText();
}

void ToolLink::OnToolReceive(const QByteArray& chunk) {
    if (m_state == ToolState::Idle)
        return; // a late reply after the operation ended
    m_accumulator += chunk;
    if (m_accumulator.size() > kToolReceiveCapacity)
        m_accumulator.remove(0, m_accumulator.size() - kToolReceiveCapacity);

    const ToolReply reply = RecognizeToolReply(chunk, m_accumulator,
                                               m_awaited == ToolReply::StartAnswer, m_startAnswer);
    if (reply == ToolReply::None)
        return;
    if (reply == ToolReply::Negative) {
        // Refused: the same frame again with a fresh wait; step and cursor stay.
        m_timer.stop();
        SendToolFrame(m_lastFrame, m_expectedLength, m_thresholdOne, m_awaited);
        return;
    }
    if (reply != m_awaited)
        return; // a good reply, but not to the frame in flight: the wait goes on

    if (reply == ToolReply::Ident)
        m_data.identity = ParseToolIdentity(chunk);
    else if (reply == ToolReply::DataBlock)
        StoreToolDataBlock(chunk, m_data.InformationBuffer); // other addresses are not stored
    m_timer.stop();
    advance();
}

void ToolLink::OnToolTimeout() {
    m_timer.stop();
    if (polling()) {
        ++m_pollCounter;
        if (m_pollCounter > kToolMaxPolls) {
            CloseToolLink();
            endGroupWrite();
            message(ToolText::CommunicationError, PromptIcon::Warning, m_lastCause);
            return;
        }
        m_step = kStepStart;
        sendStart();
        return;
    }
    CloseToolLink();
    const ToolState was = m_state;
    m_state = ToolState::Idle;
    m_step = 0;
    if (was == ToolState::GroupWrite)
        endGroupWrite();
    if (was != ToolState::Idle)
        message(ToolText::CommunicationError, PromptIcon::Warning, m_lastCause);
}

bool ToolLink::polling() const {
    return m_state == ToolState::GroupWrite && m_groupIndex > 1 && m_step == kStepStart;
}

void ToolLink::message(ToolText text, PromptIcon icon, const QString& detail) {
    m_prompt.ask(promptKind(text), toolText(text), icon, PromptButtons::Ok, detail);
}

void ToolLink::groupChanged() {
    if (events.groupChanged)
        events.groupChanged();
}

} // namespace qm::infotool
