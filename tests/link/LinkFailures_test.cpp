// The failures of the link engine's transfers over the fakes: restart, the identity check,
// ports that do not open, replies that come while a question is open, stops and partly
// written radios, without sleeping. What each line behaviour (silence at each step, damaged,
// late and lost replies, a lost port) does to each operation is the table of
// LineFaults_test.cpp.
#include "LinkFixture.h"

#include "common/LinkFrames.h"
#include "common/Texts.h"
#include "model/VersionManagement.h"
#include "support/TestFiles.h"

namespace qm::test {
namespace {

using Transfer = LinkFixture;

TEST_F(Transfer, SilenceAfterTheIdentificationAckAndAfterABlockAckIsCarriedOver) {
    fillRadioMemory(3);
    int acksDropped = 0;
    // The radio's answers to the first three acknowledgements get lost.
    mute = [&](const QByteArray& f) { return f == Ack() && acksDropped++ < 3; };
    ASSERT_TRUE(engine.startRead());
    run();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
    EXPECT_EQ(framesStartingWith('R', 4).size(), 120);
    EXPECT_TRUE(
        std::equal(ctx.image.begin(), ctx.image.begin() + kImageReadEnd, radio->memory().begin()));
}

TEST_F(Transfer, RadioSilentTwiceAtTheStartStartsTheSearch) {
    QStringList captions;
    engine.events.caption = [&](const QString& c) { captions << c; };
    mute = [](const QByteArray&) { return true; };
    ASSERT_TRUE(engine.startRead());
    timer.fire();
    EXPECT_EQ(programCount(), 2);
    EXPECT_EQ(engine.kind(), LinkOperation::ReadImage);
    timer.fire();
    EXPECT_EQ(engine.kind(), LinkOperation::Search);
    EXPECT_EQ(captions, QStringList{en(TextId::MsgSearchCaption)});
}

TEST_F(Transfer, CorruptBlockRetryRestartsAndCancelKeepsTheDocument) {
    for (const PromptAnswer answer : {PromptAnswer::Ok, PromptAnswer::Cancel}) {
        SCOPED_TRACE(answer == PromptAnswer::Ok ? "OK" : "Cancel");
        emulator::FaultPlan faults;
        faults.corruptBlock = 5;
        setRadio({}, faults);
        fillRadioMemory(11);
        transport.writes.clear();
        percents.clear();
        finished.clear();
        prompt.shown.clear();
        prompt.answers = {PromptAnswer::Ok, answer};
        ctx.doc = DocumentState{}; // the read before took the radio's own model code
        const RadioDocument before = ctx.doc.document;
        ctx.doc.currentFilePath = QStringLiteral("/data/kept.dat");

        ASSERT_TRUE(engine.startRead());
        run();

        ASSERT_EQ(prompt.shown.value(1).text, en(TextId::MsgCheckConnection));
        if (answer == PromptAnswer::Ok) {
            EXPECT_EQ(finished,
                      (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
            EXPECT_EQ(programCount(), 2);
            // Blocks 1 to 5, then all 120 again from address 0.
            const QList<QByteArray> requests = framesStartingWith('R', 4);
            ASSERT_EQ(requests.size(), 125);
            EXPECT_EQ(requests[5], ReadRequest(0, 64));
            EXPECT_TRUE(std::any_of(percents.begin(), percents.end(),
                                    [](const Progress& p) { return p.percent == 0; }));
            EXPECT_TRUE(std::equal(ctx.image.begin(), ctx.image.begin() + kImageReadEnd,
                                   radio->memory().begin()));
        } else {
            EXPECT_EQ(finished,
                      (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
            EXPECT_TRUE(ctx.doc.document == before);
            EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("/data/kept.dat"));
            EXPECT_FALSE(transport.isOpen());
        }
    }
}

TEST_F(Transfer, RestartedWriteNeverSendsAddressZero) {
    emulator::FaultPlan faults;
    faults.dropBlock = 30;
    setRadio({}, faults);
    ASSERT_TRUE(engine.startWrite());
    run();
    ASSERT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::WriteImage, true}}));
    const QList<QByteArray> blocks = framesStartingWith('W');
    EXPECT_EQ(blocks.size(), 30 + 477);
    EXPECT_EQ(addressOf(blocks[30]), 16);
    EXPECT_TRUE(std::none_of(blocks.begin(), blocks.end(),
                             [](const QByteArray& b) { return addressOf(b) == 0; }));
}

TEST_F(Transfer, IdentityCheck) {
    struct Case {
        const char* name;
        LinkOperation kind;
        QByteArray model;
        uint8_t band;
        QByteArray firmware;
        QString message; // empty: passes
        PromptButtons buttons;
    };
    AppContext plain(prompt);
    plain.versions = ctx.versions;
    const Case cases[] = {
        {"read of the other band passes", LinkOperation::ReadImage, "KT41", 1, "V600", {}, {}},
        {"write of the other band", LinkOperation::WriteImage, "KT41", 1, "V600",
         en(TextId::MsgBandWrong), PromptButtons::Ok},
        {"other model", LinkOperation::ReadImage, "MV63", 0, "V600",
         en(TextId::MsgModelWrong) + "\r\nPC:KAVEL QM-8300\r\nRadio:MV63", PromptButtons::Ok},
        {"other model wins over the firmware", LinkOperation::WriteImage, "MV63", 1, "V700",
         en(TextId::MsgModelWrong) + "\r\nPC:KAVEL QM-8300\r\nRadio:MV63", PromptButtons::Ok},
        {"unknown firmware", LinkOperation::ReadImage, "KT41", 0, "V700",
         BuildVersionQuestion(plain, "V600", "V700", kVersionKindFirmware), PromptButtons::YesNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRadio({c.model, 248, c.band, c.firmware}, {});
        mute = nullptr;
        ctx.doc = DocumentState{};
        ctx.radio = ConnectedRadio{};
        prompt.shown.clear();
        prompt.answers = {PromptAnswer::Ok, PromptAnswer::No};
        finished.clear();
        transport.writes.clear();
        ASSERT_TRUE(c.kind == LinkOperation::ReadImage ? engine.startRead() : engine.startWrite());
        run();
        if (c.message.isEmpty()) {
            EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{c.kind, true}}));
            EXPECT_EQ(ctx.doc.bandText, kBand1Text); // taken from the radio by the unpack
            continue;
        }
        ASSERT_GE(prompt.shown.size(), 2);
        EXPECT_EQ(prompt.shown[1].text, c.message);
        EXPECT_EQ(prompt.shown[1].buttons, c.buttons);
        EXPECT_EQ(prompt.shown.size(), 2); // no completion message
        EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{c.kind, false}}));
        // The exchange is closed politely and no block has moved.
        EXPECT_EQ(transport.writes.last(), EndCommand());
        EXPECT_TRUE(framesStartingWith('R', 4).isEmpty());
        EXPECT_TRUE(framesStartingWith('W').isEmpty());
    }
}

