// The reply timer over a QTimer: with an owner it is found by its name among the owner's
// children, it runs out once, and it never calls a link that has gone, whichever of the two
// goes first.
#include "common/WaitTimer.h"
#include "support/EventLoopWait.h"
#include "support/TimerFiring.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace qm::test {
namespace {

TEST(QtWaitTimer, OwnedTimerIsFoundByItsNameAndRunsOutOnce) {
    QObject owner;
    QtWaitTimer timer(&owner);
    int timeouts = 0;
    timer.onTimeout = [&] { ++timeouts; };
    auto* found = owner.findChild<QTimer*>(QStringLiteral("WaitTimer"));
    ASSERT_NE(found, nullptr);

    EXPECT_FALSE(timer.isActive());
    timer.start(60000);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(FireTimer(found));
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(timer.isActive()) << "one-shot";

    timer.start(60000);
    timer.stop();
    EXPECT_FALSE(FireTimer(found)) << "a stopped wait does not run out";
    EXPECT_EQ(timeouts, 1);
}

TEST(QtWaitTimer, GoneBeforeItsOwnerItCallsNobody) {
    QObject owner;
    int timeouts = 0;
    {
        QtWaitTimer timer(&owner);
        timer.onTimeout = [&] { ++timeouts; };
        timer.start(60000);
    }
    // The QTimer stays with its owner until the owner goes, stopped and cut off.
    auto* left = owner.findChild<QTimer*>(QStringLiteral("WaitTimer"));
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->isActive());
    EXPECT_TRUE(EmitTimeout(left));
    EXPECT_EQ(timeouts, 0);
}

TEST(QtWaitTimer, OwnerGoneFirstLeavesAWaitThatNeverRuns) {
    auto owner = std::make_unique<QObject>();
    QtWaitTimer timer(owner.get());
    timer.start(60000);
    owner.reset(); // the window closes while a wait is under way
    EXPECT_FALSE(timer.isActive());
    timer.start(60000);
    EXPECT_FALSE(timer.isActive());
    timer.stop();
}

TEST(QtWaitTimer, WithoutOwnerTheWaitRunsOutOnTheEventLoop) {
    QtWaitTimer timer;
    int timeouts = 0;
    timer.onTimeout = [&] { ++timeouts; };
    timer.start(1);
    EXPECT_TRUE(WaitFor([&] { return timeouts > 0; }));
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(timer.isActive());
}

} // namespace
} // namespace qm::test
