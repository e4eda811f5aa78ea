/*
 * Accepts real TCP connections and keeps a numbered record of each, so that a test can script the
 * peer. Socket signals lead to readFrom() and markClosed(), which update the record before they
 * call the test's callbacks. Records are never removed, so a number stays valid and its received
 * bytes can be read after the close. A null socket in a record marks the connection as closed, and
 * the public methods accept unknown or closed numbers without effect.
 */
#include "support/LoopbackServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace testing_support {

LoopbackServer::LoopbackServer() : m_server(std::make_unique<QTcpServer>()) {
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { acceptPending(); });
    m_server->listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() {
    // The handlers are disconnected before abort(), which would otherwise run markClosed() and the
    // test's onDisconnected during destruction.
    for (auto& c : m_connections) {
        if (c.socket) {
            QObject::disconnect(c.socket, nullptr, m_server.get(), nullptr);
            c.socket->abort();
        }
    }
}

bool LoopbackServer::isListening() const {
    return m_server->isListening();
}

// Gives 0 once stopListening() has run, so a test that wants to try the refused port must read it
// before.
quint16 LoopbackServer::port() const {
    return m_server->serverPort();
}

void LoopbackServer::stopListening() {
    m_server->close();
}

void LoopbackServer::acceptPending() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        const int index = connectionCount();
        m_connections.push_back({socket, {}});
        // The handlers hold the number and not a pointer to the record, because the vector moves
        // its records when it grows.
        QObject::connect(socket, &QTcpSocket::readyRead, m_server.get(), [this, index] { readFrom(index); });
        QObject::connect(socket, &QTcpSocket::disconnected, m_server.get(),
                         [this, index] { markClosed(index); });
        // Comes before the connection's first onData. The callback may close the connection, hence
        // the checks that follow.
        if (onConnection) onConnection(index);
        // Bytes may have come with the connection, before readyRead was connected.
        if (find(index) && find(index)->socket && find(index)->socket->bytesAvailable() > 0) readFrom(index);
    }
}

void LoopbackServer::readFrom(int connection) {
    Connection* c = find(connection);
    // After an abort the device is already closed when disconnected is emitted, and reading it
    // would only give a warning.
    if (!c || !c->socket || !c->socket->isOpen()) return;
    const QByteArray bytes = c->socket->readAll();
    if (bytes.isEmpty()) return;
    c->received += bytes;
    if (onData) onData(connection, bytes);
}

void LoopbackServer::markClosed(int connection) {
    Connection* c = find(connection);
    if (!c || !c->socket) return;
    // Takes what arrived just before the close, so onData for the last bytes comes before
    // onDisconnected.
    readFrom(connection);
    c = find(connection);
    QTcpSocket* socket = c->socket;
    // Cleared before the callback, so that isOpen() is already false there and a second
    // markClosed() returns at once.
    c->socket = nullptr;
    QObject::disconnect(socket, nullptr, m_server.get(), nullptr);
    // This may be running inside a signal of the same socket, so it cannot be deleted on the spot.
    socket->deleteLater();
    if (onDisconnected) onDisconnected(connection);
}

bool LoopbackServer::isOpen(int connection) const {
    const Connection* c = find(connection);
    return c && c->socket && c->socket->state() == QAbstractSocket::ConnectedState;
}

QByteArray LoopbackServer::received(int connection) const {
    const Connection* c = find(connection);
    return c ? c->received : QByteArray();
}

QByteArray LoopbackServer::takeReceived(int connection) {
    Connection* c = find(connection);
    if (!c) return {};
    QByteArray bytes;
    bytes.swap(c->received);
    return bytes;
}

void LoopbackServer::send(int connection, const QByteArray& bytes) {
    Connection* c = find(connection);
    if (!c || !c->socket) return;
    c->socket->write(bytes);
    c->socket->flush();
}

void LoopbackServer::closeConnection(int connection) {
    Connection* c = find(connection);
    if (!c || !c->socket) return;
    c->socket->disconnectFromHost();  // emits disconnected once the bytes are out
}

void LoopbackServer::abortConnection(int connection) {
    Connection* c = find(connection);
    if (!c || !c->socket) return;
    QTcpSocket* socket = c->socket;
    socket->abort();  // emits disconnected synchronously when it was connected
    // Does the work for a socket that was not connected and so emitted nothing; otherwise the
    // signal has done it and this returns early.
    markClosed(connection);
}

bool LoopbackServer::waitForConnections(int count, int timeoutMs) {
    return waitFor([&] { return connectionCount() >= count; }, timeoutMs);
}

bool LoopbackServer::waitForReceived(int connection, qsizetype byteCount, int timeoutMs) {
    // Counts only bytes not yet taken: after takeReceived(), waiting for 10 means 10 new ones.
    return waitFor([&] { return received(connection).size() >= byteCount; }, timeoutMs);
}

bool LoopbackServer::waitForClosed(int connection, int timeoutMs) {
    return waitFor([&] { return find(connection) && !find(connection)->socket; }, timeoutMs);
}

LoopbackServer::Connection* LoopbackServer::find(int connection) {
    if (connection < 0 || connection >= connectionCount()) return nullptr;
    return &m_connections[static_cast<size_t>(connection)];
}

const LoopbackServer::Connection* LoopbackServer::find(int connection) const {
    if (connection < 0 || connection >= connectionCount()) return nullptr;
    return &m_connections[static_cast<size_t>(connection)];
}

}  // namespace testing_support
