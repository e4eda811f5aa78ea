// The domino table module's own session against the sandbox game server: the real login (with
// its proof), the join by the launch values the sandbox content document gives (Status 1, the
// sandbox opponent's open table), the connect that event 21 asks for, and the first hand
// reaching the module's model.
#include <gtest/gtest.h>

#include "ModuleLaunchValues.h"
#include "domino/DominoService.h"
#include "domino/DominoTable.h"
#include "games/domino_game/Config.h"
#include "games/domino_game/connection/ServerCommunication.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "platform/bus/Facade.h"
#include "support/ManualClock.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace sandbox_test {
namespace {

using testing_support::SandboxGameServer;

TEST(DominoModuleSessionTest, TheModulesSessionLogsInJoinsTheOpenTableAndGetsItsHand) {
    testing_support::ManualClock clock;
    SandboxGameServer::Options options;
    options.opponentPauseMs = 100;
    SandboxGameServer server(options);
    ASSERT_TRUE(server.started());

    platform::Facade::getInstance().reset();
    auto model = std::make_shared<dom::TableProxy>();
    platform::Facade::getInstance().registerProxy(model);
    dom::Config::instance().reset();
    dom::Config::instance().copyFlashvars(moduleLaunchValues(server.dominoPort(), QStringLiteral("201")));
    dom::ServerCommunication& session = dom::ServerCommunication::instance();
    session.sc.reset();
    session.reconnecting = false;
    session.hooks() = {};

    session.connectToServer();
    const bool dealt = testing_support::waitFor([&] {
        clock.advance(20);
        return model->gamblerOne() && model->gamblerOne()->stonesList().size() == 7;
    });
    EXPECT_TRUE(dealt) << server.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(server.waitForLog(QStringLiteral("login user=player1 accepted")));
    EXPECT_TRUE(server.waitForLog(QStringLiteral("join user=player1 table=201 new table=")));
    const auto* table = server.server().domino().tableOf(SandboxGameServer::userName());
    ASSERT_TRUE(table);
    EXPECT_EQ(dom::Config::instance().tableId, table->id());
    EXPECT_EQ(model->reservCount(), 14);
    EXPECT_EQ(model->gamblerTwoStonesCount(), 7);
    EXPECT_EQ(model->activeGambler(), table->turn() == 1);

    session.leaveDisplay();
    session.sc.reset();
    session.reconnecting = false;
    dom::Config::instance().reset();
    platform::Facade::getInstance().reset();
}

}  // namespace
}  // namespace sandbox_test
