/*
 * Puts one player's move clock and time bank on a stage and drives them with a manual clock, then
 * reads the labels, the bar masks and the running flags. Starting from a whole number of seconds
 * above zero shows one second less at once, and the expected labels are worked out from that. Time
 * adds up within a test, because reading a settled bar moves the clock too. Both ways of setting a
 * clock are covered: a start, which counts down, and an update, which puts a ratio and seconds on
 * show directly.
 */
#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>
#include <memory>

#include "games/domino_game/view/ViewOfUserTime.h"
#include "kit/ViewOfTimeBox.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ManualClock.h"

// A player's move clock and time bank on the manual clock: what the bars show and when the
// counting ends.
namespace {

class ClocksTest : public ::testing::Test {
protected:
    ClocksTest() { stage->addChild(clocks); }

    QString moveLabel() const { return clocks->actionBar()->label()->text(); }
    QString bankLabel() const { return clocks->bankBar()->label()->text(); }
    // The bar's fill as a fraction of its full width, once its glide is over (within one frame
    // when a running clock starts the next glide on the same tick).
    static constexpr double kFrame = 0.02;
    // Each call moves the clock by 1100 ms, so a clock that is running counts down once more;
    // later steps in a test have to allow for that.
    double settled(kit::ViewOfTimeBox& bar) {
        clock.advance(1100);
        return bar.masker()->width() / bar.fullWidth();
    }

    // Declared first, so the manual clock is in place before the stage and the view are built and
    // goes after the fixture's hold on them ends.
    testing_support::ManualClock clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<dom::ViewOfUserTime> clocks = std::make_shared<dom::ViewOfUserTime>(490);
};

TEST_F(ClocksTest, TheBankBarIsRightAlignedToTheWidth) {
    EXPECT_DOUBLE_EQ(clocks->actionBar()->x(), 0);
    EXPECT_DOUBLE_EQ(clocks->bankBar()->x() + clocks->bankBar()->width(), 490);
}

TEST_F(ClocksTest, AMoveClockShowsASecondLessAtOnceAndStopsATickAfterZero) {
    clocks->startActionTime(25, 25);
    EXPECT_EQ(moveLabel(), "0:24");
    EXPECT_NEAR(settled(*clocks->actionBar()), 24.0 / 25, kFrame);
    // The settled() call above already used 1100 ms, so this brings the total to exactly 24 s: 24
    // shown at the start less 24 ticks is 0:00.
    clock.advance(24000 - 1100);
    EXPECT_EQ(moveLabel(), "0:00");
    EXPECT_TRUE(clocks->actionTimeRunning());
    clock.advance(1000);
    EXPECT_FALSE(clocks->actionTimeRunning()) << "the 25th second ends the counting";
    EXPECT_NEAR(settled(*clocks->actionBar()), 0, 1e-6);
    EXPECT_FALSE(clocks->timeBankRunning());
}

TEST_F(ClocksTest, ShortStartsShowZeroOrLeaveTheBarAsItWas) {
    clocks->startActionTime(1, 30);
    EXPECT_EQ(moveLabel(), "0:00");
    clock.advance(1000);
    EXPECT_FALSE(clocks->actionTimeRunning());
    // Gives the label and the bar known values, 0:15 and one half, that the start with 0 seconds
    // below must leave alone.
    clocks->updateActionTime(0.5, 15);
    EXPECT_NEAR(settled(*clocks->actionBar()), 0.5, 1e-6);
    clocks->startActionTime(0, 30);
    EXPECT_FALSE(clocks->actionTimeRunning());
    EXPECT_EQ(moveLabel(), "0:15");
    EXPECT_NEAR(settled(*clocks->actionBar()), 0.5, 1e-6);
}

TEST_F(ClocksTest, StartingTheBankStopsTheMoveClockWhichKeepsItsBar) {
    // 20 shows as 0:19 at once, and three ticks later as 0:16.
    clocks->startActionTime(20, 20);
    clock.advance(3000);
    EXPECT_EQ(moveLabel(), "0:16");
    clocks->startTimeBank(75, 120);
    EXPECT_EQ(bankLabel(), "1:14");
    EXPECT_FALSE(clocks->actionTimeRunning());
    clock.advance(5000);
    EXPECT_EQ(moveLabel(), "0:16");
    EXPECT_EQ(bankLabel(), "1:09");

    clocks->stopTimeBank();
    clock.advance(5000);
    EXPECT_EQ(bankLabel(), "1:09") << "a stop keeps what the bars show";
    EXPECT_FALSE(clocks->timeBankRunning());
    clocks->startActionTime(10, 10);
    clocks->stopActionTime();
    EXPECT_FALSE(clocks->actionTimeRunning());
    EXPECT_FALSE(clocks->timeBankRunning());
}

TEST_F(ClocksTest, RatiosAreClampedAndZeroForNoMaximum) {
    clocks->startActionTime(30, 0);
    EXPECT_EQ(moveLabel(), "0:29");
    EXPECT_NEAR(settled(*clocks->actionBar()), 0, kFrame) << "a maximum of 0 shows an empty bar";
    clocks->startTimeBank(50, -10);
    EXPECT_NEAR(settled(*clocks->bankBar()), 0, kFrame);
    clocks->startTimeBank(200, 120);
    EXPECT_NEAR(settled(*clocks->bankBar()), 1, kFrame) << "more than the maximum fills the bar, no more";
    // The bank has to stand still from here on, or its own ticks would move the bar away from the
    // ratios set in the loop.
    clocks->stopTimeBank();

    struct Case {
        double given, shown;
    };
    // NaN fails every comparison, so a clamp made of plain comparisons can let it through; it has
    // to give an empty bar, while infinity gives a full one.
    for (const Case c :
         {Case{1.7, 1}, Case{-0.5, 0}, Case{0.25, 0.25}, Case{std::numeric_limits<double>::quiet_NaN(), 0},
          Case{std::numeric_limits<double>::infinity(), 1}}) {
        clocks->updateTimeBank(c.given, 10);
        EXPECT_NEAR(settled(*clocks->bankBar()), c.shown, kFrame) << c.given;
    }
}

TEST_F(ClocksTest, ASetMoveTimeIsWhereTheRunningClockGoesOn) {
    clocks->startActionTime(60, 60);
    // Unlike a start, an update shows the seconds as given: 0:10, not 0:09. The clock started at
    // 60 keeps running and takes its next second off the new value.
    clocks->updateActionTime(10.0 / 60, 10);
    EXPECT_EQ(moveLabel(), "0:10");
    clock.advance(1000);
    EXPECT_EQ(moveLabel(), "0:09");
    EXPECT_EQ(clocks->actionTime(), 9);
}

}  // namespace
