// One table of line behaviours against the factory tool's link (tests/support/
// LineBehaviours.h): for each behaviour and each operation (read, single write, group write of
// one radio), the end state: the messages, whether the window's record and the radio's memory
// changed, and how many frames went out. Every operation ends idle with its port closed and
// its timer stopped.
//
// Frames of a clean exchange: read 20 (start word, 0x02, 0x06, 16 R, END), single write 15
// (start word, 0x02, 0x06, 11 W for the dealer part, END), group write 20 (16 W). There is no
// resend and no search: a silence ends the operation with "Communication Error!"; a NAK
// (0x0A) that reaches the tool makes it send the same frame again.
#include "RadioProtocol.h"
#include "common/InformationCodec.h"
#include "infotool/ToolLink.h"
#include "support/LineBehaviours.h"
#include "support/ScriptedPrompt.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

#include <random>

namespace qm::test {
namespace {

using B = LineBehaviour;
using infotool::GroupStatus;
using infotool::ToolState;

enum class Op { Read, Write, GroupWrite };

const QString kReadDone = QStringLiteral("Read Complete!");
const QString kWriteDone = QStringLiteral("Write Complete!");
const QString kGroupDone = QStringLiteral("MulWrite Complete!");
const QString kError = QStringLiteral("Communication Error!");

struct Row {
    B line;
    Op op;
    QString message; // the one message shown
    bool shown;      // the window's record changed (a read shows the record, a write the next
                     // serial number)
    bool memory;     // the radio's memory changed
    int frames;
};

// clang-format off
const Row kRows[] = {
    // line                  op              message     shown  memory frames
    {B::Good,                Op::Read,       kReadDone,  true,  false, 20},
    {B::Good,                Op::Write,      kWriteDone, true,  true,  15},
    {B::Good,                Op::GroupWrite, kGroupDone, true,  true,  20},
    {B::Silent,              Op::Read,       kError,     false, false, 1},
    {B::Silent,              Op::Write,      kError,     false, false, 1},
    {B::Silent,              Op::GroupWrite, kError,     false, false, 1},
    {B::SilentAfterIdent,    Op::Read,       kError,     false, false, 3},
    {B::SilentAfterIdent,    Op::Write,      kError,     false, false, 3},
    {B::SilentAfterIdent,    Op::GroupWrite, kError,     false, false, 3},
    {B::SilentToIdentOnce,   Op::Read,       kError,     false, false, 2},
    {B::SilentToIdentOnce,   Op::Write,      kError,     false, false, 2},
    {B::SilentToIdentOnce,   Op::GroupWrite, kError,     false, false, 2},
    // All blocks moved, but the exchange did not end: nothing is shown.
    {B::SilentToEnd,         Op::Read,       kError,     false, false, 20},
    {B::SilentToEnd,         Op::Write,      kError,     false, true,  15},
    {B::SilentToEnd,         Op::GroupWrite, kError,     false, true,  20},
    {B::Garbage,             Op::Read,       kError,     false, false, 4},
    {B::Garbage,             Op::Write,      kError,     false, true,  4},
    {B::Garbage,             Op::GroupWrite, kError,     false, true,  4},
    {B::OneByteShort,        Op::Read,       kError,     false, false, 4},
    {B::OneByteShort,        Op::Write,      kError,     false, true,  4},
    {B::OneByteShort,        Op::GroupWrite, kError,     false, true,  4},
    {B::OneByteLong,         Op::Read,       kError,     false, false, 4},
    {B::OneByteLong,         Op::Write,      kError,     false, true,  4},
    {B::OneByteLong,         Op::GroupWrite, kError,     false, true,  4},
    {B::SingleBytes,         Op::Read,       kReadDone,  true,  false, 20},
    {B::SingleBytes,         Op::Write,      kWriteDone, true,  true,  15},
    {B::SingleBytes,         Op::GroupWrite, kGroupDone, true,  true,  20},
    // A read takes a good block for another address of the area as the reply (stored at its
    // own address, the cursor goes on); a write never takes a block for an acknowledgement.
    {B::WrongAddress,        Op::Read,       kReadDone,  true,  false, 20},
    {B::WrongAddress,        Op::Write,      kError,     false, true,  4},
    {B::WrongAddress,        Op::GroupWrite, kError,     false, true,  4},
    {B::BadChecksum,         Op::Read,       kError,     false, false, 4},
    {B::BadChecksum,         Op::Write,      kError,     false, true,  4},
    {B::BadChecksum,         Op::GroupWrite, kError,     false, true,  4},
    {B::NoiseFirst,          Op::Read,       kError,     false, false, 4},
    {B::NoiseFirst,          Op::Write,      kWriteDone, true,  true,  15},
    {B::NoiseFirst,          Op::GroupWrite, kGroupDone, true,  true,  20},
    // Refused: the same frame again.
    {B::NakForByte,          Op::Read,       kReadDone,  true,  false, 21},
    {B::NakForByte,          Op::Write,      kWriteDone, true,  true,  16},
    {B::NakForByte,          Op::GroupWrite, kGroupDone, true,  true,  21},
    // A single byte stays below the receive threshold of a block or an identification.
    {B::NakForBlock,         Op::Read,       kError,     false, false, 4},
    {B::NakForBlock,         Op::Write,      kError,     false, false, 2},
    {B::NakForBlock,         Op::GroupWrite, kError,     false, false, 2},
    {B::ReplyBeforeTimeout,  Op::Read,       kReadDone,  true,  false, 20},
    {B::ReplyBeforeTimeout,  Op::Write,      kWriteDone, true,  true,  15},
    {B::ReplyBeforeTimeout,  Op::GroupWrite, kGroupDone, true,  true,  20},
    {B::ReplyAfterTimeout,   Op::Read,       kError,     false, false, 4},
    {B::ReplyAfterTimeout,   Op::Write,      kError,     false, true,  4},
    {B::ReplyAfterTimeout,   Op::GroupWrite, kError,     false, true,  4},
    {B::LostMidBlock,        Op::Read,       kError,     false, false, 4},
    {B::LostMidBlock,        Op::Write,      kError,     false, true,  4},
    {B::LostMidBlock,        Op::GroupWrite, kError,     false, true,  4},
};
// clang-format on

const char* nameOf(Op op) {
    return op == Op::Read ? "read" : op == Op::Write ? "write" : "group write";
}

TEST(ToolLineFaults, EveryLineBehaviourInEveryOperation) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(NameOf(row.line)) + ", " + nameOf(row.op));
        emulator::RadioProtocol radio({}, {}, {});
        std::mt19937 random(5);
        for (auto& b : radio.memory())
            b = uint8_t('A' + random() % 26);
        const emulator::RadioMemory memoryBefore = radio.memory();
        FaultyLine line(radio, row.line, row.op != Op::Read);
        FakeTimer timer;
        ScriptedPrompt prompt;
        infotool::ToolLink link(line, timer, prompt, [](int) { return QStringLiteral("/dev/r"); });
        InformationRecord shown = ResetInformationRecord(QDate(2024, 3, 5), QLocale::c());
        shown.serialNumber = QStringLiteral("2024030500000001");
        shown.dealerCode = QStringLiteral("D-17");
        const InformationRecord shownBefore = shown;
        link.events.getDataByShow = [&] { link.data().record = shown; };
        link.events.showByData = [&] { shown = link.data().record; };

