/*
 * Plays the server against the client session: the tests accept the connection, push answer bytes
 * and lose the link by hand, then compare the requests, notes, page calls and module events that
 * result. The usual path is connect, init response, login, login answer and then the join chosen
 * by the launch status. Requests made before the login answer are dropped, so tests of ordinary
 * requests log in first. Reading the sent requests also empties them, and a bare sent() therefore
 * discards what came before. Time moves only when a test advances the clock, which makes delays
 * exact to the millisecond.
 */
#include "games/backgammon_game/session/SessionFixture.h"

#include <cmath>

#include "games/backgammon_game/connection/FlashLogDiagnostics.h"
#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ExternalEvent.h"
#include "link/codec/BlowFish.h"
#include "platform/EventDispatcher.h"
#include "platform/Trace.h"

using bg::Config;
using bgtest::SentRequest;
using link::Json;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ServerCommunicationTest : public bgtest::SessionFixture {};

}  // namespace

// The init response alone triggers the login; no call from the test asks for it.
TEST_F(ServerCommunicationTest, ConnectsToTheConfiguredServerAndLogsInAtOnce) {
    connectAndInit();
    ASSERT_EQ(socket().connectRequests().size(), 1u);
    EXPECT_EQ(socket().connectRequests()[0].host, "127.0.0.1");
    EXPECT_EQ(socket().connectRequests()[0].port, 4530);
    EXPECT_EQ(socket().connectRequests()[0].policyPort, 843);

    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 1);
    EXPECT_EQ(requests[0].format, 4);
    const Json fields = requests[0].fields()["1"];
    const std::string random = fields["RandomText"];
    const std::string encrypted = fields["EncryptedRandomText"];
    // The proof is sent as hex: 4096 digits are 2048 bytes, the length of the plain text and 256
    // whole Blowfish blocks of 8 bytes.
    EXPECT_EQ(random.size(), 2048u);
    EXPECT_EQ(encrypted.size(), 4096u);
    // The record byte for byte, the two proof texts put in from what was sent.
    EXPECT_EQ(
        requests[0].json,
        R"({"operationCode":1,"parameters":{"1":{"UserName":"player1","RandomText":")" + random +
            R"(","EncryptedRandomText":")" + encrypted +
            R"(","OperatorId":1,"Browser":"Mobile:test","SessionKey":"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"}}})");
    // Turning the hex back into bytes and decrypting with the session key has to give the random
    // text, which shows that the two proof texts belong together.
    QByteArray cipher = QByteArray::fromHex(QByteArray::fromStdString(encrypted));
    EXPECT_EQ(link::BlowFish::deCrypt(cipher, QByteArray::fromHex(bgtest::kKey.toLatin1())),
              std::optional<QString>(QString::fromStdString(random)));
    EXPECT_TRUE(session()._isAuthSent);
}

TEST_F(ServerCommunicationTest, TheLoginNeverReachesTheTrace) {
    // Has to exist before the connection is made, or the lines written during the login would be
    // missed.
    platform::TraceCapture trace;
    connectAndInit();
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    const std::string random = requests[0].fields()["1"]["RandomText"];
    // The first 32 characters are enough to catch a shortened copy of the random text. The key is
    // looked for both with and without dashes.
    for (const QString& line : trace.lines()) {
        EXPECT_FALSE(line.contains(QString::fromStdString(random).left(32)));
        EXPECT_FALSE(line.contains(bgtest::kDashedKey));
        EXPECT_FALSE(line.contains(bgtest::kKey));
    }
}

// Without a usable key no proof can be built, so the login is withheld and reported once instead
// of being sent incomplete.
TEST_F(ServerCommunicationTest, AnUnusableSessionKeySendsNoLogin) {
    Config::instance().copyFlashvars({{"UserName", "player1"}, {"SessionKey", "not-a-key"}});
    session().connectToServer();
    socket().acceptConnection();
    socket().pushBytes(testing_support::ServerMessages::initResponse());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(diagnostics.errors, QStringList{"ServerCom 141"});
}

