#include <gtest/gtest.h>

#include "link/codec/BlowFish.h"
#include "link/codec/DataParser.h"
#include "link/codec/LoginProof.h"
#include "link/connection/ServerConnector.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"
#include "support/link_peer/LinkPeer.h"
#include "support/link_peer/ServerMessages.h"

using link::Json;
using link::ServerConnector;
using link::ServerEvent;
using link::ServerResponse;
using platform::AmfValue;
using testing_support::LinkPeer;
using testing_support::waitFor;

namespace {

const QString kDashedKey = QStringLiteral("01234567-89ab-cdef-fedc-ba9876543210");
const QString kKey = QStringLiteral("0123456789abcdeffedcba9876543210");

QString names(int number) {
    return number == 3 ? QStringLiteral("responce") : QString();
}

// A standard connector on a real socket against the scripted peer. Its reconnect check runs on
// the manual clock; socket bytes move while the tests spin the event loop. Like a session, the
// fixture logs in with a new proof on every "serverConnected" and "serverReconnected".
class ServerConnectorTest : public ::testing::Test {
protected:
    ServerConnectorTest() {
        for (const QString& type : {ServerEvent::CONNECTED, ServerEvent::RECONNECTED,
                                    ServerEvent::DISCONNECTED, ServerEvent::IO_ERROR}) {
            sc.addEventListener(type, this, [this](platform::Event& e) {
                log << e.type();
                if (e.type() == ServerEvent::CONNECTED || e.type() == ServerEvent::RECONNECTED) logIn();
            });
        }
        // While `down`, the peer takes each new connection and drops it at once.
        auto accept = peer.server().onConnection;
        peer.server().onConnection = [this, accept](int connection) {
            accept(connection);
            if (down) peer.drop(connection);
        };
    }

    void logIn() {
        const auto proof = link::LoginProof::create(kKey);
        ASSERT_TRUE(proof);
        Json params = Json::object();
        params["1"] = "player";
        params["2"] = proof->randomText().reveal().toStdString();
        params["3"] = proof->encryptedRandomText().reveal().toStdString();
        params["4"] = kDashedKey.toStdString();
        sc.operation(1, params);  // format 4
    }

    // The login record of one connection, as the server reads it.
    Json loginRecord(int connection) {
        const auto ops = peer.operations(connection);
        EXPECT_EQ(ops.size(), 1u);
        if (ops.empty()) return {};
        EXPECT_EQ(ops[0].code, 1);
        EXPECT_EQ(ops[0].payloadFormat(), 4);
        const auto text = link::DataParser::payloadText(sc.settings().codec, 4, ops[0].payloadText(), {});
        return text ? Json::parse(text->toStdString())["parameters"] : Json();
    }

    void connect() {
        sc.connect(QStringLiteral("session-text"), peer.host(), QStringLiteral("LobbyName"), peer.port(),
                   843);
    }

    // After a check has started a new attempt: waits until the peer has taken and dropped it.
    void waitForDroppedAttempt(int connections) {
        ASSERT_TRUE(peer.waitForConnections(connections));
        ASSERT_TRUE(waitFor([&] { return !peer.isOpen(connections - 1) && !sc.isConnected(); }));
    }

    testing_support::ManualClock clock;
    LinkPeer peer;
    bool down = false;
    ServerConnector sc{link::ConnectorSettings::backgammonGame(names)};
    QStringList log;
};

}  // namespace

TEST_F(ServerConnectorTest, ConnectsLogsInAndNamesTheServerApplicationOnly) {
    connect();
    ASSERT_TRUE(waitFor([&] { return !log.isEmpty(); }));
    EXPECT_EQ(log, QStringList{ServerEvent::CONNECTED});
    ASSERT_TRUE(peer.waitForOperations(1, 0));

    const Json login = loginRecord(0);
    const QString random = QString::fromStdString(login["2"].get<std::string>());
    EXPECT_EQ(random.size(), 2048);
    QByteArray cipher = QByteArray::fromHex(QByteArray::fromStdString(login["3"].get<std::string>()));
    EXPECT_EQ(link::BlowFish::deCrypt(cipher, QByteArray::fromHex(kKey.toLatin1())), random);
    EXPECT_EQ(login["4"], kDashedKey.toStdString());

    EXPECT_EQ(peer.units(0).front().applicationId, QStringLiteral("VOVE"));
    const QByteArray received = peer.server().received(0);
    EXPECT_FALSE(received.contains("LobbyName"));
    EXPECT_FALSE(received.contains("session-text"));
}

