/*
 * Checks the shared table that maps a stake limit to the longest series allowed: how replies fill
 * it and how it is looked up.
 */
#include <gtest/gtest.h>

#include "games/backgammon_lobby/model/LimitBounds.h"
#include "platform/Trace.h"

namespace {

using bglobby::LimitBounds;

class LobbyLimitBoundsTest : public ::testing::Test {
protected:
    // The table is static, so an empty list is parsed before and after each test to clear it.
    void SetUp() override { LimitBounds::parseData(link::Json::array()); }
    void TearDown() override { LimitBounds::parseData(link::Json::array()); }

    static link::Json limits(std::initializer_list<std::pair<double, int>> entries) {
        link::Json list = link::Json::array();
        for (const auto& [money, series] : entries)
            list.push_back({{"MaxAmount", money}, {"SeriaMaxScore", series}});
        return list;
    }
};

TEST_F(LobbyLimitBoundsTest, ALaterReplyReplacesTheTable) {
    LimitBounds::parseData(limits({{5, 3}, {15, 5}}));
    LimitBounds::parseData(limits({{100, 9}}));
    EXPECT_EQ(LimitBounds::bounds().size(), 1u);
    // The old table would give 3 for a stake of 5; now the single bound of 100 covers it and gives
    // 9.
    EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(5), 9);
}

TEST_F(LobbyLimitBoundsTest, BadElementsAreSkippedAndANonListKeepsTheTable) {
    platform::TraceCapture trace;
    LimitBounds::parseData(link::Json::parse(
        R"([{"MaxAmount": 5, "SeriaMaxScore": 3}, {"MaxAmount": "x"}, 7, {"MaxAmount": "15", "SeriaMaxScore": "5"}])"));
    ASSERT_EQ(LimitBounds::bounds().size(), 2u);
    // 10 is above the bound of 5 and within 15, so the second entry answers, although its numbers
    // came as text.
    EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(10), 5);
    EXPECT_TRUE(trace.contains("limit bound skipped"));
    LimitBounds::parseData(link::Json("not a list"));
    EXPECT_EQ(LimitBounds::bounds().size(), 2u);
}

}  // namespace
