#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SingleInstance.h"
#include "support/WaitFor.h"

namespace {

struct Received {
    std::vector<QStringList> invokes;
};

}  // namespace

TEST(SingleInstance, LaterStartHandsItsArgumentsToTheRunningApp) {
    QTemporaryDir storage;
    SingleInstance running(storage.path());
    Received received;
    ASSERT_TRUE(running.listen([&](const QStringList& arguments) { received.invokes.push_back(arguments); }));

    SingleInstance later(storage.path());
    EXPECT_TRUE(later.forwardToRunning({QStringLiteral("user=bob/session=a-b=c"), QStringLiteral("second")}));
    ASSERT_TRUE(testing_support::waitFor([&] { return !received.invokes.empty(); }));
    EXPECT_EQ(received.invokes.front(), (QStringList{"user=bob/session=a-b=c", "second"}));

    SingleInstance empty(storage.path());
    EXPECT_TRUE(empty.forwardToRunning({}));
    ASSERT_TRUE(testing_support::waitFor([&] { return received.invokes.size() == 2; }));
    EXPECT_TRUE(received.invokes.back().isEmpty()) << "an invoke without arguments";
}

TEST(SingleInstance, FirstStartFindsNoRunningAppAndOtherStoragesDoNotMeet) {
    QTemporaryDir first;
    QTemporaryDir second;
    SingleInstance alone(first.path());
    EXPECT_FALSE(alone.forwardToRunning({QStringLiteral("user=x")}));

    ASSERT_TRUE(alone.listen([](const QStringList&) {}));
    SingleInstance elsewhere(second.path());
    EXPECT_FALSE(elsewhere.forwardToRunning({QStringLiteral("user=x")}));
}

TEST(SingleInstance, GarbageFromALocalPeerIsDropped) {
    QTemporaryDir storage;
    SingleInstance running(storage.path());
    int invokes = 0;
    ASSERT_TRUE(running.listen([&](const QStringList&) { ++invokes; }));

    // Find the name by letting a well-behaved start connect first.
    SingleInstance probe(storage.path());
    ASSERT_TRUE(probe.forwardToRunning({}));
    ASSERT_TRUE(testing_support::waitFor([&] { return invokes == 1; }));

    const QByteArray junk[] = {
        QByteArray("\x00\x00\x00\x04\xff\xff\xff\xff", 8),  // an argument longer than the message
        QByteArray("\x7f\xff\xff\xff", 4),                  // a message longer than the bound
        QByteArray(SingleInstance::maxMessageBytes + 100, 'x'),
        QByteArray("\x00\x00\x00\x02\x00\x00", 6),  // a cut length
    };
    for (const QByteArray& bytes : junk) {
        QLocalSocket socket;
        socket.connectToServer(running.serverName());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.flush();
        socket.waitForBytesWritten(2000);
        testing_support::waitFor([&] { return socket.state() != QLocalSocket::ConnectedState; }, 1500);
    }
    EXPECT_EQ(invokes, 1);
}
