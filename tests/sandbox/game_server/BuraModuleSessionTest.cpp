// The card game module's own logic against the sandbox card game server: the real login with
// its proof, the join of a pre-created table (window type 1), the deal reaching the cards area,
// leads by the module's checks that the server takes, the sandbox opponent's answers and draws,
// and a dropped link that comes back to the same hand through the rejoin.
#include <gtest/gtest.h>

#include "bura/BuraService.h"
#include "bura/BuraTable.h"
#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/enums/CardEnums.h"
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

using testing_support::SandboxGameServer;

class BuraModuleSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.opponentPauseMs = 50;
        options.seed = 7;
        server = std::make_unique<SandboxGameServer>(options);
        ASSERT_TRUE(server->started());
        platform::Facade::getInstance().reset();
        bura::Config::reset();
        bura::StartupCommand::viewBuilder() = [this](platform::DisplayObject*) { return views.set(); };
        platform::Facade::getInstance().registerCommand<bura::StartupCommand>(bura::StartupCommand::STARTUP);
        platform::Facade::getInstance().sendNotification(bura::StartupCommand::STARTUP);
        bura::Access::gameMediator()->initVisualElements();
        auto s = bura::Access::userSessionProxy();
        s->userName = SandboxGameServer::userName();
        s->setTokenId(SandboxGameServer::sessionKey());
        s->gameServerName = QStringLiteral("Bura");
        s->gameServerIp = QStringLiteral("127.0.0.1");
        s->gamePort = server->buraPort();
        s->tableID = QStringLiteral("201");
        s->windowType = bura::Config::GAME;
    }
    void TearDown() override {
        bura::ServerCommunication::instance().dispose();
        bura::DelayedReturn::instance().cancel();
        bura::StartupCommand::viewBuilder() = {};
        platform::Facade::getInstance().reset();
        bura::Config::reset();
    }
    bool until(const std::function<bool()>& done) {
        return testing_support::waitFor([&] {
            clock.advance(20);
            return done();
        });
    }
    std::string log() const { return server->log().join(QLatin1Char('\n')).toStdString(); }
    bura::CardsArea& cards() { return views.table->cards; }

    testing_support::ManualClock clock;
    SandboxGameServer::Options options;
    std::unique_ptr<SandboxGameServer> server;
    bura::testing::FakeViews views;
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
    ASSERT_TRUE(until([&] { return cards().playerHand() == bura::CardEnums::getCardStrings(held); })) << log();
    EXPECT_EQ(cards().deckCount(), table->deckCount());
}

}  // namespace
}  // namespace sandbox_test
