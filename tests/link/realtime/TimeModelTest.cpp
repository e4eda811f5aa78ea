/*
 * Drives the two server-time models with a manual clock: a test stores an estimate, advances the
 * clock and reads back the estimate plus the time passed. The light model holds on to a stored
 * estimate until it is released, while the heavy one ignores the fixing flag. Both are singletons,
 * so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include "link/realtime/TimeModelHeavy.h"
#include "link/realtime/TimeModelLight.h"
#include "support/ManualClock.h"

using link::TimeModelHeavy;
using link::TimeModelLight;

namespace {

// The models are process-wide; each test starts from an unfixed zero estimate.
class TimeModelTest : public ::testing::Test {
protected:
    TimeModelTest() {
        TimeModelLight::getInstance().setServerTimeStatic(false);
        TimeModelLight::getInstance().setMServerTime(0);
        // Storing an estimate fixes the light model, so it is released again here; otherwise a
        // test's own first estimate would be ignored.
        TimeModelLight::getInstance().setServerTimeStatic(false);
        TimeModelHeavy::getInstance().setMServerTime(0);
    }
    testing_support::ManualClock clock;
};

}  // namespace

TEST_F(TimeModelTest, BothReportZeroBeforeAnyEstimate) {
    clock.advance(1000);
    EXPECT_EQ(TimeModelLight::getInstance().getServerTime(), 0);
    EXPECT_EQ(TimeModelHeavy::getInstance().getServerTime(), 0);
}

TEST_F(TimeModelTest, LightModelKeepsItsFirstEstimateUntilUnfixed) {
    auto& light = TimeModelLight::getInstance();
    light.setMServerTime(500);
    light.setMServerTime(900);
    EXPECT_EQ(light.getMServerTime(), 500);
    EXPECT_TRUE(light.isServerTimeStatic());
    light.setServerTimeStatic(false);
    light.setMServerTime(900);
    EXPECT_EQ(light.getMServerTime(), 900);
    clock.advance(100);
    EXPECT_EQ(light.getServerTime(), 1000);
    light.dispose();
    EXPECT_EQ(light.getMServerTime(), 900);  // disposing changes nothing
}

TEST_F(TimeModelTest, HeavyModelAdvancesItsEstimateWithTheClock) {
    auto& heavy = TimeModelHeavy::getInstance();
    heavy.setMServerTime(500);
    clock.advance(250);
    EXPECT_EQ(heavy.getServerTime(), 750);
    heavy.setServerTimeStatic(true);
    EXPECT_FALSE(heavy.isServerTimeStatic());
    heavy.reset();
    clock.advance(10);
    // reset keeps the estimate of 500 and restarts the elapsed time, giving 500 + 10; without it
    // the sum would be 500 + 250 + 10 = 760.
    EXPECT_EQ(heavy.getServerTime(), 510);
}
