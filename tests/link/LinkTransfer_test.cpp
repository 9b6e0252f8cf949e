// The transfers of the link engine over the fakes: block lists, progress, completion and the
// recognition of replies, without sleeping. The failures are in LinkFailures_test.cpp.
#include "LinkFixture.h"

#include "common/LinkFrames.h"
#include "common/Texts.h"
#include "model/ImageCodec.h"
#include "support/TestFiles.h"

namespace qm::test {
namespace {

using Transfer = LinkFixture;

// The progress ends before the document is replaced. The replaced hook already sees the new path
// and only one prompt, the confirmation, so the done message comes after the replacement; both
// prompts exist by the time finished is reported.
TEST_F(Transfer, ReadFetches120BlocksAndUnpacksAtTheEnd) {
    fillRadioMemory(1);
    QList<QString> order;
    engine.events.progressEnded = [&](LinkOperation kind) {
        order << QStringLiteral("progressEnded %1").arg(int(kind));
    };
    hooks.documentReplacing = [&] { order << QStringLiteral("replacing"); };
    hooks.documentReplaced = [&] {
        order << QStringLiteral("replaced %1 %2")
                     .arg(ctx.doc.currentFilePath)
                     .arg(prompt.shown.size());
    };
    ctx.doc.currentFilePath = QStringLiteral("/data/old.dat");
    ctx.doc.hasNoFile = false;

    ASSERT_TRUE(engine.startRead());
    run();

    ASSERT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadImage, true}}));
    const QList<QByteArray> requests = framesStartingWith('R', 4);
    // 120 requests of 64 bytes, from address 0 to 7616 = 119 × 64.
    ASSERT_EQ(requests.size(), 120);
    EXPECT_EQ(requests.first(), ReadRequest(0, 64));
    EXPECT_EQ(requests.last(), ReadRequest(7616, 64));
    EXPECT_TRUE(
        std::equal(ctx.image.begin(), ctx.image.begin() + kImageReadEnd, radio->memory().begin()));
    EXPECT_EQ(transport.writes.last(), EndCommand());
    // A read leaves the document without a file of its own: the path becomes new.dat and hasNoFile
    // is set even though an old file was open.
    EXPECT_EQ(ctx.doc.currentFilePath, QStringLiteral("new.dat"));
    EXPECT_TRUE(ctx.doc.hasNoFile);
    EXPECT_EQ(engine.kind(), LinkOperation::None);
    EXPECT_FALSE(transport.isOpen());
    // Confirmation first, the completion message after the document was replaced.
    EXPECT_EQ(prompt.texts(), (QStringList{en(TextId::MsgConfirmRead), en(TextId::MsgReadDone)}));
    EXPECT_EQ(prompt.shown.last().icon, PromptIcon::None);
    EXPECT_EQ(order, (QList<QString>{"progressEnded 1", "replacing", "replaced new.dat 1"}));
    EXPECT_EQ(promptsAtFinish, 2);
    // "0%" until the block at 64, 100 % with the block at 7616; only forward.
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.first().percent, 1);
    EXPECT_EQ(percents.first().address, 64);
    EXPECT_EQ(percents.last().percent, 100);
    EXPECT_EQ(percents.last().address, 7616);
    for (qsizetype i = 1; i < percents.size(); ++i)
        EXPECT_GT(percents[i].percent, percents[i - 1].percent);
}

