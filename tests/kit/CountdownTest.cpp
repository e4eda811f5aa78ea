/*
 * Runs kit::Countdown on a manual clock and records each shown second with its ratio, and the time
 * at which zero is acted on. start() shows the first value at once and every later one comes from
 * a tick as the clock advances. The settings decide whether zero is shown before the end and
 * whether a second is taken off before the first showing, which moves the end by a tick.
 */
#include <gtest/gtest.h>

#include <QString>

#include <utility>
#include <vector>

#include "kit/Countdown.h"
#include "support/ManualClock.h"

namespace {

// What a countdown showed, and when it reached zero, on the manual clock.
struct CountdownRun {
    // Declared before the countdown so that it exists first and is destroyed last.
    testing_support::ManualClock clock;
    kit::Countdown countdown;
    std::vector<std::pair<int, double>> shown;
    std::vector<qint64> zeroAt;

    // Both handlers hold this object's address, so a run must stay where it was built and not be
    // copied or moved.
    explicit CountdownRun(kit::CountdownSettings settings = {}) : countdown(settings) {
        countdown.setOnShow([this](int seconds, double ratio) { shown.emplace_back(seconds, ratio); });
        countdown.setOnZero([this] { zeroAt.push_back(clock.now()); });
    }
    std::vector<int> seconds() const {
        std::vector<int> out;
        for (const auto& each : shown) out.push_back(each.first);
        return out;
    }
};

}  // namespace

TEST(CountdownTest, ShowsEverySecondDownToZeroAndActsOnTheTickThatShowsZero) {
    CountdownRun run;
    run.countdown.start(3, 10);
    EXPECT_EQ(run.seconds(), std::vector<int>{3});
    // One millisecond short of the end only the ticks at 1000 and 2000 have run. The next
    // millisecond shows 0 and acts in the same tick.
    run.clock.advance(2999);
    EXPECT_EQ(run.seconds(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(run.zeroAt.empty());
    run.clock.advance(1);
    EXPECT_EQ(run.seconds(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(run.zeroAt, std::vector<qint64>{3000});
    EXPECT_FALSE(run.countdown.isRunning());
    run.clock.advance(5000);
    EXPECT_EQ(run.shown.size(), 4u);
    // The ratio is taken against the full time of 10 and not the 3 started with: 3 / 10 = 0.3.
    EXPECT_DOUBLE_EQ(run.shown[0].second, 0.3);
}

TEST(CountdownTest, WithoutZeroShownItActsOneTickAfterTheLastSecond) {
    CountdownRun run(kit::CountdownSettings{false, 1000});
    // It shows 2 at once and 1 after 1000 ms; the tick at 2000 acts without showing a 0.
    run.countdown.start(2, 60);
    run.clock.advance(2000);
    EXPECT_EQ(run.seconds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(run.zeroAt, std::vector<qint64>{2000});
}

// The domino move clock: 25 of 25 shows 24 at once, 0 after 24 s, and ends on the 25th second.
TEST(CountdownTest, CountingBeforeShowingShowsOneLessAtOnceAndEndsATickAfterZero) {
    kit::CountdownSettings settings;
    settings.countsBeforeShowing = true;
    CountdownRun run(settings);
    run.countdown.start(25, 25);
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].first, 24);
    EXPECT_DOUBLE_EQ(run.shown[0].second, 24.0 / 25);
    run.clock.advance(24000);
    EXPECT_EQ(run.shown.back().first, 0);
    // From 24 down to 0 makes 25 values, the first at once and the rest over 24 ticks.
    EXPECT_EQ(run.shown.size(), 25u);
    EXPECT_TRUE(run.countdown.isRunning());
    run.clock.advance(1000);
    EXPECT_FALSE(run.countdown.isRunning());
    EXPECT_EQ(run.zeroAt, std::vector<qint64>{25000});
    EXPECT_EQ(run.shown.size(), 25u) << "the ending tick shows nothing";

    struct Case {
        int start;
        std::vector<int> shown;
    };
    // A start of 1 shows 0 immediately and still runs for one more tick. At 0 or below there is
    // nothing left to take off, so nothing is shown and it does not run.
    for (const Case& c : {Case{1, {0}}, Case{0, {}}, Case{-3, {}}}) {
        CountdownRun short_run(settings);
        short_run.countdown.start(c.start, 10);
        EXPECT_EQ(short_run.seconds(), c.shown) << c.start;
        EXPECT_EQ(short_run.countdown.isRunning(), c.start > 0) << c.start;
    }

    // Set from outside while running, the next tick counts from there; a full time of 0 gives 0.
    CountdownRun set(settings);
    set.countdown.start(10, 0);
    EXPECT_DOUBLE_EQ(set.shown.back().second, 0);
    set.countdown.setTimeAmount(3);
    // The tick takes one off the new amount before showing it: 3 becomes 2.
    set.clock.advance(1000);
    EXPECT_EQ(set.shown.back().first, 2);
}

// A start at or below zero must never count on below zero: it stops on its first tick.
TEST(CountdownTest, AStartAtOrBelowZeroStopsAtOnce) {
    for (const int start : {0, -1, -40}) {
        CountdownRun run;
        run.countdown.start(start, 30);
        // The value is raised to 0 before it is shown, so -40 never appears, and zero is acted on
        // inside start() at time 0.
        EXPECT_EQ(run.seconds(), std::vector<int>{0}) << start;
        EXPECT_EQ(run.zeroAt, std::vector<qint64>{0}) << start;
        EXPECT_FALSE(run.countdown.isRunning()) << start;
        run.clock.advance(3000);
        EXPECT_EQ(run.shown.size(), 1u) << start;
    }
}

TEST(CountdownTest, RatioIsClampedAndZeroForNoFullTime) {
    struct Case {
        int seconds;
        int full;
        double ratio;
    };
    // More than the full time gives 1 and negative seconds give 0. A full time of 0 or less gives
    // 0 without dividing by it.
    for (const Case& c : {Case{5, 10, 0.5}, Case{10, 10, 1}, Case{15, 10, 1}, Case{3, 0, 0}, Case{3, -5, 0},
                          Case{-2, 10, 0}}) {
        EXPECT_DOUBLE_EQ(kit::Countdown::ratioOf(c.seconds, c.full), c.ratio) << c.seconds << "/" << c.full;
    }
}

TEST(CountdownTest, StopKeepsTheSecondsAndZeroNeverComes) {
    CountdownRun run;
    run.countdown.start(5, 5);
    run.clock.advance(2000);
    // Stopped after showing 3. Ten more seconds bring no further value and no zero.
    run.countdown.stop();
    run.clock.advance(10000);
    EXPECT_EQ(run.seconds(), (std::vector<int>{5, 4, 3}));
    EXPECT_TRUE(run.zeroAt.empty());
}

TEST(CountdownTest, AZeroHandlerMayDestroyTheCountdown) {
    testing_support::ManualClock clock;
    auto countdown = std::make_unique<kit::Countdown>();
    // The handler deletes the object that is calling it, so after this call the countdown must not
    // touch its own members again.
    countdown->setOnZero([&] { countdown.reset(); });
    countdown->start(1, 1);
    clock.advance(1000);
    EXPECT_EQ(countdown, nullptr);
}
