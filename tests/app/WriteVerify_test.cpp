#include "app/WriteVerify.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(WriteVerify, DescribesEveryRegionOfTheImage) {
    const struct {
        int address;
        const char* text;
    } cases[] = {
        {0x0010, "channel 1 of group A, receive frequency"},
        {0x0015, "channel 1 of group A, transmit frequency"},
        {0x0022, "channel 2 of group A, receive frequency"},
        {0x0010 + 18 * 60 + 10,
         "channel 1 of group B, switches (Busy, Echo, HiCut, +10KHz, NB/ANL, RB)"},
        {0x0010 + 18 * 359 + 17, "channel 60 of group F, unused slot byte"},
        {0x1960, "unused memory"},
        {0x1D00 + 9, "channel list of group B, channels 9-16"},
        {0x1D30, "scan list of group A, channels 1-8"},
        {0x1D60, "option Tot"},
        {0x1D62, "option RbFrequency"},
        {0x1D6C, "option LsbEnable, UsbEnable, FmEnable, AmEnable, PaEnable, CwEnable"},
        {0x1D90, "radio identity"},
        {0x1DC2, "message line 2, character 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeImageAddress(c.address), QString::fromUtf8(c.text)) << c.address;
}

TEST(WriteVerify, ComparesOnlyTheBytesAWriteSends) {
    RadioImage written{};
    written.fill(0x11);
    RadioImage held = written;
    held[15] = 0;   // before the first block: never written
    held[7648] = 0; // after the last block
    held[0x0015] = 0x10;
    held[7647] = 0x12;
    const QList<ImageDifference> d = CompareWrittenImage(written, held);
    EXPECT_EQ(d, (QList<ImageDifference>{{0x0015, 0x11, 0x10}, {7647, 0x11, 0x12}}));
    EXPECT_EQ(
        DescribeDifference(d[0]),
        "0x0015 channel 1 of group A, transmit frequency: written 0x11, the radio holds 0x10");
}

} // namespace
} // namespace qm
