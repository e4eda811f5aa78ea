// The card game module's own logic against the sandbox card game server: the real login with
// its proof, the join of a pre-created table (window type 1), the deal reaching the cards area,
// leads by the module's checks that the server takes, the sandbox opponent's answers and draws,
// and a dropped link that comes back to the same hand through the rejoin.
#include <gtest/gtest.h>

#include "BuraSandboxFixture.h"

#include "bura/BuraService.h"
#include "bura/BuraTable.h"
#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/enums/CardEnums.h"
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

class BuraModuleSessionTest : public BuraSandboxFixture {
protected:
    void SetUp() override {
        bringUp(7);
        if (HasFatalFailure()) return;
        auto s = bura::Access::userSessionProxy();
        s->tableID = QStringLiteral("201");
        s->windowType = bura::Config::GAME;
    }
    bura::CardsArea& cards() { return views.table->cards; }
};

TEST_F(BuraModuleSessionTest, TheModulePlaysTricksAtAPreCreatedTableAndRejoinsAfterALostLink) {
    bura::ServerCommunication::instance().connectToServer();
    ASSERT_TRUE(until([&] { return cards().playerHand().size() == 3; })) << log();
    EXPECT_TRUE(views.table->viewActive());
    EXPECT_EQ(cards().deckCount(), 10);
    const auto* table = server->server().bura().tableOf(SandboxGameServer::userName());
    ASSERT_TRUE(table);
    EXPECT_EQ(cards().trumpCode(), bura::CardEnums::getCardString(table->trump()));

    // The first hand is the player's lead: the lowest card alone, as the module's check allows.
    ASSERT_TRUE(bura::Access::gameproxy()->isCurrent);
    cards().choose(cards().playerHand().first());
    platform::Facade::getInstance().sendNotification(bura::notify::MOVE);
    // The opponent answers, the trick goes, both draw: three cards again, a smaller deck.
    ASSERT_TRUE(until([&] { return table->deckCount() == 28 && cards().playerHand().size() == 3; })) << log();
    EXPECT_EQ(cards().deckCount(), 28);
    EXPECT_TRUE(cards().playerTable().isEmpty());
    EXPECT_TRUE(cards().rivalTable().isEmpty());
    EXPECT_EQ(cards().playerStack() + cards().rivalStack(), 2);

    // A dropped link: the module logs in again, the join is answered with "rejoin", and the hand
    // comes back with the deck count the server holds.
    const QList<int> held = table->hand(0);
    server->server().dropAllLinks();
    ASSERT_TRUE(until([&] { return server->log().filter(QStringLiteral("rejoined")).size() == 1; })) << log();
    ASSERT_TRUE(until([&] { return cards().playerHand() == bura::CardEnums::getCardStrings(held); }))
        << log();
    EXPECT_EQ(cards().deckCount(), table->deckCount());
}

}  // namespace
}  // namespace sandbox_test