TEST_F(ServerConnectorTest, ALostLinkIsReportedEverySecondUntilItIsBack) {
    connect();
    ASSERT_TRUE(peer.waitForOperations(1, 0));
    const Json firstLogin = loginRecord(0);

    down = true;
    peer.drop(0);
    ASSERT_TRUE(waitFor([&] { return !sc.isConnected(); }));
    clock.advance(999);
    EXPECT_EQ(log, QStringList{ServerEvent::CONNECTED});
    clock.advance(1);  // the first check after the init response
    EXPECT_EQ(log, QStringList({ServerEvent::CONNECTED, ServerEvent::DISCONNECTED}));
    waitForDroppedAttempt(2);
    clock.advance(1000);
    waitForDroppedAttempt(3);
    clock.advance(1000);
    waitForDroppedAttempt(4);
    EXPECT_EQ(log.count(ServerEvent::DISCONNECTED), 3);

    down = false;
    clock.advance(1000);
    ASSERT_TRUE(waitFor([&] { return log.contains(ServerEvent::RECONNECTED); }));
    EXPECT_EQ(log,
              QStringList({ServerEvent::CONNECTED, ServerEvent::DISCONNECTED, ServerEvent::DISCONNECTED,
                           ServerEvent::DISCONNECTED, ServerEvent::DISCONNECTED, ServerEvent::RECONNECTED}));
    ASSERT_TRUE(peer.waitForOperations(1, 4));
    EXPECT_NE(loginRecord(4)["2"], firstLogin["2"]);  // a new proof for the new login

    // One check is pending after the reconnection: a second loss is again one report a second.
    log.clear();
    down = true;
    peer.drop(4);
    ASSERT_TRUE(waitFor([&] { return !sc.isConnected(); }));
    clock.advance(1000);
    waitForDroppedAttempt(6);
    clock.advance(1000);
    EXPECT_EQ(log, QStringList({ServerEvent::DISCONNECTED, ServerEvent::DISCONNECTED}));
}

// A half-open link: the server declares an 8 MiB message, sends 1 MiB of it and then nothing,
// not even ping replies. The link counts as lost after the silence limit and is reconnected
// the usual way.
TEST_F(ServerConnectorTest, AServerThatStopsSendingMidMessageIsReportedLostAndReconnected) {
    connect();
    ASSERT_TRUE(peer.waitForOperations(1, 0));
    peer.autoPingReply = false;
    peer.send(testing_support::ServerMessages::framed(3, QByteArray(1024 * 1024, 'x'), 8 * 1024 * 1024), 0);
    waitFor([] { return false; }, 200);  // the bytes reach the client

    for (int second = 1; second <= 15; ++second) clock.advance(1000);
    EXPECT_EQ(log, QStringList{ServerEvent::CONNECTED});
    EXPECT_TRUE(sc.isConnected());
    clock.advance(1000);
    EXPECT_EQ(log, QStringList({ServerEvent::CONNECTED, ServerEvent::DISCONNECTED}));
    EXPECT_FALSE(sc.isConnected());

    ASSERT_TRUE(waitFor([&] { return log.contains(ServerEvent::RECONNECTED); }));
    ASSERT_TRUE(peer.waitForOperations(1, 1));  // logged in again on the new link
    EXPECT_EQ(peer.connectionCount(), 2);
}

