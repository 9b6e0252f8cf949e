// The frames of the link and the checksum, byte for byte.
#include "common/FrameChecksum.h"
#include "common/LinkFrames.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(LinkFrames, BytesOfEveryFrame) {
    struct Case {
        const char* name;
        QByteArray frame;
        QByteArray expected;
    };
    const Case cases[] = {
        {"ProgramCommand", ProgramCommand(), hex("50524F4752414D")},
        {"IdentRequest", IdentRequest(), hex("02")},
        {"Ack", Ack(), hex("06")},
        {"EndCommand", EndCommand(), hex("45")},
        {"ReadRequest 7616/64", ReadRequest(7616, 64), hex("521DC040")},
        {"ReadRequest 0x1F50/16", ReadRequest(0x1F50, 16), hex("521F5010")},
        {"DataBlock 16 x 0xFF at 16", DataBlock(16, QByteArray(16, '\xFF')),
         hex("57001010") + QByteArray(16, '\xFF') + hex("10")},
        {"DataBlock with trailing 0x06", DataBlock(0x1F00, QByteArray(16, '\x01'), true),
         hex("571F0010") + QByteArray(16, '\x01') + hex("3F06")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame.toHex(' '), c.expected.toHex(' ')) << c.name;
}

TEST(FrameChecksum, SumsAddressLengthAndDataOnly) {
    // 0x1F + 0x00 + 0x10 + 16 x 0x01 = 0x3F; the leading "W" and the checksum itself not.
    const QByteArray block = hex("571F0010") + QByteArray(16, '\x01') + hex("3F");
    EXPECT_EQ(FrameChecksum(block, block.size() - 1), 0x3F);
    EXPECT_TRUE(ChecksumMatches(block, block.size() - 1));

    QByteArray offByOne = block;
    offByOne[offByOne.size() - 1] = '\x40';
    EXPECT_FALSE(ChecksumMatches(offByOne, offByOne.size() - 1));
    // The sum wraps at 256.
    const QByteArray wraps = DataBlock(0xFFF0, QByteArray(16, '\xFF'));
    EXPECT_EQ(static_cast<uint8_t>(wraps.back()), (0xFF + 0xF0 + 0x10 + 16 * 0xFF) % 256);
    // An index outside the frame never matches and never reads past it.
    EXPECT_FALSE(ChecksumMatches(block, block.size()));
    EXPECT_FALSE(ChecksumMatches(QByteArray(), 0));
}

} // namespace
} // namespace qm