// Status 1 and 2 share operation 6 and differ only in IsReCreateTable. The undefined status 9
// falls back to the guest join, 17, just like status 4.
TEST_F(ServerCommunicationTest, TheJoinAfterLoginFollowsTheStatus) {
    struct Case {
        int status;
        int code;
        const char* fields;
    };
    const Case cases[] = {
        {0, 5, R"({"1":{"TableId":"77"}})"},
        {1, 6, R"({"1":{"TableId":"77","IsReCreateTable":false}})"},
        {2, 6, R"({"1":{"TableId":"77","IsReCreateTable":true}})"},
        {3, 14, R"({"1":{"TableId":"77"}})"},
        {4, 17, R"({"1":{"TableId":"77"}})"},
        {5, 22, R"({"1":{"TableId":"77"}})"},
        {9, 17, R"({"1":{"TableId":"77"}})"},
    };
    for (const auto& c : cases) {
        // Drops the connector of the previous row, so this row logs in on a link of its own.
        session().sc.reset();
        Config::instance().status = c.status;
        connectAndInit();
        // Discards the login, leaving only the join to be counted.
        sent();
        receive(1, 0, Json::object());
        const auto requests = sent();
        ASSERT_EQ(requests.size(), 1u) << c.status;
        EXPECT_EQ(requests[0].code, c.code) << c.status;
        EXPECT_EQ(requests[0].format, 3) << c.status;
        EXPECT_EQ(requests[0].fields().dump(), c.fields) << c.status;
        // Only status 0 marks the game as created. The flag is then cleared by hand, or the true
        // from the first row would fail the second.
        EXPECT_EQ(game->isCreate(), c.status == 0) << c.status;
        game->setIsCreate(false);
    }
}

// The return code 0 reports success, but the payload is unreadable. The session must not join on
// the code alone.
TEST_F(ServerCommunicationTest, ALoginAnswerThatDoesNotDecodeJoinsNothing) {
    connectAndInit();
    sent();
    socket().pushBytes(testing_support::ServerMessages::operationResponse(
        1, 0, {platform::AmfValue(3), platform::AmfValue(QStringLiteral("%%%"))}));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(diagnostics.errors, QStringList{"ServerCom 327"});
}

// The launch values carry no TableId. The member is still written, as null, rather than left out
// or sent as an empty string.
TEST_F(ServerCommunicationTest, ATableWithoutIdSendsNull) {
    Config::instance().copyFlashvars({{"UserName", "player1"}, {"SessionKey", bgtest::kDashedKey}});
    connectAndLogIn();
    session().joinGame(5);
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fields().dump(), R"({"1":{"TableId":null}})");
}