        if (row.op == Op::Read)
            link.Read(3);
        else if (row.op == Op::Write)
            link.Write(3);
        else
            link.StartGroupWrite(3, 1);
        line.drive(timer, [&] { return link.toolState() != ToolState::Idle; });

        EXPECT_EQ(link.toolState(), ToolState::Idle);
        EXPECT_EQ(link.groupStatus(), GroupStatus::None);
        EXPECT_FALSE(line.isOpen());
        EXPECT_FALSE(timer.isActive());
        EXPECT_FALSE(line.waitKeptRunning);
        EXPECT_EQ(prompt.texts(), QStringList{row.message});
        if (row.line == B::LostMidBlock && !prompt.shown.isEmpty()) {
            EXPECT_EQ(prompt.shown[0].detail, line.lostCause);
        }
        EXPECT_EQ(!(shown == shownBefore), row.shown);
        EXPECT_EQ(radio.memory() != memoryBefore, row.memory);
        EXPECT_EQ(line.writes.size(), row.frames);
        // Whatever the line did, the radio outside the information area is untouched, and a
        // single write leaves the factory part alone.
        EXPECT_TRUE(std::equal(radio.memory().begin(), radio.memory().begin() + 0x1F00,
                               memoryBefore.begin()));
        if (row.op == Op::Write) {
            EXPECT_TRUE(std::equal(radio.memory().begin(), radio.memory().begin() + 0x1F50,
                                   memoryBefore.begin()));
        }
    }
}

} // namespace
} // namespace qm::test
