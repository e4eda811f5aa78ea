#include <gtest/gtest.h>

#include "games/backgammon_lobby/model/LimitBounds.h"
#include "platform/Trace.h"

namespace {

using bglobby::LimitBounds;

class LobbyLimitBoundsTest : public ::testing::Test {
protected:
    void SetUp() override { LimitBounds::parseData(link::Json::array()); }
    void TearDown() override { LimitBounds::parseData(link::Json::array()); }

    static link::Json limits(std::initializer_list<std::pair<double, int>> entries) {
        link::Json list = link::Json::array();
        for (const auto& [money, series] : entries)
            list.push_back({{"MaxAmount", money}, {"SeriaMaxScore", series}});
        return list;
    }
};

TEST_F(LobbyLimitBoundsTest, FirstEntryCoveringTheStakeAnswers) {
    LimitBounds::parseData(limits({{5, 3}, {15, 5}, {25, 7}}));
    struct Case {
        double stake;
        int series;
    };
    const Case cases[] = {{0, 3}, {5, 3}, {5.01, 5}, {15, 5}, {25, 7}, {30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(c.stake), c.series) << c.stake;
    EXPECT_EQ(LimitBounds::getMoneyBoundBySeriesBound(4), 15);
    EXPECT_EQ(LimitBounds::getMoneyBoundBySeriesBound(8), 0);
}

TEST_F(LobbyLimitBoundsTest, ServerOrderDecidesNotTheSize) {
    LimitBounds::parseData(limits({{25, 7}, {5, 3}}));
    EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(4), 7);
}

TEST_F(LobbyLimitBoundsTest, EmptyTableAnswersZero) {
    EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(1), 0);
    EXPECT_EQ(LimitBounds::getMoneyBoundBySeriesBound(1), 0);
    EXPECT_FALSE(LimitBounds::getBoundById(1).has_value());
}

TEST_F(LobbyLimitBoundsTest, ALaterReplyReplacesTheTable) {
    LimitBounds::parseData(limits({{5, 3}, {15, 5}}));
    LimitBounds::parseData(limits({{100, 9}}));
    EXPECT_EQ(LimitBounds::bounds().size(), 1u);
    EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(5), 9);
}

TEST_F(LobbyLimitBoundsTest, BoundByIdIsOneBased) {
    LimitBounds::parseData(limits({{5, 3}, {15, 5}}));
    LimitBounds::addBound(40, 11);
    EXPECT_FALSE(LimitBounds::getBoundById(0).has_value());
    EXPECT_EQ(LimitBounds::getBoundById(1)->seriesBound, 3);
    EXPECT_EQ(LimitBounds::getBoundById(3)->moneyBound, 40);
    EXPECT_FALSE(LimitBounds::getBoundById(4).has_value());
}

TEST_F(LobbyLimitBoundsTest, BadElementsAreSkippedAndANonListKeepsTheTable) {
    platform::TraceCapture trace;
    LimitBounds::parseData(link::Json::parse(
        R"([{"MaxAmount": 5, "SeriaMaxScore": 3}, {"MaxAmount": "x"}, 7, {"MaxAmount": "15", "SeriaMaxScore": "5"}])"));
    ASSERT_EQ(LimitBounds::bounds().size(), 2u);
    EXPECT_EQ(LimitBounds::getSeriesBoundByMoneyBound(10), 5);
    EXPECT_TRUE(trace.contains("limit bound skipped"));
    LimitBounds::parseData(link::Json("not a list"));
    EXPECT_EQ(LimitBounds::bounds().size(), 2u);
}

}  // namespace