// The backgammon table's connector holds everything but the login back on a link until a
// login answer with return code 0 has come on it; each new link starts over.
TEST_F(ServerConnectorTest, OnlyTheLoginGoesOutOnALinkBeforeItIsAnswered) {
    int loginReturnCode = 5;
    peer.onOperation([&](LinkPeer& p, int connection, const testing_support::ClientUnit& op) {
        if (op.code == 1) p.sendResponse(1, {loginReturnCode, {}, std::nullopt}, connection);
    });
    int answers = 0;
    sc.addEventListener(ServerResponse::INFO, this, [&answers](platform::Event&) { ++answers; });
    platform::TraceCapture trace;
    connect();
    ASSERT_TRUE(waitFor([&] { return answers == 1; }));  // the login refused
    sc.operation(7, Json::object(), true, kKey);
    EXPECT_TRUE(trace.contains("operation 7 dropped: the login on this link is not answered yet"));

    loginReturnCode = 0;
    logIn();
    ASSERT_TRUE(waitFor([&] { return answers == 2; }));
    EXPECT_TRUE(sc.loginAnswered());
    sc.operation(7, Json::object(), true, kKey);
    ASSERT_TRUE(peer.waitForOperations(3, 0));
    EXPECT_EQ(peer.operations(0)[2].code, 7);

    // A new link: held back again until its own login is answered.
    loginReturnCode = 5;
    peer.drop(0);
    ASSERT_TRUE(waitFor([&] { return !sc.isConnected(); }));
    clock.advance(1000);
    ASSERT_TRUE(waitFor([&] { return answers == 3; }));
    EXPECT_FALSE(sc.loginAnswered());
    sc.operation(7, Json::object(), true, kKey);
    waitFor([] { return false; }, 100);
    ASSERT_EQ(peer.operations(1).size(), 1u);
    EXPECT_EQ(peer.operations(1)[0].code, 1);
}

// An answer the owner expects and that does not come in time is reported once; an answer that
// comes, or the end of its link, ends the wait.
TEST_F(ServerConnectorTest, AnExpectedAnswerThatDoesNotComeInTimeIsReported) {
    peer.respond(1, {});
    peer.respond(6, {});
    std::vector<int> timeouts;
    sc.addEventListener(ServerEvent::ANSWER_TIMEOUT, this,
                        [&timeouts](platform::Event& e) { timeouts.push_back(e.data().toInt()); });
    int answers = 0;
    sc.addEventListener(ServerResponse::INFO, this, [&answers](platform::Event&) { ++answers; });
    platform::TraceCapture trace;
    connect();
    ASSERT_TRUE(waitFor([&] { return sc.loginAnswered(); }));
    sc.operation(5, Json::object(), true, kKey);  // never answered
    sc.expectAnswer(5);
    sc.operation(6, Json::object(), true, kKey);  // answered
    sc.expectAnswer(6);
    ASSERT_TRUE(waitFor([&] { return answers == 2; }));
    EXPECT_FALSE(sc.isExpectingAnswer(6));

    clock.advance(link::ConnectorSettings::kAnswerTimeoutDefaultMs - 1);
    EXPECT_TRUE(timeouts.empty());
    clock.advance(1);
    EXPECT_EQ(timeouts, std::vector<int>{5});
    EXPECT_TRUE(trace.contains("no answer to operation 5"));
    EXPECT_FALSE(sc.isExpectingAnswer(5));

    // A wait ends with its link.
    sc.expectAnswer(5);
    down = true;
    peer.drop(0);
    ASSERT_TRUE(waitFor([&] { return !sc.isConnected(); }));
    for (int second = 0; second < 16; ++second) clock.advance(1000);
    EXPECT_EQ(timeouts, std::vector<int>{5});
}

