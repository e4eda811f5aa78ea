/*
 * Drives the ServerCommunication singleton over a fake socket and a manual clock, then checks what
 * it sends, posts, shows and writes to the model. A test usually connects, pushes server bytes
 * through reply or event, and decodes the client's output with sent, which also empties it.
 * Config, the Facade, the module event sender and the session are process-wide, so the fixture
 * puts them in a known state first and clears them afterwards. Within a test the order counts:
 * connect, init response, login answer, then table traffic.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

#include "games/domino_game/Config.h"
#include "games/domino_game/Status.h"
#include "games/domino_game/connection/ModuleEvents.h"
#include "games/domino_game/connection/ServerCommunication.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/ServerData.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "games/domino_game/game/model/vo/GamblerVO.h"
#include "launcher/windows/ExternalEvent.h"
#include "link/codec/DataParser.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "platform/EventDispatcher.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

namespace dom {
namespace {

using link::Json;
using F = ApplicationFacade;

const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
const QString kKey = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");

// Hears the names the session posts.
class SessionNames : public platform::Mediator {
public:
    SessionNames() : platform::Mediator(QStringLiteral("sessionNames")) {}
    QStringList listNotificationInterests() const override {
        return {F::CONNECTION_OFFLINE, F::CONNECTION_ONLINE, F::UNKNOWN_SESSION, F::INSUFFICIENT_FUNDS,
                F::UNKNOWN_ERROR,      F::LOGGED_IN_ERROR,   F::INVALID_REQUEST, F::REPEAT_REFUSED,
                F::GAME_DESPOSSED,     F::SERVER_OFFLINE};
    }
    // The pointer form of any_cast gives null when the body is not an int, so such notifications
    // add a name but no body. The two lists therefore need not line up by index.
    void handleNotification(const platform::Notification& n) override {
        names << n.name();
        if (const int* value = std::any_cast<int>(&n.body())) bodies << *value;
    }
    QStringList names;
    QList<int> bodies;
};

// One operation the client wrote, after decoding. The fields stay null when the payload could not
// be decoded.
struct Sent {
    int code = 0;
    int format = 0;
    Json fields;
};

class SessionTest : public ::testing::Test {
protected:
    // The Facade is emptied before the proxies and the mediator are registered, or the reset would
    // drop them. The shared pointers are kept so that tests can inspect the very objects the
    // session works on. Status 1 makes the login answer lead to operation 11, which tests rely on
    // when they do not set another status.
    SessionTest() {
        platform::Facade::getInstance().reset();
        model = std::make_shared<TableProxy>();
        platform::Facade::getInstance().registerProxy(model);
        user = std::make_shared<UserSessionProxy>();
        platform::Facade::getInstance().registerProxy(user);
        names = std::make_shared<SessionNames>();
        platform::Facade::getInstance().registerMediator(names);
        Config::instance().reset();
        Config::instance().copyFlashvars({{"UserName", "ann"},
                                          {"SessionKey", kDashedKey},
                                          {"GameServerIP", "127.0.0.1"},
                                          {"GameServerPort", "4530"},
                                          {"GameServerPolicyID", "843"},
                                          {"TableId", "77"},
                                          {"Status", "1"},
                                          {"CID", "cid"}});
        Config::instance().windowVersion = "Mobile:test";
        resetSession();
        for (const QString& type :
             {launcher::ExternalEvent::EXTERNAL_EVENT, launcher::ExternalEvent::GAME_STARTED,
              launcher::ExternalEvent::GAME_FINISHED}) {
            stage.addEventListener(type, &moduleEvents,
                                   [this](platform::Event& e) { moduleEvents << e.type(); });
        }
        // The sender now holds a pointer to a member of this fixture, which is why the destructor
        // has to clear it.
        ModuleEvents::sender().setStage(&stage);
    }
    ~SessionTest() override {
        // The session goes first, while the clock, the sockets, the Config values and the Facade
        // it may use are still there. The fixture's own members are destroyed after this body
        // ends.
        resetSession();
        ModuleEvents::sender().setStage(nullptr);
        Config::instance().reset();
        platform::Facade::getInstance().reset();
    }
    // Brings the singleton back to its unconnected state. Tests also call it between cases of a
    // loop. It does not touch Config or the model, so a case that needs a certain status or
    // creator flag has to set it itself.
    static void resetSession() {
        ServerCommunication& s = session();
        s.leaveDisplay();
        s.sc.reset();
        s.reconnecting = false;
        s._isRefreshConfirmListenStarted = false;
        // Hooks capture locals of the test by reference, and the singleton outlives those locals,
        // so they must be dropped before the locals go out of scope.
        s.hooks() = {};
    }
    static ServerCommunication& session() { return ServerCommunication::instance(); }
    // The most recently created socket. Ask again after a reconnect instead of keeping the
    // reference, since the connection may then run on another one.
    testing_support::FakeSocket& socket() { return *sockets.last(); }

    // Stops just before the login answer: the init response makes the client send its login, which
    // is left unread for sent to return.
    void connectAndInit() {
        session().connectToServer();
        socket().acceptConnection();
        socket().pushBytes(testing_support::ServerMessages::initResponse());
    }
    // Connects and answers the login, as a server does before it takes any other request; what
    // went out so far is read.
    void connectAndLogIn() {
        connectAndInit();
        reply(1, 0);
        // Discards the login and the opening request, so that index 0 of the next result is the
        // first operation the test itself caused.
        sent();
    }

    // Takes the bytes written since the previous call, so each operation is returned once and a
    // call whose result is ignored serves to skip what went out so far.
    std::vector<Sent> sent() {
        std::vector<Sent> out;
        const auto codec = ServerCommunication::connectorSettings().codec;
        for (const auto& unit : m_parser.feed(socket().takeWritten())) {
            // Units that are not operations, such as the connection's own handshake, are left out
            // so that counts and indexes refer to requests.
            if (unit.kind != testing_support::ClientUnit::Kind::Operation) continue;
            Sent s;
            s.code = unit.code;
            s.format = unit.payloadFormat();
            if (const auto text = link::DataParser::payloadText(codec, s.format, unit.payloadText(), kKey)) {
                // The decoded text can end in zero bytes that are not part of the JSON, so they
                // are cut off before parsing.
                QByteArray bytes = *text;
                while (bytes.endsWith('\0')) bytes.chop(1);
                s.fields = Json::parse(bytes.toStdString())["parameters"];
            }
            out.push_back(s);
        }
        return out;
    }
    std::vector<int> sentCodes() {
        std::vector<int> codes;
        for (const Sent& s : sent()) codes.push_back(s.code);
        return codes;
    }

    // A reply, its data in format 3 under key 3.
    void reply(int code, int returnCode, const std::optional<Json>& data = std::nullopt) {
        // Without data the pairs stay empty and the reply carries its codes alone. With data, the
        // client's own request encoder builds the payload using the session key, so the client can
        // decode it with the key it holds.
        std::vector<platform::AmfValue> pairs;
        if (data) {
            const auto encoded = link::OpereationRequest::getOperationRequest(
                ServerCommunication::connectorSettings().codec, 0, Json(link::PayloadJson::write(*data)),
                true, kKey, false, true);
            pairs = {platform::AmfValue(3), platform::AmfValue(encoded->text)};
        }
        socket().pushBytes(
            testing_support::ServerMessages::operationResponse(code, returnCode, pairs, std::nullopt));
    }
    // An event, its data in format 4 under key 4.
    void event(int code, const Json& data = Json::object()) {
        // Unlike a reply, an event is encoded without the session key, and its data defaults to an
        // empty object, so an event that needs no values can be sent by code alone.
        const auto encoded = link::OpereationRequest::getOperationRequest(
            ServerCommunication::connectorSettings().codec, 0, Json(link::PayloadJson::write(data)), false,
            {}, false, true);
        socket().pushBytes(testing_support::ServerMessages::event(
            code, {platform::AmfValue(4), platform::AmfValue(encoded->text)}));
    }

    // Members are built before the constructor body runs, so the manual clock and the socket
    // factory are in place before the session is first touched.
    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    std::shared_ptr<TableProxy> model;
    std::shared_ptr<UserSessionProxy> user;
    std::shared_ptr<SessionNames> names;
    platform::EventDispatcher stage;
    QStringList moduleEvents;

private:
    testing_support::ClientStreamParser m_parser;
};

TEST_F(SessionTest, WithoutASessionKeyNothingConnects) {
    Config::instance().reset();
    Config::instance().copyFlashvars({{"UserName", "ann"}, {"GameServerIP", "127.0.0.1"}});
    // The name and address are present and the key is missing: the call must return before it
    // creates a connector or a socket.
    session().connectToServer();
    EXPECT_FALSE(session().sc);
    EXPECT_EQ(sockets.created(), 0);
}

TEST_F(SessionTest, LoginCarriesTheProofAndTheDashedKey) {
    connectAndInit();
    const std::vector<Sent> out = sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 1);
    EXPECT_EQ(out[0].format, 4);
    const Json& f = out[0].fields;
    EXPECT_EQ(f["6"].get<std::string>().size(), 2048u);
    EXPECT_EQ(f["7"].get<std::string>().size(), 4096u);
    EXPECT_EQ(f["8"], "ann");
    EXPECT_EQ(f["1"], 1);
    // The login sends the key with its dashes, while the payload around it is decoded with the
    // undashed form.
    EXPECT_EQ(f["142"], kDashedKey.toStdString());
    EXPECT_EQ(f["141"], 3);
    EXPECT_EQ(f["203"], "Mobile:test");
    // The online notification comes with the init response; no login answer has been pushed yet.
    EXPECT_EQ(names->names, QStringList{F::CONNECTION_ONLINE});
}

TEST_F(SessionTest, TheLoginReplyOpensTheTableByStatus) {
    struct Case {
        int status;
        int code;
        int format;
        // Empty means that field "37" is not checked for this opening. JOIN_GAME and REJOIN_GAME
        // both send operation 16 and differ in this flag: false for a new game, true for a return.
        std::optional<bool> rejoinFlag;
        bool creator;
    };
    const Case cases[] = {
        {Status::JOIN_GAME, 16, 4, false, true},
        {Status::JOIN_TABLE, 11, 3, std::nullopt, false},
        {Status::REJOIN_GAME, 16, 4, true, false},
        {Status::TOURNAMENT_JOIN, 50, 4, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The model is shared by all four cases, so the flag that JOIN_GAME sets would otherwise
        // still be true when the next case expects false.
        model->setIsCreator(false);
        Config::instance().status = c.status;
        connectAndInit();
        // Reads away the login, leaving the opening request as the single operation counted below.
        sent();
        reply(1, 0);
        const std::vector<Sent> out = sent();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].code, c.code);
        EXPECT_EQ(out[0].format, c.format);
        EXPECT_EQ(out[0].fields["44"], "77");
        if (c.rejoinFlag) {
            EXPECT_EQ(out[0].fields["37"], *c.rejoinFlag);
        }
        EXPECT_EQ(model->isCreator(), c.creator);
        resetSession();
    }
}

TEST_F(SessionTest, OpeningRepliesOpenTheWaitingPopups) {
    QStringList popups;
    session().hooks().openWaitingPopup = [&](int time, const QString& key) {
        popups << QStringLiteral("%1 %2").arg(key).arg(time);
    };
    session().hooks().openWaitingPopupWithAnimation = [&](const QString& key) { popups << key; };
    connectAndInit();
    reply(1, 0);
    reply(11, 0, Json{{"38", 30}});
    // Set by hand, because the fixture's status 1 opens by joining and does not mark this player
    // as the creator.
    model->setIsCreator(true);
    // The reply to 16 replaces the table id with its own field "44", here a number that has to end
    // up as text, and opens the popup that takes no waiting time.
    reply(16, 0, Json{{"44", 0.1}, {"206", 90}});
    EXPECT_EQ(popups, (QStringList{"words.waitingForOpponent1 30", "words.waitingForOpponent2"}));
    // A number written as text takes its shortest form.
    EXPECT_EQ(Config::instance().tableId, "0.1");
    EXPECT_EQ(model->disconnectTimeOpponent(), 90);
}

TEST_F(SessionTest, ReplyCodesDecideAlone) {
    connectAndLogIn();
    // Return codes 4, 12 and 11 each post their own notification and send nothing. Code 54 instead
    // changes the status and sends the opening request again, with its rejoin flag set.
    reply(12, 4);
    reply(12, 12);
    reply(12, 11);
    EXPECT_EQ(names->names, (QStringList{F::CONNECTION_ONLINE, F::UNKNOWN_SESSION, F::LOGGED_IN_ERROR,
                                         F::INVALID_REQUEST}));
    EXPECT_TRUE(sentCodes().empty());
    reply(12, 54);  // must rejoin
    const std::vector<Sent> out = sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 16);
    EXPECT_EQ(out[0].fields["37"], true);
    EXPECT_EQ(Config::instance().status, Status::REJOIN_GAME);
}

TEST_F(SessionTest, ARefusalNamesTheRefusedOperation) {
    connectAndInit();
    reply(12, 14);
    reply(13, 18);
    // The body is the operation that was refused, not the return code: 12 and 13, not 14 and 18.
    // The earlier online notification has no int body, so it leaves no entry here.
    EXPECT_EQ(names->bodies, (QList<int>{12, 13}));
}

// The login and the opening requests: no answer, an answer that does not decode, or a refusal by a
// code the module has no meaning for, and the table shows its failure with the way back.
TEST_F(SessionTest, ATableThatCannotOpenShowsItsFailure) {
    struct Case {
        const char* what;
        std::function<void()> run;
        int failsAfterMs;  // -1: never
    };
    constexpr int kWait = ServerCommunication::ANSWER_TIMEOUT_MS;
    // Operation and return code are those of a success, so the unreadable data is the one thing
    // that can make this answer fail.
    const auto undecodable = [this](int code) {
        socket().pushBytes(testing_support::ServerMessages::operationResponse(
            code, 0, {platform::AmfValue(3), platform::AmfValue(QStringLiteral("not a payload"))}, std::nullopt));
    };
    const std::vector<Case> cases = {
        {"the link never comes up", [this] { session().connectToServer(); }, kWait},
        {"no login answer", [this] { connectAndInit(); }, kWait},
        {"no join answer",
         [this] {
             connectAndInit();
             reply(1, 0);
         },
         kWait},
        {"login refused with 1",
         [this] {
             connectAndInit();
             reply(1, 1);
         },
         0},
        {"join refused with 9",
         [this] {
             connectAndInit();
             reply(1, 0);
             reply(11, 9);
         },
         0},
        {"a join answer that does not decode",
         [&] {
             connectAndInit();
             reply(1, 0);
             undecodable(11);
         },
         0},
        {"answered",
         [this] {
             connectAndInit();
             reply(1, 0);
             reply(11, 0, Json{{"38", 30}});
         },
         -1},
        {"a play refused with 9 after the opening",
         [this] {
             // The same return code 9 that fails a join is used here after the join was answered:
             // once the table is open, a refused play must not bring up the opening failure.
             connectAndInit();
             reply(1, 0);
             reply(11, 0, Json{{"38", 30}});
             reply(12, 9);
         },
         -1},
        {"the link lost while waiting: the countdown takes over",
         [this] {
             // Keep this case last. A lost link can switch Config's status to rejoin, which
             // resetSession does not undo, so a later case expecting a join would open with
             // operation 16 instead of 11.
             connectAndInit();
             socket().peerClose();
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList shown;
        session().hooks().openFailurePopup = [&](const QString& key) { shown << key; };
        platform::TraceCapture trace;
        c.run();
        if (c.failsAfterMs > 0) {
            // The manual clock stands still while run works, so the wait counts from zero: nothing
            // may show at kWait - 1, and the next millisecond completes it.
            clock.advance(c.failsAfterMs - 1);
            EXPECT_TRUE(shown.isEmpty());
            clock.advance(1);
        }
        // Cases that fail at once or never still get a full wait here; the timed ones have already
        // had theirs. The second wait below gives a repeated popup time to appear, so the single
        // entry expected afterwards proves it was shown once.
        clock.advance(c.failsAfterMs > 0 ? 0 : kWait);
        clock.advance(kWait);
        EXPECT_EQ(shown, c.failsAfterMs >= 0 ? QStringList{"words.unknownError"} : QStringList{}) << "once";
        if (c.failsAfterMs >= 0) {
            EXPECT_TRUE(trace.contains("the table could not be opened"));
        }
        // Also clears the popup hook, which refers to the list that ends with this pass.
        resetSession();
    }
}

// Table events write each value to its own place: the time bank to the named player's seat, a new
// game clears the game over, a double offer's value is its own field, not the next one.
TEST_F(SessionTest, TableEventsWriteTheirValuesWhereTheyBelong) {
    connectAndInit();
    auto own = std::make_shared<GamblerVO>();
    own->name = QStringLiteral("ann");
    own->timeBank = 7;
    auto opponent = std::make_shared<GamblerVO>();
    opponent->name = QStringLiteral("bob");
    opponent->timeBank = 9;
    // The model shares these two objects with the test, so values written by an event can be read
    // through own and opponent.
    model->setGamblerOne(own);
    model->setGamblerTwo(opponent);

    // Field "8" picks the seat by name and "89" is the new time bank: bob goes from 9 to 40 while
    // ann keeps 7. The second event checks the opposite direction.
    event(29, Json{{"8", "bob"}, {"89", 40}});
    EXPECT_EQ(opponent->timeBank, 40);
    EXPECT_EQ(own->timeBank, 7);
    event(29, Json{{"8", "ann"}, {"89", 12}});
    EXPECT_EQ(own->timeBank, 12);
    EXPECT_EQ(opponent->timeBank, 40);

    model->setGameOver(true);
    event(2, Json::object());
    EXPECT_FALSE(model->gameOver());

    // The neighbouring fields hold different numbers, 8 and 20, so reading the wrong one could not
    // give the expected 4.
    event(28, Json{{"114", 4}, {"113", 8}, {"112", true}, {"102", 20}});
    EXPECT_EQ(model->doubleValue(), 4);
    EXPECT_TRUE(model->canUseDouble());
}

TEST_F(SessionTest, ALostLinkRejoinsAfterTheDelayedLogin) {
    connectAndInit();
    reply(1, 0);
    sent();
    socket().peerClose();
    // Time moves in steps of one second, so the connector can report the broken link several
    // times. The count below shows that repeated reports do not repeat the notification.
    clock.advance(1000);
    clock.advance(1000);
    clock.advance(1000);  // three reports while down, one offline notification
    EXPECT_EQ(names->names.count(F::CONNECTION_OFFLINE), 1);
    EXPECT_EQ(Config::instance().status, Status::REJOIN_GAME);

    ASSERT_TRUE(socket().isConnecting());
    socket().acceptConnection();
    socket().pushBytes(testing_support::ServerMessages::initResponse());
    EXPECT_EQ(names->names.last(), F::CONNECTION_ONLINE);
    // On a first connection the login follows the init response at once, but after a reconnect it
    // waits 1000 ms: nothing is sent at 999, and the login goes out one millisecond later.
    clock.advance(999);
    EXPECT_TRUE(sentCodes().empty());
    clock.advance(1);
    EXPECT_EQ(sentCodes(), std::vector<int>{1});
    // The status became REJOIN_GAME when the link was lost, so this login answer leads to
    // operation 16 with the rejoin flag, not to the original join.
    reply(1, 0);
    const std::vector<Sent> out = sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 16);
    EXPECT_EQ(out[0].fields["37"], true);
}

TEST_F(SessionTest, DelayedClosesOnePendingAtATimeAndCancelledOnRemoval) {
    connectAndInit();
    // Traced on the clock: this close would fall due at 5000. The event at 4000 replaces it with
    // one due at 6000. At 5999 nothing has been sent, which shows that the first was dropped, and
    // at 6000 exactly one arrives.
    event(25);  // play again refused: 5000 ms
    EXPECT_TRUE(session().hasDelayedClose());
    clock.advance(4000);
    event(30);  // insufficient funds: 2000 ms, replacing the pending one
    clock.advance(1999);
    EXPECT_TRUE(moduleEvents.isEmpty());
    clock.advance(1);
    EXPECT_EQ(moduleEvents, QStringList{launcher::ExternalEvent::EXTERNAL_EVENT});
    // Runs well past both delays to show that the replaced close does not follow later.
    clock.advance(10000);
    EXPECT_EQ(moduleEvents.size(), 1);

    // Leaving the display cancels a pending close: it never reaches the next table.
    moduleEvents.clear();
    event(40);
    session().leaveDisplay();
    EXPECT_FALSE(session().hasDelayedClose());
    clock.advance(10000);
    EXPECT_TRUE(moduleEvents.isEmpty());
}

TEST_F(SessionTest, CloseWindowClosesAtOnce) {
    connectAndInit();
    // The clock is not advanced, so the close has to be sent while the event itself is handled.
    event(42);
    EXPECT_EQ(moduleEvents, QStringList{launcher::ExternalEvent::EXTERNAL_EVENT});
}

TEST_F(SessionTest, SessionUpdateWritesThePageCookieOnlyInAPageAndOnlyWhenSafe) {
    connectAndInit();
    // With no pageCall hook set, the event must pass without a call.
    event(210, Json{{"142", "NEW-KEY"}});  // no page: nothing to write to

    QStringList calls;
    session().hooks().pageCall = [&](const QString& f, const QStringList& args) {
        calls << f + "(" + args.join(',') + ")";
    };
    event(210, Json{{"142", "NEW-KEY"}});
    // A semicolon ends a cookie's value and starts an attribute, and a line break does not belong
    // in one either. Both keys are skipped whole, not trimmed, so the one valid event leaves the
    // single call.
    event(210, Json{{"142", "x; path=/"}});
    event(210, Json{{"142", QStringLiteral("a\nb").toStdString()}});
    EXPECT_EQ(calls, QStringList{"setCookie(cid=2|77|NEW-KEY)"});
    // The new key goes to the page's cookie, while the running session keeps the key its payloads
    // are encoded with.
    EXPECT_EQ(Config::instance().sessionKey, kKey);
}

TEST_F(SessionTest, JoinRequestNamesTheSecondPlayer) {
    int popups = 0;
    session().hooks().openJoinRequestPopup = [&] { ++popups; };
    connectAndInit();
    event(19, Json{{"8", "bob"}, {"44", 77}});
    EXPECT_EQ(user->secondUserName, "bob");
    // The event gives the table id as a number, and the proxy holds it as text.
    EXPECT_EQ(user->tableId, "77");
    EXPECT_EQ(popups, 1);
}

TEST_F(SessionTest, RequestsCarryTheirFields) {
    connectAndLogIn();
    StoneVO stone(2, 5);
    stone.orientation = 1;
    stone.position = 2;
    session().gamblerAction(stone);
    session().getDominoFromReserve(9);
    session().doubleResponse(false, true, 4);
    const std::vector<Sent> out = sent();
    // The two diagnostics around the move go out as operation 200.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].code, 200);
    EXPECT_EQ(out[1].code, 12);
    EXPECT_EQ(out[1].format, 3);
    // The stone's two halves travel as one nested object, while its orientation and position go in
    // separate fields, "48" and "49".
    EXPECT_EQ(out[1].fields["50"], (Json{{"SideA", 2}, {"SideB", 5}}));
    EXPECT_EQ(out[1].fields["48"], 1);
    EXPECT_EQ(out[1].fields["49"], 2);
    EXPECT_EQ(out[3].code, 13);
    EXPECT_EQ(out[3].fields["126"], 9);
    EXPECT_EQ(out[4].code, 19);
    EXPECT_EQ(out[4].fields["37"], true);  // a re-double accepts
    EXPECT_EQ(out[4].fields["111"], true);
    EXPECT_EQ(out[4].fields["114"], 4);
}

TEST(ServerDataText, NumbersTakeTheirShortestForm) {
    // The text never uses an exponent: 1e21 is written out as 22 digits and 1e-7 with its leading
    // zeros. A whole number such as 12 gets no decimal point.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"}, {12, "12"}, {1e21, "1000000000000000000000"}, {-2.5, "-2.5"}, {1e-7, "0.0000001"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ServerData::shortestText(value), text) << text;
}

}  // namespace
}  // namespace dom
