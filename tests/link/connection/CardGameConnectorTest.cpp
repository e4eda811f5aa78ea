#include <gtest/gtest.h>

#include "link/connection/CardGameConnector.h"
#include "link/realtime/ServerEvent.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"
#include "support/link_peer/LinkPeer.h"

using link::CardGameConnector;
using link::ServerEvent;
using testing_support::LinkPeer;
using testing_support::waitFor;

namespace {

class CardGameConnectorTest : public ::testing::Test {
protected:
    CardGameConnectorTest() {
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

TEST_F(CardGameConnectorTest, TheFirstCheckReportsAtOnceAndConnectsAgain) {
    open();
    EXPECT_EQ(statuses, std::vector<bool>{false});
    ASSERT_TRUE(waitFor([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, std::vector<bool>({false, true}));
    EXPECT_TRUE(connector.isConnected());
}

TEST_F(CardGameConnectorTest, AfterDisconnectTheCheckRunsButReconnectsOnlyWhenTurnedOnAgain) {
    open();
    ASSERT_TRUE(waitFor([&] { return connector.isConnected() && statuses.size() == 2; }));
    const int connections = peer.connectionCount();
    connector.disconnect();
    clock.advance(100);  // the link's disconnect poll
    ASSERT_TRUE(peer.waitForClosed(connections - 1));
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