// Yes to the firmware question: the matching program version is started with the port
// already let go, and this transfer ends without another frame.
TEST_F(Transfer, YesToTheFirmwareQuestionHandsOverToTheMatchingVersion) {
    struct RecordingLauncher : Launcher {
        QStringList started;
        bool portOpenAtStart = true;
        const FakeSerialLine* transport = nullptr;
        bool start(const QString& path) override {
            started << path;
            portOpenAtStart = transport->isOpen();
            return true;
        }
    } launcher;
    launcher.transport = &transport;
    ctx.launcher = &launcher;
    ctx.paths.installFolder = QStringLiteral("/opt/qm");
    ctx.versions.pairs.append({QStringLiteral("V510"), QStringLiteral("V500")});
    setRadio({"KT41", 248, 0, "V500"}, {});
    prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};

    ASSERT_TRUE(engine.startRead());
    run();

    EXPECT_EQ(launcher.started, QStringList{QStringLiteral("/opt/qm/V510/QM_8300")});
    EXPECT_FALSE(launcher.portOpenAtStart);
    EXPECT_TRUE(ctx.exitRequested);
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_NE(transport.writes.last(), EndCommand());
    EXPECT_TRUE(framesStartingWith('R', 4).isEmpty());
}

// Yes to the firmware question when no installed version handles the firmware: the message
// that says so is open while the port goes away; the read still ends once, without success.
TEST_F(Transfer, PortLostWhileTheVersionMessageIsOpenEndsTheReadOnce) {
    setRadio({"KT41", 248, 0, "V700"}, {});
    prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
    prompt.whileAsking = [&](const PromptRecord& question) {
        if (question.kind == TextId::MsgNoSuchVersion)
            transport.lose(QStringLiteral("/dev/radio1: Input/output error"));
    };
    ASSERT_TRUE(engine.startRead());
    run();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_EQ(prompt.kinds().count(TextId::MsgNoSuchVersion), 1);
    EXPECT_FALSE(engine.busy());
    EXPECT_FALSE(transport.isOpen());
    EXPECT_TRUE(framesStartingWith('R', 4).isEmpty());
}

TEST_F(Transfer, DeclinedConfirmationClosesThePortAtOnce) {
    prompt.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(engine.beginRead());
    EXPECT_FALSE(transport.isOpen());
    EXPECT_EQ(engine.kind(), LinkOperation::None);
    EXPECT_TRUE(transport.writes.isEmpty());
    EXPECT_TRUE(engine.startRead()); // a second read can start immediately
}