// A wait started before the link is up fails when the link never comes up; an owner waiting
// for one answer at a time ends its waits itself.
TEST_F(ServerConnectorTest, AWaitBeforeTheLinkFailsWhenTheLinkNeverComesUp) {
    std::vector<int> timeouts;
    sc.addEventListener(ServerEvent::ANSWER_TIMEOUT, this,
                        [&timeouts](platform::Event& e) { timeouts.push_back(e.data().toInt()); });
    peer.autoInitResponse = false;
    connect();
    ASSERT_TRUE(peer.waitForInit(0));
    sc.expectAnswer(1);
    EXPECT_FALSE(sc.isExpectingAnswer(1)) << "not on a link that is not up";
    sc.expectAnswer(1, true);
    sc.expectAnswer(2, true);
    EXPECT_TRUE(sc.isExpectingAnswer(1));
    sc.stopAnswerWatches();
    EXPECT_FALSE(sc.isExpectingAnswer(2));
    sc.expectAnswer(1, true);
    clock.advance(link::ConnectorSettings::kAnswerTimeoutDefaultMs - 1);
    EXPECT_TRUE(timeouts.empty());
    clock.advance(1);
    EXPECT_EQ(timeouts, std::vector<int>{1});
}

TEST_F(ServerConnectorTest, AFailedFirstAttemptIsNotRetried) {
    const quint16 closedPort = [] {
        testing_support::LoopbackServer gone;
        return gone.port();
    }();
    sc.connect({}, peer.host(), {}, closedPort, 843);
    ASSERT_TRUE(waitFor([&] { return !log.isEmpty(); }));
    clock.advance(5000);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(log, QStringList{ServerEvent::IO_ERROR});
}

TEST_F(ServerConnectorTest, DisconnectEndsTheConnectorForGood) {
    peer.autoInitResponse = false;
    connect();
    ASSERT_TRUE(peer.waitForInit(0));
    sc.disconnect();
    peer.sendInitResponse(0);
    sc.connect({}, peer.host(), {}, peer.port(), 843);
    clock.advance(3000);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(peer.connectionCount(), 1);
}

TEST_F(ServerConnectorTest, OperationsBeforeTheInitResponseOrWithABadKeyAreNotSent) {
    peer.autoInitResponse = false;
    connect();
    ASSERT_TRUE(peer.waitForInit(0));
    sc.operation(5, Json::object(), true, kKey);  // too early: dropped
    peer.respond(1, {});
    peer.sendInitResponse(0);
    ASSERT_TRUE(waitFor([&] { return sc.loginAnswered(); }));  // the login, answered

    platform::TraceCapture capture;
    sc.operation(6, Json::object(), true, QStringLiteral("not-a-session-key"));
    EXPECT_EQ(capture.lines().size(), 1);
    sc.operation(7, Json::object(), true, kDashedKey);
    ASSERT_TRUE(peer.waitForOperations(2, 0));
    const auto ops = peer.operations(0);
    EXPECT_EQ(ops[0].code, 1);
    EXPECT_EQ(ops[1].code, 7);
    EXPECT_EQ(ops[1].payloadFormat(), 3);
}

TEST_F(ServerConnectorTest, ForwardsResponsesAndServerEvents) {
    std::vector<link::ResponseRecord> responses;
    std::vector<link::ServerEventRecord> events;
    sc.addEventListener(ServerResponse::INFO, this, [&](platform::Event& e) {
        responses.push_back(dynamic_cast<ServerResponse&>(e).arg);
    });
    sc.addEventListener(ServerEvent::INFO, this, [&](platform::Event& e) {
        events.push_back(*dynamic_cast<ServerEvent&>(e).record());
    });
    connect();
    ASSERT_TRUE(peer.waitForOperations(1, 0));

    const QString reply = link::OpereationRequest::getOperationRequest(
                              sc.settings().codec, 0, Json("{\"3\":42}"), true, kKey, false, true)
                              ->text;  // the steps of format 3 on a reply text
    peer.sendResponse(9, {0, {AmfValue(3), AmfValue(reply)}, QStringLiteral("dbg")});
    peer.sendEvent(40, {AmfValue(4), AmfValue(QStringLiteral("payload"))});
    ASSERT_TRUE(waitFor([&] { return !responses.empty() && !events.empty(); }));

    EXPECT_EQ(responses[0].code, 9);
    EXPECT_EQ(responses[0].dMes, QStringLiteral("dbg"));
    EXPECT_EQ(link::DataParser::parse(sc.settings().codec, 3, responses[0].data.value(3).asString(), kKey),
              Json::parse(R"({"responce":42})"));
    EXPECT_EQ(events[0].code, 40);
    EXPECT_EQ(events[0].data.value(4).asString(), QStringLiteral("payload"));
}

