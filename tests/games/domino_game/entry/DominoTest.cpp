/*
 * Drives the Domino module through its life against a fake socket: start values, connection,
 * display on a stage, removal and reuse. The module works through process-wide singletons (the
 * facade, Config, ServerCommunication, GameController), so the fixture clears shared state around
 * each test. Tests call firstInit before adding the module to the stage, then play the server by
 * pushing bytes and read back the operation codes the client wrote.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "games/domino_game/Config.h"
#include "games/domino_game/connection/ModuleEvents.h"
#include "games/domino_game/connection/ServerCommunication.h"
#include "games/domino_game/entry/Domino.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

namespace dom {
namespace {

// Hears the module's reset.
class ResetListener : public platform::Mediator {
public:
    ResetListener() : platform::Mediator(QStringLiteral("resetListener")) {}
    QStringList listNotificationInterests() const override { return {ApplicationFacade::GLOBAL_RESET}; }
    // GLOBAL_RESET is the one declared interest, so the count goes up without checking which
    // notification came.
    void handleNotification(const platform::Notification&) override { ++resets; }
    int resets = 0;
};

// A complete start: the locale texts come inline, so firstInit can connect straight away, and
// Status "1" is what makes the client send the join after login. Tests that need other values
// change a copy.
const launcher::Flashvars kStart{{"UserName", "ann"},
                                 {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
                                 {"GameServerIP", "127.0.0.1"},
                                 {"GameServerPort", "4530"},
                                 {"TableId", "77"},
                                 {"Status", "1"},
                                 {"CID", "cid"},
                                 {"appLocales", "<locales><en_US>words.fish=Fish\r\n</en_US></locales>"}};

class DominoTest : public ::testing::Test {
protected:
    DominoTest() {
        // The bus is emptied before the listener is registered, so the listener joins a fresh bus
        // and its count starts with this test.
        platform::Facade::getInstance().reset();
        Config::instance().reset();
        listener = std::make_shared<ResetListener>();
        platform::Facade::getInstance().registerMediator(listener);
    }
    ~DominoTest() override {
        // Members are destroyed only after this body has run, so the connection is dropped and the
        // stage detached while the fake sockets, clock and stage still exist. The singletons
        // outlive the test and would otherwise carry its state into the next one.
        ServerCommunication::instance().leaveDisplay();
        ServerCommunication::instance().sc.reset();
        ServerCommunication::instance().reconnecting = false;
        ModuleEvents::sender().setStage(nullptr);
        Config::instance().reset();
        platform::Facade::getInstance().reset();
    }
    // Taking the written bytes empties the socket, so each call returns just the operations sent
    // since the previous call, and other kinds of unit are left out. It reads the newest socket,
    // which must already exist.
    std::vector<int> sentCodes() {
        std::vector<int> codes;
        for (const auto& unit : parser.feed(sockets.last()->takeWritten()))
            if (unit.kind == testing_support::ClientUnit::Kind::Operation) codes.push_back(unit.code);
        return codes;
    }
    // Needs a socket created by an earlier firstInit or display. The connection is accepted first,
    // then the server's init reply arrives, which sets the login going.
    void answerInit() {
        sockets.last()->acceptConnection();
        sockets.last()->pushBytes(testing_support::ServerMessages::initResponse());
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    testing_support::ClientStreamParser parser;
    platform::Stage stage;
    std::shared_ptr<ResetListener> listener;
};

TEST_F(DominoTest, FirstInitConnectsOnceTheTextsAreIn) {
    auto module = std::make_shared<Domino>();
    module->firstInit(kStart);
    // The socket is there as soon as firstInit returns, although the module is on no stage yet.
    EXPECT_EQ(sockets.created(), 1);
    EXPECT_EQ(Config::instance().userName, "ann");
}

TEST_F(DominoTest, WithoutASessionKeyTheModuleDoesNotConnect) {
    auto module = std::make_shared<Domino>();
    launcher::Flashvars start = kStart;
    start.remove("SessionKey");
    module->firstInit(start);
    EXPECT_EQ(sockets.created(), 0);
}

TEST_F(DominoTest, FirstDisplayBuildsTheModelOnceAndRemovalResetsAndDisconnects) {
    auto module = std::make_shared<Domino>();
    module->firstInit(kStart);
    stage.addChild(module);
    platform::Facade& bus = platform::Facade::getInstance();
    const auto table = bus.retrieveProxy<TableProxy>(TableProxy::NAME);
    ASSERT_TRUE(table);
    EXPECT_TRUE(bus.retrieveProxy<UserSessionProxy>(UserSessionProxy::NAME));
    answerInit();
    // The init reply triggers operation 1 alone; the join waits until the login is answered with
    // code 0.
    EXPECT_EQ(sentCodes(), std::vector<int>{1});
    sockets.last()->pushBytes(testing_support::ServerMessages::operationResponse(1, 0));  // logged in
    EXPECT_EQ(sentCodes(), std::vector<int>{11});                                       // the join (status 1)

    // A game runs with the guard on: leaving closes it on the server first.
    Config::instance().isRejoinDisabled = true;
    ServerCommunication::instance().startRefreshConfirm();
    // Both flags are raised so that the checks after removal can see the model being reset.
    table->setGameOver(true);
    table->setIsOpponentDisconnected(true);
    stage.removeChild(module.get());
    // The newest socket is still the one of the first display, so operation 30 shows up here even
    // though the connection is closed by now.
    EXPECT_EQ(sentCodes(), std::vector<int>{30});
    EXPECT_EQ(listener->resets, 1);
    EXPECT_FALSE(table->gameOver());
    EXPECT_FALSE(table->isOpponentDisconnected());
    EXPECT_FALSE(ServerCommunication::instance()._isRefreshConfirmListenStarted);
    EXPECT_FALSE(ServerCommunication::instance().sc->isConnected());

    // Reused: new values, shown again, a new connector; the model stays the same object.
    module->initialize({{"UserName", "bob"}, {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"}});
    stage.addChild(module);
    EXPECT_EQ(sockets.created(), 2);
    EXPECT_EQ(Config::instance().userName, "bob");
    // The same proxy object must come back: pointers to the model taken before the removal stay
    // valid through reuse.
    EXPECT_EQ(bus.retrieveProxy<TableProxy>(TableProxy::NAME), table);

    // Without a game running nothing is sent on removal, but the views still reset.
    answerInit();
    // Discards what the init reply set off, so the check after removal sees only what the removal
    // itself sends.
    sentCodes();
    stage.removeChild(module.get());
    EXPECT_TRUE(sentCodes().empty());
    EXPECT_EQ(listener->resets, 2);
}

TEST_F(DominoTest, TheVersionStandsAtTheStagesBottomRightCornerThroughResizes) {
    auto module = std::make_shared<Domino>();
    module->firstInit(kStart);
    ASSERT_NE(module->versionLabel(), nullptr) << "the texts came with the start values";
    EXPECT_EQ(module->versionLabel()->text(), Config::instance().version);
    stage.addChild(module);
    // The label keeps one unit clear of both edges: at 1280 by 720 its right edge is at 1279 and
    // its bottom edge at 719. The second size shows that the position is worked out again on
    // resize.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{844, 390}}) {
        stage.setSize(w, h);
        const platform::TextField& label = *module->versionLabel();
        EXPECT_DOUBLE_EQ(label.x(), w - label.width() - 1);
        EXPECT_DOUBLE_EQ(label.y(), h - label.height() - 1);
    }
    stage.removeChild(module.get());
    stage.setSize(1000, 500);
    // Still placed for the earlier width of 844, not for 1000.
    EXPECT_DOUBLE_EQ(module->versionLabel()->x(), 844 - module->versionLabel()->width() - 1)
        << "off the display it no longer follows";
}

TEST_F(DominoTest, ABrowserVersionFromThePageNamesTheApplicationVersion) {
    // Static, so no module is needed; the result is stored in Config with the application version
    // appended.
    Domino::identifyBrowserVersion("X 1");
    EXPECT_EQ(Config::instance().windowVersion, "Browser:X 1 Application version: 1.0.1.0");
}

// The starting stone belongs to the table: a rejoin to the next one keeps what the controller
// knows, so a kept stone would stand in for that table's own and the line be laid from it.
TEST_F(DominoTest, RemovalForgetsTheTablesStartingStone) {
    auto module = std::make_shared<Domino>();
    module->firstInit(kStart);
    stage.addChild(module);
    GameController& controller = GameController::instance();
    // The controller is a singleton that the fixture does not reset directly. Clearing the flag
    // first means the later isCenter check can pass only through the move below.
    controller.setIsCenter(false);
    const link::Json starter{{"Domino", {{"SideA", 5}, {"SideB", 5}}},
                             {"PositionSide", 0},
                             {"Position", 0},
                             {"IsStartUp", true},
                             {"IsDouble", true},
                             {"PreDomino", {{"SideA", 5}, {"SideB", 3}}}};
    // A single 5/5 marked as both start-up and double is enough to set the centre flag and the
    // starter stone, which gives the removal something to forget.
    controller.GamblerMove(link::Json{{"tableDominoes", link::Json::array({starter})}});
    ASSERT_TRUE(controller.isCenter());
    ASSERT_TRUE(controller.starterStone());

    stage.removeChild(module.get());
    EXPECT_FALSE(controller.isCenter());
    EXPECT_FALSE(controller.starterStone());
    EXPECT_FALSE(controller.prevStone());
}

}  // namespace
}  // namespace dom
