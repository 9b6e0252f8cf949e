// One table of line behaviours against the programming program's link engine: for each
// behaviour (tests/support/LineBehaviours.h) and each operation, the end state: the messages
// after the confirmation, how the operation ended, whether the document, the operation's
// output and the radio's memory changed, and how many frames went out. A question "Check
// Connection" is answered Cancel, or OK/Retry where the row says retry.
//
// Output: a read keeps a backup image of what it read; an information read takes the record
// into ctx.info; a write has no output on the computer, and the image it sends must never
// change from anything received (the column is false on every write row).
//
// Frames of a clean exchange: read 244 (PROGRAM, 0x02, 0x06, 120 x (R, 0x06), E), write 481
// (PROGRAM, 0x02, 0x06, 477 W, E), information read 36 (PROGRAM, 0x02, 0x06, 16 x (R, 0x06),
// E). A silent radio costs two PROGRAM frames and the search: 8 line settings x 3 PROGRAM.
#include "LinkFixture.h"
#include "app/LinkCompletion.h"
#include "common/IniFile.h"
#include "common/Texts.h"
#include "link/LinkEngine.h"
#include "support/AppFixture.h"
#include "support/LineBehaviours.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qm::test {
namespace {

using B = LineBehaviour;
using Op = LinkOperation;
using T = TextId;
constexpr auto OkCancel = PromptButtons::OkCancel;
constexpr auto RetryCancel = PromptButtons::RetryCancel;
constexpr auto NoQuestion = PromptButtons::Ok;

struct Row {
    B line;
    Op op;
    bool retry;             // the connection question is answered OK/Retry (else Cancel)
    QList<TextId> messages; // after the confirmation, in order
    PromptButtons question; // the buttons of "Check Connection" when it is asked
    LinkFailure failure;    // LinkFailure::None: the operation succeeded
    bool document;          // the document changed
    bool output;            // see the head comment
    bool memory;            // the radio's memory changed
    int frames;
};

constexpr auto None = LinkFailure::None;
constexpr auto NoAnswer = LinkFailure::NoAnswer;
constexpr auto Lost = LinkFailure::ConnectionLost;

// clang-format off
const Row kRows[] = {
    // line                   op            retry  messages                    question     failure   doc    out    mem    frames
    {B::Good,                 Op::ReadImage,       false, {T::MsgReadDone},           NoQuestion,  None,     true,  true,  false, 244},
    {B::Good,                 Op::WriteImage,      false, {T::MsgWriteDone},          NoQuestion,  None,     false, false, true,  481},
    {B::Good,                 Op::ReadInformation, false, {},                         NoQuestion,  None,     false, true,  false, 36},
    {B::Silent,               Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 26},
    {B::Silent,               Op::WriteImage,      false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 26},
    {B::Silent,               Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 2},
    {B::SilentAfterIdent,     Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 4},
    {B::SilentAfterIdent,     Op::WriteImage,      false, {T::MsgCheckConnection, T::MsgMayBePartlyWritten}, OkCancel,    NoAnswer, false, false, false, 4},
    {B::SilentAfterIdent,     Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 3},
    {B::SilentToIdentOnce,    Op::ReadImage,       false, {T::MsgReadDone},           NoQuestion,  None,     true,  true,  false, 245},
    {B::SilentToIdentOnce,    Op::WriteImage,      false, {T::MsgWriteDone},          NoQuestion,  None,     false, false, true,  482},
    {B::SilentToIdentOnce,    Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 2},
    {B::SilentToEnd,          Op::ReadImage,       false, {T::MsgReadDone},           NoQuestion,  None,     true,  true,  false, 244},
    {B::SilentToEnd,          Op::WriteImage,      false, {T::MsgWriteDone},          NoQuestion,  None,     false, false, true,  481},
    {B::SilentToEnd,          Op::ReadInformation, false, {},                         NoQuestion,  None,     false, true,  false, 36},
    {B::Garbage,              Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 4},
    {B::Garbage,              Op::WriteImage,      false, {T::MsgCheckConnection, T::MsgMayBePartlyWritten}, OkCancel,    NoAnswer, false, false, true,  4},
    {B::Garbage,              Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 4},
    {B::OneByteShort,         Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 4},
    {B::OneByteShort,         Op::WriteImage,      false, {T::MsgCheckConnection, T::MsgMayBePartlyWritten}, OkCancel,    NoAnswer, false, false, true,  4},
    {B::OneByteShort,         Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 4},
    {B::OneByteLong,          Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 4},
    {B::OneByteLong,          Op::WriteImage,      false, {T::MsgCheckConnection, T::MsgMayBePartlyWritten}, OkCancel,    NoAnswer, false, false, true,  4},
    {B::OneByteLong,          Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 4},
    {B::SingleBytes,          Op::ReadImage,       false, {T::MsgReadDone},           NoQuestion,  None,     true,  true,  false, 244},
    {B::SingleBytes,          Op::WriteImage,      false, {T::MsgWriteDone},          NoQuestion,  None,     false, false, true,  481},
    {B::SingleBytes,          Op::ReadInformation, false, {},                         NoQuestion,  None,     false, true,  false, 36},
    {B::WrongAddress,         Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 4},
    {B::WrongAddress,         Op::WriteImage,      false, {T::MsgCheckConnection, T::MsgMayBePartlyWritten}, OkCancel,    NoAnswer, false, false, true,  4},
    {B::WrongAddress,         Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 4},
    // A retry restarts the transfer from its first block and gets through.
    {B::BadChecksum,          Op::ReadImage,       true,  {T::MsgCheckConnection, T::MsgReadDone},  OkCancel,    None, true,  true,  false, 4 + 244},
    {B::BadChecksum,          Op::WriteImage,      true,  {T::MsgCheckConnection, T::MsgWriteDone}, OkCancel,    None, false, false, true,  4 + 481},
    {B::BadChecksum,          Op::ReadInformation, true,  {T::MsgCheckConnection},                  RetryCancel, None, false, true,  false, 4 + 36},
    // Noise and a block arrive as one chunk of the wrong length; noise before a one-byte
    // reply is a chunk of its own, and the acknowledgement after it counts.
    {B::NoiseFirst,           Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 4},
    {B::NoiseFirst,           Op::WriteImage,      false, {T::MsgWriteDone},          NoQuestion,  None,     false, false, true,  481},
    {B::NoiseFirst,           Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 4},
    // A read carries on over a silent acknowledgement after the identification.
    {B::NakForByte,           Op::ReadImage,       false, {T::MsgReadDone},           NoQuestion,  None,     true,  true,  false, 244},
    {B::NakForByte,           Op::WriteImage,      false, {T::MsgCheckConnection, T::MsgMayBePartlyWritten}, OkCancel,    NoAnswer, false, false, true,  4},
    {B::NakForByte,           Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 3},
    // The NAK stays below the receive threshold of a block; a write asks again for the
    // identification.
    {B::NakForBlock,          Op::ReadImage,       false, {T::MsgCheckConnection},    OkCancel,    NoAnswer, false, false, false, 4},
    {B::NakForBlock,          Op::WriteImage,      false, {T::MsgWriteDone},          NoQuestion,  None,     false, false, true,  482},
    {B::NakForBlock,          Op::ReadInformation, false, {T::MsgCheckConnection},    RetryCancel, NoAnswer, false, false, false, 4},
    {B::ReplyBeforeTimeout,   Op::ReadImage,       false, {T::MsgReadDone},           NoQuestion,  None,     true,  true,  false, 244},
    {B::ReplyBeforeTimeout,   Op::WriteImage,      false, {T::MsgWriteDone},          NoQuestion,  None,     false, false, true,  481},
    {B::ReplyBeforeTimeout,   Op::ReadInformation, false, {},                         NoQuestion,  None,     false, true,  false, 36},
    // The late reply meets the restarted exchange. A late block is no answer to PROGRAM; a
    // late acknowledgement is (nothing tells them apart), and the radio's own answer to PROGRAM
    // then spoils the wait for the identification, which is asked for again (one frame more).
    {B::ReplyAfterTimeout,    Op::ReadImage,       true,  {T::MsgCheckConnection, T::MsgReadDone},  OkCancel,    None, true,  true,  false, 4 + 244},
    {B::ReplyAfterTimeout,    Op::WriteImage,      true,  {T::MsgCheckConnection, T::MsgWriteDone}, OkCancel,    None, false, false, true,  4 + 481 + 1},
    {B::ReplyAfterTimeout,    Op::ReadInformation, true,  {T::MsgCheckConnection},                  RetryCancel, None, false, true,  false, 4 + 36},
    {B::LostMidBlock,         Op::ReadImage,       false, {T::MsgConnectionLost},     NoQuestion,  Lost,     false, false, false, 4},
    {B::LostMidBlock,         Op::WriteImage,      false, {T::MsgConnectionLost, T::MsgMayBePartlyWritten}, NoQuestion,  Lost,     false, false, true,  4},
    {B::LostMidBlock,         Op::ReadInformation, false, {T::MsgConnectionLost},     NoQuestion,  Lost,     false, false, false, 4},
};
// clang-format on

const char* nameOf(Op op) {
    return op == Op::ReadImage ? "read" : op == Op::WriteImage ? "write" : "information read";
}

class LineFaults : public AppFixture {
protected:
    LineFaults() {
        ctx.link = {1, 0, 1};
        ports.list = {{1, QStringLiteral("/dev/radio1")}};
        backups = dir.filePath(QStringLiteral("backups"));
        IniFile(ctx.paths.settingsFile)
            .write(QStringLiteral("backup"), QStringLiteral("Folder"), backups);
        // Letters everywhere, so that every field of the information record has a text.
        std::mt19937 random(7);
        for (auto& b : radio.memory())
            b = uint8_t('A' + random() % 26);
    }

