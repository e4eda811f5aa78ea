#include "games/backgammon_game/session/SessionFixture.h"

#include "games/backgammon_game/connection/ModuleEvents.h"
#include "launcher/windows/ExternalEvent.h"
#include "platform/EventDispatcher.h"

using bg::Config;
using link::Json;

namespace {

// The session's behaviour around a lost link, on fake sockets and the manual clock.
class SessionReconnectTest : public bgtest::SessionFixture {
protected:
    ~SessionReconnectTest() override {
        Config::instance().isRejoinDisabled = false;
        bg::ModuleEvents::sender().setStage(nullptr);
    }

    // Loses the link of a joined table; the first check starts a new attempt.
    void joinThenLose() {
        connectAndInit();
        receive(1, 0, Json::object());  // the login answer joins the table
        sent();
        socket().peerClose();
        clock.advance(1000);
    }

    void answerLatestAttempt() {
        ASSERT_TRUE(socket().isConnecting());
        socket().acceptConnection();
        socket().pushBytes(testing_support::ServerMessages::initResponse());
    }
};

}  // namespace

TEST_F(SessionReconnectTest, TheDelayedLoginGoesToTheCurrentConnectorOnly) {
    joinThenLose();
    answerLatestAttempt();  // the link is back: the login is due 1000 ms from now
    const link::ServerConnector* restored = session().sc.get();
    clock.advance(100);

    // Before the delay ends the display is left and shown again: a new connector.
    session().leaveDisplay();
    session().connectToServer();
    ASSERT_NE(session().sc.get(), restored);
    answerLatestAttempt();
    clock.advance(100);

    // The first delay ends for a connector that is gone; the second logs in on the new one.
    clock.advance(800);
    EXPECT_TRUE(sentCodes().empty());
    clock.advance(1000);
    EXPECT_EQ(sentCodes(), std::vector<int>{1});
    clock.advance(5000);
    EXPECT_TRUE(sentCodes().empty());
}

// The delayed login after a lost link is the table's: once the module has left the display it
// sends nothing on the connector it was scheduled for.
TEST_F(SessionReconnectTest, TheDelayedLoginEndsWithTheTable) {
    joinThenLose();
    answerLatestAttempt();
    sentCodes();
    session().leaveDisplay();
    // The left connector would drop the login anyway, so watch the timer itself: nothing of the
    // left table may still be due once the link's own short steps have run.
    clock.advance(bg::ServerCommunication::RELOGIN_DELAY_MS - 1);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advance(1);
    EXPECT_TRUE(sentCodes().empty());
}

TEST_F(SessionReconnectTest, ALostLinkLiftsTheRefreshGuardWhenRejoinIsDisabled) {
    for (const bool withPage : {true, false}) {
        SCOPED_TRACE(withPage ? "host page" : "launcher");
        Config::instance().isRejoinDisabled = true;
        bgtest::RecordingPage page;
        session().setHostPage(withPage ? &page : nullptr);
        platform::EventDispatcher stage;
        QStringList moduleEvents;
        for (const QString& type :
             {launcher::ExternalEvent::GAME_STARTED, launcher::ExternalEvent::GAME_FINISHED}) {
            stage.addEventListener(type, &moduleEvents,
                                   [&moduleEvents](platform::Event& e) { moduleEvents << e.type(); });
        }
        bg::ModuleEvents::sender().setStage(&stage);

        connectAndInit();
        receive(1, 0, Json::object());
        session().startRefreshConfirm();
        ASSERT_TRUE(session()._isRefreshConfirmStarted);
        page.calls.clear();
        moduleEvents.clear();
        socket().peerClose();
        clock.advance(1000);  // the first check reports the link lost

        EXPECT_FALSE(session()._isRefreshConfirmStarted);
        if (withPage) {
            EXPECT_TRUE(page.calls.contains("stopRefreshConfirm()"));
            EXPECT_TRUE(moduleEvents.isEmpty());
        } else {
            EXPECT_EQ(moduleEvents.count(launcher::ExternalEvent::GAME_FINISHED), 1);
        }
        bg::ModuleEvents::sender().setStage(nullptr);
        session().setHostPage(nullptr);
        session().sc.reset();
        session()._reconnect = false;
        session()._isAuthSent = false;
    }
}
