// The splash window: closed by its timer or at once by a click, never twice.
#include "app/widgets/frmSplash.h"
#include "support/StagedInstallation.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

QString splashPicture() {
    return QStringLiteral(QM_PROGRAM_DIR "/StartE.jpg");
}

TEST(SplashTest, ClickShowsTheMainWindowAtOnceAndTheTimerNeverFiresAfterwards) {
    QPointer<frmSplash> splash = new frmSplash(splashPicture());
    QSignalSpy done(splash.data(), &frmSplash::closedToMainWindow);
    splash->Form_Load();
    splash->show();
    ASSERT_TRUE(splash->hasPicture());
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_TRUE(timer->isActive());

    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("picLogo")), Qt::LeftButton);
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(timer->isActive());
    QTest::qWait(2600); // past the timer's interval: nothing more happens
    EXPECT_EQ(done.count(), 1);
    EXPECT_TRUE(splash.isNull()); // closed and gone
}

TEST(SplashTest, MissingPictureStillShowsAndClosesByTheTimer) {
    auto* splash = new frmSplash(QStringLiteral("/nonexistent/StartE.jpg"));
    QSignalSpy done(splash, &frmSplash::closedToMainWindow);
    splash->Form_Load();
    splash->show();
    EXPECT_FALSE(splash->hasPicture());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(done.wait(5000));
    EXPECT_EQ(done.count(), 1);
}

} // namespace
} // namespace qm::test
