// The factory tool's link engine over a fake port and a hand-fired reply timer: the frames,
// the reply recognition, the step tables, the negative reply and the group write's poll rule.
// The radio on the fake cable is the emulator's protocol. What each line behaviour (silence,
// damaged, late and lost replies, a lost port) does to each operation is the table of
// ToolLineFaults_test.cpp.
#include "RadioProtocol.h"
#include "common/InformationCodec.h"
#include "common/LinkFrames.h"
#include "infotool/ToolLink.h"
#include "support/FakeSerial.h"
#include "support/ScriptedPrompt.h"

#include <QDate>
#include <gtest/gtest.h>

#include <memory>

namespace qm::test {
namespace {

using infotool::GroupStatus;
using infotool::ToolLink;
using infotool::ToolReply;
using infotool::ToolState;

// kPort is the only number the fixture's name function maps to a device; any other port gets an
// empty name.
constexpr int kPort = 3;

// Each int is cut to one char, so values up to 0xFF give single raw bytes.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out.append(static_cast<char>(b));
    return out;
}

std::unique_ptr<emulator::RadioProtocol> makeRadio(emulator::FaultPlan faults = {}) {
    return std::make_unique<emulator::RadioProtocol>(emulator::RadioIdentity{}, faults,
                                                     emulator::FactoryModeWords{});
}

// Builds a fresh default radio, so the reply always matches what a default emulator answers to an
// identification request.
QByteArray identReply() {
    return makeRadio()->identificationReply();
}

// Copies the kInformationAreaSize bytes starting at kInformationBaseAddress, which is the whole
// information area as the radio holds it.
InformationArea areaOf(const emulator::RadioProtocol& radio) {
    InformationArea area{};
    std::copy_n(radio.memory().begin() + kInformationBaseAddress, kInformationAreaSize,
                area.begin());
    return area;
}

InformationRecord sampleRecord() {
    InformationRecord r = ResetInformationRecord(QDate(2024, 3, 5), QLocale::c());
    r.dealerCode = QStringLiteral("D-17");
    r.stockDate = QStringLiteral("2024-03-06");
    r.seller = QStringLiteral("Lin");
    r.serviceDescription = QStringLiteral("new unit");
    return r;
}

// getDataByShow counts how often the link takes the window's record and copies shown into the
// link. showByData copies the link's record back. The transport's reply hook notes the receive
// threshold at each write and answers with onCable's replies, or with nothing when onCable is
// null.
class ToolLinkTest : public ::testing::Test {
protected:
    ToolLinkTest() {
        link.events.getDataByShow = [this] {
            ++taken;
            link.data().record = shown;
        };
        link.events.showByData = [this] { shown = link.data().record; };
        link.events.groupChanged = [this] { statuses << link.groupStatus(); };
        transport.reply = [this](const QString&, const LineSettings&,
                                 const QByteArray& frame) -> std::vector<QByteArray> {
            thresholds << transport.threshold();
            return onCable ? onCable->receive(frame).replies : std::vector<QByteArray>{};
        };
    }

    // Drives a read until its first read request (0x1F00) is out, feeding replies by hand.
    void readUpToFirstRequest() {
        link.Read(kPort);
        transport.feed(ToolStartAnswer());
        transport.feed(identReply());
        transport.feed(Ack());
        ASSERT_EQ(transport.lastFrame(), ReadRequest(0x1F00, 16));
    }
    static QByteArray ToolStartAnswer() { return bytes({'S', 'V', 0x06}); }

