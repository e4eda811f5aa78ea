#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "support/WaitFor.h"

class QTcpServer;
class QTcpSocket;

namespace testing_support {

// A TCP server on 127.0.0.1 with a random port, for tests of real sockets. Accepted
// connections are numbered 0, 1, ... in order of arrival; their received bytes are kept until
// taken. The callbacks run on the event loop, so a scripted peer can answer from them.
class LoopbackServer {
public:
    LoopbackServer();  // starts listening at once
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isListening() const;
    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const;
    // Stops accepting; open connections stay open. The port then refuses connections.
    void stopListening();

    int connectionCount() const { return static_cast<int>(m_connections.size()); }
    bool isOpen(int connection) const;
    QByteArray received(int connection) const;
    // Returns the bytes received so far on the connection and forgets them.
    QByteArray takeReceived(int connection);
    void send(int connection, const QByteArray& bytes);
    // Closes gracefully after the pending bytes are sent.
    void closeConnection(int connection);
    // Closes at once, dropping unsent bytes.
    void abortConnection(int connection);

    // Each spins the event loop until its condition holds or timeoutMs passes; returns it.
    bool waitForConnections(int count = 1, int timeoutMs = 10'000);
    bool waitForReceived(int connection, qsizetype byteCount, int timeoutMs = 10'000);
    bool waitForClosed(int connection, int timeoutMs = 10'000);

    std::function<void(int connection)> onConnection;
    // bytes are the ones that just arrived; they are also kept in received().
    std::function<void(int connection, const QByteArray& bytes)> onData;
    std::function<void(int connection)> onDisconnected;

private:
    struct Connection {
        QTcpSocket* socket = nullptr;  // owned by m_server; null once closed
        QByteArray received;
    };
    void acceptPending();
    void readFrom(int connection);
    void markClosed(int connection);
    Connection* find(int connection);
    const Connection* find(int connection) const;

    std::unique_ptr<QTcpServer> m_server;
    std::vector<Connection> m_connections;
};

}  // namespace testing_support