TEST_F(ServerCommunicationTest, RequestsAreBuiltAsTheServerReadsThem) {
    struct Case {
        const char* name;
        std::function<void()> call;
        int code;
        int format;
        const char* fields;
    };
    // The create row stakes 10, and createTable sends nothing when the balance is below the stake.
    game->currentUser()->setBalance(100);
    // The texts fix member order and number form: a stake of 10 is written 10.0. In the series
    // row, with table type 2, Limit is written as 5, like Score, and not as the 20 passed in; the
    // single row with type 1 keeps 20.0.
    const Case cases[] = {
        {"confirm accept", [] { session().confirmJoinTable(true, "guest7"); }, 7, 3,
         R"({"1":{"Accepted":true,"UserName":"guest7"}})"},
        {"confirm refuse", [] { session().confirmJoinTable(false, "guest7"); }, 7, 3,
         R"({"1":{"Accepted":false,"UserName":"guest7"}})"},
        {"roll", [] { session().roll(); }, 8, 4, R"({})"},
        {"surrender", [] { session().surrender(2); }, 10, 3, R"({"1":{"Score":2}})"},
        {"closing", [] { session().tableClosingIsStarted(); }, 33, 3, R"({})"},
        {"create single",
         [] { session().createTable(1, 2, 10, 50, true, 1, false, 1, "player1", "D|B|", 1); }, 3, 3,
         R"({"1":{"GameTypeId":2,"Stake":10.0,"Limit":50.0,"IsView":true,"TimeTypeId":1,"IsAllowChange":false,)"
         R"("TableTypeId":1,"UserName":"player1","Rules":"D|B|","Score":1}})"},
        {"recreate series", [] { session().reCreateTable("88", 5, 20, false, 2, "D|C|", 2, 5); }, 16, 3,
         R"({"1":{"TableId":"88","Stake":5.0,"Limit":5,"IsView":false,"TimeTypeId":2,"Rules":"D|C|",)"
         R"("TableTypeId":2,"Score":5}})"},
        {"recreate single", [] { session().reCreateTable("88", 5, 20, false, 2, "", 1, 1); }, 16, 3,
         R"({"1":{"TableId":"88","Stake":5.0,"Limit":20.0,"IsView":false,"TimeTypeId":2,"Rules":"",)"
         R"("TableTypeId":1,"Score":1}})"},
    };
    // Requests made before the login answer would be dropped, and the count of one per row would
    // fail.
    connectAndLogIn();
    for (const auto& c : cases) {
        c.call();
        const auto requests = sent();
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].code, c.code) << c.name;
        EXPECT_EQ(requests[0].format, c.format) << c.name;
        EXPECT_EQ(requests[0].fields().dump(), c.fields) << c.name;
        // The code also stands inside the JSON record and has to agree with the one outside it.
        EXPECT_EQ(requests[0].record()["operationCode"], c.code) << c.name;
    }
}

// The login is not answered here, so the mark does not depend on the request going out. It is
// cleared in each pass to show that refusing sets it as well as accepting.
TEST_F(ServerCommunicationTest, ConfirmingAJoinOfferMarksTheAnswerForAcceptAndRefusal) {
    connectAndInit();
    for (bool value : {true, false}) {
        game->setWaitListYesCheck(false);
        session().confirmJoinTable(value, "guest7");
        EXPECT_TRUE(game->waitListYesCheck());
    }
}

TEST_F(ServerCommunicationTest, CreateTableNeedsABalanceOfAtLeastTheStake) {
    connectAndLogIn();
    // With a stake of 10, a balance of exactly 10 is enough. NaN compares false with everything,
    // so it passes only a check written as "refuse when below the stake"; this row demands a
    // refusal.
    const struct {
        double balance;
        bool created;
    } rows[] = {{9.5, false}, {std::nan(""), false}, {10, true}, {10.01, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.balance);
        game->currentUser()->setBalance(row.balance);
        session().createTable(1, 2, 10, 50, true, 1, false, 1, "player1", "", 1);
        EXPECT_EQ(sentCodes(),
                  row.created ? std::vector<int>{bg::OpCodes::CREATE_TABLE} : std::vector<int>{});
        // A refusal is silent: no popup or other note follows.
        EXPECT_TRUE(views->received.empty());
    }
}

// The effects on page and popup do not wait for the server: they happen although the login is
// still unanswered.
TEST_F(ServerCommunicationTest, RollAndSurrenderTouchThePageAndThePopup) {
    bgtest::RecordingPage page;
    session().setHostPage(&page);
    connectAndInit();
    session().roll();
    session().surrender(1);
    EXPECT_EQ(page.calls, QStringList{"stopTitleChange()"});
    EXPECT_EQ(views->names(), QStringList{bg::notes::CLOSE_POPUP});
}

TEST_F(ServerCommunicationTest, RequestsWithoutConnectorOrWhileTheLinkIsDownAreDropped) {
    session().roll();  // no connector: nothing happens
    connectAndInit();
    sent();
    // The clock is not advanced after the loss, so the requests are refused before a periodic
    // check could have noticed it.
    socket().peerClose();
    session().roll();
    session().joinTable(false);
    EXPECT_TRUE(sent().empty());
}

