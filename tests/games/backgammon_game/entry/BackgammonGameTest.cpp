/*
 * Takes one game module through its life on fake sockets and a manual clock: launch values arrive,
 * a stage shows it, leaving the stage resets it, and it is shown again or given another table.
 * Configuration, server session, replay and bus are process-wide singletons, so state of one table
 * can reach the next unless leaving or a new launch clears it. Several cases therefore raise such
 * state by hand, take the module off the stage or give it new values, and check what remains.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/controller/CommunicationManager.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/entry/BackgammonGame.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/support/RecordingMediator.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ServerMessages.h"

using bg::Config;
using bg::ServerCommunication;
namespace notes = bg::notes;

namespace {

const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");

// The texts travel inline in appLocales, so the module has them as soon as it gets these values.
// Only the table differs between calls.
launcher::Flashvars flashvars(const QString& table) {
    return {{"UserName", "player1"},
            {"SessionKey", kDashedKey},
            {"GameServerIP", "127.0.0.1"},
            {"GameServerPort", "4530"},
            {"GameServerPolicyID", "843"},
            {"TableId", table},
            {"Status", "1"},
            {"Lang", "en_US"},
            {"appLocales", "<locales><en_US>words.hasDisconnected=has left\r\n</en_US></locales>"}};
}

// One module on a stage of its own, against fake sockets on the manual clock.
class BackgammonGameTest : public ::testing::Test {
protected:
    BackgammonGameTest() { platform::Facade::getInstance().reset(); }
    ~BackgammonGameTest() override {
        // The session singleton outlives the test. Dropping its connection here happens while the
        // fake sockets and the clock still exist, since members are destroyed after this body.
        ServerCommunication::instance().sc.reset();
        platform::Facade::getInstance().reset();
    }

    // Recording starts with this call, so what the start-up sent earlier stays out of names(), and
    // indices into received count from here.
    void listen(const QStringList& names) {
        views = std::make_shared<bgtest::RecordingMediator>("views", names);
        platform::Facade::getInstance().registerMediator(views);
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    platform::Stage stage;
    std::shared_ptr<bg::BackgammonGame> module = std::make_shared<bg::BackgammonGame>();
    std::shared_ptr<bgtest::RecordingMediator> views;
};

}  // namespace

// The launch values alone open the connection, before any stage shows the module, and the count of
// one shows that it does not connect twice.
TEST_F(BackgammonGameTest, FirstUseConnectsOnceTheTextsAreRead) {
    module->firstInit(flashvars("77"));
    EXPECT_EQ(Config::instance().tableId, "77");
    ASSERT_EQ(sockets.created(), 1);
    EXPECT_EQ(sockets.last()->connectRequests().at(0).host, "127.0.0.1");
    EXPECT_EQ(link::GameResourcesManager::instance(link::ModuleId::BackgammonGame).locale(), "en_US");
}

TEST_F(BackgammonGameTest, TheFirstStageRunsTheStartUpOnce) {
    module->firstInit(flashvars("77"));
    stage.addChild(module);
    auto& bus = platform::Facade::getInstance();
    EXPECT_TRUE(bus.hasProxy(bg::ModelOfGame::NAME));
    EXPECT_TRUE(bus.hasProxy(bg::ModelOfGameBoard::NAME));
    EXPECT_EQ(Config::instance().main, module.get());
    EXPECT_TRUE(Config::instance().windowVersion.startsWith("Mobile:zezezoziv: "));
    EXPECT_TRUE(Config::instance().windowVersion.endsWith(" Application version: 2.2.1.1"));

    stage.removeChild(module.get());
    // Leaves a gap that only a second start-up would fill. The proxy is still missing after the
    // module is shown again, which ties the start-up to the first stage.
    bus.removeProxy(bg::ModelOfGame::NAME);
    stage.addChild(module);
    EXPECT_FALSE(bus.hasProxy(bg::ModelOfGame::NAME));  // not started again
}

TEST_F(BackgammonGameTest, LeavingTheDisplayResetsViewsAndDisconnects) {
    module->firstInit(flashvars("77"));
    stage.addChild(module);
    sockets.last()->acceptConnection();
    sockets.last()->pushBytes(testing_support::ServerMessages::initResponse());
    ASSERT_TRUE(ServerCommunication::instance()._isAuthSent);
    // Listens only after the sign-in, so the list below holds nothing but what leaving sends.
    listen({notes::UPDATE_SCORE, notes::APPLICATION_GLOBAL_RESET, notes::REMOVE_DICES,
            notes::RESTORE_BOARD_STATE, notes::CLOSE_POPUP, notes::INFO_RESET, notes::UPDATE_DOUBLING_CUBE,
            notes::APPLICATION_RESET, notes::UPDATE_USER_NAME, notes::UPDATE_RANK,
            notes::UPDATE_OPPONENT_AVATAR, notes::UPDATE_TIME});

    stage.removeChild(module.get());
    // The order matters as well, since the lookups below go by position: 3 is the restored board
    // and 9 the rank. Four clock drawings close the list, and the last belongs neither to the
    // current side nor to a move clock.
    EXPECT_EQ(views->names(),
              QStringList({notes::UPDATE_SCORE, notes::APPLICATION_GLOBAL_RESET, notes::REMOVE_DICES,
                           notes::RESTORE_BOARD_STATE, notes::CLOSE_POPUP, notes::INFO_RESET,
                           notes::UPDATE_DOUBLING_CUBE, notes::APPLICATION_RESET, notes::UPDATE_USER_NAME,
                           notes::UPDATE_RANK, notes::UPDATE_OPPONENT_AVATAR, notes::UPDATE_TIME,
                           notes::UPDATE_TIME, notes::UPDATE_TIME, notes::UPDATE_TIME}));
    const auto empty = std::any_cast<QStringList>(views->received[3].second);
    // The board sent on leaving has 28 places, the 24 points, two bars and two trays, each with no
    // checkers and no colour.
    EXPECT_EQ(empty, QStringList(28, "0:0"));
    const auto rank = std::any_cast<bg::RankBody>(views->received[9].second);
    EXPECT_EQ(rank.rankColor, "green");
    const auto lastClock = std::any_cast<bg::TimeBody>(views->received.back().second);
    EXPECT_FALSE(lastClock.current);
    EXPECT_FALSE(lastClock.actionTime);
    EXPECT_TRUE(lastClock.isReset);
    EXPECT_FALSE(ServerCommunication::instance()._isAuthSent);
    EXPECT_GE(sockets.last()->closeCount(), 1);
}

TEST_F(BackgammonGameTest, ReuseWithoutUserNameKeepsTheTableAndReconnectsWhenShown) {
    module->firstInit(flashvars("77"));
    stage.addChild(module);
    stage.removeChild(module.get());
    listen({notes::APPLICATION_LOADED_AGAIN});
    // Values without UserName are no new launch, so table 99 is ignored and 77 stays. They do ask
    // for a reconnect at the next showing, and asking twice must open one socket, not two.
    module->initialize({{"TableId", "99"}});
    module->initialize({{"TableId", "99"}});  // one subscription however often
    EXPECT_EQ(Config::instance().tableId, "77");
    const int before = sockets.created();
    stage.addChild(module);
    EXPECT_EQ(sockets.created(), before + 1);
    EXPECT_EQ(views->names(), QStringList{notes::APPLICATION_LOADED_AGAIN});
    clock.advance(0);

    stage.removeChild(module.get());
    // With a user name the same call counts as a new launch and takes over the table.
    module->initialize(flashvars("88"));
    EXPECT_EQ(Config::instance().tableId, "88");
}

// The text ends with a line break in the launch value, yet the lookup returns it without one.
TEST_F(BackgammonGameTest, TheSessionReadsTheModuleTexts) {
    module->firstInit(flashvars("77"));
    // The opponent-disconnected message is built from the module's texts.
    EXPECT_EQ(link::GameResourcesManager::instance(link::ModuleId::BackgammonGame)
                  .getString("resources", "words.hasDisconnected"),
              "has left");
}

// Uses no fixture, so it has to empty the bus itself before and after.
TEST(BackgammonGameCreator, TheLauncherGetsAModuleItCanShow) {
    platform::Facade::getInstance().reset();
    const auto app = bg::BackgammonGame::create();
    ASSERT_NE(app->displayRoot(), nullptr);
    EXPECT_TRUE(app->displayRoot()->shared());
    platform::Facade::getInstance().reset();
}

// The module attaches the codec's context, so a black user's table is decoded from black's side.
TEST_F(BackgammonGameTest, BoardStringsFollowTheUsersColour) {
    module->firstInit(flashvars("77"));
    stage.addChild(module);
    const auto game = platform::Facade::getInstance().retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
    ASSERT_TRUE(game);
    game->currentUser()->setColor(bg::ModelOfUser::BLACK);
    game->setGameType(2);
    // White's 15 on 0 are borne off. For a black user they are the opponent's and land in place 26
    // as 15:1, while black's checker on 25 lies on the user's own bar and stays there as 1:2.
    const auto position = bg::DataStringParser::instance().docomposeBoardAlignmentString("W-0:15/B-25:1");
    ASSERT_TRUE(position);
    EXPECT_EQ(position->at(26), "15:1");
    EXPECT_EQ(position->at(25), "1:2");

    stage.removeChild(module.get());
    // The stage has already let go of the module, so giving up this reference destroys it, and the
    // codec must then hold no context.
    module.reset();
    EXPECT_EQ(bg::DataStringParser::instance().context(), nullptr);
}

// New launch values open a new table: no rejoin of the previous one and no remembered request.
TEST_F(BackgammonGameTest, NewLaunchValuesForgetTheLostLinkAndTheRememberedRequest) {
    ServerCommunication& session = ServerCommunication::instance();
    for (const bool reuse : {false, true}) {
        // Puts the session in the state of a link lost with a request pending. After a launch, -1
        // means that no request is remembered.
        session._reconnect = true;
        session.rememberedOperation = 9;
        if (reuse) {
            module->initialize(flashvars("88"));
        } else {
            module->firstInit(flashvars("77"));
        }
        EXPECT_FALSE(session._reconnect) << reuse;
        EXPECT_EQ(session.rememberedOperation, -1) << reuse;
    }
    // Launch values without a user name are no new launch: a lost link is still rejoined.
    session._reconnect = true;
    module->initialize({{"TableId", "99"}});
    EXPECT_TRUE(session._reconnect);
    // The session is shared by the whole process, so the mark is taken back for the tests that
    // follow.
    session._reconnect = false;
}

// The opponent's replay and the join timer belong to the table: once the module has left the
// display neither acts, so the emptied board stays empty for the next table.
TEST_F(BackgammonGameTest, LeavingTheDisplayEndsTheReplayAndTheJoinTimer) {
    module->firstInit(flashvars("77"));
    stage.addChild(module);
    sockets.last()->acceptConnection();
    sockets.last()->pushBytes(testing_support::ServerMessages::initResponse());
    auto& bus = platform::Facade::getInstance();
    const auto game = bus.retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
    const auto board = bus.retrieveProxy<bg::ModelOfGameBoard>(bg::ModelOfGameBoard::NAME);
    ASSERT_TRUE(game && board);
    // Adds up the checkers of all 28 places; a place that is missing counts as none.
    const auto checkers = [&] {
        int n = 0;
        for (int i = 0; i < 28; ++i) n += board->place(i) ? board->place(i)->numCheckers() : 0;
        return n;
    };
    // The second move is due at 250 ms and the board restore at 500, so both are pending when the
    // module leaves. The 6000 ms below would let them act if they were still alive.
    bg::CommunicationManager::instance().newAction(
        link::Json{{"Color", 2}, {"Moves", "24/20 20/16"}, {"BoardState", "W-24:2/B-1:1"}});
    ASSERT_TRUE(bg::CommunicationManager::instance().isRunning());
    game->joinTime().start();

    stage.removeChild(module.get());
    clock.advance(6000);
    EXPECT_EQ(checkers(), 0) << "no step of the old replay redraws the board";
    EXPECT_FALSE(bg::CommunicationManager::instance().isRunning());
    EXPECT_FALSE(game->joinTime().isStarted());
}

// The table's flags belong to the table: a reused module that kept them would ignore the next
// table's join offers (an accepted offer), keep its wait list marked shown (a lost link) or take
// the next table for one the user created.
TEST_F(BackgammonGameTest, LeavingTheDisplayClearsTheTablesFlags) {
    module->firstInit(flashvars("77"));
    stage.addChild(module);
    const auto game = platform::Facade::getInstance().retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
    ASSERT_TRUE(game);
    // Each flag is raised first, so a false below comes from leaving the display and not from a
    // default.
    game->setIsCreate(true);
    game->setIsPopupOpened(true);
    game->setUserHasDisconnected(true);
    game->setWaitListShown(true);
    game->setWaitListYesCheck(true);
    game->setIsRollerForDoubleCheck(true);

    stage.removeChild(module.get());
    EXPECT_FALSE(game->isCreate());
    EXPECT_FALSE(game->isPopupOpened());
    EXPECT_FALSE(game->userHasDisconnected());
    EXPECT_FALSE(game->waitListShown());
    EXPECT_FALSE(game->waitListYesCheck());
    EXPECT_FALSE(game->isRollerForDoubleCheck());
}
