/*
 * Checks how the card game's connector reports its state and when it starts, keeps or replaces a
 * connection attempt. Its owner calls connect(), setReconnect(true) and checkConnection() in that
 * order, after which the check repeats on the manual clock. The first fixture talks to a scripted
 * peer over real sockets; the second uses fake sockets, so the length of a handshake is exact to
 * the millisecond.
 */
#include <gtest/gtest.h>

#include "link/connection/CardGameConnector.h"
#include "link/realtime/ServerEvent.h"
#include "support/FakeSocket.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"
#include "support/link_peer/LinkPeer.h"
#include "support/link_peer/ServerMessages.h"

using link::CardGameConnector;
using link::ServerEvent;
using testing_support::LinkPeer;
using testing_support::waitFor;

namespace {

class CardGameConnectorTest : public ::testing::Test {
protected:
    CardGameConnectorTest() {
        // Each entry is the connector's state at the moment of the report, read from the connector
        // and not from the event.
        connector.addEventListener(ServerEvent::CONNECTION_STATUS, this,
                                   [this](platform::Event&) { statuses.push_back(connector.isConnected()); });
    }

    void open() {
        connector.connect({}, peer.host(), QStringLiteral("Bura"), peer.port(), 843);
        connector.setReconnect(true);
        connector.checkConnection();
    }

    testing_support::ManualClock clock;
    LinkPeer peer;
    CardGameConnector connector{link::ConnectorSettings::bura({})};
    std::vector<bool> statuses;
};

}  // namespace

TEST_F(CardGameConnectorTest, TheFirstCheckReportsAtOnceAndWaitsForTheAttempt) {
    open();
    // Nothing has spun yet, so this "down" was reported during open() itself.
    EXPECT_EQ(statuses, std::vector<bool>{false});
    ASSERT_TRUE(waitFor([&] { return statuses.size() == 2; }));
    // The clock has not moved, so the "up" comes from the init response and not from a later
    // check.
    EXPECT_EQ(statuses, std::vector<bool>({false, true}));
    EXPECT_TRUE(connector.isConnected());
    EXPECT_EQ(peer.connectionCount(), 1);
}

TEST_F(CardGameConnectorTest, AfterDisconnectTheCheckRunsButReconnectsOnlyWhenTurnedOnAgain) {
    open();
    ASSERT_TRUE(waitFor([&] { return connector.isConnected() && statuses.size() == 2; }));
    const int connections = peer.connectionCount();
    connector.disconnect();
    clock.advance(100);  // the link's disconnect poll
    // Connections are numbered from zero, so the latest is the count less one.
    ASSERT_TRUE(peer.waitForClosed(connections - 1));
    // Long enough for several checks; with reconnecting off they neither report nor open a
    // connection.
    clock.advance(3000);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(peer.connectionCount(), connections);
    EXPECT_EQ(statuses.size(), 2u);

    connector.setReconnect(true);
    clock.advance(1000);
    EXPECT_EQ(statuses.size(), 3u);  // reported, then a new attempt
    ASSERT_TRUE(peer.waitForConnections(connections + 1));
    // disconnect() took the connector's handlers off the link; connect() puts the init
    // handler back, so the new link is reported up.
    ASSERT_TRUE(waitFor([&] { return statuses.size() == 4; }));
    EXPECT_TRUE(statuses.back());
}

namespace {

// The card game's connector on fake sockets: the test plays the server and decides how long
// each handshake takes.
struct SlowCardLink {
    SlowCardLink() {
        connector.addEventListener(ServerEvent::CONNECTION_STATUS, this,
                                   [this](platform::Event&) { statuses.push_back(connector.isConnected()); });
    }

    // The newest socket, so after an attempt is replaced this is the new one. Needs open() to have
    // run.
    testing_support::FakeSocket& socket() { return *sockets.last(); }

    void open() {
        connector.connect({}, QStringLiteral("example.test"), QStringLiteral("Bura"), 4530, 843);
        connector.setReconnect(true);
        connector.checkConnection();
    }

    // Plays the server's side: accepts the connection, then sends the init response that brings
    // the link up. A failed assertion leaves only this helper, not the calling test.
    void answer() {
        ASSERT_TRUE(socket().isConnecting());
        socket().acceptConnection();
        socket().pushBytes(testing_support::ServerMessages::initResponse());
    }

    // The connector is handed neither the clock nor the socket factory, so both are declared first
    // to be in place when it is built.
    testing_support::ManualClock clock;
    testing_support::FakeSocketFactory sockets;
    CardGameConnector connector{link::ConnectorSettings::bura({})};
    std::vector<bool> statuses;
};

}  // namespace

TEST(CardGameConnectorSlowLinkTest, ASlowHandshakeConnectsFirstTimeAndAfterALoss) {
    // A little over one check interval, between two checks, and the last millisecond before the
    // time-out.
    for (const int handshakeMs : {1100, 2500, CardGameConnector::kConnectTimeoutMs - 1}) {
        SCOPED_TRACE(handshakeMs);
        SlowCardLink slow;
        slow.open();
        slow.clock.advance(handshakeMs);
        slow.answer();
        EXPECT_EQ(slow.sockets.created(), 1);
        // One "down" from the check at the start and one from each check while connecting.
        EXPECT_EQ(slow.statuses.size(), static_cast<size_t>(handshakeMs / 1000 + 2));
        EXPECT_TRUE(slow.statuses.back());

        slow.statuses.clear();
        slow.socket().peerClose();
        // The next check finds the link down and starts again.
        slow.clock.advance(CardGameConnector::kCheckIntervalMs -
                           slow.clock.now() % CardGameConnector::kCheckIntervalMs);
        ASSERT_EQ(slow.sockets.created(), 2);
        slow.clock.advance(handshakeMs);
        slow.answer();
        // Still two: the checks that ran during the second handshake left its attempt alone.
        EXPECT_EQ(slow.sockets.created(), 2);
        EXPECT_TRUE(slow.connector.isConnected());
        EXPECT_TRUE(slow.statuses.back());
    }
}

TEST(CardGameConnectorSlowLinkTest, AnAttemptStillConnectingAtTheTimeOutIsReplaced) {
    SlowCardLink slow;
    slow.open();
    slow.clock.advance(CardGameConnector::kConnectTimeoutMs - 1);
    EXPECT_EQ(slow.sockets.created(), 1);
    slow.clock.advance(1);
    EXPECT_EQ(slow.sockets.created(), 2);
    // Goes to the replacement, which is now the last socket created.
    slow.answer();
    EXPECT_TRUE(slow.connector.isConnected());
}
