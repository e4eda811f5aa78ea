/*
 * Checks timer order, repetition, cancelling and counter wrap on a hand-driven clock, then runs
 * the Qt clock on a real event loop. Creating a ManualClock makes platform::clock() refer to it,
 * so code under test starts timers there while the test moves time with advance().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/Clock.h"
#include "platform/QtClock.h"
#include "support/ManualClock.h"

using testing_support::ManualClock;

TEST(ManualClock, TimersOfEqualDueTimeFireInStartOrder) {
    ManualClock clock;
    QStringList order;
    platform::clock().callLater(100, [&] { order << "first"; });
    platform::clock().callLater(50, [&] { order << "early"; });
    platform::clock().callLater(100, [&] { order << "second"; });
    // Stops one millisecond short of the two timers due at 100.
    clock.advance(99);
    EXPECT_EQ(order, QStringList{"early"});
    clock.advance(1);
    EXPECT_EQ(order, (QStringList{"early", "first", "second"}));
}

TEST(ManualClock, RepeatingTimerFiresOncePerPeriodAcrossALongAdvance) {
    ManualClock clock;
    QList<qint32> firedAt;
    platform::clock().start(1000, true, [&] { firedAt << platform::clock().getTimer(); });
    // The callbacks read their own due times, 1000 to 10000, not the end of the advance. The last
    // 500 ms complete no period.
    clock.advance(10'500);
    ASSERT_EQ(firedAt.size(), 10);
    EXPECT_EQ(firedAt.first(), 1000);
    EXPECT_EQ(firedAt.last(), 10'000);
    EXPECT_EQ(platform::clock().getTimer(), 10'500);
}

TEST(ManualClock, CallbackMayCancelAndStartTimers) {
    ManualClock clock;
    int ticks = 0;
    // Declared before the timer starts because the callback captures it by reference and reads the
    // id later, when it cancels.
    platform::TimerId repeating = 0;
    repeating = platform::clock().start(10, true, [&] {
        if (++ticks == 3) platform::clock().cancel(repeating);
    });
    int chained = 0;
    // The outer timer fires at 5 and starts one due at 10, which still falls within the same
    // advance.
    platform::clock().callLater(5, [&] { platform::clock().callLater(5, [&] { ++chained; }); });
    clock.advance(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ManualClock, ScopedTimerCancelsWhenDestroyed) {
    ManualClock clock;
    int fired = 0;
    {
        platform::ScopedTimer t;
        t.start(10, true, [&] { ++fired; });
        // Fires at 10 and 20; the destructor then cancels before the tick due at 30.
        clock.advance(25);
    }
    clock.advance(100);
    EXPECT_EQ(fired, 2);
}

TEST(Clock, ElapsedIsWrapSafe) {
    struct Case {
        qint32 from, to, expected;
    } cases[] = {
        {0, 1000, 1000},
        {2'147'483'000, -2'147'483'000, 1296},  // across the signed wrap
        {-10, 10, 20},
        {500, 400, -100},
    };
    // In the wrap case, 647 steps reach the largest value, one more wraps to the smallest, and 648
    // follow, which makes 1296.
    for (const Case& c : cases) EXPECT_EQ(platform::Clock::elapsed(c.from, c.to), c.expected) << c.from << " " << c.to;
}

TEST(ManualClock, GetTimerWrapsLikeA32BitCounter) {
    ManualClock clock;
    // Only 47 below the largest signed value, so advancing by 100 carries the reading into the
    // negatives.
    clock.setTimerBase(2'147'483'600);
    const qint32 before = platform::clock().getTimer();
    clock.advance(100);
    EXPECT_LT(platform::clock().getTimer(), 0);
    EXPECT_EQ(platform::Clock::elapsed(before, platform::clock().getTimer()), 100);
}

TEST(QtClock, OneShotAndRepeatingTimersRunOnTheEventLoop) {
    platform::QtClock clock;
    int once = 0, repeated = 0;
    clock.callLater(5, [&] { ++once; });
    const platform::TimerId r = clock.start(2, true, [&] { ++repeated; });
    // Bounds the wait at five seconds, so a timer that does not fire fails the test instead of
    // hanging it.
    QElapsedTimer wait;
    wait.start();
    while ((once == 0 || repeated < 3) && wait.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    clock.cancel(r);
    EXPECT_EQ(once, 1);
    // The loop may go on for the one-shot timer after three repeats, so the count has no exact
    // value.
    EXPECT_GE(repeated, 3);
    EXPECT_FALSE(clock.isActive(r));
}
