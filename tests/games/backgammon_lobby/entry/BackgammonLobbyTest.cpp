/*
 * Runs the lobby entry from its start values to its server connections, on fake sockets and a
 * clock moved by hand. The start values arrive through firstInit or initialize, and adding the
 * module to the stage starts the screen. Once the texts are ready, a 500 ms wait leads to one
 * socket, or two in two-server mode. Removing the module resets the views and closes the sockets,
 * and a new connection then needs initialize before the next display. Socket counts accumulate
 * over a test, so later expectations include the earlier sockets.
 */
#include <gtest/gtest.h>

#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/entry/BackgammonLobby.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/mediator/MediatorOfApplicationMob.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"
#include "support/FakeHttpLoader.h"
#include "support/FakeSocket.h"
#include "support/link_peer/ServerMessages.h"
#include "support/ManualClock.h"
#include "support/NotificationRecorder.h"

namespace {

using bglobby::Notifications;

// The texts travel inside appLocales, so tests using these values as they are need no HTTP loader.
// The mode is text because start values are strings; "true" asks for two servers.
launcher::Flashvars flashvars(const QString& mode = QStringLiteral("true")) {
    return {{"UserName", "ana"},
            {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
            {"GameServerIP", "10.0.0.5"},
            {"GameServerPort", "4530"},
            {"TournamentServerIP", "10.0.0.9"},
            {"MultiServerConnectionEnabled", mode},
            {"language", "en_US"},
            {"appLocales", "<locales><en_US>words.connectingToServer=Connecting\r\n</en_US></locales>"}};
}

// One lobby on a stage of its own, against fake sockets on the manual clock.
class BackgammonLobbyTest : public ::testing::Test {
protected:
    BackgammonLobbyTest() {
        platform::Facade::getInstance().reset();
        views = testing_support::NotificationRecorder::listen(
            {Notifications::RESET, Notifications::ACTION_OPEN_WAITING_POPUP});
        sockets.answerPings = true;  // a link that is up stays up, as with a live server
    }
    // Connections are closed first, and the 10 ms let work that is due shortly after run while the
    // module and the bus registrations still exist. The communication object is a shared instance,
    // so open connectors would otherwise reach the next test.
    ~BackgammonLobbyTest() override {
        bglobby::ServerCommunication::instance().disconnectAll();
        clock.advance(10);
        platform::Facade::getInstance().reset();
    }

    // Members are destroyed in reverse order, so the clock, the sockets and the stage outlive the
    // module that runs on them.
    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    platform::Stage stage;
    std::shared_ptr<bglobby::BackgammonLobby> module = std::make_shared<bglobby::BackgammonLobby>();
    std::shared_ptr<testing_support::NotificationRecorder> views;
};

TEST_F(BackgammonLobbyTest, TheFirstDisplayStartsUpAndTheServersConnectHalfASecondAfterTheTexts) {
    module->firstInit(flashvars());
    EXPECT_EQ(link::GameResourcesManager::instance(link::ModuleId::BackgammonLobby).locale(), "en_US");
    stage.addChild(module);
    EXPECT_TRUE(platform::Facade::getInstance().hasProxy(bglobby::ModelOfLobby::NAME));
    EXPECT_TRUE(platform::Facade::getInstance().hasMediator(bglobby::MediatorOfApplicationMob::NAME));
    // The screen's tweens are the entry's own, the ones its removal kills.
    EXPECT_EQ(bglobby::LobbyLook::tweenOwner(), static_cast<const void*>(module.get()));
    EXPECT_EQ(views->names(), QStringList{Notifications::ACTION_OPEN_WAITING_POPUP});
    EXPECT_TRUE(bglobby::Config::instance().windowVersion.startsWith("Mobile:zezezoziv: "));
    EXPECT_TRUE(bglobby::Config::instance().windowVersion.endsWith(" Application version: 2.2.2.3"));
    // The two steps pin the delay exactly: nothing at 499 ms, both sockets at 500 ms.
    clock.advance(499);
    EXPECT_EQ(sockets.created(), 0);
    clock.advance(1);
    ASSERT_EQ(sockets.created(), 2);
    // The table server is connected first and the tournament server second.
    EXPECT_EQ(sockets.sockets().at(0)->connectRequests().at(0).host, "10.0.0.5");
    EXPECT_EQ(sockets.sockets().at(1)->connectRequests().at(0).host, "10.0.0.9");
}

TEST_F(BackgammonLobbyTest, LeavingResetsAndDisconnectsAndAReShowAfterInitializeConnectsAnew) {
    module->firstInit(flashvars());
    stage.addChild(module);
    clock.advance(500);
    ASSERT_EQ(sockets.created(), 2);
    // Only the address of this variable matters: it serves as a second tween owner beside the
    // module.
    const char launcherOwner = 0;
    const auto own = platform::Tweens::instance().delayedCall(1, [] {}, module.get());
    const auto other = platform::Tweens::instance().delayedCall(1, [] {}, &launcherOwner);
    views->received.clear();

    stage.removeChild(module.get());
    // The reset comes before the waiting popup; the other way round, it could undo the popup just
    // opened.
    EXPECT_EQ(views->names(), (QStringList{Notifications::RESET, Notifications::ACTION_OPEN_WAITING_POPUP}));
    for (auto* socket : sockets.sockets()) EXPECT_GE(socket->closeCount(), 1);
    EXPECT_FALSE(platform::Tweens::instance().isActive(own));
    EXPECT_TRUE(platform::Tweens::instance().isActive(other));
    // The tween registry is shared and this owner is a local variable, so the surviving call is
    // dropped before its address goes stale.
    platform::Tweens::instance().killAllOf(&launcherOwner);

    // Shown again without initialize: nothing connects.
    stage.addChild(module);
    clock.advance(1000);
    EXPECT_EQ(sockets.created(), 2);
    stage.removeChild(module.get());

    views->received.clear();
    // Passing new start values is what allows the next display to connect. With the mode "false"
    // only one socket is added to the two already counted.
    module->initialize(flashvars(QStringLiteral("false")));
    stage.addChild(module);
    EXPECT_EQ(views->names(), QStringList{Notifications::ACTION_OPEN_WAITING_POPUP});
    clock.advance(499);
    EXPECT_EQ(sockets.created(), 2);
    clock.advance(1);
    ASSERT_EQ(sockets.created(), 3);  // single-server mode now
    EXPECT_FALSE(bglobby::ServerCommunication::instance().twoServerMode());
}

TEST_F(BackgammonLobbyTest, AFirstInitWhileShownClosesTheHeldConnectorsBeforeConnectingAgain) {
    module->firstInit(flashvars());
    stage.addChild(module);
    clock.advance(500);
    ASSERT_EQ(sockets.created(), 2);
    // Two calls in a row within the wait must not double the connection: the total rises from 2 to
    // 4, not to 6.
    module->firstInit(flashvars());
    module->firstInit(flashvars());
    clock.advance(500);
    EXPECT_EQ(sockets.created(), 4);  // two completions, one connect
    // Covers the sockets before the last two, which are the live pair. Writing i + 2 on the left
    // avoids subtracting from an unsigned size, which would wrap around for fewer than two
    // sockets.
    for (std::size_t i = 0; i + 2 < sockets.sockets().size(); ++i) {
        EXPECT_GE(sockets.sockets().at(i)->closeCount(), 1);
    }
}

}  // namespace

namespace {

TEST_F(BackgammonLobbyTest, LocaleFilesThatFailStillLeadToAConnection) {
    // Has to exist before firstInit, because without appLocales the texts are requested over HTTP.
    testing_support::FakeHttpLoader http;
    launcher::Flashvars vars = flashvars();
    vars.remove("appLocales");
    module->firstInit(vars);
    stage.addChild(module);
    EXPECT_EQ(sockets.created(), 0);
    http.deliver();  // nothing served: every file fails
    clock.advance(500);
    EXPECT_EQ(sockets.created(), 2);
}

TEST_F(BackgammonLobbyTest, AFirstConnectionThatNeverComesUpIsReportedAndMadeAgain) {
    // The recorder gets a name of its own because the fixture's recorder is already registered on
    // the same bus.
    auto recorder = testing_support::NotificationRecorder::listen({Notifications::ACTION_OPEN_SIMPLE_POPUP},
                                                                  QStringLiteral("popups"));
    module->firstInit(flashvars(QStringLiteral("false")));
    stage.addChild(module);
    clock.advance(500);
    ASSERT_EQ(sockets.created(), 1);
    // The only socket is never accepted, so when this interval ends the offline popup is sent and
    // a second socket is made.
    clock.advance(bglobby::LobbySession::FIRST_CONNECT_RETRY_MS);
    EXPECT_EQ(sockets.created(), 2);
    ASSERT_EQ(recorder->names(), QStringList{Notifications::ACTION_OPEN_SIMPLE_POPUP});
    EXPECT_EQ(recorder->body<QString>(0), QStringLiteral("words.connectionOffline"));
    // Once up, no further attempt.
    sockets.last()->acceptConnection();
    sockets.last()->pushBytes(testing_support::ServerMessages::initResponse());
    clock.advance(bglobby::LobbySession::FIRST_CONNECT_RETRY_MS * 2);
    EXPECT_EQ(sockets.created(), 2);
}

}  // namespace
