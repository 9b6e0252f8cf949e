// The factory tool's settings in mysetup.ini: the serial keys shared with the programming
// program and the entry word and answer of the radio's factory information mode.
#include "EmulatorOptions.h"
#include "common/IniFile.h"
#include "infotool/ToolSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using infotool::LoadToolSettings;

TEST(ToolSettingsTest, MissingFileGivesTheDefaultsOfTheRadioEmulator) {
    QTemporaryDir dir;
    const infotool::ToolSettings s = LoadToolSettings(dir.filePath(QStringLiteral("none.ini")));
    const emulator::EmulatorOptions radio = emulator::ParseEmulatorOptions({}).options;
    EXPECT_EQ(s.entryWord, radio.factory.startWord);
    EXPECT_EQ(s.entryAnswer, radio.factory.answer);
    EXPECT_EQ(s.comPort, 1);
    EXPECT_EQ(s.handshaking, 0);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_TRUE(s.problems.isEmpty());
}

TEST(ToolSettingsTest, BadValuesAreReportedAndTheDefaultsUsed) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mysetup.ini"));
    IniFile settings(ini);
    settings.write(QStringLiteral("factory"), QStringLiteral("EntryWord"),
                   QStringLiteral("service"));
    settings.write(QStringLiteral("factory"), QStringLiteral("EntryAnswer"), QStringLiteral("SVX"));
    settings.write(QStringLiteral("language"), QStringLiteral("StopBit"), QStringLiteral("x"));
    const infotool::ToolSettings loaded = LoadToolSettings(ini);
    EXPECT_EQ(loaded.entryWord, QByteArray("SERVICE"));
    EXPECT_EQ(loaded.entryAnswer, QByteArray("SV"));
    EXPECT_EQ(loaded.stopBits, 1);
    ASSERT_EQ(loaded.problems.size(), 2);
    EXPECT_TRUE(loaded.problems[0].contains(QStringLiteral("\"service\"")));

    settings.write(QStringLiteral("factory"), QStringLiteral("EntryWord"),
                   QStringLiteral("FACTORY"));
    settings.write(QStringLiteral("factory"), QStringLiteral("EntryAnswer"), QStringLiteral("FX"));
    settings.write(QStringLiteral("language"), QStringLiteral("StopBit"), QStringLiteral("2"));
    settings.write(QStringLiteral("language"), QStringLiteral("Handshaking"), QStringLiteral("3"));
    const infotool::ToolSettings good = LoadToolSettings(ini);
    EXPECT_EQ(good.entryWord, QByteArray("FACTORY"));
    EXPECT_EQ(good.entryAnswer, QByteArray("FX"));
    EXPECT_EQ(good.stopBits, 2);
    EXPECT_EQ(good.handshaking, 3);
    EXPECT_TRUE(good.problems.isEmpty());
}

} // namespace
} // namespace qm::test
