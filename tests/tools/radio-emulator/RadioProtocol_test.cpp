// The radio emulator's side of the link, bytes in and replies out: what the tests and the
// factory tool rely on it to answer, and its faults.
#include "RadioProtocol.h"

#include "common/LinkFrames.h"

#include <gtest/gtest.h>

namespace qm::emulator {
namespace {

// Joins every reply of one receive call, so a test compares the whole byte stream however the
// replies were split.
QByteArray all(const RadioProtocol::Output& out) {
    QByteArray bytes;
    for (const QByteArray& r : out.replies)
        bytes += r;
    return bytes;
}

// Sixteen copies of one byte at address. trailingAck is handed to DataBlock; the factory-mode
// blocks below carry the trailing 0x06 and the programming-mode ones do not.
QByteArray block16(int address, char fill, bool trailingAck) {
    return DataBlock(address, QByteArray(16, fill), trailingAck);
}

TEST(RadioProtocol, ProgrammingModeReadWriteAndEnd) {
    RadioProtocol radio({"KT41", 249, 1, "V600"}, {}, {});
    EXPECT_EQ(all(radio.receive("xxPROG")), QByteArray()); // noise, then half the word
    EXPECT_EQ(all(radio.receive("RAM")), Ack());
    EXPECT_EQ(all(radio.receive(IdentRequest())), QByteArray::fromHex("504B54343101F90156363030"
                                                                      "0000"));
    // The write is acknowledged, and the read below returns the same block, which shows it was
    // stored.
    EXPECT_EQ(all(radio.receive(block16(0x0100, '\x5A', false))), Ack());
    // A read request in two pieces.
    EXPECT_EQ(all(radio.receive(ReadRequest(0x0100, 16).left(2))), QByteArray());
    EXPECT_EQ(all(radio.receive(ReadRequest(0x0100, 16).mid(2))), block16(0x0100, '\x5A', false));
    // A block with a wrong checksum is not stored and not answered.
    QByteArray damaged = block16(0x0200, '\x01', false);
    // Changing the last byte makes the block fail its check.
    damaged[damaged.size() - 1] = '\x00';
    EXPECT_EQ(all(radio.receive(damaged)), QByteArray());
    // The address still holds 0xFF, the value of memory nothing was written to.
    EXPECT_EQ(radio.memory()[0x200], 0xFF);
    // Outside the memory: no answer.
    EXPECT_EQ(all(radio.receive(ReadRequest(8190, 16))), QByteArray());
    EXPECT_EQ(all(radio.receive(EndCommand())), Ack());
    EXPECT_EQ(radio.mode(), RadioProtocol::Mode::Idle);
    EXPECT_EQ(all(radio.receive(IdentRequest())), QByteArray()); // not in a mode any more
}

TEST(RadioProtocol, FactoryInformationMode) {
    FaultPlan faults;
    // Blocks are counted over reads and writes alike. The read below is block 1 and the first
    // write is block 2, so the second write, block 3, is the one refused once.
    faults.nakBlock = 3;
    // The third argument is the word that opens factory mode and the text sent back before its
    // 0x06; the word arrives here in two pieces.
    RadioProtocol radio({}, faults, {"SERVICE", "SV"});
    EXPECT_EQ(all(radio.receive("SERV")), QByteArray());
    EXPECT_EQ(all(radio.receive("ICE")), QByteArray("SV\x06"));
    EXPECT_EQ(radio.mode(), RadioProtocol::Mode::Factory);
    // The same 14-byte length as the identity reply in programming mode.
    EXPECT_EQ(all(radio.receive(IdentRequest())).size(), 14);
    // Read: 22 bytes with the trailing 0x06.
    radio.memory()[0x1F50] = 'D';
    const QByteArray reply = all(radio.receive(ReadRequest(0x1F50, 16)));
    // 22 bytes are the 16 data bytes plus six more, the last of them the 0x06.
    ASSERT_EQ(reply.size(), 22);
    EXPECT_EQ(
        reply,
        DataBlock(0x1F50,
                  QByteArrayView(reinterpret_cast<const char*>(radio.memory().data()) + 0x1F50, 16),
                  true));
    // Write: stored and acknowledged; a damaged block or one without its 0x06 is refused.
    EXPECT_EQ(all(radio.receive(block16(0x1F60, 'a', true))), Ack()); // block 2
    EXPECT_EQ(radio.memory()[0x1F6F], 'a');
    EXPECT_EQ(all(radio.receive(block16(0x1F70, 'b', true))),
              QByteArray(1, '\x0A')); // 3: refused once
    // The refused block left memory untouched; only the repeat, which is acknowledged, stores it.
    EXPECT_EQ(radio.memory()[0x1F70], 0xFF);
    EXPECT_EQ(all(radio.receive(block16(0x1F70, 'b', true))), Ack());
    QByteArray noAck = block16(0x1F80, 'c', true);
    noAck[noAck.size() - 1] = '\x00';
    EXPECT_EQ(all(radio.receive(noAck)), QByteArray(1, '\x0A'));
    // The end word may also come in pieces; only the complete word is acknowledged and returns the
    // radio to Idle.
    EXPECT_EQ(all(radio.receive("EN")), QByteArray());
    EXPECT_EQ(all(radio.receive("D")), Ack());
    EXPECT_EQ(radio.mode(), RadioProtocol::Mode::Idle);
}

TEST(RadioProtocol, BlockFaultsStrikeOnce) {
    struct Case {
        const char* name;
        FaultPlan faults;
        // Judges the reply to the faulty read against the good block.
        std::function<bool(const QByteArray& reply, const QByteArray& good)> faulty;
    };
    auto plan = [](auto set) {
        FaultPlan f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"drop", plan([](FaultPlan& f) { f.dropBlock = 2; }),
         [](const QByteArray& r, const QByteArray&) { return r.isEmpty(); }},
        {"corrupt", plan([](FaultPlan& f) { f.corruptBlock = 2; }),
         [](const QByteArray& r, const QByteArray& g) {
             // Same length and first 20 bytes; only the byte after the 4 + 16 matching bytes
             // differs.
             return r.size() == g.size() && r.left(20) == g.left(20) && r[20] != g[20];
         }},
        {"wrong address", plan([](FaultPlan& f) { f.wrongAddressBlock = 2; }),
         [](const QByteArray& r, const QByteArray& g) {
             // Bytes 1 and 2 name 0x0030 instead of the requested 0x0020, while the 16 data bytes
             // are unchanged.
             return r.size() == g.size() && r.mid(1, 2) == QByteArray::fromHex("0030") &&
                    r.mid(4, 16) == g.mid(4, 16);
         }},
        {"noise", plan([](FaultPlan& f) {
             f.noiseBlock = 2;
             f.noiseBytes = 2;
         }),
         [](const QByteArray& r, const QByteArray& g) {
             // noiseBytes extra bytes come in front of an otherwise good block.
             return r.size() == 2 + g.size() && r.endsWith(g);
         }},
    };
    // In each case block 1 (at 0x10) is clean and block 2 (at 0x20) is faulty. Repeating the same
    // read then gets the good block, so a fault strikes a single block only once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioProtocol radio({}, c.faults, {});
        radio.receive(ProgramCommand());
        // Fresh memory reads 0xFF, so the expected block is all 0xFF.
        const QByteArray good = block16(0x20, '\xFF', false);
        EXPECT_EQ(all(radio.receive(ReadRequest(0x10, 16))), block16(0x10, '\xFF', false));
        EXPECT_TRUE(c.faulty(all(radio.receive(ReadRequest(0x20, 16))), good));
        EXPECT_EQ(all(radio.receive(ReadRequest(0x20, 16))), good); // once only
    }
}