TEST_F(Transfer, PortThatDoesNotOpenIsReportedWithItsCause) {
    struct Case {
        const char* name;
        int comPort;
        QString detailPart;
    };
    transport.failingDevices = {QStringLiteral("/dev/radio1")};
    const Case cases[] = {
        {"no port chosen", 0, "no serial port chosen"},
        {"number not present", 7, "COM7"},
        {"device busy", 1, "/dev/radio1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        ctx.link.comPort = c.comPort;
        ctx.image.fill(0x11);
        EXPECT_FALSE(engine.startInformationRead());
        ASSERT_EQ(prompt.shown.size(), 1);
        // The first line is the message, the cause stands in the text itself.
        const QStringList lines = prompt.shown[0].text.split('\n');
        ASSERT_EQ(lines.size(), 2) << qPrintable(prompt.shown[0].text);
        EXPECT_EQ(lines[0], en(TextId::MsgCannotOpenPort));
        EXPECT_TRUE(lines[1].contains(c.detailPart)) << qPrintable(lines[1]);
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
        EXPECT_EQ(engine.kind(), LinkOperation::None);
        EXPECT_EQ(ctx.image[0], 0x11); // the image is not cleared
    }
}

TEST_F(Transfer, ReplyArrivingWhileAQuestionIsOpenIsIgnored) {
    fillRadioMemory(9);
    mute = [](const QByteArray& f) { return f.startsWith('R'); };
    ASSERT_TRUE(engine.startRead());
    transport.pump();
    ASSERT_EQ(engine.step(), kStepBlock);
    const QByteArray late =
        DataBlock(0, QByteArrayView(reinterpret_cast<const char*>(radio->memory().data()), 64));
    prompt.whileAsking = [&](const PromptRecord& question) {
        if (question.kind == TextId::MsgCheckConnection)
            transport.feed(late);
    };
    prompt.answers = {PromptAnswer::Cancel};
    transport.writes.clear();
    timer.fire();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, false}}));
    EXPECT_TRUE(transport.writes.isEmpty()); // no Ack went out behind the question
    EXPECT_EQ(ctx.image[0], 0xFF);
}

TEST_F(Transfer, LateAckDuringTheCompletionMessageDoesNotCompleteTwice) {
    mute = [](const QByteArray& f) { return f == EndCommand(); };
    prompt.whileAsking = [&](const PromptRecord& question) {
        if (question.kind == TextId::MsgReadDone)
            transport.feed(Ack());
    };
    ASSERT_TRUE(engine.startRead());
    run();
    EXPECT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
}

} // namespace
} // namespace qm::test

namespace qm::test {
namespace {

// During a write the line echoes a data block shaped like the block in flight, with a valid
// checksum and other data, and the radio's acknowledgement is lost: the echo must neither
// change the image being written nor count as the answer, and the retry sends the document.
TEST_F(Transfer, NothingReceivedDuringAWriteChangesTheImageBeingWritten) {
    radio->memory().fill(0x00);
    bool echoed = false;
    const auto answerOfRadio = transport.reply;
    transport.reply = [&, answerOfRadio](const QString& device, const LineSettings& line,
                                         const QByteArray& frame) -> std::vector<QByteArray> {
        if (!echoed && frame.size() == 21 && frame[0] == 'W' && addressOf(frame) == 160) {
            echoed = true;
            return {DataBlock(160, QByteArray(16, '\x55'))}; // and no acknowledgement
        }
        return answerOfRadio(device, line, frame);
    };
    prompt.answers = {PromptAnswer::Ok, PromptAnswer::Ok}; // confirm, then retry
    ASSERT_TRUE(engine.startWrite());
    const RadioImage packed = ctx.image;
    run();

    ASSERT_TRUE(echoed);
    ASSERT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::WriteImage, true}}));
    EXPECT_TRUE(prompt.texts().contains(en(TextId::MsgCheckConnection)));
    // (The identification reply is copied into the identity area; nothing else changes.)
    EXPECT_TRUE(std::equal(packed.begin(), packed.begin() + kIdentityStart, ctx.image.begin()));
    EXPECT_TRUE(std::equal(ctx.image.begin() + kChannelSlotsStart,
                           ctx.image.begin() + kImageTransferEnd,
                           radio->memory().begin() + kChannelSlotsStart));
}

