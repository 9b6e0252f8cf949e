// The emulator's series of radios: the order the radios come in, a radio that comes back with
// what it was left with, faults for chosen radios, the serial numbers after the list, and the
// options that ask for all of it.
#include "EmulatorOptions.h"
#include "RadioSeries.h"

#include "common/LinkFrames.h"

#include <gtest/gtest.h>

namespace qm::emulator {
namespace {

constexpr int kSeriesWeakCell = 0x100;

RadioMemory blankMemory() {
    RadioMemory memory;
    memory.fill(0xFF);
    return memory;
}

QByteArray serialIn(const RadioProtocol& radio) {
    const auto* field =
        reinterpret_cast<const char*>(radio.memory().data()) + kInformationAddress + kSerialOffset;
    return QByteArray(field, kSerialWidth);
}

// The radio of the line takes sixteen bytes of fill at the weak cell's block.
void writeBlock(RadioProtocol& radio, char fill) {
    radio.receive("PROGRAM");
    radio.receive(DataBlock(kSeriesWeakCell, QByteArray(16, fill)));
    radio.receive(EndCommand());
}

TEST(RadioSeries, NextSerialCountsTheTrailingDigitsUp) {
    const struct {
        QByteArray serial, next;
    } cases[] = {
        {"2026121300000001", "2026121300000002"},
        {"A0099", "A0100"},
        {"999", "1000"},
        {"RADIO", "RADIO2"},
        {"X9Y9", "X9Y10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextSerial(c.serial), c.next) << c.serial.constData();
}

TEST(RadioSeries, RadiosComeInOrderAndOneThatComesBackKeepsWhatItWasLeftWith) {
    RadioSeries series({{"S1", "S2", "S1"}, {}}, {}, {}, {}, blankMemory());
    QList<QByteArray> seen{series.currentSerial()};
    writeBlock(series.current(), '\x42');
    series.current().receive("PROGRAM"); // left in programming mode
    for (int i = 0; i < 4; ++i) {
        series.swap();
        seen << series.currentSerial();
        EXPECT_EQ(serialIn(series.current()), series.currentSerial().leftJustified(16, '\0'));
        if (series.currentSerial() == "S1") {
            EXPECT_EQ(series.current().memory()[kSeriesWeakCell], 0x42);
            EXPECT_EQ(series.current().mode(), RadioProtocol::Mode::Idle) << "switched on afresh";
        }
    }
    // After the list: new radios, counted up from the last one listed, never one seen before.
    EXPECT_EQ(seen, (QList<QByteArray>{"S1", "S2", "S1", "S3", "S4"}));
    // No two radios hold the same memory.
    const auto& radios = series.radios();
    ASSERT_EQ(radios.size(), 4u);
    for (auto a = radios.begin(); a != radios.end(); ++a)
        for (auto b = std::next(a); b != radios.end(); ++b)
            EXPECT_NE(a->second->memory(), b->second->memory())
                << a->first.constData() << " " << b->first.constData();
}

TEST(RadioSeries, FaultsStrikeOnlyTheRadiosNamed) {
    FaultPlan weak;
    weak.weakCell = kSeriesWeakCell;
    for (const QList<QByteArray>& faultRadios : {QList<QByteArray>{"S2"}, QList<QByteArray>{}}) {
        SCOPED_TRACE(faultRadios.isEmpty() ? "every radio" : "S2 only");
        RadioSeries series({{"S1", "S2", "S3"}, faultRadios}, {}, weak, {}, blankMemory());
        QList<QByteArray> flipped;
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                series.swap();
            writeBlock(series.current(), '\x42');
            if (series.current().memory()[kSeriesWeakCell] != 0x42)
                flipped << series.currentSerial();
        }
        EXPECT_EQ(flipped,
                  faultRadios.isEmpty() ? (QList<QByteArray>{"S1", "S2", "S3"}) : faultRadios);
    }
}

TEST(RadioSeries, OptionsOfTheSeries) {
    const struct {
        QStringList args;
        QString error; // empty: accepted
    } cases[] = {
        {{"--series", "A1,B2", "--fault-radio", "B2", "--weak-cell", "100", "--swap-gap", "0",
          "--save", "/tmp/r_{serial}.img"},
         {}},
        {{"--fault-radio", "B2"}, "--fault-radio, --swap-gap and --swap-after need --series"},
        {{"--swap-after", "500"}, "--fault-radio, --swap-gap and --swap-after need --series"},
        {{"--series", "A1", "--save", "/tmp/r.img"},
         "with --series, --save needs {serial} in its file name"},
        {{"--series", "A1,,B2"}, "bad value for --series: A1,,B2"},
        {{"--series", "12345678901234567"}, "bad value for --series: 12345678901234567"},
        {{"--series", "A/1"}, "bad value for --series: A/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ParsedEmulatorOptions parsed = ParseEmulatorOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
    }
    const EmulatorOptions o = ParseEmulatorOptions(cases[0].args).options;
    EXPECT_TRUE(o.series);
    EXPECT_EQ(o.seriesPlan.serials, (QList<QByteArray>{"A1", "B2"}));
    EXPECT_EQ(o.seriesPlan.faultRadios, QList<QByteArray>{"B2"});
    EXPECT_EQ(o.swapGapMs, 0);
    EXPECT_EQ(SeriesSaveFile(o.saveFile, "B2"), QStringLiteral("/tmp/r_B2.img"));
}

} // namespace
} // namespace qm::emulator
