// The factory tool's settings in mysetup.ini: the serial keys shared with the programming
// program and the entry word and answer of the radio's factory information mode.
#include "EmulatorOptions.h"
#include "common/IniFile.h"
#include "common/SettingsFile.h"
#include "infotool/ToolSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using infotool::LoadToolSettings;

// With no settings file the entry word and answer must equal what the emulator parses from an
// empty argument list, so the tool and a radio started without options agree. The serial keys fall
// back to COM1, handshaking 0 and one stop bit, and nothing is reported as a problem.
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

// The installation's file sits in inst/language beside a program path in inst/V600, and holds only
// comPort 4. ResolveToolSettingsFile is asked twice, before and after the mark file is created in
// that directory. XDG_CONFIG_HOME points into the temporary directory for the duration, so the
// per-user copy is made there and not in the real configuration.
TEST(ToolSettingsTest, TheSettingsFileOfAnInstallationWithAndWithoutTheMark) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("inst/V600/QM_8300Svc"));
    const QString installFile = dir.filePath(QStringLiteral("inst/language/mysetup.ini"));
    IniFile(installFile)
        .write(QStringLiteral("language"), QStringLiteral("comPort"), QStringLiteral("4"));
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString unmarked = infotool::ResolveToolSettingsFile(program);
    QFile mark(QFileInfo(installFile).dir().filePath(kPerUserSettingsMark));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    const QString marked = infotool::ResolveToolSettingsFile(program);
    // qgetenv gives a null array for a variable that was not set, so that case unsets it again
    // instead of leaving it set to an empty value.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(unmarked, installFile);
    // The same copy the programming program uses, seeded from the installation's file.
    EXPECT_EQ(marked, dir.filePath(QStringLiteral("config/QM_8300/mysetup.ini")));
    // comPort 4 was only ever written to the installation's file, so reading it from the per-user
    // path shows the copy was seeded from that file.
    EXPECT_EQ(LoadToolSettings(marked).comPort, 4);
}

// Three bad values go in: a lowercase entry word, a three-letter answer and a non-numeric StopBit.
// The loaded word, answer and stop bits are the ones expected here. Only two problems are listed,
// the entry word's first with the rejected text quoted, then the answer's.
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
    EXPECT_EQ(loaded.problems[0].id, infotool::ToolText::BadEntryWord);
    EXPECT_TRUE(loaded.problems[0].text.contains(QStringLiteral("\"service\"")));
    EXPECT_EQ(loaded.problems[1].id, infotool::ToolText::BadEntryAnswer);

    // The same file is rewritten with acceptable values. Each is taken as written, including two
    // stop bits and handshaking 3, and the list is empty, so nothing from the earlier load is
    // carried over.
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
