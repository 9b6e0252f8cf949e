#include "model/AppContext.h"
#include "model/Frequency.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Bytes5 = std::array<uint8_t, 5>;

struct FrequencyTest : test::AppFixture {
    void band(int flag) { SetBand(ctx.doc, BandTextOf(flag)); }
};

struct TypedCase {
    int band;
    const char* typed;
    bool clamp; // transmit column
    const char* display;
    bool warned;
};

TEST_F(FrequencyTest, NormalizeFrequencyFollowsTheBand) {
    const TypedCase cases[] = {
        {0, "28.015", false, "28.015000", false},
        {0, "29.6999", false, "29.699900", false},
        {0, "28.01234", false, "28.012340", false},
        {0, "28.0123456", false, "28.012340", false},
        {0, "28.000015", false, "28.000010", false},
        {0, "27.5", false, "", true},
        {0, "27.5", true, "28.000000", true},
        {0, "30", true, "29.700000", true},
        {0, "30", false, "", true},
        {0, "abc", true, "28.000000", true},
        {0, "abc", false, "", true},
        {0, "29.7", false, "29.700000", false},
        {0, " 28.5 ", false, "28.500000", false},
        {0, "28,5", true, "28.000000", true},
        {1, "25.61", false, "", true},
        {1, "25.615", false, "25.615000", false},
        {1, "30.105", false, "30.105000", false},
        {1, "30.2", true, "30.105000", true},
        {1, "25.61599", false, "25.615990", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.clamp ? " tx" : " rx"));
        band(c.band);
        prompt.shown.clear();
        EXPECT_EQ(NormalizeFrequency(ctx, c.typed, c.clamp), QString(c.display));
        if (c.warned) {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown[0].text, "Frequency is out of range.");
            EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
            EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty());
        }
    }
}

TEST_F(FrequencyTest, WarningIsInTheCurrentLanguage) {
    ctx.languageId = kChinese;
    EXPECT_EQ(CheckFrequency(ctx, 27.0, false), 0.0);
    EXPECT_EQ(prompt.lastText(), QString::fromUtf8("频率超出范围。"));
}

struct ChainCase {
    const char* typed;
    const char* stored;
    Bytes5 image;
    const char* readBack; // display after writing to the radio and reading back
};

TEST_F(FrequencyTest, TypedToStoredToImageAndBack) {
    const ChainCase cases[] = {
        {"28.015", "28015000", {0x28, 0x01, 0x50, 0, 0}, "28.015000"},
        {"29.6999", "29699900", {0x29, 0x69, 0x99, 0, 0}, "29.699900"},
        {"28.01234", "28012340", {0x28, 0x01, 0x23, 0, 0}, "28.012300"},
        {"28.000015", "28000010", {0x28, 0x00, 0x00, 0, 0}, "28.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString display = NormalizeFrequency(ctx, c.typed, false);
        const QByteArray stored = DisplayToStored(display);
        EXPECT_EQ(stored, QByteArray(c.stored));
        const Bytes5 image = StoredToImage(FixedText<8>::fromBytes(stored));
        EXPECT_EQ(image, c.image);
        const auto back = ImageToStored(image.data());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(StoredToDisplay(ctx, FixedText<8>::fromBytes(*back)), QString(c.readBack));
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(FrequencyTest, ImageToStoredAppliesTheFineOffset) {
    struct Case {
        Bytes5 image;
        std::optional<QByteArray> stored;
    };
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
    EXPECT_EQ(FineOffsetHz(withOffset.data()), (256 + 5) * 10);
    // A radio channel below 10 MHz shows and goes back to the radio as the same frequency.
    const Bytes5 low = {0x09, 0x50, 0x00, 0x00, 0x00};
    const auto stored = FixedText<8>::fromBytes(*ImageToStored(low.data()));
    EXPECT_EQ(StoredToDisplay(ctx, stored), QStringLiteral("9.500000"));
    EXPECT_EQ(StoredToImage(stored), low);
}

TEST_F(FrequencyTest, StoredToImageWritesOnlyDigitTexts) {
    struct Case {
        FixedText<8> stored;
        Bytes5 image;
    };
    const Bytes5 none = {0xFF, 0xFF, 0xFF, 0x00, 0x00};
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
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},      {"28.5", "285"}, {"28.015000", "28015000"}, {"5.5", "055"},
        {".5", "005"}, {"155", "155"},  {"155.05", "1505"}};
    for (const auto& [display, stored] : cases)
        EXPECT_EQ(DisplayToStored(display), QByteArray(stored)) << display;
}

TEST_F(FrequencyTest, StoredToDisplay) {
    EXPECT_EQ(StoredToDisplay(ctx, FixedText<8>::fromBytes("28015000")), "28.015000");
    EXPECT_EQ(StoredToDisplay(ctx, FixedText<8>::fromBytes("285")), "28.500000");
    EXPECT_EQ(StoredToDisplay(ctx, FixedText<8>()), "");
    EXPECT_EQ(StoredToDisplay(ctx, FixedText<8>::zeros()), "");
    EXPECT_EQ(StoredToDisplay(ctx, FixedText<8>::fromBytes("FFFFFFFF")), "");
    EXPECT_TRUE(prompt.shown.isEmpty());

    // A damaged stored text: the box, then the lower band limit.
    band(1);
    EXPECT_EQ(StoredToDisplay(ctx, FixedText<8>::fromBytes("28A15000")), "25.615000");
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, "Not IsNumeric");
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
}