// Follows one loss from start to end: countdown, new attempt, delayed login and rejoin.
TEST_F(ServerCommunicationTest, ALostLinkShowsTheCountdownOnceAndRejoinsWhenBack) {
    int clockStops = 0;
    session().hooks().stopClocks = [&] { ++clockStops; };
    int countdownStops = 0;
    session().hooks().stopCountdown = [&] { ++countdownStops; };
    // The popup has to take its numbers from here: 12 seconds left of 30.
    game->setDisconnectTime(30);
    game->setDisconnectCurrentTime(12);
    Config::instance().status = 1;
    connectAndInit();
    sent();
    receive(1, 0, Json::object());  // joins the table
    sent();

    socket().peerClose();
    // The link is checked once a second. All five checks find it down, yet the popup appears and
    // the clocks stop only once.
    for (int i = 0; i < 5; ++i) clock.advance(1000);  // five checks with the link down
    EXPECT_EQ(views->names().count(bg::notes::POPUP_WAITING_WITH_TIME), 1);
    const auto body = std::any_cast<bg::WaitingWithTimeBody>(views->received.front().second);
    EXPECT_EQ(body.timeAmount, 12);
    EXPECT_EQ(body.maxTimeAmount, 30);
    EXPECT_EQ(body.message, "words.connectionOffline");
    EXPECT_TRUE(body.currentDisconnected);
    EXPECT_EQ(clockStops, 1);
    EXPECT_TRUE(session()._reconnect);
    EXPECT_FALSE(session()._isAuthSent);
    // Status 1 has become 3, which makes the next login send the rejoin, operation 14, instead of
    // another join.
    EXPECT_EQ(Config::instance().status, 3);

    // The latest attempt gets through.
    views->received.clear();
    socket().acceptConnection();
    socket().pushBytes(testing_support::ServerMessages::initResponse());
    // The popup closes and the countdown stops as soon as the new link is initialised, before the
    // login is sent.
    EXPECT_EQ(views->names(), QStringList{bg::notes::CLOSE_POPUP});
    EXPECT_EQ(countdownStops, 1);
    // The new login waits 1000 ms after the init response: nothing after 999, and the login with
    // the next millisecond.
    clock.advance(999);
    EXPECT_TRUE(sent().empty());
    clock.advance(1);
    EXPECT_EQ(sentCodes(), std::vector<int>{1});
    receive(1, 0, Json::object());
    EXPECT_EQ(sentCodes(), std::vector<int>{14});
    // The login answer ends the reconnect state, so a later login is not taken for a repeat.
    EXPECT_FALSE(session()._reconnect);
}

// A link lost at one table and new launch values (the module closed and opened afresh, status 0):
// the next login opens the new table, and a request refused at the old one is not repeated.
TEST_F(ServerCommunicationTest, NewLaunchValuesAfterALostLinkOpenTheNewTable) {
    Config::instance().status = 1;
    connectAndInit();
    receive(1, 0, Json::object());
    socket().peerClose();
    clock.advance(1000);
    ASSERT_TRUE(session()._reconnect);
    // Set by hand to stand for a request that the old table refused.
    session().rememberedOperation = bg::OpCodes::NEW_ACTION;
    session().leaveDisplay();

    Config::instance().copyFlashvars({{"UserName", "player1"}, {"SessionKey", bgtest::kDashedKey},
                                      {"TableId", "88"}, {"Status", "0"}});
    // Called after the new values are in place. It clears the reconnect state and puts the
    // remembered operation back to -1, which means none.
    session().launchValuesCopied();
    EXPECT_FALSE(session()._reconnect);
    EXPECT_EQ(session().rememberedOperation, -1);
    connectAndInit();
    sent();
    receive(1, 0, Json::object());
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    // JOIN_GAME belongs to status 0. With the reconnect state kept, the old status would have led
    // to a rejoin.
    EXPECT_EQ(requests[0].code, bg::OpCodes::JOIN_GAME);
    EXPECT_EQ(requests[0].fields().dump(), R"({"1":{"TableId":"88"}})");
}

