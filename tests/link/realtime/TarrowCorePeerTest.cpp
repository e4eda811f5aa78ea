/*
 * Runs a UniCore against a scripted peer over a real socket and compares the events it raises,
 * written as lines into one log, with what the peer sent. Two kinds of time are at work: pings and
 * the disconnect poll move when a test advances the manual clock, while bytes move when it spins
 * the event loop. A step that sends something therefore needs a wait before its effect is checked.
 * Most tests first go through connectAndWaitForInit, which leaves an initialised connection and an
 * empty log.
 */
#include <gtest/gtest.h>

#include "link/realtime/InitializeConnectionResponse.h"
#include "link/realtime/ServerEvent.h"
#include "link/realtime/ServerResponse.h"
#include "link/realtime/UniCore.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"
#include "support/link_peer/LinkPeer.h"

using link::ServerEvent;
using link::ServerResponse;
using link::TarrowCore;
using link::UniCore;
using platform::AmfValue;
using testing_support::LinkPeer;
using testing_support::ServerMessages;
using testing_support::waitFor;

namespace {

// A UniCore on a real socket against the scripted peer. Timers run on the manual clock; the
// socket's bytes move while the tests spin the event loop.
class TarrowCorePeerTest : public ::testing::Test {
protected:
    TarrowCorePeerTest() {
        // Close, I/O error and init events are logged by type alone; responses and events also log
        // the text stored under key 3 or 4, so a mix-up in order or content shows in one
        // comparison.
        core.addEventListener(link::InitializeConnectionResponse::TYPE, this,
                              [this](platform::Event& e) { log << e.type(); });
        core.addEventListener(TarrowCore::CLOSE, this, [this](platform::Event& e) { log << e.type(); });
        core.addEventListener(TarrowCore::IO_ERROR, this, [this](platform::Event& e) { log << e.type(); });
        core.addEventListener(ServerResponse::INFO, this, [this](platform::Event& e) {
            const auto& r = dynamic_cast<ServerResponse&>(e).arg;
            log << QStringLiteral("response %1 rc %2 '%3' %4")
                       .arg(r.code)
                       .arg(r.rCode)
                       .arg(r.dMes, r.data.value(3).asString());
        });
        core.addEventListener(ServerEvent::INFO, this, [this](platform::Event& e) {
            const auto* r = dynamic_cast<ServerEvent&>(e).record();
            log << QStringLiteral("event %1 %2").arg(r->code).arg(r->data.value(4).asString());
        });
    }

    // A failed ASSERT here leaves this helper but not the calling test, which then runs on. The
    // log is cleared so that tests see only what follows the init response.
    void connectAndWaitForInit() {
        core.initializeConnection(peer.host(), peer.port(), 843);
        ASSERT_TRUE(waitFor([&] { return core.isConnectionInitialized(); }));
        ASSERT_EQ(log, QStringList({link::InitializeConnectionResponse::TYPE}));
        log.clear();
    }

    // Spins until the log has count lines.
    bool waitForLog(int count) {
        // Reaching the count is enough to return, so tests compare the whole log afterwards to
        // catch surplus lines.
        return waitFor([&] { return log.size() >= count; });
    }

    testing_support::ManualClock clock;
    LinkPeer peer;
    UniCore core{{QStringLiteral("PeerTest")}};
    QStringList log;
};

QByteArray mixedStream() {
    return QByteArray::fromHex("01 02") +
           ServerMessages::operationResponse(5, 0, {AmfValue(3), AmfValue("first")}, QStringLiteral("d")) +
           ServerMessages::pingReply(1, 2) + ServerMessages::event(40, {AmfValue(4), AmfValue("second")}) +
           ServerMessages::operationResponse(6, -1, {AmfValue(3), AmfValue("third")});
}

// Three lines for six parts of the stream: the two garbage bytes and the ping reply raise no event
// that the fixture listens to.
const QStringList kMixedLog = {"response 5 rc 0 'd' first", "event 40 second", "response 6 rc -1 '' third"};

}  // namespace

TEST_F(TarrowCorePeerTest, InitMessageAndInitResponse) {
    connectAndWaitForInit();
    ASSERT_EQ(peer.units().size(), 1u);
    // The helper passes no application id, so this is the default one.
    EXPECT_EQ(peer.units()[0].applicationId, QStringLiteral("VOVE"));
    EXPECT_EQ(peer.units()[0].raw.size(), 48);
    EXPECT_TRUE(core.isConnected());
}