TEST_F(ServerConnectorTest, AnOversizedOperationIsRefusedWholeNotSentTruncated) {
    peer.respond(1, {});
    connect();
    ASSERT_TRUE(waitFor([&] { return sc.loginAnswered(); }));
    std::string noise;
    quint32 x = 12345;
    for (int i = 0; i < 120'000; ++i) {
        x = x * 1103515245u + 12345u;
        noise += static_cast<char>('!' + (x >> 16) % 90);
    }
    Json params = Json::object();
    params["9"] = noise;
    sc.operation(30, params, true, kKey);  // compressed whole, still far above the link's limit
    sc.operation(31, Json::object(), true, kKey);
    ASSERT_TRUE(peer.waitForOperations(2, 0));
    waitFor([] { return false; }, 100);
    const auto ops = peer.operations(0);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1].code, 31);
}

namespace {

// The standard connector on fake sockets: the test plays the server and decides how long each
// handshake takes.
struct SlowLink {
    SlowLink() {
        for (const QString& type :
             {ServerEvent::CONNECTED, ServerEvent::RECONNECTED, ServerEvent::DISCONNECTED}) {
            sc.addEventListener(type, this, [this](platform::Event& e) { log << e.type(); });
        }
    }

    testing_support::FakeSocket& socket() { return *sockets.last(); }

    void answer() {
        ASSERT_TRUE(socket().isConnecting());
        socket().acceptConnection();
        socket().pushBytes(testing_support::ServerMessages::initResponse());
    }

    // Connects, then loses the link; returns when the first check has started a new attempt.
    void connectAndLose() {
        sc.connect({}, QStringLiteral("example.test"), {}, 4530, 843);
        answer();
        socket().peerClose();
        clock.advance(1000);
        ASSERT_EQ(sockets.created(), 2);
        ASSERT_EQ(log, QStringList({ServerEvent::CONNECTED, ServerEvent::DISCONNECTED}));
        log.clear();
    }

    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    ServerConnector sc{link::ConnectorSettings::backgammonGame(names)};
    QStringList log;
};

}  // namespace

TEST(ServerConnectorSlowLinkTest, AReconnectWithASlowHandshakeIsWaitedFor) {
    for (const int handshakeMs : {1100, 2500, ServerConnector::kConnectTimeoutMs - 1}) {
        SCOPED_TRACE(handshakeMs);
        SlowLink slow;
        slow.connectAndLose();
        slow.clock.advance(handshakeMs);
        slow.answer();
        // Each check while the attempt ran found the link down and said so, but none replaced it.
        EXPECT_EQ(slow.sockets.created(), 2);
        EXPECT_EQ(slow.log.count(ServerEvent::DISCONNECTED), handshakeMs / 1000);
        EXPECT_EQ(slow.log.last(), ServerEvent::RECONNECTED);
        EXPECT_TRUE(slow.sc.isConnected());
    }
}

TEST(ServerConnectorSlowLinkTest, AnAttemptStillConnectingAtTheTimeOutIsReplaced) {
    SlowLink slow;
    slow.connectAndLose();
    platform::TraceCapture capture;
    slow.clock.advance(ServerConnector::kConnectTimeoutMs - 1);
    EXPECT_EQ(slow.sockets.created(), 2);
    EXPECT_TRUE(capture.lines().isEmpty());
    slow.clock.advance(1000);  // the first check at or past the time-out
    EXPECT_EQ(slow.sockets.created(), 3);
    EXPECT_EQ(capture.lines().size(), 1);
    slow.answer();  // the new attempt connects
    EXPECT_EQ(slow.log.last(), ServerEvent::RECONNECTED);
    EXPECT_EQ(slow.log.count(ServerEvent::RECONNECTED), 1);
}
