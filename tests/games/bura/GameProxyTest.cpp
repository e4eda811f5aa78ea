/*
 * Checks the state holder of a game table: its start values, how it picks a stake range out of two
 * lists of limit rows, and what a reset clears. The tests set public fields, often with parsed
 * JSON, and read the outcome through limits() or getLimitsByScore(), which work on whatever
 * currency and rows are set at the moment of the call. The last test goes through the shared
 * facade instead, emptying it before and after so that no registration leaks into another test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/LobbyProxy.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace {

using bura::GameProxy;
using bura::StakeLimits;
using link::Json;

TEST(GameProxyTest, StartValues) {
    GameProxy proxy;
    EXPECT_EQ(proxy.name(), QStringLiteral("Bura.gameProxy"));
    EXPECT_TRUE(proxy.canDoAction);
    // NaN marks an amount that has not arrived yet, which keeps it apart from a real 0. It
    // compares unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(proxy.ballance));
    EXPECT_TRUE(std::isnan(proxy.stake));
    EXPECT_FALSE(proxy.playerCards.has_value());
    EXPECT_EQ(proxy.limits(), StakeLimits{});
    EXPECT_EQ(bura::LobbyProxy().gameType, 1);  // the lobby opens on the three-card tab
}

TEST(GameProxyTest, LimitsTakeTheLastRowOfTheCurrentCurrency) {
    GameProxy proxy;
    proxy.currency = 2;
    proxy.currencyLimits = Json::parse(R"([
        {"CurrencyId": 2, "MinBet": 1, "MaxBet": 10},
        {"CurrencyId": 1, "MinBet": 5, "MaxBet": 50},
        {"CurrencyId": 2, "MinBet": 0.5, "MaxBet": 20}])");
    // Rows one and three both belong to currency 2. The later one replaces the earlier, giving 0.5
    // to 20 and not 1 to 10.
    EXPECT_EQ(proxy.limits(), (StakeLimits{0.5, 20}));
    proxy.currency = 1;
    EXPECT_EQ(proxy.limits(), (StakeLimits{5, 50}));
    // No row carries currency 3, so the answer falls back to the default range and does not keep
    // that of currency 1.
    proxy.currency = 3;
    EXPECT_EQ(proxy.limits(), StakeLimits{});
    // The currency id matches exactly: 1.7 is not currency 1.
    proxy.currencyLimits = Json::parse(R"([{"CurrencyId": 1.7, "MinBet": 9, "MaxBet": 90}])");
    proxy.currency = 1;
    EXPECT_EQ(proxy.limits(), StakeLimits{});
    proxy.currencyLimits = Json::array();
    EXPECT_EQ(proxy.limits(), StakeLimits{});
}

TEST(GameProxyTest, LimitsByScoreMatchTheEndsFirstThenARangeHoldingTheScore) {
    GameProxy proxy;
    proxy.currency = 1;
    proxy.createTableLimits = Json::parse(R"([
        {"CurrencyId": 1, "StartScore": 1, "FinishScore": 3, "MinAmount": 1, "MaxAmount": 30},
        {"CurrencyId": 2, "StartScore": 5, "FinishScore": 7, "MinAmount": 9, "MaxAmount": 90},
        {"CurrencyId": 1, "StartScore": 5, "FinishScore": 11, "MinAmount": 2, "MaxAmount": 200}])");
    const struct {
        int score;
        StakeLimits expected;
    } cases[] = {{1, {1, 30}}, {3, {1, 30}}, {2, {1, 30}}, {5, {2, 200}}, {11, {2, 200}}, {7, {2, 200}},
                 {12, {0, 0}}, {0, {0, 0}}};
    // Score 2 is no row's end but lies within 1 to 3. Score 7 is an end only in the row of
    // currency 2, which is passed over, so it falls into 5 to 11 and gets 2 to 200. Scores 0 and
    // 12 lie outside both rows of currency 1.
    for (const auto& c : cases) EXPECT_EQ(proxy.getLimitsByScore(c.score), c.expected) << c.score;
    // An end score wins over a range that holds the score, whatever the row order.
    proxy.createTableLimits = Json::parse(R"([
        {"CurrencyId": 1, "StartScore": 3, "FinishScore": 7, "MinAmount": 1, "MaxAmount": 10},
        {"CurrencyId": 1, "StartScore": 5, "FinishScore": 5, "MinAmount": 4, "MaxAmount": 40},
        {"CurrencyId": 1, "StartScore": 1, "FinishScore": 11, "MinAmount": 2, "MaxAmount": 20}])");
    EXPECT_EQ(proxy.getLimitsByScore(5), (StakeLimits{4, 40}));
    // Score 6 is no row's end, while 3 to 7 and 1 to 11 both hold it. The later row is taken here
    // too, hence 2 to 20.
    EXPECT_EQ(proxy.getLimitsByScore(6), (StakeLimits{2, 20}));
}

TEST(GameProxyTest, BadLimitRowsAreTracedAndSkipped) {
    platform::TraceCapture trace;
    GameProxy proxy;
    proxy.currency = 1;
    proxy.currencyLimits = Json::parse(R"([7, {"CurrencyId": "1", "MinBet": "2.5", "MaxBet": null}])");
    // The bare 7 is skipped without ending the search. In the second row the texts "1" and "2.5"
    // are read as numbers, and the null maximum becomes 0 and is traced by its field name.
    EXPECT_EQ(proxy.limits(), (StakeLimits{2.5, 0}));
    EXPECT_TRUE(trace.contains("not a record"));
    EXPECT_TRUE(trace.contains("MaxBet"));
    proxy.createTableLimits = Json::parse(R"({"CurrencyId": 1})");
    EXPECT_EQ(proxy.getLimitsByScore(1), StakeLimits{});
    EXPECT_TRUE(trace.contains("createTableLimits is not a list"));
}

TEST(GameProxyTest, ResetForgetsOnlyThePlayers) {
    GameProxy proxy;
    proxy.player1Name = "me";
    proxy.player2Name = "rival";
    proxy.player1Avatar = 3;
    proxy.player2Avatar = 4;
    proxy.playerRank = Json::object({{"Rank", 1}});
    proxy.rivalRank = Json::object({{"Rank", 2}});
    proxy.playerStar = 1;
    proxy.rivalStar = 2;
    proxy.playerCards = QList<int>{1, 2, 3};
    proxy.playerScore = 4;
    proxy.ballance = 12.5;
    proxy.isViewChange = true;

    proxy.reset();
    EXPECT_TRUE(proxy.player1Name.isEmpty());
    EXPECT_TRUE(proxy.player2Name.isEmpty());
    // The four were set to 3, 4, 1 and 2, so a single one left uncleared would already make the
    // sum positive.
    EXPECT_EQ(proxy.player1Avatar + proxy.player2Avatar + proxy.playerStar + proxy.rivalStar, 0);
    EXPECT_TRUE(proxy.playerRank.is_null());
    EXPECT_TRUE(proxy.rivalRank.is_null());
    // Cards, score, balance and the view flag outlive a reset, so code that needs them fresh has
    // to overwrite them itself.
    EXPECT_EQ(proxy.playerCards, (QList<int>{1, 2, 3}));
    EXPECT_EQ(proxy.playerScore, 4);
    EXPECT_EQ(proxy.ballance, 12.5);
    EXPECT_TRUE(proxy.isViewChange);
}

TEST(GameProxyTest, ReachedOnTheBusByItsName) {
    auto& facade = platform::Facade::getInstance();
    facade.reset();
    facade.registerProxy(std::make_shared<GameProxy>());
    facade.registerProxy(std::make_shared<bura::LobbyProxy>());
    // Registration was given no name, so the lookup depends on the one the proxy reports for
    // itself.
    ASSERT_TRUE(facade.retrieveProxy<GameProxy>("Bura.gameProxy"));
    ASSERT_TRUE(facade.retrieveProxy<bura::LobbyProxy>("Bura.lobbyProxy"));
    facade.reset();
}

}  // namespace
