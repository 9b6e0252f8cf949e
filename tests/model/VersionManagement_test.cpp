/*
 * Checks StartMatchingVersion and the question shown when versions do not match. The fixture gives
 * the context a launcher that records each path it is asked to start and answers with its result
 * field. It also sets a version table whose entries pair a program version with the version that
 * program handles. A start returns a status, the path it tried and, on failure, a cause; the
 * program asks to exit only after a successful start, and no call shows a prompt.
 */
#include "model/AppContext.h"
#include "model/VersionManagement.h"
#include "support/AppFixture.h"
#include "support/RecordingLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qm {
namespace {

using test::RecordingLauncher;

struct VersionManagementTest : test::AppFixture {
    RecordingLauncher launcher;

    void SetUp() override {
        ctx.launcher = &launcher;
        ctx.paths.installFolder = "/opt/kavel";
        // Two entries handle V500, and the tests rely on V510 coming before V520.
        useVersionTable({"V600V600", "V510V500", "V520V500"});
    }
};

TEST_F(VersionManagementTest, QuestionTexts) {
    // Versions are shown with a dot after the first digit, so V500 becomes V5.00, and the kind
    // picks the DataFile or Firmware wording.
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V500", kVersionKindDataFile),
              "incompatible version. It may cause unknown error.To start the corresponding "
              "software version, or not?\r\nDataFile version is V5.00\r\nprogramming software "
              "is V6.00");
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V710", kVersionKindFirmware),
              "incompatible version. It may cause unknown error.To start the corresponding "
              "software version, or not?\r\nFirmware version is V7.10\r\nprogramming software "
              "is V6.00");
    // The Chinese interface uses its own sentences with the same version formatting.
    ctx.languageId = kChinese;
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V500", kVersionKindDataFile),
              QString::fromUtf8("版本不兼容，有可能引起未知错误，是否启动对应版本软件？\r\n"
                                "数据文件版本为 V5.00\r\n写频软件版本为 V6.00"));
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V500", kVersionKindFirmware),
              QString::fromUtf8("版本不兼容，有可能引起未知错误，是否启动对应版本软件？\r\n"
                                "固件版本为 V5.00\r\n写频软件版本为 V6.00"));
}

// The first entry that handles V500 is V510, so that folder under the install folder is started
// and an exit is requested.
TEST_F(VersionManagementTest, StartsTheFirstVersionThatHandlesIt) {
    const VersionStart start = StartMatchingVersion(ctx, "V500");
    EXPECT_TRUE(start);
    EXPECT_EQ(start.status, VersionStartStatus::Started);
    EXPECT_EQ(start.path, "/opt/kavel/V510/QM_8300");
    EXPECT_EQ(launcher.started, QStringList{"/opt/kavel/V510/QM_8300"});
    EXPECT_TRUE(ctx.exitRequested);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(VersionManagementTest, NoVersionHandlesIt) {
    const VersionStart start = StartMatchingVersion(ctx, "V700");
    EXPECT_EQ(start.status, VersionStartStatus::NoSuchVersion);
    EXPECT_EQ(start.version, "V700");
    EXPECT_TRUE(start.path.isEmpty());
    EXPECT_TRUE(start.cause.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(ctx.exitRequested);

    ctx.versions = VersionTable{}; // an empty table starts nothing
    EXPECT_EQ(StartMatchingVersion(ctx, "V600").status, VersionStartStatus::NoSuchVersion);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// A launcher that refuses still yields the path it tried and a cause naming it, and the program
// does not exit.
TEST_F(VersionManagementTest, AFailedStartIsReturnedAndTheProgramGoesOn) {
    launcher.result = false;
    const VersionStart refused = StartMatchingVersion(ctx, "V500");
    EXPECT_EQ(refused.status, VersionStartStatus::NotStarted);
    EXPECT_EQ(refused.path, "/opt/kavel/V510/QM_8300");
    EXPECT_TRUE(refused.cause.contains("/opt/kavel/V510/QM_8300"));
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_FALSE(ctx.exitRequested);

    // With no launcher the start fails the same way, again without a prompt.
    ctx.launcher = nullptr;
    const VersionStart noLauncher = StartMatchingVersion(ctx, "V500");
    EXPECT_EQ(noLauncher.status, VersionStartStatus::NotStarted);
    EXPECT_FALSE(ctx.exitRequested);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

} // namespace
} // namespace qm
