#include "link/utils/Timer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "support/ManualClock.h"

namespace {

using link::Timer;
using testing_support::ManualClock;

// Records the timer's events with the count seen inside each.
struct Recorder {
    explicit Recorder(Timer& timer) {
        timer.addEventListener(Timer::TIMER, this, [this, &timer](platform::Event&) {
            events << QStringLiteral("timer:%1").arg(timer.currentCount());
        });
        timer.addEventListener(Timer::TIMER_COMPLETE, this, [this, &timer](platform::Event&) {
            events << QStringLiteral("complete:%1").arg(timer.currentCount());
        });
    }
    QStringList events;
};

TEST(Timer, PollsAtAThirdOfTheInterval) {
    EXPECT_EQ(Timer(1000).pollPeriodMs(), 333);
    EXPECT_EQ(Timer(5000).pollPeriodMs(), 1666);
    EXPECT_EQ(Timer(1).pollPeriodMs(), 1);
}

TEST(Timer, TicksOncePerInterval) {
    ManualClock clock;
    Timer timer(1000);
    Recorder recorder(timer);
    timer.start();
    clock.advance(999);
    EXPECT_EQ(timer.currentCount(), 0);
    clock.advance(10'000 - 999);
    EXPECT_EQ(timer.currentCount(), 9);  // the tenth interval began at 10000; its poll comes at 10989
    clock.advance(1000);
    EXPECT_EQ(timer.currentCount(), 10);
}

TEST(Timer, TicksLostAcrossAStall) {
    ManualClock clock;
    Timer timer(1000);
    Recorder recorder(timer);
    timer.start();
    clock.advance(1400);
    ASSERT_EQ(timer.currentCount(), 1);
    // The app stalls: five seconds pass without a poll.
    clock.setTimerBase(5000);
    clock.advance(333);  // one poll finds six intervals elapsed and gives a single tick
    EXPECT_EQ(timer.currentCount(), 2);
    clock.advance(333);
    EXPECT_EQ(timer.currentCount(), 2);
    // The next tick comes when the following whole interval is entered (7000 on the timer).
    clock.advance(7000 - clock.getTimer() - 1);
    EXPECT_EQ(timer.currentCount(), 2);
    clock.advance(400);
    EXPECT_EQ(timer.currentCount(), 3);
}

TEST(Timer, RepeatCountCompletesAndResetsCount) {
    ManualClock clock;
    Timer timer(1000, 3);
    Recorder recorder(timer);
    timer.start();
    clock.advance(10'000);
    EXPECT_EQ(recorder.events, (QStringList{"timer:1", "timer:2", "timer:3", "complete:3"}));
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.isStarted());
}

TEST(Timer, StartStopReset) {
    ManualClock clock;
    Timer timer(1000);
    timer.start();
    clock.advance(1500);
    ASSERT_EQ(timer.currentCount(), 1);

    timer.start();  // already started: the origin stays, the next tick comes at the 2331 ms poll
    clock.advance(900);
    EXPECT_EQ(timer.currentCount(), 2);

    timer.stop();
    EXPECT_FALSE(timer.isStarted());
    EXPECT_EQ(timer.currentCount(), 2);
    clock.advance(5000);
    EXPECT_EQ(timer.currentCount(), 2);

    timer.start();       // measures from the new start and goes on from the count at the stop
    clock.advance(999);  // the third poll finds 999 ms elapsed
    EXPECT_EQ(timer.currentCount(), 2);
    clock.advance(400);
    EXPECT_EQ(timer.currentCount(), 3);

    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.isStarted());
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(Timer, SurvivesClockWrapAround) {
    ManualClock clock;
    clock.setTimerBase(std::numeric_limits<qint32>::max() - 500);
    Timer timer(1000);
    timer.start();
    clock.advance(1400);
    EXPECT_EQ(timer.currentCount(), 1);
}

TEST(Timer, ListenerMayDestroyTheTimer) {
    ManualClock clock;
    auto timer = std::make_unique<Timer>(1000, 1);
    timer->addEventListener(Timer::TIMER, &clock, [&timer](platform::Event&) { timer.reset(); });
    timer->start();
    clock.advance(2000);
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

}  // namespace