// Write frames of 16 data bytes from 16 to 7632 give (7632 − 16) / 16 + 1 = 477 frames, each 21
// bytes on the wire.
TEST_F(Transfer, WriteSends477BlocksFrom16To7632) {
    radio->memory().fill(0x00);
    ASSERT_TRUE(engine.startWrite());
    run();

    ASSERT_EQ(finished, (QList<std::pair<LinkOperation, bool>>{{LinkOperation::WriteImage, true}}));
    const QList<QByteArray> blocks = framesStartingWith('W');
    ASSERT_EQ(blocks.size(), 477);
    EXPECT_EQ(addressOf(blocks.first()), 16);
    EXPECT_EQ(addressOf(blocks.last()), 7632);
    for (const QByteArray& b : blocks)
        ASSERT_EQ(b.size(), 21);
    // The radio holds the packed image with its own identity; 0..15 and 7648.. untouched.
    const auto& mem = radio->memory();
    EXPECT_TRUE(std::equal(mem.begin() + kChannelSlotsStart, mem.begin() + kImageTransferEnd,
                           ctx.image.begin() + kChannelSlotsStart));
    EXPECT_TRUE(std::all_of(mem.begin(), mem.begin() + kChannelSlotsStart,
                            [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(
        std::all_of(mem.begin() + kImageTransferEnd, mem.end(), [](uint8_t b) { return b == 0; }));
    // The 14 bytes at 7568 in the radio equal its own identification reply, so the write leaves
    // the radio's identity in place.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mem.data()) + 7568, 14),
              radio->identificationReply());
    EXPECT_EQ(prompt.texts(), (QStringList{en(TextId::MsgConfirmWrite), en(TextId::MsgWriteDone)}));
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.first().percent, 1);
    EXPECT_EQ(percents.first().address, 48);
    EXPECT_EQ(percents.last().percent, 100);
}

// Area code and serial are placed at 0x1F08 and 0x1F10 with a 0x00 after the serial. The hook
// checks the decoded serial is already there when the viewer is called.
TEST_F(Transfer, InformationReadFetchesSixteenBlocksQuietly) {
    auto& mem = radio->memory();
    const QByteArray area = QByteArrayLiteral("0595");
    std::copy(area.begin(), area.end(), mem.begin() + 0x1F08);
    const QByteArray serial = QByteArrayLiteral("2024030500000001");
    std::copy(serial.begin(), serial.end(), mem.begin() + 0x1F10);
    mem[0x1F10 + 16] = 0x00;
    bool viewerShown = false;
    hooks.informationRead = [&] { viewerShown = ctx.info.serialNumber == serial; };

    ASSERT_TRUE(engine.startInformationRead());
    run();

    ASSERT_EQ(finished,
              (QList<std::pair<LinkOperation, bool>>{{LinkOperation::ReadInformation, true}}));
    const QList<QByteArray> requests = framesStartingWith('R', 4);
    // 16 requests of 16 bytes from 7936 to 8176: (8176 − 7936) / 16 + 1 = 16.
    ASSERT_EQ(requests.size(), 16);
    EXPECT_EQ(requests.first(), ReadRequest(7936, 16));
    EXPECT_EQ(requests.last(), ReadRequest(8176, 16));
    EXPECT_EQ(ctx.info.areaCode, QStringLiteral("0595"));
    EXPECT_TRUE(viewerShown);
    EXPECT_TRUE(prompt.shown.isEmpty()); // no confirmation, no completion message
    EXPECT_TRUE(percents.isEmpty());
    // The identification is not stored by the information read.
    EXPECT_TRUE(std::all_of(ctx.image.begin() + 7568, ctx.image.begin() + 7582,
                            [](uint8_t b) { return b == 0xFF; }));
}

// Brings a read to the first data block: the reply to the first read request is held back.
class Recognition : public LinkFixture {
protected:
    // Read requests are muted, so after pump the engine waits on the block at address 0. The
    // threshold of 69 bytes is a 4-byte head, 64 data bytes and the checksum at index 68; block
    // holds the exact reply the radio would send.
    void SetUp() override {
        fillRadioMemory(7);
        mute = [](const QByteArray& f) { return f.startsWith('R'); };
        ASSERT_TRUE(engine.startRead());
        transport.pump();
        ASSERT_EQ(engine.step(), kStepBlock);
        ASSERT_EQ(engine.cursor().address, 0);
        ASSERT_EQ(transport.threshold(), 69);
        block =
            DataBlock(0, QByteArrayView(reinterpret_cast<const char*>(radio->memory().data()), 64));
    }
    QByteArray block;
};

// Each wrong reply must leave the engine on the block step with nothing written, the timer still
// running and the image untouched. "Other block length" is 4 + 63 + 1 + 1 = 69 bytes, the right
// size with the wrong declared length.
TEST_F(Recognition, OnlyTheExactReplyMovesOn) {
    struct Case {
        const char* name;
        std::function<QList<QByteArray>(const QByteArray& block)> chunks;
        bool accepted;
    };
    const Case cases[] = {
        {"checksum off by one",
         [](const QByteArray& b) {
             QByteArray c = b;
             c[68] = static_cast<char>(c[68] + 1);
             return QList<QByteArray>{c};
         },
         false},
        {"other address",
         [](const QByteArray& b) { return QList<QByteArray>{DataBlock(64, b.mid(4, 64))}; }, false},
        {"one byte short", [](const QByteArray& b) { return QList<QByteArray>{b.left(68)}; },
         false},
        {"noise before the block",
         [](const QByteArray& b) { return QList<QByteArray>{QByteArray(1, '\x00') + b}; }, false},
        {"one byte too many",
         [](const QByteArray& b) { return QList<QByteArray>{b + QByteArray(1, '\x06')}; }, false},
        {"other block length",
         [](const QByteArray& b) { return QList<QByteArray>{DataBlock(0, b.mid(4, 63)) + "x"}; },
         false},
        // Last: once accepted, the exchange has moved on.
        {"block in three pieces",
         [](const QByteArray& b) {
             return QList<QByteArray>{b.left(1), b.mid(1, 40), b.mid(41)};
         },
         true},
    };
    // Writes and image are reset for each case so a case's effects are seen on their own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport.writes.clear();
        ctx.image.fill(0xFF);
        for (const QByteArray& chunk : c.chunks(block))
            transport.feed(chunk);
        if (c.accepted) {
            EXPECT_EQ(engine.step(), kStepBlockAck);
            EXPECT_EQ(transport.writes, QList<QByteArray>{Ack()});
            EXPECT_TRUE(
                std::equal(ctx.image.begin(), ctx.image.begin() + 64, radio->memory().begin()));
            continue;
        }
        EXPECT_EQ(engine.step(), kStepBlock);
        EXPECT_TRUE(transport.writes.isEmpty());
        EXPECT_TRUE(timer.isActive());
        EXPECT_TRUE(std::all_of(ctx.image.begin(), ctx.image.begin() + 64,
                                [](uint8_t b) { return b == 0xFF; }));
        // Without clearing, the rejected bytes would stay in the input and spoil the next case.
        transport.clearBuffers(); // the next frame would empty the input
    }
}

