// The splash window: closed by its timer or at once by a click, never twice.
#include "app/widgets/frmSplash.h"
#include "support/StagedInstallation.h"
#include "support/TimerFiring.h"

#include <QCoreApplication>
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
    QPointer<QTimer> timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());

    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("picLogo")), Qt::LeftButton);
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(timer->isActive());
    // A timeout already on its way when the click came: nothing more happens.
    EXPECT_TRUE(EmitTimeout(timer));
    EXPECT_EQ(done.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()); // closed and gone
}

TEST(SplashTest, MissingPictureStillShowsAndClosesByTheTimer) {
    QPointer<frmSplash> splash = new frmSplash(QStringLiteral("/nonexistent/StartE.jpg"));
    QSignalSpy done(splash.data(), &frmSplash::closedToMainWindow);
    splash->Form_Load();
    splash->show();
    EXPECT_FALSE(splash->hasPicture());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(FireTimer(splash->findChild<QTimer*>(QStringLiteral("Timer1"))));
    EXPECT_EQ(done.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()); // closed and gone
}

} // namespace
} // namespace qm::test