// Status 4 is not turned into 3 as status 1 is, so after the reconnect a guest joins as a guest
// again.
TEST_F(ServerCommunicationTest, AGuestKeepsItsStatusAcrossALostLink) {
    Config::instance().status = 4;
    connectAndInit();
    socket().peerClose();
    clock.advance(1000);
    EXPECT_EQ(Config::instance().status, 4);
}

// No disconnect times have been set, so the popup shows 0 of 0. It has to appear all the same, or
// the user would see no sign of the loss.
TEST_F(ServerCommunicationTest, ALinkLostBeforeAnyTableDataCountsDownFromZero) {
    connectAndInit();
    socket().peerClose();
    clock.advance(1000);
    ASSERT_EQ(views->names(), QStringList{bg::notes::POPUP_WAITING_WITH_TIME});
    const auto body = std::any_cast<bg::WaitingWithTimeBody>(views->received.front().second);
    EXPECT_EQ(body.timeAmount, 0);
    EXPECT_EQ(body.maxTimeAmount, 0);
}

TEST_F(ServerCommunicationTest, LeavingTheDisplayDisconnectsAndTheNextConnectLogsInAgain) {
    connectAndInit();
    sent();
    session().leaveDisplay();
    // A mark left set would keep the next connection from logging in.
    EXPECT_FALSE(session()._isAuthSent);
    EXPECT_GE(socket().closeCount(), 1);
    session().connectToServer();
    socket().acceptConnection();
    socket().pushBytes(testing_support::ServerMessages::initResponse());
    EXPECT_EQ(sentCodes(), std::vector<int>{1});
    clock.advance(0);  // the previous connector is released
}

// A second start of the module (a second firstInit) connects a new connector while the first
// one is logged in: the new link gets its own login.
TEST_F(ServerCommunicationTest, EveryNewConnectorLogsInOnItsOwnLink) {
    connectAndInit();
    EXPECT_EQ(sentCodes(), std::vector<int>{1});
    receive(1, 0, Json::object());
    sent();

    // The mark from the first login is still set at this point, and it must not hold back the
    // login on the second link.
    connectAndInit();
    EXPECT_EQ(sentCodes(), std::vector<int>{1});
    EXPECT_TRUE(session()._isAuthSent);
    clock.advance(0);  // the previous connector is released
}

// Works without a connection. The order of the notes is fixed as well: the score update comes
// before the reset.
TEST_F(ServerCommunicationTest, GlobalResetClearsTheScores) {
    game->currentUser()->setScore(3);
    game->opponentUser()->setScore(2);
    session().globalReset();
    EXPECT_EQ(game->currentUser()->score(), 0);
    EXPECT_EQ(game->opponentUser()->score(), 0);
    EXPECT_EQ(views->names(), QStringList({bg::notes::UPDATE_SCORE, bg::notes::APPLICATION_GLOBAL_RESET}));
}

// The module events that reach the stage, as "type" or "externalEvent name".
class ModuleEventLog {
public:
    // Both event types are listened to before the stage is handed over, so no event can slip past
    // the log.
    ModuleEventLog() {
        for (const QString& type : {launcher::ExternalEvent::EXTERNAL_EVENT, launcher::ExternalEvent::CLOSE_WINDOW}) {
            stage.addEventListener(type, this, [this](platform::Event& event) {
                QString entry = event.type();
                // An event without a record is logged by its type alone, as
                // "externalEvent_CloseWindow". One with a record gets the name added, as in
                // "externalEvent backToLobby".
                if (auto* external = dynamic_cast<launcher::ExternalEvent*>(&event)) {
                    // The pointer form of any_cast gives null for another content type, where the
                    // value form would throw.
                    if (const auto* record = std::any_cast<launcher::EventRecord>(&external->param)) {
                        entry += u' ' + record->EventName;
                    }
                }
                seen << entry;
            });
        }
        bg::ModuleEvents::sender().setStage(&stage);
    }
    // The sender outlives this object while the stage does not, so the pointer is taken back here.
    ~ModuleEventLog() { bg::ModuleEvents::sender().setStage(nullptr); }