// A write that ends after the radio took blocks says so. One whose first block went out but
// got no answer says the radio may hold part of it: the block may have been stored. (One
// that never sent a block says nothing: see the held write below.)
TEST_F(Transfer, AnInterruptedWriteIsReportedAsPartlyWritten) {
    const struct {
        int silentBlock;
        TextId warning;
    } cases[] = {{200, TextId::MsgPartlyWritten}, {1, TextId::MsgMayBePartlyWritten}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.silentBlock);
        emulator::FaultPlan faults;
        faults.dropBlock = c.silentBlock; // silence from this block on the first pass
        setRadio({}, faults);
        finished.clear();
        prompt.shown.clear();
        prompt.answers = {PromptAnswer::Ok, PromptAnswer::Cancel}; // confirm; no retry
        ASSERT_TRUE(engine.startWrite());
        run();
        ASSERT_EQ(finished,
                  (QList<std::pair<LinkOperation, bool>>{{LinkOperation::WriteImage, false}}));
        EXPECT_EQ(engine.lastOutcome().blocksAcknowledged, c.silentBlock - 1);
        EXPECT_EQ(engine.lastOutcome().blocksSent, c.silentBlock);
        EXPECT_TRUE(engine.lastOutcome().partlyWritten());
        EXPECT_TRUE(prompt.texts().contains(en(c.warning)))
            << prompt.texts().join('\n').toStdString();
    }
}

// The user's stop: a read ends at once; a write ends after the block in flight, with the end
// command, and counts as partly written.
TEST_F(Transfer, StopEndsAReadAtOnceAndAWriteAfterTheBlockInFlight) {
    ASSERT_TRUE(engine.startRead());
    for (int i = 0; i < 20; ++i)
        transport.deliver(1);
    engine.requestStop();
    EXPECT_FALSE(engine.busy());
    EXPECT_EQ(engine.lastOutcome().failure, LinkFailure::Stopped);
    EXPECT_FALSE(transport.isOpen());
    EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("new.dat")); // unchanged document

    ASSERT_TRUE(engine.startWrite());
    for (int i = 0; i < 40; ++i)
        transport.deliver(1);
    const int sentBefore = int(framesStartingWith('W').size());
    engine.requestStop();
    EXPECT_TRUE(engine.busy()); // the block in flight is answered first
    run();
    EXPECT_EQ(framesStartingWith('W').size(), sentBefore);
    EXPECT_EQ(transport.writes.last(), EndCommand());
    EXPECT_EQ(engine.lastOutcome().failure, LinkFailure::Stopped);
    EXPECT_TRUE(engine.lastOutcome().partlyWritten());
}

// The question "stop writing?" holds the write between two blocks: nothing goes out and no
// wait runs until the answer. No goes on to a complete write; Yes ends at once with the end
// command. Held before its first block, a stopped write has written nothing.
TEST_F(Transfer, HeldWriteWaitsForTheAnswerThenGoesOnOrEnds) {
    const struct {
        int repliesBeforeHold; // replies delivered before the question
        bool stop;
        int blocksWritten;
    } cases[] = {
        {40, false, 477},
        // PROGRAM, identification and its ack, 37 blocks, then the block in flight
        {40, true, 38},
        {0, true, 0}, // held before the first block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.repliesBeforeHold << (c.stop ? " stop" : " go on"));
        setRadio({}, {});
        transport.writes.clear();
        ASSERT_TRUE(engine.startWrite());
        for (int i = 0; i < c.repliesBeforeHold; ++i)
            transport.deliver(1);
        engine.holdWrite();
        transport.pump();
        ASSERT_TRUE(engine.writeHeld());
        EXPECT_TRUE(engine.busy());
        EXPECT_FALSE(timer.fire()); // no wait runs while held
        const qsizetype sent = transport.writes.size();
        transport.pump();
        EXPECT_EQ(transport.writes.size(), sent);

        if (c.stop)
            engine.requestStop();
        else
            engine.resumeWrite();
        run();
        EXPECT_FALSE(engine.busy());
        EXPECT_EQ(framesStartingWith('W').size(), c.blocksWritten);
        EXPECT_EQ(transport.writes.last(), EndCommand());
        EXPECT_EQ(engine.lastOutcome().success, !c.stop);
        EXPECT_EQ(engine.lastOutcome().partlyWritten(), c.stop && c.blocksWritten > 0);
    }
}

// A stop or a hold that comes while the last block is in flight lets the write complete.
TEST_F(Transfer, StopDuringTheLastBlockCompletesTheWrite) {
    for (const bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "hold" : "stop");
        ASSERT_TRUE(engine.startWrite());
        while (framesStartingWith('W').isEmpty() ||
               addressOf(framesStartingWith('W').last()) != 7632)
            transport.deliver(1);
        if (hold)
            engine.holdWrite();
        else
            engine.requestStop();
        run();
        EXPECT_TRUE(engine.lastOutcome().success);
        EXPECT_FALSE(engine.writeHeld());
        transport.writes.clear();
    }
}

} // namespace
} // namespace qm::test
