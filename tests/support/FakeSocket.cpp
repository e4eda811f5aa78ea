/*
 * Stands in for the network: the socket moves between idle, connecting and connected, and keeps
 * the connection requests and the writes it accepted. The test drives it through the peer methods,
 * which check the state, update it or queue bytes, and then call the matching callback before they
 * return. The factory and its sockets hold plain pointers to each other, so whichever dies first
 * has to clear the other's.
 */
#include "support/FakeSocket.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Clock.h"

namespace testing_support {

FakeSocket::~FakeSocket() {
    if (m_factory) m_factory->forget(this);
}

void FakeSocket::connectToHost(const QString& host, quint16 port, quint16 policyPort) {
    m_connectRequests.push_back({host, port, policyPort});
    // Unread bytes of an earlier connection must not turn up in the new one.
    m_incoming.clear();
    m_state = State::Connecting;
}

void FakeSocket::write(const QByteArray& bytes) {
    if (m_state != State::Connected) {
        ++m_droppedWrites;
        return;
    }
    m_written.append(bytes);
    // A ping request: 0xF0 and the client's clock (4 bytes, big-endian).
    if (m_factory && m_factory->answerPings && bytes.size() == 5 && static_cast<quint8>(bytes[0]) == 0xF0) {
        // The reply repeats the request and adds its clock again: F0 00 00 01 02 becomes F0 00 00
        // 01 02 00 00 01 02.
        QByteArray reply = bytes;
        reply.append(bytes.mid(1));  // the server's time: taken as the client's, a link in sync
        // By the time this runs the socket may be destroyed or closed. The weak pointer expires
        // with the socket, so it is tested before any member is read; the state is tested because
        // pushBytes() fails the test when not connected.
        platform::clock().callLater(0, [this, alive = std::weak_ptr<bool>(m_alive), reply] {
            if (alive.expired() || m_state != State::Connected) return;
            ++m_pingsAnswered;
            pushBytes(reply);
        });
    }
}

QByteArray FakeSocket::readAll() {
    QByteArray bytes;
    bytes.swap(m_incoming);
    return bytes;
}

void FakeSocket::close() {
    ++m_closeCount;
    m_state = State::Idle;
    m_incoming.clear();
}

QByteArray FakeSocket::takeWritten() {
    QByteArray bytes = m_written.join();
    m_written.clear();
    return bytes;
}

void FakeSocket::acceptConnection() {
    if (m_state != State::Connecting) {
        ADD_FAILURE() << "acceptConnection on a FakeSocket that is not connecting";
        return;
    }
    // The state changes before the callback, so that a write() made from onConnected is recorded
    // and not dropped.
    m_state = State::Connected;
    if (onConnected) onConnected();
}

void FakeSocket::pushBytes(const QByteArray& bytes) {
    if (m_state != State::Connected) {
        ADD_FAILURE() << "pushBytes on a FakeSocket that is not connected";
        return;
    }
    m_incoming += bytes;
    if (onDataArrived) onDataArrived();
}

void FakeSocket::peerClose() {
    if (m_state != State::Connected) {
        ADD_FAILURE() << "peerClose on a FakeSocket that is not connected";
        return;
    }
    m_state = State::Idle;
    if (onClosed) onClosed();
}

void FakeSocket::failConnection(const QString& error) {
    if (m_state != State::Connecting) {
        ADD_FAILURE() << "failConnection on a FakeSocket that is not connecting";
        return;
    }
    m_state = State::Idle;
    if (onIoError) onIoError(error);
}

void FakeSocket::raiseSecurityError(const QString& error) {
    if (m_state != State::Connecting) {
        ADD_FAILURE() << "raiseSecurityError on a FakeSocket that is not connecting";
        return;
    }
    m_state = State::Idle;
    if (onSecurityError) onSecurityError(error);
}

FakeSocketFactory::FakeSocketFactory() {
    platform::setSocketFactory(this);
}

FakeSocketFactory::~FakeSocketFactory() {
    // The caller of createSocket() owns the socket and may keep it longer than the factory; its
    // destructor must then not call forget().
    for (FakeSocket* socket : m_sockets) socket->m_factory = nullptr;
    platform::setSocketFactory(nullptr);
}

std::unique_ptr<platform::Socket> FakeSocketFactory::createSocket() {
    auto socket = std::make_unique<FakeSocket>();
    socket->m_factory = this;
    m_sockets.push_back(socket.get());
    ++m_created;
    return socket;
}

void FakeSocketFactory::forget(FakeSocket* socket) {
    std::erase(m_sockets, socket);
}

}  // namespace testing_support
