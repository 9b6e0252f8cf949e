/*
 * Tests the write-safety steps kept in section [backup] of the settings file. LoadWriteSafety and
 * SaveWriteSafety read and store the backup-before-write and verify-after-write flags.
 * TellVerifyResult compares what the radio holds with what was written and shows a single prompt.
 * KeepBackupBeforeWrite saves the image to a timestamped file in the configured folder, or reports
 * that nothing was written.
 */
#include "app/Backups.h"
#include "app/WriteSafety.h"
#include "app/WriteVerify.h"
#include "common/IniFile.h"
#include "support/ScriptedPrompt.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qm {
namespace {

// Each test gets a fresh temporary mysetup.ini, and ctx is declared after prompt because members
// are initialised in declaration order.
class WriteSafetyTest : public ::testing::Test {
protected:
    WriteSafetyTest() { ctx.paths.settingsFile = dir.filePath(QStringLiteral("mysetup.ini")); }
    QTemporaryDir dir;
    test::ScriptedPrompt prompt;
    AppContext ctx{prompt};
};

// Section [backup]: 1 turns a step on; anything else, or nothing, leaves it off.
TEST_F(WriteSafetyTest, SettingsFileTurnsTheStepsOn) {
    // Section and key names match regardless of case and a 1 surrounded by spaces counts, but 2 or
    // yes leave the step off.
    const struct {
        const char* file;
        WriteSafety expected;
    } cases[] = {
        {"", {false, false}},
        {"[language]\r\nCurrentLanguage=1\r\n", {false, false}},
        {"[Backup]\r\nbeforewrite=1\r\n", {true, false}},
        {"[backup]\r\nBeforeWrite=0\r\nVerifyAfterWrite= 1 \r\n", {false, true}},
        {"[backup]\r\nBeforeWrite=2\r\nVerifyAfterWrite=yes\r\n", {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(test::WriteWholeFile(ctx.paths.settingsFile, c.file));
        EXPECT_EQ(LoadWriteSafety(ctx), c.expected);
    }

    QString error;
    ASSERT_TRUE(SaveWriteSafety(ctx, {true, true}, &error));
    EXPECT_EQ(LoadWriteSafety(ctx), (WriteSafety{true, true}));
    const IniFile ini(ctx.paths.settingsFile);
    EXPECT_EQ(ini.read(kBackupSection, kBackupBeforeWriteKey), QStringLiteral("1"));
    EXPECT_EQ(ini.read(kBackupSection, kVerifyAfterWriteKey), QStringLiteral("1"));
}

TEST_F(WriteSafetyTest, VerifyResultListsTheDifferencesUpToALimit) {
    // Every written byte is 0x11. The radio's copy then gets 0x12 in its first N channel-slot
    // bytes, which makes N differences.
    RadioImage written{};
    written.fill(0x11);
    const struct {
        int differences;
        int detailLines;
        const char* lastLine;
    } cases[] = {
        {0, 0, ""},
        {1, 1,
         "0x0010 channel 1 of group A, receive frequency: written 0x11, the radio holds 0x12"},
        {kVerifyDetailLines + 50, kVerifyDetailLines + 1, "... and 50 more differences"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.differences);
        ctx.image = written;
        for (int i = 0; i < c.differences; ++i)
            ctx.image[size_t(kChannelSlotsStart + i)] = 0x12;
        prompt.shown.clear();
        // The result is true only when nothing differs, and either way exactly one prompt is
        // shown.
        EXPECT_EQ(TellVerifyResult(ctx, written), c.differences == 0);
        ASSERT_EQ(prompt.shown.size(), 1);
        if (c.differences == 0) {
            EXPECT_EQ(prompt.lastText(), englishText(TextId::MsgVerifyDone));
            EXPECT_EQ(prompt.shown[0].detail, QString());
            continue;
        }
        EXPECT_EQ(prompt.lastText(), englishText(TextId::MsgVerifyFailed));
        const QStringList lines = prompt.shown[0].detail.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.detailLines);
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.lastLine));
    }
}

TEST_F(WriteSafetyTest, BackupBeforeWriteKeepsTheImageOrSaysNothingWasWritten) {
    ctx.image.fill(0x5A);
    ctx.radio.modelCode = "KT41";
    IniFile(ctx.paths.settingsFile)
        .write(kBackupSection, kBackupFolderKey, dir.filePath(QStringLiteral("kept")));
    // A fixed time makes the backup's file name predictable.
    const QDateTime now(QDate(2026, 12, 13), QTime(14, 5, 9));
    const QString path = KeepBackupBeforeWrite(ctx, now);
    // The name is the date, the time and the model code, placed in the folder named by [backup].
    EXPECT_EQ(path, dir.filePath(QStringLiteral("kept/2026-12-13_14-05-09_KT41.img")));
    EXPECT_EQ(test::ReadWholeFile(path), QByteArray(kImageSize, 0x5A));
    EXPECT_TRUE(prompt.shown.isEmpty());

    ASSERT_TRUE(test::WriteWholeFile(dir.filePath(QStringLiteral("file")), "x"));
    IniFile(ctx.paths.settingsFile)
        .write(kBackupSection, kBackupFolderKey, dir.filePath(QStringLiteral("file/kept")));
    EXPECT_EQ(KeepBackupBeforeWrite(ctx, now), QString());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.lastText(), englishText(TextId::MsgBackupFailed) + QStringLiteral("\r\n") +
                                     englishText(TextId::MsgNothingWritten));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
    EXPECT_FALSE(prompt.shown[0].detail.isEmpty());
}

} // namespace
} // namespace qm
