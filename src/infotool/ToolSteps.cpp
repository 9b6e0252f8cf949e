// The step tables of the factory tool's read, write and group write, and the end of a write.
#include "common/InformationCodec.h"
#include "common/LinkFrames.h"
#include "infotool/ToolLink.h"

namespace qm::infotool {

// The port and state are stored before the link opens. If it does not open, the state drops back
// to Idle with step 0, so advance ignores everything, and false is returned; Read and Write drop
// that result. On success the start command goes out from kStepStart.
bool ToolLink::begin(ToolState state, int port, int cursor) {
    m_timer.stop();
    m_port = port;
    m_state = state;
    if (!OpenToolLink()) {
        m_state = ToolState::Idle;
        m_step = 0;
        return false;
    }
    m_cursor = cursor;
    m_step = kStepStart;
    sendStart();
    return true;
}

// The cursor starts one block before the first block requested, because sendNextReadRequest adds
// kToolBlockLength before each request.
void ToolLink::Read(int port) {
    begin(ToolState::Read, port, kToolReadCursorStart);
}

void ToolLink::Write(int port) {
    begin(ToolState::Write, port, kToolWriteCursorStart);
}

// groupChanged runs at once with state GroupWrite, so the window shows the running state even
// before the link opens. An index of 1 lets the first radio skip the polling in nextRadioAnswers.
void ToolLink::StartGroupWrite(int port, int count) {
    m_timer.stop();
    m_groupCount = count;
    m_groupIndex = 1;
    m_pollCounter = 0;
    m_state = ToolState::GroupWrite;
    m_groupStatus = GroupStatus::None;
    groupChanged();
    m_port = port;
    if (!OpenToolLink()) {
        // The group write never started: the window must not stay in its running state.
        endGroupWrite();
        return;
    }
    m_groupStatus = GroupStatus::WritingData;
    groupChanged();
    m_cursor = kToolReadCursorStart;
    m_step = kStepStart;
    sendStart();
}

void ToolLink::StopGroupWrite() {
    if (m_state == ToolState::GroupWrite)
        endGroupWrite();
}

// Leaves the timer and the link as they are; FinishWrite stops and closes them before calling it.
void ToolLink::endGroupWrite() {
    m_state = ToolState::Idle;
    m_step = 0;
    m_groupStatus = GroupStatus::None;
    groupChanged();
}

// Sends no groupChanged, because the window's destructor clears the events before calling it.
void ToolLink::Shutdown() {
    m_timer.stop();
    CloseToolLink();
    m_state = ToolState::Idle;
    m_step = 0;
    m_groupStatus = GroupStatus::None;
}

void ToolLink::advance() {
    switch (m_state) {
    case ToolState::Read:
        advanceRead();
        break;
    case ToolState::Write:
    case ToolState::GroupWrite:
        advanceWrite();
        break;
    case ToolState::Idle:
        break;
    }
}

// The opening shared by all three modes. From kStepStart, the start answer leads to the
// identification request. The reply to that request is acknowledged, and the step becomes
// ackedStep, where the read or write proper begins.
void ToolLink::advanceOpening(int ackedStep) {
    if (m_step == kStepStart) {
        m_step = kStepIdent;
        sendIdentRequest();
    } else {
        m_step = ackedStep;
        sendAck();
    }
}

// A read stays on kStepAcked for every block; sendNextReadRequest moves it to kStepEnd once the
// cursor passes kToolLastBlock.
void ToolLink::advanceRead() {
    switch (m_step) {
    case kStepStart:
    case kStepIdent:
        advanceOpening(kStepAcked);
        break;
    case kStepAcked:
        // No acknowledgement after a block: the next request follows at once.
        sendNextReadRequest();
        break;
    case kStepEnd:
        finishRead();
        break;
    }
}

void ToolLink::advanceWrite() {
    const bool group = m_state == ToolState::GroupWrite;
    // The group write acknowledges the identification on a step of its own.
    const int ackedStep = group ? kStepGroupAcked : kStepAcked;
    switch (m_step) {
    case kStepStart:
        if (group && !nextRadioAnswers())
            break;
        advanceOpening(ackedStep);
        break;
    case kStepIdent:
        advanceOpening(ackedStep);
        break;
    case kStepAcked:
    case kStepGroupAcked:
        if (m_step != ackedStep)
            break;
        // The window's fields are encoded once, just before the first block, so every edit made up
        // to then is written.
        m_step = kStepBlocks;
        takeFields();
        sendNextDataBlock();
        break;
    case kStepBlocks:
        sendNextDataBlock();
        break;
    case kStepEnd:
        FinishWrite();
        break;
    }
}

// From the second radio on, the opening goes on only once m_pollCounter has passed 1. Going on
// switches the status from WaitingNext back to WritingData.
bool ToolLink::nextRadioAnswers() {
    if (m_groupIndex == 1 || m_pollCounter > 1) {
        if (m_groupIndex > 1) {
            m_groupStatus = GroupStatus::WritingData;
            groupChanged();
        }
        return true;
    }
    // The radio just written still answers: keep polling.
    m_pollCounter = 0;
    sendStart();
    return false;
}

// Pulls the window's edits into the record first, so the encoded buffer that the data blocks slice
// holds the values shown.
void ToolLink::takeFields() {
    if (events.getDataByShow)
        events.getDataByShow();
    EncodeInformationFields(m_data.record, m_data.InformationBuffer.data());
}

void ToolLink::finishRead() {
    m_state = ToolState::Idle;
    m_step = 0;
    m_timer.stop();
    m_cursor = kToolReadCursorStart;
    CloseToolLink();
    m_data.record =
        DecodeInformationArea(m_data.InformationBuffer.data(), InfoVariant::FactoryTool);
    if (events.showByData)
        events.showByData();
    message(ToolText::ReadComplete, PromptIcon::Information);
}

void ToolLink::FinishWrite() {
    // The window's serial number (with any edit made meanwhile) goes up for the next radio.
    if (events.getDataByShow)
        events.getDataByShow();
    m_data.record.serialNumber = IncrementSerialNumber(m_data.record.serialNumber);
    if (events.showByData)
        events.showByData();
    m_cursor = kToolReadCursorStart;

    // Example with a count of 3: after the first radio the index becomes 2 and polling waits for
    // the next one; after the third it becomes 4 and the group ends. The link stays open between
    // radios.
    if (m_state != ToolState::GroupWrite) {
        m_timer.stop();
        CloseToolLink();
        m_state = ToolState::Idle;
        m_step = 0;
        message(ToolText::WriteComplete, PromptIcon::Information);
        return;
    }
    ++m_groupIndex;
    if (m_groupIndex > m_groupCount) {
        m_timer.stop();
        CloseToolLink();
        endGroupWrite();
        message(ToolText::MulWriteComplete, PromptIcon::Information);
        return;
    }
    m_groupStatus = GroupStatus::WaitingNext;
    groupChanged();
    m_pollCounter = 0;
    m_step = kStepStart;
    sendStart();
}

void ToolLink::sendStart() {
    SendToolFrame(m_startCommand, kToolStartAnswerLength, true, ToolReply::StartAnswer);
}

void ToolLink::sendIdentRequest() {
    SendToolFrame(IdentRequest(), kToolIdentReplyLength, false, ToolReply::Ident);
}

void ToolLink::sendAck() {
    SendToolFrame(Ack(), 1, false, ToolReply::Ack);
}

// Each call first adds one block. A cursor past kToolLastBlock sends the end command instead, so
// the last request is for the largest cursor not past it.
void ToolLink::sendNextReadRequest() {
    m_cursor += kToolBlockLength;
    if (m_cursor > kToolLastBlock) {
        sendEnd();
        return;
    }
    SendToolFrame(ToolReadRequest(m_cursor), kToolReadReplyLength, false, ToolReply::DataBlock);
}

void ToolLink::sendNextDataBlock() {
    m_cursor += kToolBlockLength;
    if (m_cursor > kToolLastBlock) {
        sendEnd();
        return;
    }
    SendToolFrame(ToolDataBlock(m_cursor, m_data.InformationBuffer), 1, false, ToolReply::Ack);
}

// The step becomes kStepEnd before sending, so the reply to the end command leads to finishRead or
// FinishWrite.
void ToolLink::sendEnd() {
    m_step = kStepEnd;
    SendToolFrame(ToolEndCommand(), 1, false, ToolReply::Ack);
}

} // namespace qm::infotool
