/*
 * Checks a countdown that draws its remaining seconds and calls back once at zero. ManualClock
 * replaces real waiting: a test starts the count, advances the time by hand and reads what the
 * callbacks wrote into a CountdownLog. The log keeps ticks and the final "zero" in one list, so
 * their order is checked along with their values.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "games/backgammon_game/controller/CountdownClock.h"
#include "support/ManualClock.h"

namespace {

using bg::CountdownClock;

// Each drawn tick as "left:ratio", and "zero" when the count reaches it.
struct CountdownLog {
    // Both callbacks keep a pointer to this log, so it must stay in place while the count can
    // still tick.
    void start(CountdownClock& clock, int timeAmount, int maxTimeAmount) {
        clock.start(
            timeAmount, maxTimeAmount,
            [this](int left, double ratio) { lines << QString("%1:%2").arg(left).arg(ratio); },
            [this] { lines << "zero"; });
    }
    QStringList lines;
};

TEST(CountdownClockTest, CountsDownOnceASecondAndActsAtZero) {
    testing_support::ManualClock time;
    CountdownClock countdown;
    CountdownLog log;
    log.start(countdown, 3, 4);
    // The first tick is drawn by start itself, before any time passes: 3 of 4 seconds give 0.75.
    EXPECT_EQ(log.lines, QStringList{"3:0.75"});
    time.advance(2000);
    EXPECT_EQ(log.lines, (QStringList{"3:0.75", "2:0.5", "1:0.25"}));
    EXPECT_TRUE(countdown.isRunning());
    time.advance(1000);
    EXPECT_EQ(log.lines.mid(3), (QStringList{"0:0", "zero"}));
    EXPECT_FALSE(countdown.isRunning());
    // Three ticks, "0:0" and "zero" make five lines; a count that is over must add none.
    time.advance(5000);
    EXPECT_EQ(log.lines.size(), 5);
}

TEST(CountdownClockTest, AStartAtOrBelowZeroStopsAtOnceAndNoFullTimeDrawsAnEmptyBar) {
    const struct {
        int timeAmount;
        int maxTimeAmount;
        QStringList lines;
    } rows[] = {
        {0, 0, {"0:0", "zero"}},     // a link lost before any table data
        {-5, 30, {"0:0", "zero"}},
        {0, 30, {"0:0", "zero"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.timeAmount);
        testing_support::ManualClock time;
        CountdownClock countdown;
        CountdownLog log;
        log.start(countdown, row.timeAmount, row.maxTimeAmount);
        EXPECT_EQ(log.lines, row.lines);
        EXPECT_FALSE(countdown.isRunning());
        time.advance(3000);
        EXPECT_EQ(log.lines, row.lines);
    }
    // A full time of zero or less must not be divided by.
    EXPECT_EQ(CountdownClock::ratio(5, 0), 0.0);
    EXPECT_EQ(CountdownClock::ratio(5, -1), 0.0);
    EXPECT_EQ(CountdownClock::ratio(40, 30), 1.0) << "more seconds than the full time fill the bar";
}

TEST(CountdownClockTest, StoppedOrRestartedCountsNeverReachTheOldZero) {
    testing_support::ManualClock time;
    CountdownClock countdown;
    CountdownLog log;
    log.start(countdown, 2, 2);
    countdown.stop();
    time.advance(5000);
    EXPECT_EQ(log.lines, QStringList{"2:1"});

    CountdownLog second;
    log.start(countdown, 5, 5);
    // The second start replaces the callbacks of the first, which had drawn only its opening tick.
    // After one second just the new log may reach zero.
    second.start(countdown, 1, 1);
    time.advance(1000);
    EXPECT_EQ(second.lines, (QStringList{"1:1", "0:0", "zero"}));
    EXPECT_FALSE(log.lines.contains("zero"));
}

}  // namespace
