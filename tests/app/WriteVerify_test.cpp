/*
 * Checks that each address of the radio image is described by the region it falls in, in English
 * or in the interface language. Also checks that comparing a written image with what the radio
 * holds reports only the differing bytes inside the written range. Channel records are 18 bytes
 * long from 0x0010, sixty to a group, so group B channel 1 is record 60 and its byte 10 sits at
 * 0x0010 + 1080 + 10.
 */
#include "app/WriteVerify.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// 0x0015 is byte 5 of the first record, its transmit frequency; 0x0022 is 0x0010 + 18, the start
// of channel 2; record 359 is the last one, channel 60 of group F.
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
        // Options by the labels of the options window, never by their internal names.
        {0x1D60, "option Time Out Timer(TOT)[s]"},
        {0x1D62, "option RB Frequecy[Hz]"},
        {0x1D65, "option CW Side Tone[Hz]"},
        {0x1D6C, "option LSB Enable, USB Enable, FM Enable, AM Enable, PA Enalbe, CW Enable"},
        {0x1D77, "option emergency channel of group C"},
        {0x1D90, "radio identity"},
        {0x1DC2, "message line 2, character 3"},
    };
    // The address is printed with a failing case so the case can be found among the others.
    for (const auto& c : cases)
        EXPECT_EQ(DescribeImageAddress(c.address), QString::fromUtf8(c.text)) << c.address;
}

TEST(WriteVerify, DescribesInTheInterfaceLanguage) {
    const struct {
        int address;
        const char* text;
    } cases[] = {
        {0x0010, "组 A 信道 1，接收频率"},
        {0x0010 + 18 * 359 + 17, "组 F 信道 60，信道未用字节"},
        {0x1D00 + 9, "组 B 信道表，信道 9-16"},
        {0x1D30, "组 A 扫描表，信道 1-8"},
        {0x1D62, "选项 RB 频率[Hz]"},
        {0x1D65, "选项 CW 侧音[Hz]"},
        {0x1D90, "对讲机标识"},
        {0x1DC2, "本机信息第 2 行，第 3 个字符"},
        {0x1960, "未用存储区"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeImageAddress(c.address, kChinese), QString::fromUtf8(c.text))
            << c.address;
    EXPECT_EQ(DescribeDifference({0x0015, 0x11, 0x10}, kChinese),
              QString::fromUtf8("0x0015 组 A 信道 1，发射频率：写入 0x11，对讲机中为 0x10"));
}

// Every byte is 0x11 in both images except four in held: 15 and 7648 lie outside the range a write
// sends and must not be reported, while 0x0015 and 7647 lie inside and come back in address order.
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