    platform::EventDispatcher stage;
    QStringList seen;
};

TEST_F(ServerCommunicationTest, ClosingTheTableWithAndWithoutPage) {
    ModuleEventLog events;
    bgtest::RecordingPage page;
    session().setHostPage(&page);
    session().closeTable();
    // The cookie is cleared before the window closes, since no script call can be relied on
    // afterwards. With a page present, the launcher hears nothing.
    EXPECT_EQ(page.calls,
              QStringList({"setCookie(" + Config::instance().cookieName() + "=;)", "window.close()"}));
    EXPECT_TRUE(events.seen.isEmpty());

    // Without a page the launcher hears the way back, so a failed table can be left.
    session().setHostPage(nullptr);
    session().closeTable();
    EXPECT_EQ(events.seen, QStringList({"externalEvent_CloseWindow", "externalEvent backToLobby"}));
}

// Leaving is narrower than closeTable: with a page only the window closes and the cookie stays,
// and without one only backToLobby is sent.
TEST_F(ServerCommunicationTest, TheCountdownLeavesThreeSecondsLater) {
    ModuleEventLog events;
    bgtest::RecordingPage page;
    session().setHostPage(&page);
    session().leaveTableLater();
    clock.advance(2999);
    EXPECT_TRUE(page.calls.isEmpty());
    clock.advance(1);
    EXPECT_EQ(page.calls, QStringList{"window.close()"});

    session().setHostPage(nullptr);
    session().leaveTableLater();
    clock.advance(3000);
    EXPECT_EQ(events.seen, QStringList{"externalEvent backToLobby"});
    // A close that has fired no longer counts as pending.
    EXPECT_FALSE(session().hasDelayedClose());
}

// Delayed closes and the countdown's leave belong to the table on screen: leaving the display
// cancels them, so none reaches the next table.
TEST_F(ServerCommunicationTest, LeavingTheDisplayCancelsDelayedClosesAndLeaves) {
    ModuleEventLog events;
    bgtest::RecordingPage page;
    session().setHostPage(&page);
    // Two closes with different delays and one leave are pending together, so cancelling only the
    // latest would not be enough.
    session().closeTableLater(bg::ServerCommunication::CLOSE_TABLE_DELAY_MS);
    session().closeTableLater(1000);
    session().leaveTableLater();
    EXPECT_TRUE(session().hasDelayedClose());
    session().leaveDisplay();
    EXPECT_FALSE(session().hasDelayedClose());
    // Well past the 1000 ms close and the 3000 ms leave, so a timer still alive would show up.
    clock.advance(10000);
    EXPECT_TRUE(page.calls.isEmpty());
    EXPECT_TRUE(events.seen.isEmpty());
}

TEST_F(ServerCommunicationTest, LogNotesGoToTheServerAsDiagnosticsWhileConnected) {
    bg::FlashLogDiagnostics serverLog;  // replaces the recording sink while it lives
    connectAndLogIn();
    receive(10, 0, Json::object());  // the surrender answer writes a log note
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, 21);
    EXPECT_EQ(requests[0].format, 2);
    // A report puts its parameters directly under their keys, with the note's text under 65,
    // unlike the table requests, which wrap theirs in "1".
    EXPECT_EQ(requests[0].fields().dump(), R"({"64":"","65":"WaitingPopup on SURRENDER RESPONCE"})");

    socket().peerClose();
    // A note made while the link is down is dropped; it cannot report its own failure to send.
    bg::DiagnosticsSink::reportMessage("offline note");
    EXPECT_TRUE(sent().empty());
}

