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
        useVersionTable({"V600V600", "V510V500", "V520V500"});
    }
};

TEST_F(VersionManagementTest, QuestionTexts) {
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V500", kVersionKindDataFile),
              "incompatible version. It may cause unknown error.To start the corresponding "
              "software version, or not?\r\nDataFile version is V5.00\r\nprogramming software "
              "is V6.00");
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V710", kVersionKindFirmware),
              "incompatible version. It may cause unknown error.To start the corresponding "
              "software version, or not?\r\nFirmware version is V7.10\r\nprogramming software "
              "is V6.00");
    ctx.languageId = kChinese;
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V500", kVersionKindDataFile),
              QString::fromUtf8("版本不兼容，有可能引起未知错误，是否启动对应版本软件？\r\n"
                                "数据文件版本为 V5.00\r\n写频软件版本为 V6.00"));
    EXPECT_EQ(BuildVersionQuestion(ctx, "V600", "V500", kVersionKindFirmware),
              QString::fromUtf8("版本不兼容，有可能引起未知错误，是否启动对应版本软件？\r\n"
                                "固件版本为 V5.00\r\n写频软件版本为 V6.00"));
}

TEST_F(VersionManagementTest, StartsTheFirstVersionThatHandlesIt) {
    EXPECT_TRUE(StartMatchingVersion(ctx, "V500"));
    EXPECT_EQ(launcher.started, QStringList{"/opt/kavel/V510/QM_8300"});
    EXPECT_TRUE(ctx.exitRequested);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(VersionManagementTest, NoVersionHandlesIt) {
    EXPECT_FALSE(StartMatchingVersion(ctx, "V700"));
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(ctx.exitRequested);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, "Fail to start the software. This version does not exist.");
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);

    ctx.versions = VersionTable{}; // an empty table starts nothing
    EXPECT_FALSE(StartMatchingVersion(ctx, "V600"));
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(VersionManagementTest, AFailedStartIsReportedAndTheProgramGoesOn) {
    launcher.result = false;
    EXPECT_FALSE(StartMatchingVersion(ctx, "V500"));
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_FALSE(ctx.exitRequested);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, "Fail to start the software. This version does not exist.");
    EXPECT_TRUE(prompt.shown[0].detail.contains("/opt/kavel/V510/QM_8300"));

    ctx.launcher = nullptr;
    EXPECT_FALSE(StartMatchingVersion(ctx, "V500"));
    EXPECT_FALSE(ctx.exitRequested);
    EXPECT_EQ(prompt.shown.size(), 2);
}

} // namespace
} // namespace qm
