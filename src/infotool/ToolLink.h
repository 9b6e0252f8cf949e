#pragma once
// The factory tool's link engine, free of windows: it opens the port, sends one frame at a
// time, recognises the radio's replies, runs the step tables of read, write and group write,
// and handles silence. The window gives it the port number and answers three calls
// (take the fields, show the record, show the group write); messages go through the prompt.
//
// Poll rule of the group write: after a radio has been written the start command is repeated;
// an answer is taken for the next radio only after at least two reply waits in a row went
// unanswered (the radio just written has been unplugged). While polling, a port that has
// gone away (an adapter in the radio's cable, a pseudo-terminal) is opened again by its COM
// number at every poll.
#include "common/InformationRecord.h"
#include "common/Prompt.h"
#include "common/SerialTransport.h"
#include "common/WaitTimer.h"
#include "infotool/ToolFrames.h"
#include "infotool/ToolTexts.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace qm::infotool {

enum class ToolState : int { Idle = 0, Read = 1, Write = 2, GroupWrite = 3 };
// The status text of a group write (Label6).
enum class GroupStatus { None, WritingData, WaitingNext };

constexpr int kToolReplyWaitMs = 500;
constexpr int kToolReadCursorStart = 0x1EF0;  // read and group write: first block 0x1F00
constexpr int kToolWriteCursorStart = 0x1F40; // single write: first block 0x1F50 (dealer part)
constexpr int kToolLastBlock = 0x1FF0;
constexpr int kToolMaxPolls = 28800; // silent polls before a group write gives up (~4 hours)

// The steps of an exchange (toolStep()), named by the frame whose reply is awaited; 0: none.
constexpr int kStepStart = 1;      // the start command (a group write polls with it)
constexpr int kStepIdent = 2;      // the identification request
constexpr int kStepAcked = 3;      // the acknowledgement of the identification; a read then
                                   // stays here for its requests 0x1F00..0x1FF0
constexpr int kStepGroupAcked = 4; // the same acknowledgement in a group write
constexpr int kStepBlocks = 5;     // the data blocks: 0x1F50..0x1FF0 (write, the dealer part),
                                   // 0x1F00..0x1FF0 (group write)
constexpr int kStepEnd = 69;       // the end command: then read complete, or FinishWrite

// What the tool holds of the radio: the record as shown, the 256 bytes of the last read (or
// of the last write), and the identification values.
struct ToolData {
    InformationRecord record;
    InformationArea InformationBuffer{}; // index 0 = radio address 0x1F00
    ToolIdentity identity;
};

struct ToolLinkEvents {
    std::function<void()> getDataByShow; // the window's fields into data().record
    std::function<void()> showByData;    // data() into the window
    std::function<void()> groupChanged;  // state, group index or group status changed
};

class ToolLink {
public:
    // deviceOfPort: the device of a COM number, empty when no such port is present.
    ToolLink(SerialTransport& transport, WaitTimer& timer, Prompt& prompt,
             std::function<QString(int)> deviceOfPort);
    ~ToolLink();
    ToolLink(const ToolLink&) = delete;
    ToolLink& operator=(const ToolLink&) = delete;

    void setLine(const LineSettings& line) { m_line = line; }
    // The entry word (7 letters) and the two letters of the answer.
    void setEntry(const QByteArray& word, const QByteArray& answerLetters);

    // Commands; port is the COM number to use.
    void Read(int port);
    void Write(int port);
    void StartGroupWrite(int port, int count);
    // "Stop &MulWrite": the reply wait under way then ends the exchange silently.
    void StopGroupWrite();
    // The window goes: stop waiting, close the port.
    void Shutdown();

    // The pieces of the exchange.
    bool OpenToolLink(bool quiet = false);
    void SendToolFrame(const QByteArray& frame, int expectedLength, bool thresholdOne,
                       ToolReply awaited);
    void OnToolReceive(const QByteArray& chunk);
    void OnToolTimeout();
    void CloseToolLink();
    void FinishWrite();

    ToolState toolState() const { return m_state; }
    int toolStep() const { return m_step; }
    int toolCursor() const { return m_cursor; }
    int pollCounter() const { return m_pollCounter; }
    int groupIndex() const { return m_groupIndex; }
    GroupStatus groupStatus() const { return m_groupStatus; }
    const QByteArray& lastFrame() const { return m_lastFrame; }

    ToolData& data() { return m_data; }
    const ToolData& data() const { return m_data; }

    ToolLinkEvents events;

private:
    bool begin(ToolState state, int port, int cursor);
    void advance();
    // The opening all three share: the start command answered, the identification request
    // goes out; the identification answered, the acknowledgement (ackedStep next).
    void advanceOpening(int ackedStep);
    void advanceRead();
    void advanceWrite(); // write and group write
    // Group write, start command answered: true when the answer is the next radio's (poll
    // rule); otherwise the start command goes out again.
    bool nextRadioAnswers();
    void finishRead();
    void endGroupWrite();
    void takeFields();
    bool polling() const;

    void sendStart();
    void sendIdentRequest();
    void sendAck();
    void sendNextReadRequest();
    void sendNextDataBlock();
    void sendEnd();

    void groupChanged();
    void message(ToolText text, PromptIcon icon, const QString& detail = {});

    SerialTransport& m_transport;
    WaitTimer& m_timer;
    Prompt& m_prompt;
    std::function<QString(int)> m_deviceOfPort;
    LineSettings m_line;
    QByteArray m_startCommand;
    QByteArray m_startAnswer;

    ToolState m_state = ToolState::Idle;
    int m_step = 0;
    int m_cursor = kToolReadCursorStart;
    int m_port = 0;

    // Transmit state and receive accumulator.
    QByteArray m_lastFrame;
    int m_expectedLength = 0;
    bool m_thresholdOne = false;
    ToolReply m_awaited = ToolReply::None;
    QByteArray m_accumulator;
    QString m_lastCause; // why the port failed, for the detail of a message

    int m_pollCounter = 0;
    int m_groupIndex = 0;
    int m_groupCount = 0;
    GroupStatus m_groupStatus = GroupStatus::None;

    ToolData m_data;
};

} // namespace qm::infotool