// An answer to a diagnostics report that cannot be read is traced, never reported with another
// report (the server would answer that one the same way).
TEST_F(ServerCommunicationTest, AnUnreadableAnswerToADiagnosticsReportIsNotReported) {
    bg::FlashLogDiagnostics serverLog;
    connectAndInit();
    receive(1, 0, Json::object());
    sent();
    // Success code, known operation, but a payload that does not decode.
    const QByteArray unreadable = testing_support::ServerMessages::operationResponse(
        bg::OpCodes::FLASH_ERROR, 0, {platform::AmfValue(3), platform::AmfValue("not a payload")});
    // If one of these were reported, the server's answer to that report would be just as
    // unreadable, and the exchange would never end.
    for (int i = 0; i < 5; ++i) socket().pushBytes(unreadable);
    EXPECT_TRUE(sentCodes().empty());

    // An unreadable answer to a table request is still reported.
    socket().pushBytes(testing_support::ServerMessages::operationResponse(
        bg::OpCodes::NEW_ACTION, 0, {platform::AmfValue(3), platform::AmfValue("not a payload")}));
    EXPECT_EQ(sentCodes(), std::vector<int>{bg::OpCodes::FLASH_ERROR});
}

// Nothing but the login goes out on a link before its answer: neither a table request nor a
// diagnostics note, at the first start or between a reconnect and its login. The session's
// key stays the session's across the reconnect.
TEST_F(ServerCommunicationTest, NothingButTheLoginGoesOutOnALinkBeforeItIsAnswered) {
    bg::FlashLogDiagnostics serverLog;
    connectAndInit();
    EXPECT_EQ(sentCodes(), std::vector<int>{bg::OpCodes::AUTHENTIFICATION});
    // The roll and the note are dropped, not queued: after the login answer below, only the join
    // goes out.
    session().roll();
    bg::DiagnosticsSink::reportMessage("early note");
    EXPECT_TRUE(sentCodes().empty());
    receive(1, 0, Json::object());
    EXPECT_EQ(sentCodes(), std::vector<int>{bg::OpCodes::JOIN_TABLE});  // status 1

    socket().peerClose();
    // One check is enough to notice the loss and start a new attempt, which the next line accepts.
    clock.advance(1000);
    socket().acceptConnection();
    socket().pushBytes(testing_support::ServerMessages::initResponse());
    // The new link is initialised but its login is still waiting for the delay, so the same rule
    // has to hold in this gap.
    session().roll();
    bg::DiagnosticsSink::reportMessage("note between the reconnect and the login");
    EXPECT_TRUE(sentCodes().empty());
    // The full delay has to pass; only then does the login go out.
    clock.advance(bg::ServerCommunication::RELOGIN_DELAY_MS);
    EXPECT_EQ(sentCodes(), std::vector<int>{bg::OpCodes::AUTHENTIFICATION});
    receive(1, 0, Json::object());
    const auto rejoin = sent();
    ASSERT_EQ(rejoin.size(), 1u);
    EXPECT_EQ(rejoin[0].code, bg::OpCodes::REJOIN_TABLE);
    EXPECT_EQ(rejoin[0].fields().dump(), R"({"1":{"TableId":"77"}})");  // read under the session key

    bool restored = false;
    // The hook runs only when the answer could be decoded, which shows that the session key still
    // fits after the reconnect.
    session().hooks().restoreTable = [&restored](const Json&) { restored = true; };
    receive(bg::OpCodes::REJOIN_TABLE, 0,
            Json::parse(R"({"TableInfo":{"TableInfo":{"AvatarId":1,"OpponentAvatarId":2}}})"));
    EXPECT_TRUE(restored);
}

