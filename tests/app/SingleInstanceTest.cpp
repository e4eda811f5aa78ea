/*
 * Checks how a start finds the app already running on the same storage folder, hands it its
 * arguments over a local socket, or becomes the listener itself. A test usually lets one
 * SingleInstance listen() and another call forwardToRunning(), both in this process, then waits
 * for the handler to fill `invokes`. The rest set up what can stand in the way: links, foreign
 * listeners, stale socket files, idle or surplus connections and malformed bytes. Where nothing
 * should arrive, settle() gives a wrong delivery time to show before the check.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <memory>
#include <vector>

#include "InvokeMessage.h"
#include "SingleInstance.h"
#include "platform/Trace.h"
#include "support/ManualClock.h"
#include "support/WaitFor.h"

namespace {

// A storage folder and a runtime folder of the test's own, so nothing meets the real ones.
class SingleInstanceTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on an empty folder
    // path.
    void SetUp() override { ASSERT_TRUE(storage.isValid() && runtime.isValid()); }
    // A fresh copy for each call: a test can change its limits or expected user without touching
    // the other instances it makes.
    SingleInstanceSettings settings() const {
        SingleInstanceSettings settings;
        settings.runtimeFolder = runtime.path();
        return settings;
    }
    // lstat() does not follow a link, so a link in place of the folder would show its own mode.
    // The mask drops the file type and keeps the permission bits; 0 also stands for a path that
    // cannot be read.
    static mode_t modeOf(const QString& path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    QTemporaryDir storage;
    QTemporaryDir runtime;
    // Handlers capture this by reference; as a fixture member it outlives the SingleInstance
    // objects local to a test body.
    std::vector<QStringList> invokes;
};

// Accepts connections and keeps whatever they send, as a process squatting on a path would.
struct Squatter {
    // A name with a slash is used as a path; a bare one is placed by Qt in the temp folder. World
    // access keeps permissions from turning a caller away, so a count of 0 means that nobody tried
    // to connect.
    bool listen(const QString& name) {
        QLocalServer::removeServer(name);
        server.setSocketOptions(QLocalServer::WorldAccessOption);
        if (!server.listen(name)) return false;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this] {
            while (QLocalSocket* socket = server.nextPendingConnection()) {
                // Counted before any byte arrives, so a caller that connects and sends nothing is
                // still noticed.
                ++connections;
                QObject::connect(socket, &QLocalSocket::readyRead, socket,
                                 [this, socket] { received += socket->readAll(); });
            }
        });
        return true;
    }
    QLocalServer server;
    int connections = 0;
    QByteArray received;
};

// A socket file as an app killed by a signal leaves it: bound, then nobody listens.
bool leaveStaleSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte must stay free for the terminating zero, which the zeroed struct provides: with a
    // 108-byte sun_path the longest name is 107 bytes.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// Lets queued socket events arrive; nothing is expected to happen.
void settle() {
    // The condition never holds, so the wait runs to its limit.
    testing_support::waitFor([] { return false; }, 200);
}

}  // namespace

TEST_F(SingleInstanceTest, LaterStartHandsItsArgumentsToTheRunningApp) {
    SingleInstance running(storage.path(), settings());
    ASSERT_TRUE(running.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));

    SingleInstance later(storage.path(), settings());
    EXPECT_TRUE(later.forwardToRunning({QStringLiteral("user=bob/session=a-b=c"), QStringLiteral("second")}));
    // The handler runs from socket events, so it may not have run yet when forwardToRunning()
    // returns.
    ASSERT_TRUE(testing_support::waitFor([&] { return !invokes.empty(); }));
    EXPECT_EQ(invokes.front(), (QStringList{"user=bob/session=a-b=c", "second"}));

    SingleInstance empty(storage.path(), settings());
    EXPECT_TRUE(empty.forwardToRunning({}));
    // An empty list must still arrive as an invoke of its own: the count goes from 1 to 2.
    ASSERT_TRUE(testing_support::waitFor([&] { return invokes.size() == 2; }));
    EXPECT_TRUE(invokes.back().isEmpty()) << "an invoke without arguments";
    EXPECT_TRUE(testing_support::waitFor([&] { return running.openConnections() == 0; }));
}

TEST_F(SingleInstanceTest, FirstStartFindsNoRunningAppAndOtherStoragesDoNotMeet) {
    QTemporaryDir second;
    SingleInstance alone(storage.path(), settings());
    EXPECT_FALSE(alone.forwardToRunning({QStringLiteral("user=x")}));

    ASSERT_TRUE(alone.listen([](const QStringList&) {}));
    SingleInstance elsewhere(second.path(), settings());
    // The runtime folder is the same for both, so only the storage root can make the names differ.
    EXPECT_NE(elsewhere.serverName(), alone.serverName());
    EXPECT_FALSE(elsewhere.forwardToRunning({QStringLiteral("user=x")}));
}

TEST_F(SingleInstanceTest, SocketLivesInAFolderOnlyTheUserCanReach) {
    // Made by someone too openly: tightened before use.
    const QString folder = runtime.path() + QStringLiteral("/game-launcher");
    ASSERT_TRUE(QDir().mkpath(folder));
    // mkpath() is subject to the umask; chmod() makes the folder open to everyone whatever the
    // umask is.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);

    SingleInstance running(storage.path(), settings());
    ASSERT_TRUE(running.listen([](const QStringList&) {}));
    EXPECT_EQ(QFileInfo(running.serverName()).path(), folder);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_FALSE(running.serverName().startsWith(QDir::tempPath() + QStringLiteral("/game-launcher-")));

    // The same storage reached through a link finds the same app.
    const QString linked = runtime.path() + QStringLiteral("/storage-link");
    ASSERT_TRUE(QFile::link(storage.path(), linked));
    // Holds only if the name is built from the resolved root, not from the path as given.
    EXPECT_EQ(SingleInstance(linked, settings()).serverName(), running.serverName());
}

TEST_F(SingleInstanceTest, LinkedRuntimeFolderIsNotUsed) {
    // Someone else's open folder, linked where the app's own folder should be, with a listener
    // on the name a start would use.
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    // The last part of the regular socket path; put into the open folder, it is what a start would
    // reach by following the link.
    const QString key = QFileInfo(SingleInstance(storage.path(), settings()).serverName()).fileName();
    // The link takes the place of this folder, and QFile::link() does not replace an existing
    // entry.
    ASSERT_TRUE(QDir(runtime.path() + QStringLiteral("/game-launcher")).removeRecursively());
    ASSERT_TRUE(QFile::link(open.path(), runtime.path() + QStringLiteral("/game-launcher")));
    Squatter squatter;
    ASSERT_TRUE(squatter.listen(open.path() + u'/' + key));

    SingleInstance later(storage.path(), settings());
    EXPECT_FALSE(later.serverName().startsWith(open.path()));
    // The name falls back to the storage folder. Both spellings are accepted, as the temp path may
    // itself lead through a link.
    EXPECT_TRUE(later.serverName().startsWith(QFileInfo(storage.path()).canonicalFilePath() + u'/') ||
                later.serverName().startsWith(storage.path() + u'/'));
    EXPECT_FALSE(later.forwardToRunning({QStringLiteral("user=bob/session=secret")})) << "this start runs";
    settle();
    // Stronger than finding no bytes: the start must not even connect.
    EXPECT_EQ(squatter.connections, 0);
}

TEST_F(SingleInstanceTest, SquatterAtTheOldSharedPathGetsNothing) {
    // Where earlier versions put the socket: the shared temp folder, named from the root.
    const QString oldName =
        QStringLiteral("game-launcher-") +
        QString::fromLatin1(
            QCryptographicHash::hash(storage.path().toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    Squatter squatter;
    ASSERT_TRUE(squatter.listen(oldName));

    SingleInstance first(storage.path(), settings());
    // The squatter listens during both forwards: first with no app running, then with one. Neither
    // may reach it.
    EXPECT_FALSE(first.forwardToRunning({QStringLiteral("user=bob/session=secret")}));
    ASSERT_TRUE(first.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));
    SingleInstance later(storage.path(), settings());
    EXPECT_TRUE(later.forwardToRunning({QStringLiteral("user=bob/session=secret")}));
    ASSERT_TRUE(testing_support::waitFor([&] { return !invokes.empty(); }));
    settle();
    EXPECT_EQ(squatter.connections, 0);
    EXPECT_TRUE(squatter.received.isEmpty());
}

TEST_F(SingleInstanceTest, PeerOfAnotherUserGetsNoArgumentAndGivesNone) {
    // Tests run as one user, so the other user is simulated by expecting a user no peer has.
    SingleInstanceSettings foreign = settings();
    // The check compares a peer's user with this value, so our own sockets count as foreign to an
    // instance with these settings, while one with plain settings() still accepts them.
    foreign.peerUser = ::geteuid() + 1;

    Squatter squatter;  // listens where the running app should
    const QString name = SingleInstance(storage.path(), settings()).serverName();
    ASSERT_TRUE(squatter.listen(name));
    SingleInstance later(storage.path(), foreign);
    platform::TraceCapture trace;
    EXPECT_FALSE(later.forwardToRunning({QStringLiteral("user=bob/session=secret")})) << "this start runs";
    EXPECT_TRUE(trace.contains("held by another user"));
    settle();
    // Only the bytes are checked, not the connections: the peer's user is known only once
    // connected, so the refusal has to come between connecting and sending.
    EXPECT_TRUE(squatter.received.isEmpty());
    // Frees the name for the running app below, which listens on the same path.
    squatter.server.close();

    // The running app closes a connection from another user without reading it.
    SingleInstance running(storage.path(), foreign);
    ASSERT_TRUE(running.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));
    SingleInstance sender(storage.path(), settings());
    // The result is left unchecked: this sender accepts its peer and may finish writing before the
    // other side closes. What counts is that the handler never runs.
    sender.forwardToRunning({QStringLiteral("user=mallory")});
    EXPECT_TRUE(testing_support::waitFor([&] { return trace.contains("from another user was closed"); }));
    settle();
    EXPECT_TRUE(invokes.empty());
}

TEST_F(SingleInstanceTest, IdleConnectionIsClosedAfterTheTimeout) {
    // Declared before the SingleInstance, so the clock is in place before it is made and is
    // destroyed after it.
    testing_support::ManualClock clock;
    SingleInstanceSettings limits = settings();
    limits.idleTimeoutMs = 2000;
    SingleInstance running(storage.path(), limits);
    ASSERT_TRUE(running.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));

    struct Case {
        const char* name;
        QByteArray sent;
    };
    // The second case announces a body of 16 bytes (0x10) and sends 2 of them. The size is given
    // because the literal contains zeros.
    const Case cases[] = {{"nothing sent", {}}, {"half a message", QByteArray("\0\0\0\x10\0\0", 6)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocalSocket idle;
        idle.connectToServer(running.serverName());
        ASSERT_TRUE(idle.waitForConnected(2000));
        if (!c.sent.isEmpty()) {
            idle.write(c.sent);
            idle.waitForBytesWritten(2000);
        }
        // waitForConnected() can succeed while the connection still sits in the listen queue. The
        // clock may move only once the app has taken it, or the idle time would start late.
        ASSERT_TRUE(testing_support::waitFor([&] { return running.openConnections() == 1; }));
        // One millisecond short of the limit of 2000; the single step below reaches it exactly.
        clock.advance(1999);
        settle();
        EXPECT_EQ(idle.state(), QLocalSocket::ConnectedState);
        platform::TraceCapture trace;
        clock.advance(1);
        // Checked without waiting: the app drops the connection within advance(). The client's own
        // state changes only when its socket events are handled, so that is waited for.
        EXPECT_EQ(running.openConnections(), 0);
        EXPECT_TRUE(trace.contains("idle connection"));
        EXPECT_TRUE(testing_support::waitFor([&] { return idle.state() == QLocalSocket::UnconnectedState; }));
    }
    EXPECT_TRUE(invokes.empty());
}

TEST_F(SingleInstanceTest, ConnectionsPastTheCapAreClosed) {
    testing_support::ManualClock clock;
    SingleInstanceSettings limits = settings();
    limits.maxConnections = 3;
    SingleInstance running(storage.path(), limits);
    ASSERT_TRUE(running.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));

    platform::TraceCapture trace;
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 10; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(running.serverName());
        // Succeeds past the cap too, as the system completes the connection before the app can
        // refuse it.
        ASSERT_TRUE(idle.back()->waitForConnected(2000));
    }
    auto closed = [&] {
        int count = 0;
        // Each comparison adds 0 or 1.
        for (const auto& socket : idle) count += socket->state() == QLocalSocket::UnconnectedState;
        return count;
    };
    // Of 10 connections 3 fit under the cap, so 7 are closed; those 7 must leave a single trace
    // line.
    EXPECT_TRUE(testing_support::waitFor([&] { return closed() == 7; })) << closed() << " closed";
    EXPECT_EQ(running.openConnections(), 3);
    EXPECT_EQ(trace.lines().filter(QStringLiteral("too many connections")).size(), 1) << "traced once";

    // Once the idle ones are gone, a later start gets through again.
    clock.advance(limits.idleTimeoutMs);
    EXPECT_EQ(running.openConnections(), 0);
    SingleInstance later(storage.path(), settings());
    EXPECT_TRUE(later.forwardToRunning({QStringLiteral("user=bob")}));
    ASSERT_TRUE(testing_support::waitFor([&] { return invokes.size() == 1; }));
    EXPECT_EQ(invokes.front(), QStringList{QStringLiteral("user=bob")});
}

TEST_F(SingleInstanceTest, GarbageFromALocalPeerIsDropped) {
    SingleInstance running(storage.path(), settings());
    ASSERT_TRUE(running.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));

    // Sizes are given where a literal contains zeros, which would otherwise end it. The run of 'x'
    // has no header of its own: its first four bytes read as the length 0x78787878.
    const QByteArray junk[] = {
        QByteArray("\x00\x00\x00\x04\xff\xff\xff\xff", 8),  // an argument longer than the message
        QByteArray("\x7f\xff\xff\xff", 4),                  // a message longer than the bound
        QByteArray(InvokeMessage::maxBodyBytes + 100, 'x'),
        QByteArray("\x00\x00\x00\x02\x00\x00", 6),                   // a cut length
        QByteArray("\x00\x00\x00\x06\x00\x00\x00\x02\xc3\x28", 10),  // not UTF-8
    };
    for (const QByteArray& bytes : junk) {
        QLocalSocket socket;
        socket.connectToServer(running.serverName());
        ASSERT_TRUE(socket.waitForConnected(2000));
        // The app may close while a large write is still under way, so the write results are
        // ignored; only the end of the connection counts.
        socket.write(bytes);
        socket.flush();
        socket.waitForBytesWritten(2000);
        EXPECT_TRUE(
            testing_support::waitFor([&] { return socket.state() != QLocalSocket::ConnectedState; }, 3000));
    }
    EXPECT_TRUE(invokes.empty());
    // Dropping garbage must also give the connection's place back, or bad peers would use up the
    // cap.
    EXPECT_TRUE(testing_support::waitFor([&] { return running.openConnections() == 0; }));
}

TEST_F(SingleInstanceTest, StartRemovesTheStaleSocketsOfItsRootOnly) {
    const QString name = SingleInstance(storage.path(), settings()).serverName();
    // Where a start without a runtime folder listens: the storage folder's own.
    SingleInstanceSettings noRuntime = settings();
    // 120 more characters cannot fit a Unix socket address, whose path holds 108 bytes on Linux.
    // The assertion below confirms that the name then lies in the storage folder.
    noRuntime.runtimeFolder = runtime.path() + QStringLiteral("/") + QString(120, u'r');
    const QString fallback = SingleInstance(storage.path(), noRuntime).serverName();
    ASSERT_TRUE(fallback.startsWith(storage.path() + u'/') ||
                fallback.startsWith(QFileInfo(storage.path()).canonicalFilePath() + u'/'));
    QTemporaryDir otherRoot;
    const QString others = SingleInstance(otherRoot.path(), settings()).serverName();
    // bind() needs the folder to exist, so this also relies on it being there once serverName()
    // has been asked.
    for (const QString& path : {name, fallback, others}) ASSERT_TRUE(leaveStaleSocket(path)) << path.toStdString();

    SingleInstance start(storage.path(), settings());
    EXPECT_FALSE(start.forwardToRunning({QStringLiteral("user=x")})) << "no app answers on a stale socket";
    platform::TraceCapture trace;
    ASSERT_TRUE(start.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));
    // This start listens under the runtime folder, yet it also clears the fallback path of the
    // same root.
    EXPECT_FALSE(QFileInfo::exists(fallback));
    EXPECT_TRUE(trace.contains("removed the socket a stopped app left"));
    EXPECT_TRUE(QFileInfo::exists(others)) << "another root's socket is its own start's business";

    SingleInstance later(storage.path(), settings());
    // Proves that the stale file at the start's own name was replaced by a socket that answers.
    EXPECT_TRUE(later.forwardToRunning({QStringLiteral("second")}));
    EXPECT_TRUE(testing_support::waitFor([&] { return invokes.size() == 1; }));
}

TEST_F(SingleInstanceTest, StartAtTheSameTimeKeepsTheRunningAppsSocket) {
    // Both starts found no app before either listened.
    SingleInstance first(storage.path(), settings());
    SingleInstance second(storage.path(), settings());
    // Both probes must come before the first listen(); otherwise the second start would find the
    // first and never try to listen.
    ASSERT_FALSE(first.forwardToRunning({}));
    ASSERT_FALSE(second.forwardToRunning({}));
    ASSERT_TRUE(first.listen([&](const QStringList& arguments) { invokes.push_back(arguments); }));
    platform::TraceCapture trace;
    // A list of its own shows which instance received the third start's arguments.
    std::vector<QStringList> secondInvokes;
    // The socket file exists here as a stale one would, but somebody answers on it. Removing it
    // would leave the first app running where no later start could reach it.
    EXPECT_FALSE(second.listen([&](const QStringList& arguments) { secondInvokes.push_back(arguments); }));
    EXPECT_TRUE(trace.contains("listens already"));

    SingleInstance later(storage.path(), settings());
    EXPECT_TRUE(later.forwardToRunning({QStringLiteral("third")}));
    ASSERT_TRUE(testing_support::waitFor([&] { return !invokes.empty(); }));
    EXPECT_EQ(invokes.front(), QStringList{"third"});
    EXPECT_TRUE(secondInvokes.empty());
}