TEST(Band, ParseBandLimits) {
    struct Case {
        const char* text;
        double lower, upper;
    };
    const Case cases[] = {
        {"28.000000 - 29.700000 MHz", 28.0, 29.7},
        {"25.615000 - 30.105000 MHz", 25.615, 30.105},
        {"28.000000 to 29.700000 MHz", 100.0, 500.0},
        {"", 100.0, 500.0},
        {"abc - def MHz", 100.0, 500.0},
        {"136 - 174", 136.0, 174.0},
    };
    for (const auto& c : cases) {
        const BandLimits l = ParseBandLimits(c.text);
        EXPECT_DOUBLE_EQ(l.lower, c.lower) << c.text;
        EXPECT_DOUBLE_EQ(l.upper, c.upper) << c.text;
    }
}

TEST(Band, FlagsAndTexts) {
    EXPECT_EQ(BandFlagOf(kBand1Text), 1);
    EXPECT_EQ(BandFlagOf(kBand0Text), 0);
    EXPECT_EQ(BandFlagOf("anything"), 0);
    EXPECT_EQ(BandTextOf(1), kBand1Text);
    EXPECT_EQ(BandTextOf(0), kBand0Text);
    EXPECT_EQ(BandTextOf(4), kBand0Text);

    DocumentState state;
    SetBand(state, kBand1Text);
    EXPECT_EQ(state.bandText, kBand1Text);
    EXPECT_DOUBLE_EQ(state.bandLowerMHz, 25.615);
    EXPECT_DOUBLE_EQ(state.bandUpperMHz, 30.105);
}

TEST(Band, TruncateCountsStepsFromTheLowerLimit) {
    DocumentState state;
    EXPECT_DOUBLE_EQ(TruncateTo10Hz(state, 28.0123456), 28.01234);
    EXPECT_DOUBLE_EQ(TruncateTo10Hz(state, 29.7), 29.7);
    // A lower limit off the 10 Hz grid moves the steps with it.
    SetBand(state, "28.000005 - 29.700000 MHz");
    EXPECT_DOUBLE_EQ(TruncateTo10Hz(state, 28.000027), 28.000025);
    EXPECT_DOUBLE_EQ(TruncateTo10Hz(state, 28.000005), 28.000005);
}

TEST(Hex, ByteToHex2) {
    EXPECT_EQ(ByteToHex2(0x05), "05");
    EXPECT_EQ(ByteToHex2(0xAB), "AB");
    EXPECT_EQ(ByteToHex2(0x00), "00");
    EXPECT_EQ(ByteToHex2(0xFF), "FF");
}

} // namespace
} // namespace qm