// After the block is taken, two Ack bytes are ignored, and a single Ack brings the next request,
// at address 64.
TEST_F(Recognition, AcknowledgementAndIdentificationNeedTheirExactLength) {
    transport.feed(block);
    ASSERT_EQ(engine.step(), kStepBlockAck); // now an Ack of exactly one byte is awaited
    transport.writes.clear();
    transport.feed(QByteArray(2, '\x06'));
    EXPECT_EQ(engine.step(), kStepBlockAck);
    EXPECT_TRUE(transport.writes.isEmpty());
    transport.clearBuffers();
    transport.feed(Ack());
    EXPECT_EQ(engine.step(), kStepBlock);
    EXPECT_EQ(transport.writes, QList<QByteArray>{ReadRequest(64, 64)});
}

// The identification request is muted so the step stays on the identification; the 14-byte reply
// with one byte added is ignored, and only the exact reply moves on and sets the model code.
TEST_F(Transfer, IdentificationOfFifteenBytesIsIgnored) {
    mute = [](const QByteArray& f) { return f == IdentRequest(); };
    ASSERT_TRUE(engine.startRead());
    transport.pump();
    ASSERT_EQ(engine.step(), kStepIdent);
    transport.feed(radio->identificationReply() + "x");
    EXPECT_EQ(engine.step(), kStepIdent);
    transport.clearBuffers();
    transport.feed(radio->identificationReply());
    EXPECT_EQ(engine.step(), kStepIdentAck);
    EXPECT_EQ(ctx.radio.modelCode, QByteArrayLiteral("KT41"));
}

} // namespace
} // namespace qm::test