// The answers that open a table: one that does not come in time, or cannot be read, shows the
// error message whose close leads back to the lobby, and the table's link stops.
TEST_F(ServerCommunicationTest, AnOpeningAnswerThatNeverComesOrCannotBeReadShowsTheWayBack) {
    const QByteArray unreadableLogin = testing_support::ServerMessages::operationResponse(
        bg::OpCodes::AUTHENTIFICATION, 0, {platform::AmfValue(3), platform::AmfValue("not a payload")});
    const QByteArray unreadableJoin = testing_support::ServerMessages::operationResponse(
        bg::OpCodes::JOIN_TABLE, 0, {platform::AmfValue(3), platform::AmfValue("not a payload")});
    // This one decodes, but as an empty object, so it passes the decoding step and fails when its
    // fields are read.
    const QByteArray incompleteJoin = response(bg::OpCodes::JOIN_TABLE, 0, Json::object());
    struct Case {
        const char* name;
        bool loginAnswered;
        QByteArray answer;  // none: the answer never comes
    };
    const Case cases[] = {
        {"the login is not answered", false, {}},
        {"the login answer does not decode", false, unreadableLogin},
        {"the join is not answered", true, {}},
        {"the join answer does not decode", true, unreadableJoin},
        {"the join answer lacks its fields", true, incompleteJoin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connectAndInit();
        if (c.loginAnswered) receive(1, 0, Json::object());
        views->received.clear();
        // Taken while the link is up, so a later increase can only come from a new attempt.
        const int created = sockets.created();
        if (c.answer.isEmpty()) {
            // One millisecond before the limit nothing may be shown. No time has passed since the
            // awaited request was sent, so the limit counts from here in both unanswered rows.
            clock.advance(link::ConnectorSettings::kAnswerTimeoutDefaultMs - 1);
            EXPECT_TRUE(views->names().isEmpty());
            clock.advance(1);
        } else {
            socket().pushBytes(c.answer);
        }
        // ASSERT guards the next line, which takes the last note and would be undefined on an
        // empty list.
        ASSERT_EQ(views->names().count(bg::notes::POPUP_TABLE_CANCELED), 1);
        const auto body = std::any_cast<bg::TableCanceledBody>(views->received.back().second);
        EXPECT_EQ(body.text, "words.unknownError");
        EXPECT_EQ(body.objectToClose, "WINDOW");
        // The link stops: no countdown, no new attempt, no late opening.
        views->received.clear();
        // Five seconds would cover several one-second link checks if they were still running.
        clock.advance(5000);
        EXPECT_TRUE(views->names().isEmpty());
        EXPECT_EQ(sockets.created(), created);
        // The stopped connector is dropped so the next row starts on a fresh one.
        session().sc.reset();
    }
}

// A refused join has its own message; the wait for the answer ends with the refusal.
TEST_F(ServerCommunicationTest, ARefusedJoinShowsItsOwnMessageOnly) {
    connectAndInit();
    receive(1, 0, Json::object());
    // Return code 26 without a payload. The text table gives it "words.tableIsNotPresent", in
    // place of the general error of the cases above.
    receive(bg::OpCodes::JOIN_TABLE, 26, std::nullopt);
    // The whole answer time passes after the refusal. Comparing the complete list of names shows
    // that no second popup follows.
    clock.advance(link::ConnectorSettings::kAnswerTimeoutDefaultMs);
    ASSERT_EQ(views->names(), QStringList{bg::notes::POPUP_TABLE_CANCELED});
    EXPECT_EQ(std::any_cast<bg::TableCanceledBody>(views->received.back().second).text, "words.tableIsNotPresent");
}

TEST_F(ServerCommunicationTest, TheBoardLogReadsTheBoardModel) {
    bg::FlashLogDiagnostics serverLog;
    connectAndLogIn();
    bg::DiagnosticsSink::reportVirtualBoard(false);  // no board model yet
    auto board = std::make_shared<bg::ModelOfGameBoard>();
    // Puts two checkers on point 24, so the log text has to contain "24:2".
    board->virtualBoard().getCheckerPlaceOn(24).resetTo(2, 1);
    // Registered between the two reports: the model is looked up anew for each one, and a missing
    // model produces a message rather than a failure.
    platform::Facade::getInstance().registerProxy(board);
    bg::DiagnosticsSink::reportVirtualBoard(true);
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    const std::string first = requests[0].fields()["65"];
    const std::string second = requests[1].fields()["65"];
    EXPECT_NE(first.find("No VirtualBoard initiated!!!"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so the text must begin with
    // these words.
    EXPECT_EQ(second.rfind("BOARD RESET OCCURED", 0), 0u);
    EXPECT_NE(second.find("24:2"), std::string::npos);
}
