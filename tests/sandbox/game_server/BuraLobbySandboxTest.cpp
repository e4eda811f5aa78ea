// The card game module's lobby against the sandbox card game server: the lobby window joins,
// lists the tables of the chosen game and stake, makes a table and opens it in the table window,
// where sandbox players ask to join and the one the owner takes is dealt against; a listed table joined from
// the grid is confirmed and opened the same way, an unlisted one refused.
#include <gtest/gtest.h>

#include "BuraSandboxFixture.h"

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/LobbyManager.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/notify.h"
#include "games/bura/support/FakeViews.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using link::Json;

class BuraLobbySandboxTest : public BuraSandboxFixture {
protected:
    void SetUp() override {
        bringUp(11);
        if (HasFatalFailure()) return;
        auto s = bura::Access::userSessionProxy();
        s->windowType = bura::Config::LOBBY;  // no tournament address: the game link alone
    }
    void enterLobby() {
        bura::ServerCommunication::instance().connectToServer();
        ASSERT_TRUE(until([&] { return views.lobby->viewActive() && views.lobby->tableDraws > 0; })) << log();
    }
};

TEST_F(BuraLobbySandboxTest, TheLobbyListsTablesPerGameAndStakeAndOpensAMadeTable) {
    enterLobby();
    EXPECT_EQ(views.lobby->tables, "201");  // three cards first
    EXPECT_EQ(views.lobby->limits, (bura::StakeLimits{0.5, 100}));

    bura::LobbyManager::chooseMode(1);
    notify(bura::notify::FILTER_UPDATE, Json{{"index", -1}});
    ASSERT_TRUE(until([&] { return views.lobby->tables == "202"; })) << log();
    notify(bura::notify::FILTER_UPDATE, Json{{"index", -1}, {"free", 2.5}});
    ASSERT_TRUE(until([&] { return views.lobby->tables.isEmpty(); })) << log();

    // A five-card table for 2.50: listed to the lobby, then opened and dealt in the table window.
    notify(bura::notify::NEW_TABLE, Json{{"gameType", 2},
                                         {"royalBura", false},
                                         {"scores", 5},
                                         {"threeOfAKind", false},
                                         {"minBet", 2.5},
                                         {"time", 30}});
    ASSERT_TRUE(until([&] { return bura::Access::userSessionProxy()->windowType == bura::Config::GAME; }))
        << log();
    const QString tableId = bura::Access::userSessionProxy()->tableID;
    EXPECT_GE(tableId.toInt(), 3001);
    // The owner waits: a sandbox player asks to join, is declined and leaves the wait list; the
    // next one is taken and the hand is dealt.
    ASSERT_TRUE(until([&] { return views.box->waitList == QStringList{QStringLiteral("sandbox1")}; }))
        << log();
    notify(bura::notify::GAME_OFFER_ANSWER, Json{{"userName", "sandbox1"}, {"confirm", false}});
    ASSERT_TRUE(until([&] { return views.box->waitList == QStringList{QStringLiteral("sandbox2")}; }))
        << log();
    EXPECT_TRUE(views.table->cards.playerHand().isEmpty());
    notify(bura::notify::GAME_OFFER_ANSWER, Json{{"userName", "sandbox2"}, {"confirm", true}});
    ASSERT_TRUE(until([&] { return views.table->cards.playerHand().size() == 5; })) << log();
    EXPECT_DOUBLE_EQ(bura::Access::gameproxy()->stake, 2.5);
}

TEST_F(BuraLobbySandboxTest, AListedTableJoinedFromTheGridOpensWhenTheOwnerAgrees) {
    enterLobby();
    // A table that is not listed is refused and the lobby window stays.
    notify(bura::notify::JOIN_TO_TABLE, QStringLiteral("999"));
    ASSERT_TRUE(until([&] { return !views.log->with("box.text errors.tableisnotPresent").isEmpty(); }))
        << log();
    EXPECT_EQ(bura::Access::userSessionProxy()->windowType, bura::Config::LOBBY);

    notify(bura::notify::JOIN_TO_TABLE, QStringLiteral("201"));
    ASSERT_TRUE(until([&] { return bura::Access::userSessionProxy()->windowType == bura::Config::GAME; }))
        << log();
    EXPECT_EQ(bura::Access::userSessionProxy()->tableID, "201");
    ASSERT_TRUE(until([&] { return views.table->cards.playerHand().size() == 3; })) << log();
}

}  // namespace
}  // namespace sandbox_test