    FakeSerialLine transport;
    emulator::RadioProtocol* onCable = nullptr; // the radio on the cable; null: nobody answers
    QList<int> thresholds;                      // the receive threshold when each frame went out
    FakeTimer timer;
    ScriptedPrompt prompt;
    // The name function gives "/dev/fake3" only for kPort; an empty name is how a missing port
    // shows up.
    ToolLink link{transport, timer, prompt,
                  [](int n) { return n == kPort ? QStringLiteral("/dev/fake3") : QString(); }};
    InformationRecord shown = sampleRecord(); // what the window shows
    int taken = 0;
    QList<GroupStatus> statuses;
};

// A clean read sends the start word, the identification request, an acknowledgement, 16 read
// requests from 0x1F00 to 0x1FF0 and then END. The threshold is 1 for single-byte answers, 22 for
// a data block (a 4-byte header, 16 data bytes, checksum and 0x06) and 14 for the identification.
TEST_F(ToolLinkTest, ReadRequestsTheSixteenBlocksAndDecodesThem) {
    auto radio = makeRadio();
    InformationRecord stored = sampleRecord();
    stored.serialNumber = QStringLiteral("2024030500000042");
    EncodeInformationFields(stored, radio->memory().data() + kInformationBaseAddress);
    // Setting the first byte of the area makes the decoded record's factoryFlag true, which is why
    // the expected record gets the flag before the comparison.
    radio->memory()[kInformationBaseAddress] = 0x01; // factory flag
    onCable = radio.get();
    shown = {};

    link.Read(kPort);
    transport.pump();

    QList<QByteArray> expected = {QByteArray(kFactoryStartWord), IdentRequest(), Ack()};
    QList<int> expectedThresholds = {1, 14, 1};
    for (int a = 0x1F00; a <= 0x1FF0; a += 16) {
        expected << ReadRequest(a, 16);
        expectedThresholds << 22;
    }
    expected << QByteArray("END");
    expectedThresholds << 1;
    ASSERT_EQ(transport.writes.size(), expected.size());
    ASSERT_EQ(thresholds.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(transport.writes[i], expected[i]) << "frame " << i;
        EXPECT_EQ(thresholds[i], expectedThresholds[i]) << "frame " << i;
    }
    // The request for 0x1F50 as it goes on the wire.
    EXPECT_EQ(transport.writes[8], bytes({0x52, 0x1F, 0x50, 0x10}));

    stored.factoryFlag = true;
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(link.data().identity.firmwareText, QStringLiteral("V6.00"));
    EXPECT_EQ(link.data().identity.modelCode, QStringLiteral("KT41"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Read Complete!")});
    EXPECT_EQ(link.toolState(), ToolState::Idle);
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(timer.isActive());
}

// The accumulator keeps bytes across events, so "S", "V" and 0x06 fed separately still complete
// the start answer. Until they do, only the start word has gone out.
TEST_F(ToolLinkTest, StartAnswerSplitOverEventsAndOnlyAwaitedRepliesMoveOn) {
    link.Read(kPort);
    // A lone 0x06 is no answer to the start command.
    transport.feed(bytes({0x06}));
    transport.feed("S");
    transport.feed("V");
    EXPECT_EQ(transport.writes.size(), 1);
    transport.feed(bytes({0x06}));
    ASSERT_EQ(transport.lastFrame(), IdentRequest());

    transport.feed(identReply());
    EXPECT_EQ(transport.lastFrame(), Ack());
    // A lone 0x06 answering the acknowledgement: the first read request follows.
    transport.feed(bytes({0x06}));
    EXPECT_EQ(transport.lastFrame(), ReadRequest(0x1F00, 16));
}

// A read request awaits a block, not the start answer, so a block whose last three bytes match
// "SV" 0x06 is still recognised and stored as data.
TEST_F(ToolLinkTest, DataBlockEndingLikeTheStartAnswerIsStoredAsABlock) {
    readUpToFirstRequest();
    // Data chosen so that the block ends in "S", checksum "V", 0x06.
    QByteArray data(16, '\0');
    data[0] = static_cast<char>(0xD4);
    data[15] = 'S';
    const QByteArray block = DataBlock(0x1F00, data, true);
    ASSERT_TRUE(block.endsWith("SV\x06"));

    transport.feed(block);

    EXPECT_EQ(transport.lastFrame(), ReadRequest(0x1F10, 16));
    EXPECT_EQ(link.data().InformationBuffer[0], 0xD4);
    EXPECT_EQ(link.data().InformationBuffer[15], 'S');
}

// The block still counts as the awaited reply, so the read moves on to 0x1F10, but nothing is
// copied into the buffer.
TEST_F(ToolLinkTest, BlockForAnAddressOutsideTheAreaIsNotStored) {
    readUpToFirstRequest();
    transport.feed(DataBlock(0x1E00, QByteArray(16, '\x5A'), true));

    EXPECT_EQ(link.data().InformationBuffer, InformationArea{});
    EXPECT_EQ(transport.lastFrame(), ReadRequest(0x1F10, 16)); // the block counted as a reply
}

// chunk is the latest bytes to arrive and accumulator is all bytes gathered so far. Byte 20 of a
// block is its checksum, so badSum differs from a good block only there.
TEST(ToolReplyTest, RecognitionRules) {
    const QByteArray start = bytes({'S', 'V', 0x06});
    const QByteArray block = DataBlock(0x1F20, QByteArray(16, '\x33'), true);
    QByteArray badSum = block;
    badSum[20] = static_cast<char>(badSum[20] + 1);
    struct Case {
        const char* name;
        QByteArray chunk;
        QByteArray accumulator;
        bool startAwaited;
        ToolReply expected;
    };
    const Case cases[] = {
        {"start answer", start, start, true, ToolReply::StartAnswer},
        {"start answer ends a longer accumulator", bytes({0x06}), bytes({0x00, 'S', 'V', 0x06}),
         true, ToolReply::StartAnswer},
        {"start answer not awaited", start, start, false, ToolReply::None},
        {"lone ack", bytes({0x06}), bytes({0x06}), false, ToolReply::Ack},
        {"two acks", bytes({0x06, 0x06}), bytes({0x06, 0x06}), false, ToolReply::None},
        {"negative", bytes({0x0A}), bytes({0x0A}), false, ToolReply::Negative},
        {"identification", identReply(), identReply(), false, ToolReply::Ident},
        {"identification of 15 bytes", identReply() + '\0', identReply() + '\0', false,
         ToolReply::None},
        {"data block", block, block, false, ToolReply::DataBlock},
        {"data block without 0x06", block.left(21), block.left(21), false, ToolReply::None},
        {"data block with checksum off by one", badSum, badSum, false, ToolReply::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(infotool::RecognizeToolReply(c.chunk, c.accumulator, c.startAwaited, start),
                  c.expected)
            << c.name;
}

// A single write sends the eleven dealer blocks from 0x1F50 to 0x1FF0. The refused block is sent
// once more, unchanged, making twelve W frames.
TEST_F(ToolLinkTest, WriteSendsTheDealerPartAndResendsARefusedBlock) {
    emulator::FaultPlan faults;
    faults.nakBlock = 2; // the block for 0x1F60 is refused once
    auto radio = makeRadio(faults);
    // Filling the area with its own offsets makes any change to the factory part show up in the
    // comparison.
    for (int i = 0; i < kInformationAreaSize; ++i)
        radio->memory()[kInformationBaseAddress + i] = static_cast<uint8_t>(i);
    const InformationArea before = areaOf(*radio);
    onCable = radio.get();

    link.Write(kPort);
    transport.pump();

    QList<int> blockAddresses;
    for (const QByteArray& frame : transport.writes)
        if (frame.startsWith('W'))
            blockAddresses << (uint8_t(frame[1]) << 8 | uint8_t(frame[2]));
    QList<int> expected;
    for (int a = 0x1F50; a <= 0x1FF0; a += 16) {
        expected << a;
        if (a == 0x1F60)
            expected << a; // sent again unchanged after the 0x0A
    }
    EXPECT_EQ(blockAddresses, expected);
    EXPECT_EQ(transport.lastFrame(), QByteArray("END"));

    const InformationArea after = areaOf(*radio);
    // The first 0x50 bytes are the factory part and must stay as they were. Everything after them
    // must equal the link's buffer.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 0x50, after.begin()))
        << "the factory part is untouched";
    EXPECT_TRUE(std::equal(after.begin() + 0x50, after.end(),
                           link.data().InformationBuffer.begin() + 0x50));
    const InformationRecord written = DecodeInformationArea(after.data(), InfoVariant::FactoryTool);
    EXPECT_EQ(written.dealerCode, QStringLiteral("D-17"));
    EXPECT_EQ(written.seller, QStringLiteral("Lin"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Write Complete!")});
    EXPECT_FALSE(transport.isOpen());
}

// After a write, the serial number goes up by one as a decimal number, and "99999999" grows to
// nine digits. A serial that is not a number, "ABC", stays the same while the write still
// completes.
TEST_F(ToolLinkTest, FinishWriteGivesTheNextSerialNumber) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"2024030500000009", "2024030500000010"},
        {"99999999", "100000000"},
        {"ABC", "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        auto radio = makeRadio();
        onCable = radio.get();
        // Clearing the prompt each round makes lastText belong to this round's write.
        prompt.shown.clear();
        shown.serialNumber = QString::fromLatin1(c.before);

        link.Write(kPort);
        transport.pump();

        EXPECT_EQ(shown.serialNumber, QString::fromLatin1(c.after));
        EXPECT_EQ(prompt.lastText(), QStringLiteral("Write Complete!"));
    }
}

// Writes radio 1 of a group of count and lets the still connected radio answer the polls.
class GroupWriteTest : public ToolLinkTest {
protected:
    // pump(300) caps delivery because a radio that stays connected answers polls for ever. After
    // it, the group waits for radio 2.
    void writeFirstRadio(int count) {
        radio1 = makeRadio();
        onCable = radio1.get();
        shown.serialNumber = QStringLiteral("2024030500000001");
        link.StartGroupWrite(kPort, count);
        transport.pump(300); // radio 1 is written, then keeps answering the polls
        ASSERT_EQ(link.groupIndex(), 2);
        ASSERT_EQ(link.groupStatus(), GroupStatus::WaitingNext);
    }
    QString serialIn(const emulator::RadioProtocol& radio) {
        return DecodeInformationArea(areaOf(radio).data(), InfoVariant::FactoryTool).serialNumber;
    }
    std::unique_ptr<emulator::RadioProtocol> radio1;
};

// One missed poll is not enough: the next answer resets pollCounter to 0, and no W frames are sent
// again. pump(50) returning 50 shows the polls are still running. Only two missed waits followed
// by an answer start the next write, and shown then holds the serial after radio 2's.
TEST_F(GroupWriteTest, ARadioThatStaysConnectedIsNotWrittenTwice) {
    writeFirstRadio(2);
    EXPECT_EQ(transport.framesStartingWith('W'), 16);
    EXPECT_GT(transport.writes.size(), 200) << "the polls go on";
    EXPECT_EQ(transport.lastFrame(), QByteArray(kFactoryStartWord));
    EXPECT_EQ(link.toolState(), ToolState::GroupWrite);

    // One poll goes unanswered: not enough, the radio answering again counts as radio 1.
    transport.dropQueued();
    ASSERT_TRUE(timer.fire());
    EXPECT_EQ(transport.pump(50), 50);
    EXPECT_EQ(transport.framesStartingWith('W'), 16);
    EXPECT_EQ(link.pollCounter(), 0);

    // Gone for two waits, then radio 2 answers: it is written.
    onCable = nullptr;
    transport.dropQueued();
    ASSERT_TRUE(timer.fire());
    ASSERT_TRUE(timer.fire());
    EXPECT_EQ(link.pollCounter(), 2);
    auto radio2 = makeRadio();
    onCable = radio2.get();
    ASSERT_TRUE(timer.fire());
    transport.pump();

    EXPECT_EQ(transport.framesStartingWith('W'), 32);
    EXPECT_EQ(serialIn(*radio1), QStringLiteral("2024030500000001"));
    EXPECT_EQ(serialIn(*radio2), QStringLiteral("2024030500000002"));
    EXPECT_EQ(shown.serialNumber, QStringLiteral("2024030500000003"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("MulWrite Complete!")});
    EXPECT_EQ(link.toolState(), ToolState::Idle);
    EXPECT_FALSE(transport.isOpen());
    EXPECT_EQ(statuses, (QList<GroupStatus>{GroupStatus::None, GroupStatus::WritingData,
                                            GroupStatus::WaitingNext, GroupStatus::WritingData,
                                            GroupStatus::None}));
}

// kToolMaxPolls unanswered fires keep the group write running with no message, and the next fire
// ends it with the error.
TEST_F(GroupWriteTest, PollingGivesUpAfterFourHoursOfSilence) {
    writeFirstRadio(2);
    onCable = nullptr;
    transport.dropQueued();
    for (int i = 0; i < infotool::kToolMaxPolls; ++i)
        ASSERT_TRUE(timer.fire());
    EXPECT_EQ(link.toolState(), ToolState::GroupWrite);
    EXPECT_TRUE(prompt.shown.isEmpty());

    ASSERT_TRUE(timer.fire());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Communication Error!")});
    EXPECT_EQ(link.toolState(), ToolState::Idle);
    EXPECT_EQ(link.groupStatus(), GroupStatus::None);
    EXPECT_FALSE(transport.isOpen());
}

// Stopping gives no message. Answers that arrive afterwards send no frames, and by the time the
// timer fires again the port is closed.
TEST_F(GroupWriteTest, StopEndsTheGroupWriteSilently) {
    writeFirstRadio(3);
    link.StopGroupWrite();
    EXPECT_EQ(link.toolState(), ToolState::Idle);
    EXPECT_EQ(statuses.last(), GroupStatus::None);
    const qsizetype sent = transport.writes.size();

    transport.pump(); // late answers are ignored
    EXPECT_EQ(transport.writes.size(), sent);
    ASSERT_TRUE(timer.fire());
    EXPECT_FALSE(transport.isOpen());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Port 9 has no name, so each operation fails before it sends anything or starts the timer, and
// the message still names COM9.
TEST_F(ToolLinkTest, PortThatCannotBeOpenedStartsNothing) {
    const std::function<void()> starts[] = {
        [this] { link.Read(9); },
        [this] { link.Write(9); },
        [this] { link.StartGroupWrite(9, 5); },
    };
    for (const auto& start : starts) {
        prompt.shown.clear();
        start();
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text,
                  QStringLiteral("Cannot Open Communication Port.\nCOM9 is not present"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
        EXPECT_EQ(link.toolState(), ToolState::Idle);
        EXPECT_EQ(link.groupStatus(), GroupStatus::None);
        EXPECT_TRUE(transport.writes.isEmpty());
        EXPECT_FALSE(timer.isActive());
    }
    // The group write's window state went back to "not running".
    EXPECT_EQ(statuses.last(), GroupStatus::None);
}

// With the entry changed, the default "SV" 0x06 answer no longer counts, and only "FX" followed by
// 0x06 moves the read on to identification.
TEST_F(ToolLinkTest, EntryWordAndAnswerComeFromTheSettings) {
    link.setEntry("FACTORY", "FX");
    link.Read(kPort);
    EXPECT_EQ(transport.lastFrame(), QByteArray("FACTORY"));
    transport.feed(bytes({'S', 'V', 0x06}));
    EXPECT_EQ(transport.writes.size(), 1);
    transport.feed(bytes({'F', 'X', 0x06}));
    EXPECT_EQ(transport.lastFrame(), IdentRequest());
}

} // namespace
} // namespace qm::test
