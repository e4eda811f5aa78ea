/*
 * Checks the loopback TCP server that other tests can lean on, using real QTcpSocket clients.
 * Connections are addressed by index, data comes back through callbacks or a per-connection
 * buffer, and closing is tried from both ends. Socket work finishes later than the call that
 * starts it, so the tests wait for a condition before they check its result.
 */
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "support/LoopbackServer.h"

using testing_support::LoopbackServer;
using testing_support::waitFor;

namespace {

TEST(LoopbackServer, CarriesBytesBothWaysAndReportsClose) {
    LoopbackServer server;
    ASSERT_TRUE(server.isListening());
    QByteArray echoed;
    int disconnects = 0;
    // The reply is upper-cased so that it can't be mistaken for the bytes the client sent.
    server.onData = [&](int c, const QByteArray& bytes) { server.send(c, bytes.toUpper()); };
    server.onDisconnected = [&](int) { ++disconnects; };

    QTcpSocket client;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { echoed += client.readAll(); });
    client.connectToHost(server.host(), server.port());
    ASSERT_TRUE(server.waitForConnections(1));
    client.write("ping");
    ASSERT_TRUE(server.waitForReceived(0, 4));
    EXPECT_EQ(server.takeReceived(0), "ping");
    // Taking the bytes empties the connection's buffer, whereas received() leaves them there.
    EXPECT_TRUE(server.received(0).isEmpty());
    ASSERT_TRUE(waitFor([&] { return echoed == "PING"; }));

    client.disconnectFromHost();
    ASSERT_TRUE(server.waitForClosed(0));
    EXPECT_FALSE(server.isOpen(0));
    EXPECT_EQ(disconnects, 1);
}

TEST(LoopbackServer, ServerSideCloseReachesClient) {
    LoopbackServer server;
    QTcpSocket client;
    bool closed = false;
    QObject::connect(&client, &QTcpSocket::disconnected, [&] { closed = true; });
    client.connectToHost(server.host(), server.port());
    ASSERT_TRUE(server.waitForConnections(1));
    // The server may see the connection before the client does, so both sides are waited for.
    ASSERT_TRUE(waitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    server.send(0, "bye");
    // Closing straight after sending must not lose the bytes still on their way.
    server.closeConnection(0);
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_EQ(client.readAll(), "bye");
}

TEST(LoopbackServer, NumbersConnectionsInArrivalOrder) {
    LoopbackServer server;
    QTcpSocket first, second;
    first.connectToHost(server.host(), server.port());
    // Waiting here before the second client connects fixes which of them gets index 0.
    ASSERT_TRUE(server.waitForConnections(1));
    second.connectToHost(server.host(), server.port());
    ASSERT_TRUE(server.waitForConnections(2));
    first.write("a");
    second.write("b");
    ASSERT_TRUE(server.waitForReceived(0, 1));
    ASSERT_TRUE(server.waitForReceived(1, 1));
    EXPECT_EQ(server.received(0), "a");
    EXPECT_EQ(server.received(1), "b");
}

}  // namespace
