/*
 * Tests how a frequency passes between typed megahertz text, whole hertz, the stored eight-digit
 * text and the radio's five-byte image, and how the current band judges it. NormalizeFrequency
 * checks typed text against the band set on the fixture's document, cutting it to 10 Hz steps and,
 * for the transmit column, replacing an out-of-range value with a limit. Frequency holds whole
 * hertz, while TypedMHz keeps the number as typed. DisplayToStored, StoredToImage, ImageToStored
 * and StoredToDisplay form the chain to the radio and back, in which the image keeps six digits
 * plus a signed fine offset. Checks on prompt.shown confirm that none of these shows a message
 * itself.
 */
#include "model/AppContext.h"
#include "model/Frequency.h"
#include "support/AppFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <limits>

namespace qm {
namespace {

using Bytes5 = std::array<uint8_t, 5>;

struct FrequencyTest : test::AppFixture {
    // Sets the fixture document's band from a flag: BandTextOf gives band 1's text for 1, and both
    // 0 and 4 give band 0's.
    void band(int flag) { SetBand(ctx.doc, BandTextOf(flag)); }
};

struct TypedCase {
    int band;
    const char* typed;
    // When true, a value outside the band is replaced by the nearer limit and a non-number by the
    // lower one; when false, the display is left empty.
    bool clamp; // transmit column
    const char* display;
    FrequencyVerdict verdict;
};

TEST_F(FrequencyTest, NormalizeFrequencyFollowsTheBand) {
    using V = FrequencyVerdict;
    // Band 0 runs from 28 to 29.7 MHz and band 1 from 25.615 to 30.105. Values in band are cut
    // down to 10 Hz, not rounded: 28.0123456 is 28012345.6 Hz and shows as 28.012340, and
    // 28.000015 shows as 28.000010. A comma is not a decimal point, surrounding blanks are
    // ignored, and an empty text counts as not numeric.
    const TypedCase cases[] = {
        {0, "28.015", false, "28.015000", V::InBand},
        {0, "29.6999", false, "29.699900", V::InBand},
        {0, "28.01234", false, "28.012340", V::InBand},
        {0, "28.0123456", false, "28.012340", V::InBand},
        {0, "28.000015", false, "28.000010", V::InBand},
        {0, "27.5", false, "", V::BelowBand},
        {0, "27.5", true, "28.000000", V::BelowBand},
        {0, "30", true, "29.700000", V::AboveBand},
        {0, "30", false, "", V::AboveBand},
        {0, "abc", true, "28.000000", V::NotNumeric},
        {0, "abc", false, "", V::NotNumeric},
        {0, "29.7", false, "29.700000", V::InBand},
        {0, " 28.5 ", false, "28.500000", V::InBand},
        {0, "28,5", true, "28.000000", V::NotNumeric},
        // The band's limits hold for the number as typed, not for it to the nearest hertz.
        {0, "29.7000001", false, "", V::AboveBand},
        {0, "27.9999996", true, "28.000000", V::BelowBand},
        // Numbers far beyond every band, and below zero.
        {0, "1e300", true, "29.700000", V::AboveBand},
        {0, "1e300", false, "", V::AboveBand},
        {0, "-1e300", true, "28.000000", V::BelowBand},
        {0, "-28.5", true, "28.000000", V::BelowBand},
        {0, "", true, "28.000000", V::NotNumeric},
        {1, "25.61", false, "", V::BelowBand},
        {1, "25.615", false, "25.615000", V::InBand},
        {1, "30.105", false, "30.105000", V::InBand},
        {1, "30.2", true, "30.105000", V::AboveBand},
        {1, "25.61599", false, "25.615990", V::InBand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.clamp ? " tx" : " rx"));
        band(c.band);
        const FrequencyCheck check = NormalizeFrequency(ctx.doc, c.typed, c.clamp);
        EXPECT_EQ(check.displayText(), QString(c.display));
        EXPECT_EQ(check.verdict, c.verdict);
        // Any verdict but InBand, not numeric included, counts as out of range.
        EXPECT_EQ(check.outOfRange(), c.verdict != V::InBand);
    }
    // The check says what happened; telling it is the business of the window that asked.
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A typed text as a frequency to the nearest hertz and as the number it is.
struct ParseCase {
    QString typed;
    std::optional<int64_t> hz;      // Frequency::parseMHz; nullopt: no frequency
    std::optional<QString> asTyped; // TypedMHz; nullopt: not a number
};

TEST(FrequencyValue, ParseAndFormat) {
    // Parsing to whole hertz rounds to the nearest hertz (28.0000004 to 28000000, 28.0000006 to
    // 28000001) and accepts exponents and a sign. It fails for anything but a plain number, and
    // for hertz beyond 64 bits: 9300000000000 MHz is 9.3 × 10^18 Hz. TypedMHz still holds that
    // number.
    const ParseCase cases[] = {
        {"28.015", 28015000, "28.015000"},
        {" 28.5\t", 28500000, "28.500000"},
        {"2.8015e1", 28015000, "28.015000"},
        {"+28", 28000000, "28.000000"},
        {".5", 500000, "0.500000"},
        {"-28.5", -28500000, "-28.500000"},
        {"123.456789", 123456789, "123.456789"}, // past eight digits of hertz
        {"28.0000004", 28000000, "28.000000"},   // to the nearest hertz
        {"28.0000006", 28000001, "28.000001"},
        {"9300000000000", std::nullopt, "9300000000000.000000"}, // beyond 64-bit hertz
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"28,5", std::nullopt, std::nullopt},
        {"28.5 MHz", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const Frequency f = Frequency::parseMHz(c.typed);
        EXPECT_EQ(f.valid(), c.hz.has_value());
        // An invalid Frequency reports 0 hertz.
        EXPECT_EQ(f.hz(), c.hz.value_or(0));
        const auto typed = TypedMHz::parse(c.typed);
        ASSERT_EQ(typed.has_value(), c.asTyped.has_value());
        if (typed) {
            EXPECT_EQ(typed->toMHzText(), *c.asTyped);
        }
    }

    // However large, the number as typed keeps all its digits before the point.
    for (const QString& sign : {QString(), QStringLiteral("-")}) {
        const QString text = TypedMHz::parse(sign + "1e300")->toMHzText();
        // 1e300 has 301 digits before the point, and ".000000" adds seven characters.
        EXPECT_EQ(text.size(), sign.size() + 301 + 7);
        EXPECT_TRUE(text.startsWith(sign + "1000000000000000")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(".000000")) << text.toStdString();
        EXPECT_FALSE(Frequency::parseMHz(sign + "1e300").valid());
    }

    // Even the 64-bit extremes print exactly to the hertz, negatives get a sign, and a default
    // Frequency, which is invalid, prints as an empty text.
    const std::pair<Frequency, const char*> formats[] = {
        {Frequency::fromHz(28015000), "28.015000"},
        {Frequency::fromHz(0), "0.000000"},
        {Frequency::fromHz(-1), "-0.000001"},
        {Frequency::fromHz(123456789012), "123456.789012"},
        {Frequency::fromHz(std::numeric_limits<int64_t>::max()), "9223372036854.775807"},
        {Frequency::fromHz(std::numeric_limits<int64_t>::min()), "-9223372036854.775808"},
        {Frequency(), ""},
    };
    for (const auto& [f, text] : formats)
        EXPECT_EQ(f.toMHzText(), QString(text)) << f.hz();
}

TEST(FrequencyValue, TypedSumsAreTakenInWholeHertz) {
    const auto mhz = [](const char* text) { return *TypedMHz::parse(text); };
    const Frequency top = Frequency::fromHz(29700000);
    // In floating point 29.69 + 0.01 lies a hair above 29.7.
    const TypedMHz sum = mhz("29.69").plus(mhz("0.01"));
    // Taken in whole hertz, 29690000 + 10000 is exactly 29700000, so the sum is not above the top
    // of band 0 and equals it.
    EXPECT_FALSE(sum.above(top));
    EXPECT_EQ(sum.nearestHertz(), top);
    EXPECT_EQ(mhz("29.71").minus(mhz("0.01")).nearestHertz(), top);
    // Too large for whole hertz: the plain sum, however far from every band.
    EXPECT_EQ(mhz("28.5").plus(mhz("9.3e12")).toMHzText(), "9300000000028.500000");
    // The difference, about −9.3 × 10^12 MHz, is still compared as a number and lies below 0 Hz.
    EXPECT_TRUE(mhz("28.5").minus(mhz("9.3e12")).below(Frequency::fromHz(0)));
}

TEST(FrequencyValue, StoredTextsAndHertz) {
    struct Case {
        QByteArray stored;
        std::optional<int64_t> hz;
    };
    // A stored text is read as up to eight digits whose first two are megahertz, so "285" means
    // 28.5 MHz and "09500000" means 9.5 MHz. A non-digit, a point included, or an empty text gives
    // an invalid frequency.
    for (const Case& c :
         {Case{"28015000", 28015000}, Case{"285", 28500000}, Case{"29699990", 29699990},
          Case{"09500000", 9500000}, Case{"", std::nullopt}, Case{"FFFFFFFF", std::nullopt},
          Case{"28.01500", std::nullopt}, Case{"2801500A", std::nullopt}}) {
        SCOPED_TRACE(c.stored.toStdString());
        const Frequency f = Frequency::fromStored(FixedText<8>::fromBytes(c.stored));
        EXPECT_EQ(f.valid(), c.hz.has_value());
        EXPECT_EQ(f.hz(), c.hz.value_or(0));
    }

    const DocumentState band1 = [] {
        DocumentState s;
        SetBand(s, BandTextOf(1));
        return s;
    }();
    // FrequencyInBand gives the frequency cut to 10 Hz when it lies within the band's limits, both
    // ends included. Otherwise, or for invalid input, it gives an invalid frequency.
    const auto inBand = [&](int64_t hz) { return FrequencyInBand(band1, Frequency::fromHz(hz)); };
    EXPECT_EQ(inBand(25615000), Frequency::fromHz(25615000));
    EXPECT_FALSE(inBand(25614999).valid());
    EXPECT_EQ(inBand(30105000), Frequency::fromHz(30105000));
    EXPECT_FALSE(inBand(30105001).valid());
    EXPECT_EQ(inBand(28012346), Frequency::fromHz(28012340)); // cut, not rounded
    EXPECT_FALSE(FrequencyInBand(band1, Frequency()).valid());
}

struct ChainCase {
    const char* typed;
    const char* stored;
    Bytes5 image;
    const char* readBack; // display after writing to the radio and reading back
};

TEST_F(FrequencyTest, TypedToStoredToImageAndBack) {
    // The image holds the first six stored digits as packed BCD, so the last two digits are lost
    // on the way to the radio. 28012340 goes out as 28 01 23 and reads back as 28.012300, and
    // 28000010 reads back as 28.000000; the fine offset bytes are written as zero.
    const ChainCase cases[] = {
        {"28.015", "28015000", {0x28, 0x01, 0x50, 0, 0}, "28.015000"},
        {"29.6999", "29699900", {0x29, 0x69, 0x99, 0, 0}, "29.699900"},
        {"28.01234", "28012340", {0x28, 0x01, 0x23, 0, 0}, "28.012300"},
        {"28.000015", "28000010", {0x28, 0x00, 0x00, 0, 0}, "28.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString display = NormalizeFrequency(ctx.doc, c.typed, false).displayText();
        const QByteArray stored = DisplayToStored(display);
        EXPECT_EQ(stored, QByteArray(c.stored));
        const Bytes5 image = StoredToImage(FixedText<8>::fromBytes(stored));
        EXPECT_EQ(image, c.image);
        const auto back = ImageToStored(image.data());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(StoredToDisplay(ctx.doc, FixedText<8>::fromBytes(*back)).text,
                  QString(c.readBack));
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(FrequencyTest, ImageToStoredAppliesTheFineOffset) {
    struct Case {
        Bytes5 image;
        std::optional<QByteArray> stored;
    };
    // Byte 3 is the offset's low byte in 10 Hz units, the low seven bits of byte 4 its high byte,
    // and bit 7 of byte 4 makes it subtract. So 28123400 + 5 × 10 = 28123450, or 28123350 with
    // 0x80, and 0x01 in byte 4 adds 256 × 10 = 2560. A result below zero, one needing nine digits,
    // or a non-decimal nibble gives no text.
    const Case cases[] = {
        {{0x28, 0x12, 0x34, 0x05, 0x80}, QByteArray("28123350")},
        {{0x28, 0x12, 0x34, 0x05, 0x00}, QByteArray("28123450")},
        {{0x28, 0x01, 0x50, 0x05, 0x80}, QByteArray("28014950")},
        {{0x28, 0x00, 0x00, 0x00, 0x01}, QByteArray("28002560")}, // high byte of the offset
        // Below 10 MHz: still eight digits, so that it reads (and is written back) as itself.
        {{0x09, 0x50, 0x00, 0x00, 0x00}, QByteArray("09500000")},
        {{0x00, 0x00, 0x00, 0x01, 0x00}, QByteArray("00000010")},
        {{0xFF, 0xFF, 0xFF, 0x00, 0x00}, std::nullopt},
        {{0x28, 0x0A, 0x00, 0x00, 0x00}, std::nullopt}, // not a decimal digit
        {{0x00, 0x00, 0x00, 0x05, 0x80}, std::nullopt}, // would be below 0 Hz
        {{0x99, 0x99, 0x99, 0xFF, 0x7F}, std::nullopt}, // would need nine digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((ByteToHex2(c.image[0]) + ByteToHex2(c.image[1]) + ByteToHex2(c.image[4]))
                         .toStdString());
        EXPECT_EQ(ImageToStored(c.image.data()), c.stored);
    }
    const Bytes5 withOffset = {0x28, 0x12, 0x34, 0x05, 0x81};
    // FineOffsetHz leaves out the sign bit: 0x05 and 0x81 give (256 + 5) × 10 = 2610, positive.
    EXPECT_EQ(FineOffsetHz(withOffset.data()), (256 + 5) * 10);
    // A radio channel below 10 MHz shows and goes back to the radio as the same frequency.
    const Bytes5 low = {0x09, 0x50, 0x00, 0x00, 0x00};
    const auto stored = FixedText<8>::fromBytes(*ImageToStored(low.data()));
    EXPECT_EQ(StoredToDisplay(ctx.doc, stored).text, QStringLiteral("9.500000"));
    EXPECT_EQ(StoredToImage(stored), low);
}

TEST_F(FrequencyTest, StoredToImageWritesOnlyDigitTexts) {
    struct Case {
        FixedText<8> stored;
        Bytes5 image;
    };
    const Bytes5 none = {0xFF, 0xFF, 0xFF, 0x00, 0x00};
    // Digit texts of up to eight bytes are packed two digits a byte from the left and padded with
    // zeros, and a NUL ends the text: "1505" gives 15 05 00, and "28123456" keeps only 28 12 34.
    // zeros(), blanks, a point or a sign give the image FF FF FF 00 00.
    const Case cases[] = {
        {FixedText<8>::fromBytes("285"), {0x28, 0x50, 0x00, 0, 0}},
        {FixedText<8>::withNul("1505"), {0x15, 0x05, 0x00, 0, 0}},
        {FixedText<8>::fromBytes("28123456"), {0x28, 0x12, 0x34, 0, 0}},
        {FixedText<8>::fromBytes("FFFFFFFF"), none},
        {FixedText<8>::zeros(), none},
        {FixedText<8>(), none}, // eight blanks
        {FixedText<8>::fromBytes("28.5"), none},
        {FixedText<8>::fromBytes("-2801500"), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.raw().toStdString());
        EXPECT_EQ(StoredToImage(c.stored), c.image);
    }
}

TEST_F(FrequencyTest, DisplayToStoredKeepsTwoMegahertzDigits) {
    // The megahertz part is padded to two digits, with the fraction digits after it: "5.5" gives
    // "055", ".5" gives "005", and an empty display an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},      {"28.5", "285"}, {"28.015000", "28015000"}, {"5.5", "055"},
        {".5", "005"}, {"155", "155"},  {"155.05", "1505"}};
    for (const auto& [display, stored] : cases)
        EXPECT_EQ(DisplayToStored(display), QByteArray(stored)) << display;
}

TEST_F(FrequencyTest, StoredToDisplay) {
    // Blank, zeros() or FFFFFFFF texts carry no frequency; they show as empty and are not flagged
    // as not numeric.
    const std::pair<FixedText<8>, const char*> cases[] = {
        {FixedText<8>::fromBytes("28015000"), "28.015000"},
        {FixedText<8>::fromBytes("285"), "28.500000"},
        {FixedText<8>(), ""},
        {FixedText<8>::zeros(), ""},
        {FixedText<8>::fromBytes("FFFFFFFF"), ""},
    };
    for (const auto& [stored, display] : cases) {
        const StoredDisplay shown = StoredToDisplay(ctx.doc, stored);
        EXPECT_EQ(shown.text, QString(display)) << stored.raw().toStdString();
        EXPECT_FALSE(shown.notNumeric);
    }

    // A damaged stored text: the lower band limit, and the caller is to say "Not IsNumeric".
    band(1);
    // A stored text that is neither a frequency nor one of those empty forms shows as the band's
    // lower limit, 25.615000 for band 1, with notNumeric set for the caller to report.
    const StoredDisplay damaged = StoredToDisplay(ctx.doc, FixedText<8>::fromBytes("28A15000"));
    EXPECT_EQ(damaged.text, "25.615000");
    EXPECT_TRUE(damaged.notNumeric);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST(Band, ParseBandLimits) {
    struct Case {
        const char* text;
        int64_t lowerHz, upperHz;
    };
    // The " - " separator is needed: "to", an empty text and non-numbers all fall back to 100 to
    // 500 MHz. Limits are read as megahertz with or without the unit, so "136 - 174" gives 136 and
    // 174 MHz.
    const Case cases[] = {
        {"28.000000 - 29.700000 MHz", 28000000, 29700000},
        {"25.615000 - 30.105000 MHz", 25615000, 30105000},
        {"28.000000 to 29.700000 MHz", 100000000, 500000000},
        {"", 100000000, 500000000},
        {"abc - def MHz", 100000000, 500000000},
        {"136 - 174", 136000000, 174000000},
    };
    for (const auto& c : cases) {
        const BandLimits l = ParseBandLimits(c.text);
        EXPECT_EQ(l.lower.hz(), c.lowerHz) << c.text;
        EXPECT_EQ(l.upper.hz(), c.upperHz) << c.text;
    }
}

TEST(Band, FlagsAndTexts) {
    // BandFlagOf gives 1 for band 1's text, and 0 for band 0's text and an unknown one.
    EXPECT_EQ(BandFlagOf(kBand1Text), 1);
    EXPECT_EQ(BandFlagOf(kBand0Text), 0);
    EXPECT_EQ(BandFlagOf("anything"), 0);
    EXPECT_EQ(BandTextOf(1), kBand1Text);
    EXPECT_EQ(BandTextOf(0), kBand0Text);
    EXPECT_EQ(BandTextOf(4), kBand0Text);

    // SetBand keeps the text, together with the limits parsed from it, in the state.
    DocumentState state;
    SetBand(state, kBand1Text);
    EXPECT_EQ(state.bandText, kBand1Text);
    EXPECT_EQ(state.bandLower.hz(), 25615000);
    EXPECT_EQ(state.bandUpper.hz(), 30105000);
}

TEST(Band, TruncateCountsStepsFromTheLowerLimit) {
    DocumentState state;
    const auto cut = [&](int64_t hz) { return TruncateTo10Hz(state, Frequency::fromHz(hz)).hz(); };
    EXPECT_EQ(cut(28012346), 28012340);
    EXPECT_EQ(cut(29700000), 29700000);
    // A lower limit off the 10 Hz grid moves the steps with it.
    SetBand(state, "28.000005 - 29.700000 MHz");
    // Steps are counted from the band's lower limit: with 28000005 as the limit, 28000027 lies 22
    // Hz above it and is cut to 20, giving 28000025.
    EXPECT_EQ(cut(28000027), 28000025);
    EXPECT_EQ(cut(28000005), 28000005);
}

TEST(Hex, ByteToHex2) {
    // Two uppercase hex digits, with a leading zero below 0x10.
    EXPECT_EQ(ByteToHex2(0x05), "05");
    EXPECT_EQ(ByteToHex2(0xAB), "AB");
    EXPECT_EQ(ByteToHex2(0x00), "00");
    EXPECT_EQ(ByteToHex2(0xFF), "FF");
}

} // namespace
} // namespace qm