TEST_F(TarrowCorePeerTest, PingsEverySecondAndReadsTheReplies) {
    connectAndWaitForInit();
    // Automatic replies would set the round trip time early; with them off it stays 0 until the
    // reply sent by hand below.
    peer.autoPingReply = false;
    clock.advance(999);
    clock.advance(1);
    ASSERT_TRUE(peer.waitForPings(1));
    EXPECT_EQ(peer.pings()[0].clientClock, clock.getTimer());
    clock.advance(1000);
    ASSERT_TRUE(peer.waitForPings(2));
    clock.advance(1000);
    ASSERT_TRUE(peer.waitForPings(3));
    EXPECT_EQ(peer.pings().size(), 3u);

    // The reply to the last ping, 30 ms after it went out.
    clock.advance(30);
    // The reply returns the ping's own client clock, and the core subtracts it from the current
    // clock: 30 ms. As the first sample, it is also the lowest.
    peer.sendPingReply(123'456, peer.pings().back().clientClock);
    ASSERT_TRUE(waitFor([&] { return core.getRoundTripTime() != 0; }));
    EXPECT_EQ(core.getRoundTripTime(), 30);
    EXPECT_EQ(core.getLowestRoundTripTime(), 30);
}

TEST_F(TarrowCorePeerTest, OperationsResponsesAndEventsInOrder) {
    connectAndWaitForInit();
    // Operation 5 has a scripted response and operation 7 has none, while the handler sends an
    // event 50 + code for both. Three operations thus give 2 + 1 + 2 = 5 lines, each response
    // ahead of its event.
    peer.respond(5, {0, {AmfValue(3), AmfValue("r5")}, std::nullopt});
    peer.onOperation([](LinkPeer& p, int connection, const testing_support::ClientUnit& op) {
        p.sendEvent(50 + op.code, {AmfValue(4), AmfValue(op.payloadText())}, connection);
    });
    core.operation(5, {AmfValue(2), AmfValue("a")});
    core.operation(7, {AmfValue(2), AmfValue("b")});
    core.operation(5, {AmfValue(2), AmfValue("c")});
    ASSERT_TRUE(waitForLog(5));
    EXPECT_EQ(log, QStringList({"response 5 rc 0 '' r5", "event 55 a", "event 57 b", "response 5 rc 0 '' r5",
                                "event 55 c"}));
    const auto ops = peer.operations();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[1].code, 7);
    EXPECT_EQ(ops[1].payloadFormat(), 2);
    EXPECT_EQ(ops[1].payloadText(), QStringLiteral("b"));
}

TEST_F(TarrowCorePeerTest, DribbledStreamEqualsTheSameStreamAtOnce) {
    connectAndWaitForInit();
    peer.dribble(mixedStream());
    ASSERT_TRUE(waitForLog(3));
    EXPECT_EQ(log, kMixedLog);
    log.clear();
    // Sent on the same connection, so bytes left over from the dribbled run would spoil this one.
    peer.send(mixedStream());
    ASSERT_TRUE(waitForLog(3));
    EXPECT_EQ(log, kMixedLog);
}

TEST_F(TarrowCorePeerTest, SplitHeaderAndGarbage) {
    connectAndWaitForInit();
    // The first five bytes are the garbage ff 00 and three bytes of the event's header, which
    // breaks off inside the length field.
    peer.sendSplit(QByteArray::fromHex("ff 00") + ServerMessages::event(40, {AmfValue(4), AmfValue("split")}),
                   5);
    ASSERT_TRUE(waitForLog(1));
    EXPECT_EQ(log, QStringList({"event 40 split"}));
}

TEST_F(TarrowCorePeerTest, PeerCloseRaisesCloseOnce) {
    connectAndWaitForInit();
    peer.close();
    ASSERT_TRUE(waitForLog(1));
    // The condition is never met, so this just spins the loop for the full time and gives a second
    // close event the chance to show up.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(log, QStringList({TarrowCore::CLOSE}));
    EXPECT_FALSE(core.isConnected());
    EXPECT_FALSE(core.isConnectionInitialized());
}

TEST_F(TarrowCorePeerTest, DroppedConnectionRaisesCloseOnce) {
    connectAndWaitForInit();
    peer.drop();
    ASSERT_TRUE(waitForLog(1));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(log, QStringList({TarrowCore::CLOSE}));
}

TEST_F(TarrowCorePeerTest, DisconnectOnANeverConnectedClient) {
    core.disconnect();
    // Without a connection there is no socket to report a close; the event comes from a poll on
    // the manual clock, 100 ms after the call.
    clock.advance(100);
    EXPECT_EQ(log, QStringList({TarrowCore::CLOSE}));
    clock.advance(500);
    EXPECT_EQ(log, QStringList({TarrowCore::CLOSE}));
}

TEST_F(TarrowCorePeerTest, DisconnectClosesTheLinkForThePeer) {
    connectAndWaitForInit();
    core.disconnect();
    // The peer sees the link go down before the clock moves, so closing the socket does not depend
    // on the poll that raises the event.
    ASSERT_TRUE(peer.waitForClosed());
    clock.advance(100);
    EXPECT_EQ(log, QStringList({TarrowCore::CLOSE}));
}

TEST_F(TarrowCorePeerTest, RefusedConnectionRaisesIoError) {
    // Read while the peer still listens, so that the attempt goes to the very port that has just
    // been shut.
    const quint16 port = peer.port();
    peer.server().stopListening();
    core.initializeConnection(peer.host(), port, 843);
    ASSERT_TRUE(waitForLog(1));
    EXPECT_EQ(log, QStringList({TarrowCore::IO_ERROR}));
}

TEST_F(TarrowCorePeerTest, ReconnectingUsesANewConnectionWithItsOwnInitResponse) {
    connectAndWaitForInit();
    // Holds the second connection, index 1, in the state between connected and initialised until
    // the test answers by hand.
    peer.autoInitResponse = false;
    core.initializeConnection(peer.host(), peer.port(), 843);
    ASSERT_TRUE(peer.waitForConnections(2));
    ASSERT_TRUE(peer.waitForInit(1));
    core.operation(5, {AmfValue(2), AmfValue("early")});  // refused: no init response yet
    peer.sendInitResponse(1);
    ASSERT_TRUE(waitFor([&] { return core.isConnectionInitialized(); }));
    core.operation(5, {AmfValue(2), AmfValue("late")});
    ASSERT_TRUE(peer.waitForOperations(1, 1));
    // The first operation on this connection is "late", so "early" was dropped and not queued for
    // sending after the init response.
    EXPECT_EQ(peer.operations(1)[0].payloadText(), QStringLiteral("late"));
    EXPECT_TRUE(peer.waitForClosed(0));
}
