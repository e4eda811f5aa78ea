#pragma once

#include <QByteArrayList>
#include <QString>

#include <memory>

#include "platform/net/Socket.h"

namespace testing_support {

class FakeSocketFactory;

// A socket whose peer is the test: it records what the code under test connects to and
// writes, and the test raises the socket's notifications by hand. Like the real one, it drops
// writes while not connected and raises nothing after close(). A peer action that the state
// does not allow (bytes before the connection, say) fails the test.
class FakeSocket : public platform::Socket {
public:
    FakeSocket() = default;
    ~FakeSocket() override;
    FakeSocket(const FakeSocket&) = delete;
    FakeSocket& operator=(const FakeSocket&) = delete;

    // platform::Socket
    void connectToHost(const QString& host, quint16 port, quint16 policyPort = 0) override;
    void write(const QByteArray& bytes) override;
    void flush() override { ++m_flushCount; }
    qint64 bytesAvailable() const override { return m_incoming.size(); }
    QByteArray readAll() override;
    void close() override;
    bool isConnected() const override { return m_state == State::Connected; }

    // What the code under test did.
    struct ConnectRequest {
        QString host;
        quint16 port = 0;
        quint16 policyPort = 0;
    };
    const std::vector<ConnectRequest>& connectRequests() const { return m_connectRequests; }
    bool isConnecting() const { return m_state == State::Connecting; }
    QByteArray written() const { return m_written.join(); }
    const QByteArrayList& writes() const { return m_written; }
    // Returns everything written so far and forgets it.
    QByteArray takeWritten();
    int flushCount() const { return m_flushCount; }
    int closeCount() const { return m_closeCount; }
    int droppedWrites() const { return m_droppedWrites; }
    // The ping replies the socket's factory answers with (see answerPings).
    int pingsAnswered() const { return m_pingsAnswered; }

    // The peer's side. Each raises the matching notification at once.
    void acceptConnection();                  // connecting -> connected, onConnected
    void pushBytes(const QByteArray& bytes);  // queues bytes, onDataArrived
    void peerClose();                         // connected -> closed, onClosed
    void failConnection(const QString& error = QStringLiteral("Connection refused"));  // onIoError
    void raiseSecurityError(const QString& error = QStringLiteral("Security sandbox violation"));

private:
    friend class FakeSocketFactory;
    enum class State { Idle, Connecting, Connected };
    State m_state = State::Idle;
    std::vector<ConnectRequest> m_connectRequests;
    QByteArrayList m_written;
    QByteArray m_incoming;
    int m_flushCount = 0;
    int m_closeCount = 0;
    int m_droppedWrites = 0;
    int m_pingsAnswered = 0;
    FakeSocketFactory* m_factory = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Hands out FakeSockets and keeps track of them. Installs itself as the process's socket
// factory for its lifetime.
class FakeSocketFactory : public platform::SocketFactory {
public:
    FakeSocketFactory();
    ~FakeSocketFactory() override;
    FakeSocketFactory(const FakeSocketFactory&) = delete;
    FakeSocketFactory& operator=(const FakeSocketFactory&) = delete;

    std::unique_ptr<platform::Socket> createSocket() override;

    // When on, every socket's peer answers each ping request as a live server does, from a
    // zero-delay timer of the process clock (a fixture whose link lives past the link's
    // silence limit). Off by default: most tests read every byte the peer sends.
    bool answerPings = false;

    int created() const { return m_created; }
    // The live sockets in order of creation (destroyed ones drop out).
    const std::vector<FakeSocket*>& sockets() const { return m_sockets; }
    FakeSocket* last() const { return m_sockets.empty() ? nullptr : m_sockets.back(); }

private:
    friend class FakeSocket;
    void forget(FakeSocket* socket);
    std::vector<FakeSocket*> m_sockets;
    int m_created = 0;
};

}  // namespace testing_support
