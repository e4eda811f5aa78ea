// The table module's own session against the sandbox game server: the real login (with its
// proof), the join by the launch values the sandbox content document gives (Status 1, an open
// table of the sandbox opponent), and the table data reaching the module's models.
#include <gtest/gtest.h>

#include "ModuleLaunchValues.h"
#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/ServerEventHandler.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using testing_support::SandboxGameServer;

TEST(ModuleSessionTest, TheModulesSessionLogsInJoinsAndGetsItsTable) {
    testing_support::ManualClock clock;
    SandboxGameServer::Options options;
    // Shortens the opponent's pause to 100 ms, so the game gets going within the wait below.
    options.opponentPauseMs = 100;
    SandboxGameServer server(options);
    ASSERT_TRUE(server.started());

    // The facade, the configuration and the session are process-wide, so the test installs its own
    // models and launch values before it connects.
    platform::Facade::getInstance().reset();
    auto game = std::make_shared<bg::ModelOfGame>();
    platform::Facade::getInstance().registerProxy(game);
    platform::Facade::getInstance().registerProxy(std::make_shared<bg::ModelOfGameBoard>());
    bg::Config::instance().copyFlashvars(moduleLaunchValues(server.backgammonPort(), QStringLiteral("103")));
    bg::ServerCommunication& session = bg::ServerCommunication::instance();
    // Clears by hand what an earlier use of the session singleton may have left: its connection
    // and the reconnect and login flags. The event handler is attached before connecting, so it is
    // there for the first events.
    session.sc.reset();
    session._reconnect = false;
    session._isAuthSent = false;
    bg::ServerEventHandler::attach(session);

    session.connectToServer();
    // Waits until both sides agree: the server has seated the user at a table past the Waiting
    // phase, and the module holds the same table id and a match id. The table pointer is null
    // until the user is seated, so it is tested first.
    const bool started = testing_support::waitFor(
        [&] {
            clock.advance(20);
            const auto* table = server.server().backgammon().tableOf(SandboxGameServer::userName());
            return table && table->phase() != sandbox::backgammon::BackgammonTable::Phase::Waiting &&
                   bg::Config::instance().tableId == table->id() && game->matchId() > 0;
        },
        20'000);
    EXPECT_TRUE(started) << server.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(server.waitForLog(QStringLiteral("login user=player1 accepted"), 0));
    EXPECT_EQ(game->currentUser()->color(), 2u) << "the joiner plays black";
    EXPECT_EQ(game->gameType(), 1u);
    EXPECT_EQ(bg::Config::instance().tableId,
              server.server().backgammon().tableOf(SandboxGameServer::userName())->id());

    // The connection goes before the models, so a late event does not reach a facade that is
    // already empty. It also ends before the local server is destroyed.
    session.sc.reset();
    platform::Facade::getInstance().reset();
}

}  // namespace
}  // namespace sandbox_test
