/*
 * Exercises QtSocket against a real server on the loopback interface, with the Qt event loop run
 * by hand until an awaited callback or server state shows up. The fixture wires the four socket
 * callbacks to one record of counts, and most cases connect, act from one end and then read that
 * record and the server's view of the connection. Connections are addressed on the server by the
 * order in which they arrived, starting at 0. Two further groups build their own sockets, to
 * destroy them inside callbacks and to follow the process-wide open count. The last test covers
 * swapping the socket factory.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "platform/net/QtSocket.h"
#include "platform/net/Socket.h"
#include "support/FakeSocket.h"
#include "support/LoopbackServer.h"

using platform::QtSocket;
using testing_support::LoopbackServer;
using testing_support::waitFor;

namespace {

// Runs what is already queued on the event loop, without waiting for anything new.
void drainEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// What the callbacks of the watched socket have reported so far. Assigning a fresh value resets it
// between rounds of one test.
struct Counts {
    int connected = 0;
    int closed = 0;
    int data = 0;
    // The messages are kept rather than counted, so a failing check can print them.
    QStringList ioErrors;
    // Everything read so far, joined together, because TCP does not keep the boundaries of the
    // writes.
    QByteArray received;
};

class QtSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isListening());
        watch(socket);
    }
    void watch(platform::Socket& s) {
        s.onConnected = [this] { ++counts.connected; };
        s.onClosed = [this] { ++counts.closed; };
        // Reads all that is waiting on each notification, so the bytes add up whatever pieces they
        // arrive in.
        s.onDataArrived = [this, &s] {
            ++counts.data;
            counts.received += s.readAll();
        };
        s.onIoError = [this](const QString& e) { counts.ioErrors << e; };
    }
    // The expected number is a running total since the counts were last reset, not the number of
    // new connections: a test that connects twice passes 1 and then 2.
    void connectToServer(int expectedConnections = 1) {
        socket.connectToHost(server.host(), server.port(), 843);
        ASSERT_TRUE(waitFor([&] { return counts.connected == expectedConnections; }));
        ASSERT_TRUE(server.waitForConnections(expectedConnections));
        EXPECT_TRUE(socket.isConnected());
    }

    // Declared before the socket, so the server is destroyed after it.
    LoopbackServer server;
    QtSocket socket;
    Counts counts;
};

TEST_F(QtSocketTest, CarriesBytesBothWays) {
    connectToServer();
    socket.write("hello ");
    // The length is given because the data holds a zero byte, at which the plain constructor would
    // stop. With "hello " it makes 6 + 3 = 9 bytes.
    socket.write(QByteArray("\x00\xff\xfb", 3));
    socket.flush();
    ASSERT_TRUE(server.waitForReceived(0, 9));
    EXPECT_EQ(server.received(0), QByteArray("hello \x00\xff\xfb", 9));

    const QByteArray reply(70'000, '\xF0');  // more than one read's worth
    server.send(0, reply);
    ASSERT_TRUE(waitFor([&] { return counts.received.size() == reply.size(); }));
    EXPECT_EQ(counts.received, reply);
    // Only a lower bound: how many notifications 70,000 bytes take depends on how the system
    // splits them.
    EXPECT_GE(counts.data, 1);
    EXPECT_TRUE(counts.ioErrors.isEmpty());
}

// Both ways a peer can end a link must look the same to the owner: one onClosed and no onIoError,
// even for an abort, which TCP signals as a reset.
TEST_F(QtSocketTest, PeerCloseRaisesOnClosedOnce) {
    struct Case {
        const char* name;
        bool abort;
    };
    for (const Case c : {Case{"graceful close", false}, Case{"abort", true}}) {
        SCOPED_TRACE(c.name);
        // Starts the second round from zero, so that a single connect and a single close are
        // expected again on the same socket object.
        counts = {};
        connectToServer(1);
        const int connection = server.connectionCount() - 1;
        server.send(connection, "last words");
        // The text must have arrived before the link ends, since an abort may throw away data that
        // is still on its way.
        ASSERT_TRUE(waitFor([&] { return counts.received == "last words"; }));
        if (c.abort) {
            server.abortConnection(connection);
        } else {
            server.closeConnection(connection);
        }
        ASSERT_TRUE(waitFor([&] { return counts.closed == 1; }));
        // The wait stops at the first onClosed; this gives a second one the chance to show itself.
        drainEvents();
        EXPECT_EQ(counts.closed, 1);
        EXPECT_FALSE(socket.isConnected());
        EXPECT_TRUE(counts.ioErrors.isEmpty()) << counts.ioErrors.join("; ").toStdString();
    }
}

TEST_F(QtSocketTest, RefusedConnectionRaisesIoErrorOnly) {
    // Taken while the server still listens; afterwards the number names a port on which nothing
    // accepts.
    const quint16 port = server.port();
    server.stopListening();
    socket.connectToHost(server.host(), port);
    ASSERT_TRUE(waitFor([&] { return !counts.ioErrors.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(counts.ioErrors.size(), 1);
    EXPECT_EQ(counts.connected, 0);
    EXPECT_EQ(counts.closed, 0);
    EXPECT_FALSE(socket.isConnected());
}

// onClosed is for ends the owner did not ask for. After its own close() the owner hears nothing,
// and isConnected() is false at once.
TEST_F(QtSocketTest, CloseByOwnerRaisesNothingAndDeliversPendingBytes) {
    connectToServer();
    socket.write("goodbye");
    // There is deliberately no flush() before this: bytes still waiting in the socket must go out
    // before the link ends.
    socket.close();
    EXPECT_FALSE(socket.isConnected());
    ASSERT_TRUE(server.waitForClosed(0));
    drainEvents();
    EXPECT_EQ(server.received(0), "goodbye");
    EXPECT_EQ(counts.closed, 0);
    EXPECT_TRUE(counts.ioErrors.isEmpty());
}

TEST_F(QtSocketTest, ReconnectsOnTheSameObjectAfterPeerClose) {
    connectToServer(1);
    server.closeConnection(0);
    ASSERT_TRUE(waitFor([&] { return counts.closed == 1; }));

    // The counts were not reset, so the second connect brings the total to 2, and the server knows
    // the new link as number 1.
    connectToServer(2);
    socket.write("again");
    socket.flush();
    ASSERT_TRUE(server.waitForReceived(1, 5));
    EXPECT_EQ(server.received(1), "again");
    server.closeConnection(1);
    ASSERT_TRUE(waitFor([&] { return counts.closed == 2; }));
}

// A write without a link is not saved up for the next one. Had "lost" been queued, it would reach
// the server ahead of "kept".
TEST_F(QtSocketTest, WriteWhileNotConnectedIsDroppedAndTraced) {
    platform::TraceCapture capture;
    socket.write("lost");
    EXPECT_TRUE(capture.contains("not connected"));
    connectToServer();
    socket.write("kept");
    socket.flush();
    ASSERT_TRUE(server.waitForReceived(0, 4));
    EXPECT_EQ(server.received(0), "kept");
}

// The link client drops its socket from inside the socket's own notifications.
TEST(QtSocketLifetime, OwnerMayDestroyTheSocketInsideItsCallbacks) {
    LoopbackServer server;
    ASSERT_TRUE(server.isListening());
    auto socket = std::make_unique<QtSocket>();
    bool closed = false;
    socket->onConnected = [&] { server.closeConnection(0); };
    socket->onClosed = [&] {
        // Set before reset(): the callback is stored in the socket, so its captures may be gone
        // once the socket is destroyed.
        closed = true;
        socket.reset();
    };
    socket->connectToHost(server.host(), server.port());
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(waitFor([&] { return closed; }));
    // Anything still queued for the destroyed socket would run here and must not touch it.
    drainEvents();
    EXPECT_EQ(socket, nullptr);

    auto refused = std::make_unique<QtSocket>();
    bool failed = false;
    // The same for the failure path, where the socket goes away while it is reporting its error.
    refused->onIoError = [&](const QString&) {
        failed = true;
        refused.reset();
    };
    const quint16 port = server.port();
    server.stopListening();
    refused->connectToHost(server.host(), port);
    ASSERT_TRUE(waitFor([&] { return failed; }));
    drainEvents();
}

// The open-link count follows every way a link ends: the owner's close, the peer's close, a
// refused attempt and the socket's destruction.
TEST(QtSocketOpenCount, CountsAttemptsAndLinksUntilTheyEnd) {
    LoopbackServer server;
    ASSERT_TRUE(server.isListening());
    // The count is shared by all sockets of the process, so the checks compare with its value at
    // the start instead of with 0.
    const int before = QtSocket::openCount();
    {
        QtSocket owner;
        owner.connectToHost(server.host(), server.port());
        // Checked before any event has run: an attempt counts from the call, not from the moment
        // the link is up.
        EXPECT_EQ(QtSocket::openCount(), before + 1);
        ASSERT_TRUE(waitFor([&] { return owner.isConnected(); }));
        owner.connectToHost(server.host(), server.port());  // a new attempt replaces the link
        EXPECT_EQ(QtSocket::openCount(), before + 1);
        owner.close();
        EXPECT_EQ(QtSocket::openCount(), before);
        // Closing an already closed socket must not take the count down a second time.
        owner.close();
        EXPECT_EQ(QtSocket::openCount(), before);
    }
    {
        QtSocket dropped;
        bool closed = false;
        dropped.onClosed = [&] { closed = true; };
        dropped.connectToHost(server.host(), server.port());
        // The two attempts of the first block count as connections 0 and 1, so this one is
        // expected as the third, with number 2.
        ASSERT_TRUE(server.waitForConnections(3));
        ASSERT_TRUE(waitFor([&] { return dropped.isConnected(); }));
        server.closeConnection(2);
        ASSERT_TRUE(waitFor([&] { return closed; }));
        // The socket object is still alive here, so it is the peer's close that lowered the count,
        // not the destructor.
        EXPECT_EQ(QtSocket::openCount(), before);
    }
    {
        auto destroyed = std::make_unique<QtSocket>();
        destroyed->connectToHost(server.host(), server.port());
        EXPECT_EQ(QtSocket::openCount(), before + 1);
        // No event has run since the call, so this ends an attempt that was never reported as
        // connected.
        destroyed.reset();
        EXPECT_EQ(QtSocket::openCount(), before);
    }
    QtSocket refused;
    bool failed = false;
    refused.onIoError = [&](const QString&) { failed = true; };
    const quint16 port = server.port();
    server.stopListening();
    refused.connectToHost(server.host(), port);
    ASSERT_TRUE(waitFor([&] { return failed; }));
    EXPECT_EQ(QtSocket::openCount(), before);
}

// While the fake factory exists, sockets created through the global factory are fakes it can
// inspect; when it goes out of scope, the factory makes QtSocket objects again.
TEST(SocketFactory, FakeFactoryIsInstalledForItsLifetime) {
    {
        testing_support::FakeSocketFactory fakes;
        auto socket = platform::socketFactory().createSocket();
        ASSERT_EQ(fakes.last(), socket.get());
        socket->connectToHost("game.example", 4530, 843);
        ASSERT_EQ(fakes.last()->connectRequests().size(), 1u);
        EXPECT_EQ(fakes.last()->connectRequests()[0].policyPort, 843);
        socket.reset();
        // The fake factory does not keep the socket alive; it forgets it once the owner lets it
        // go.
        EXPECT_EQ(fakes.last(), nullptr);
    }
    auto real = platform::socketFactory().createSocket();
    EXPECT_NE(dynamic_cast<QtSocket*>(real.get()), nullptr);
}

}  // namespace