TEST(RadioProtocol, SilentUnpluggedAndWrongLineAnswerNothing) {
    FaultPlan silent;
    silent.silent = true;
    // A silent radio does not even acknowledge the programming command.
    EXPECT_TRUE(RadioProtocol({}, silent, {}).receive(ProgramCommand()).replies.empty());

    RadioProtocol radio({}, {}, {});
    // Bytes with lineMatches false get no answer. The same command right after still gets its Ack.
    EXPECT_TRUE(radio.receive(ProgramCommand(), /*lineMatches=*/false).replies.empty());
    EXPECT_EQ(all(radio.receive(ProgramCommand())), Ack());

    FaultPlan unplug;
    // unplugBlock = 1 strikes on the first block request. The output flags an unplug with no
    // replies, and after that even a new programming command is not answered.
    unplug.unplugBlock = 1;
    RadioProtocol pulled({}, unplug, {});
    pulled.receive(ProgramCommand());
    const RadioProtocol::Output out = pulled.receive(ReadRequest(0, 64));
    EXPECT_TRUE(out.unplug);
    EXPECT_TRUE(out.replies.empty());
    EXPECT_TRUE(pulled.receive(ProgramCommand()).replies.empty());

    FaultPlan noIdent;
    noIdent.noIdent = true;
    // With noIdent, programming mode still opens, but the identity request goes unanswered.
    RadioProtocol mute({}, noIdent, {});
    EXPECT_EQ(all(mute.receive(ProgramCommand())), Ack());
    EXPECT_TRUE(mute.receive(IdentRequest()).replies.empty());
}

} // namespace
} // namespace qm::emulator