    emulator::RadioProtocol radio{{}, {}, {}};
    FakeTimer timer;
    FakePortSource ports;
    QString backups;
};

TEST_F(LineFaults, EveryLineBehaviourInEveryOperation) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(NameOf(row.line)) + ", " + nameOf(row.op));
        FaultyLine line(radio, row.line, row.op == Op::WriteImage);
        LinkEngine engine(ctx, line, timer, ports);
        engine.searchSaving = SearchSaving::KeepForThisRun;
        int finished = 0;
        engine.events.finished = [&](const LinkOutcome& outcome) {
            ++finished;
            CompleteLinkOperation(ctx, outcome, {});
        };
        ctx.doc = DocumentState{};
        ctx.doc.currentFilePath = QStringLiteral("/data/kept.dat");
        ctx.info = {};
        ctx.image.fill(0x11);
        QDir(backups).removeRecursively();
        const DocumentState docBefore = ctx.doc;
        const emulator::RadioMemory memoryBefore = radio.memory();
        const bool confirms = row.op != Op::ReadInformation;
        prompt.shown.clear();
        prompt.answers.clear();
        if (confirms)
            prompt.answers << PromptAnswer::Ok;
        prompt.answers << (row.retry ? PromptAnswer::Retry : PromptAnswer::Cancel)
                       << PromptAnswer::Cancel;

        ASSERT_TRUE(row.op == Op::ReadImage    ? engine.startRead()
                    : row.op == Op::WriteImage ? engine.startWrite()
                                               : engine.startInformationRead());
        const RadioImage packed = ctx.image;
        line.drive(timer, [&] { return engine.busy(); });

        // How it ended.
        ASSERT_FALSE(engine.busy());
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(engine.lastOutcome().success, row.failure == None);
        EXPECT_EQ(engine.lastOutcome().failure, row.failure);
        EXPECT_FALSE(line.isOpen());
        EXPECT_FALSE(timer.isActive());
        EXPECT_FALSE(line.waitKeptRunning);
        // Messages.
        QList<PromptRecord> shown = prompt.shown;
        if (confirms && !shown.isEmpty())
            shown.removeFirst();
        QStringList texts, expected;
        for (const PromptRecord& r : shown)
            texts << r.text;
        for (TextId id : row.messages)
            expected << englishText(id);
        EXPECT_EQ(texts, expected);
        for (const PromptRecord& r : shown) {
            if (r.text == englishText(T::MsgCheckConnection)) {
                EXPECT_EQ(r.buttons, row.question);
            }
            if (r.text == englishText(T::MsgConnectionLost)) {
                EXPECT_EQ(r.detail, line.lostCause);
                EXPECT_EQ(engine.lastError(), line.lostCause);
            }
        }
        // What changed.
        EXPECT_EQ(!(ctx.doc.document == docBefore.document) ||
                      ctx.doc.currentFilePath != docBefore.currentFilePath,
                  row.document);
        bool output = false;
        if (row.op == Op::ReadImage)
            output = !QDir(backups).entryList(QDir::Files).isEmpty();
        else if (row.op == Op::ReadInformation)
            output = !(ctx.info == InformationRecord{});
        else
            output =
                !std::equal(packed.begin(), packed.begin() + kIdentityStart, ctx.image.begin()) ||
                !std::equal(packed.begin() + kIdentityStart + kIdentitySize, packed.end(),
                            ctx.image.begin() + kIdentityStart + kIdentitySize);
        EXPECT_EQ(output, row.output);
        EXPECT_EQ(radio.memory() != memoryBefore, row.memory);
        EXPECT_EQ(line.writes.size(), row.frames);
        radio.memory() = memoryBefore;
    }
}

// A read that ends well holds the radio's memory, whatever the line did on the way.
TEST_F(LineFaults, ReadsThatSucceedHoldTheRadiosMemory) {
    for (const B behaviour : {B::SingleBytes, B::NakForByte, B::ReplyAfterTimeout}) {
        SCOPED_TRACE(NameOf(behaviour));
        FaultyLine line(radio, behaviour, false);
        LinkEngine engine(ctx, line, timer, ports);
        prompt.answers = {PromptAnswer::Ok, PromptAnswer::Ok};
        ASSERT_TRUE(engine.startRead());
        line.drive(timer, [&] { return engine.busy(); });
        ASSERT_TRUE(engine.lastOutcome().success);
        EXPECT_TRUE(std::equal(ctx.image.begin(), ctx.image.begin() + kImageTransferEnd,
                               radio.memory().begin()));
    }
}

} // namespace
} // namespace qm::test
