/*
 * Runs the whole module through shows and hides on a stage with fake views, sockets and a manual
 * clock, and checks what it builds, which links it opens and what it stops. A test passes start
 * values with firstInit(), but the session appears only once the module is added to the stage.
 * Those values then decide between a table with one link and the lobby with two. Leaving the stage
 * lets the connection go, and the next show opens a new one.
 */
#include <gtest/gtest.h>

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/entry/Bura.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/support/FakeViews.h"
#include "launcher/windows/ExternalEventSender.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"

namespace bura::testing {
namespace {

// Start values of a table window, all of them text, so the module has to turn the port, offset and
// flags into typed values itself. Tests that need other values change a copy.
const launcher::Flashvars kStart{{"UserName", "ann"},
                                 {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
                                 {"GameServerIP", "127.0.0.1"},
                                 {"GameServerPort", "4550"},
                                 {"GameServerName", "Bura"},
                                 {"TableId", "201"},
                                 {"windowType", "1"},
                                 {"language", "ka_GE"},
                                 {"yOffset", "40"},
                                 {"showButtons", "false"},
                                 {"appLocales", "<locales><en_US>words.fish=Fish\r\n</en_US></locales>"}};

class BuraTest : public ::testing::Test {
protected:
    // The facade, Config and the startup hooks are shared by the whole process, so each test
    // starts by clearing what an earlier one may have left. The builder hook hands out the fake
    // views and counts its calls, which shows whether a later show builds them again.
    BuraTest() {
        platform::Facade::getInstance().reset();
        Config::reset();
        StartupCommand::viewBuilder() = [this](platform::DisplayObject*) {
            ++builds;
            return views.set();
        };
    }
    // This body runs before the members are destroyed, so the connection is disposed of while the
    // fake sockets and the clock still exist. The builder hook captures this fixture and has to be
    // emptied here, or it would point to a dead object.
    ~BuraTest() override {
        ServerCommunication::instance().dispose();
        StartupCommand::viewBuilder() = {};
        StartupCommand::stageSize() = {};
        Bura::events().setStage(nullptr);
        Config::reset();
        platform::Facade::getInstance().reset();
    }
    // Adds up the connect requests of the sockets the factory still lists. After a second show
    // this is 1 although created() is 2, so use created() to count links over a module's whole
    // life.
    int connects() const {
        int n = 0;
        for (auto* socket : sockets.sockets()) n += static_cast<int>(socket->connectRequests().size());
        return n;
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    platform::Stage stage;
    FakeViews views;
    int builds = 0;
};

TEST_F(BuraTest, FirstDisplayAppliesTheStartValuesBuildsTheViewsAndConnects) {
    auto module = std::make_shared<Bura>();
    module->firstInit(kStart);
    EXPECT_FALSE(Access::userSessionProxy()) << "nothing runs before the module is on a stage";
    stage.addChild(module);
    const auto session = Access::userSessionProxy();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->userName, "ann");
    EXPECT_EQ(session->windowType, Config::GAME);
    // The session offers the key in two forms: without dashes here, and as it was passed in on the
    // next line.
    EXPECT_EQ(session->tokenId(), "0A1B2C3D4E5F60718293A4B5C6D7E8F9");
    EXPECT_EQ(session->tokenIdSlashes(), "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    EXPECT_EQ(session->tableID, "201");
    EXPECT_EQ(Config::yOffset, 40);
    EXPECT_EQ(Config::LANGUAGE, "ka_GE");
    EXPECT_FALSE(Access::gameproxy()->showButtons);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(views.loading->viewActive());
    EXPECT_FALSE(views.loading->portrait) << "a table start is upright";
    EXPECT_EQ(connects(), 1);
}

TEST_F(BuraTest, TheModulesStageEventsReachItsStage) {
    auto module = std::make_shared<Bura>();
    module->firstInit(kStart);
    stage.addChild(module);
    int heard = 0;
    char key = 0;
    stage.addEventListener(QStringLiteral("REQUEST_BALLANCE"), &key, [&](platform::Event&) { ++heard; });
    WindowManager::raiseOnStage(QStringLiteral("REQUEST_BALLANCE"));
    EXPECT_EQ(heard, 1);
    stage.removeChild(module.get());
    // The test's own pointer has to go as well, otherwise the module would live on after leaving
    // the stage.
    module.reset();
    WindowManager::raiseOnStage(QStringLiteral("REQUEST_BALLANCE"));  // the module is gone: only traced
    EXPECT_EQ(heard, 1);
}

TEST_F(BuraTest, AUserWithoutAWindowTypeOpensTheLobby) {
    auto module = std::make_shared<Bura>();
    launcher::Flashvars start = kStart;
    start.remove("windowType");
    // The lobby opens a second link, for tournaments, so its server address is added; a table
    // start does without it.
    start.insert("TournamentServerIP", "127.0.0.1");
    module->firstInit(start);
    stage.addChild(module);
    EXPECT_EQ(Access::userSessionProxy()->windowType, Config::LOBBY);
    EXPECT_TRUE(views.loading->portrait);
    EXPECT_EQ(connects(), 2) << "both links in the lobby";
}

TEST_F(BuraTest, WithoutAUserTheDeveloperAccountIsUsedAndAnEmptyOneStaysIdle) {
    launcher::Flashvars start = kStart;
    // An empty name counts as no user, so the developer account takes over, as the table id 63 in
    // place of 201 shows. Config::reset() left that account without a name or key, so no views are
    // built and no link is opened.
    start.insert("UserName", "");
    auto idle = std::make_shared<Bura>();
    idle->firstInit(start);
    stage.addChild(idle);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(connects(), 0);
    EXPECT_EQ(Access::userSessionProxy()->tableID, "63");
}

TEST_F(BuraTest, ADeveloperAccountFromTheSettingsConnects) {
    // These settings must be in place before addChild(), which reads them while starting up, and
    // after the fixture's Config::reset(), which would wipe them.
    Config::developer.userName = QStringLiteral("dev");
    Config::developer.sessionKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    Config::developer.serverAddress = QStringLiteral("127.0.0.1");
    launcher::Flashvars start = kStart;
    start.remove("UserName");
    auto module = std::make_shared<Bura>();
    module->firstInit(start);
    stage.addChild(module);
    EXPECT_EQ(Access::userSessionProxy()->userName, "dev");
    // The port comes from the developer account, not from the 4550 among the start values.
    EXPECT_EQ(Access::userSessionProxy()->gamePort, 4530);
    EXPECT_EQ(Access::userSessionProxy()->policyId, 0) << "no policy port is compiled in";
    EXPECT_EQ(connects(), 2);
}

TEST_F(BuraTest, TheDeveloperAccountsPolicyPortComesFromTheSettings) {
    Config::developer.userName = QStringLiteral("dev");
    Config::developer.sessionKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    Config::developer.serverAddress = QStringLiteral("127.0.0.1");
    Config::developer.policyPort = 9843;
    launcher::Flashvars start = kStart;
    start.remove("UserName");
    auto module = std::make_shared<Bura>();
    module->firstInit(start);
    stage.addChild(module);
    EXPECT_EQ(Access::userSessionProxy()->policyId, 9843);
}

// The launcher's lobby button within the 3 s after a won-by-leaving notice: the hidden module
// must not go back to its lobby and open its links.
TEST_F(BuraTest, LeavingTheDisplayCancelsThePendingReturnAndStopsTheBoxCountdowns) {
    auto module = std::make_shared<Bura>();
    module->firstInit(kStart);
    stage.addChild(module);
    // Taken as a baseline after the first show, so the check below sees only links opened later.
    const int created = sockets.created();
    MessageBoxManager::showYouWonMessage();
    // Emptied so that the checks below see only what happens from the removal on.
    views.log->clear();
    stage.removeChild(module.get());
    EXPECT_EQ(views.log->last("box."), "box.stopCountdowns");
    // Reaches the moment at which the pending return would have fired, had the removal not
    // cancelled it.
    clock.advance(3000);
    EXPECT_EQ(sockets.created(), created) << "no link opened off the display";
    EXPECT_EQ(Access::userSessionProxy()->windowType, Config::GAME);
    EXPECT_TRUE(views.log->with("lobby.").isEmpty());
}

TEST_F(BuraTest, EachShowConnectsEachHideDisconnectsAndASecondFirstInitIsAReshow) {
    auto module = std::make_shared<Bura>();
    module->firstInit(kStart);
    stage.addChild(module);
    ASSERT_EQ(connects(), 1);
    stage.removeChild(module.get());
    // Off the stage nothing of it runs: the connection with its reconnect check is let go and
    // the countdowns stop.
    EXPECT_EQ(ServerCommunication::instance().ac(), nullptr);
    EXPECT_EQ(views.log->last("table."), "table.stopTimers");
    EXPECT_EQ(clock.pendingTimers(), 0u);

    launcher::Flashvars again = kStart;
    again.insert("TableId", "202");
    // Calling firstInit() again on a live instance takes the new table id but must not build a
    // second set of views.
    module->firstInit(again);  // the launcher's second first start of a live instance
    stage.addChild(module);
    EXPECT_EQ(builds, 1) << "one set of views";
    EXPECT_EQ(Access::userSessionProxy()->tableID, "202");
    EXPECT_EQ(sockets.created(), 2) << "each show opens a new link";
    EXPECT_EQ(connects(), 1);
    EXPECT_EQ(views.log->last("loading."), "loading.shown");

    stage.removeChild(module.get());
    // Unlike a first start without a user, this does not fall back to the developer account,
    // because the session already has a user. The next show therefore connects again as ann, over
    // a third link.
    module->initialize({});  // no user: the previous values are kept
    stage.addChild(module);
    EXPECT_EQ(Access::userSessionProxy()->userName, "ann");
    EXPECT_EQ(sockets.created(), 3);
    EXPECT_EQ(connects(), 1);
}

}  // namespace
}  // namespace bura::testing
