#include "platform/net/QtSocket.h"

#include <QTcpSocket>

#include "platform/Trace.h"

namespace platform {
namespace {

// Runs a callback of the owner, who may destroy the socket inside it; reports whether the
// socket is still alive afterwards.
template <typename Fn>
bool runCallback(const std::shared_ptr<bool>& alive, int& depth, Fn&& fn) {
    std::weak_ptr<bool> watch = alive;
    ++depth;
    fn();
    if (watch.expired()) return false;
    --depth;
    return true;
}

int g_openCount = 0;

}  // namespace

int QtSocket::openCount() {
    return g_openCount;
}

void QtSocket::setOpen(bool open) {
    if (open == m_open) return;
    m_open = open;
    g_openCount += open ? 1 : -1;
}

QtSocket::QtSocket() : m_socket(new QTcpSocket) {}

QtSocket::~QtSocket() {
    setOpen(false);
    m_alive.reset();
    QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
    m_socket->abort();
    // Destroyed from inside one of its own signals: Qt still uses the object after the slot.
    if (m_callbackDepth > 0) {
        m_socket->deleteLater();
    } else {
        delete m_socket;
    }
}

void QtSocket::connectSignals() {
    QObject::connect(m_socket, &QTcpSocket::connected, m_socket, [this] {
        m_wasConnected = true;
        m_closedReported = false;
        if (onConnected) runCallback(m_alive, m_callbackDepth, [&] { onConnected(); });
    });
    QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] {
        if (onDataArrived) runCallback(m_alive, m_callbackDepth, [&] { onDataArrived(); });
    });
    QObject::connect(m_socket, &QTcpSocket::disconnected, m_socket, [this] { handleDisconnected(); });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, m_socket, [this] { handleError(); });
}

void QtSocket::connectToHost(const QString& host, quint16 port, quint16 /*policyPort*/) {
    // A new attempt replaces the previous connection without notifications about the old one.
    QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
    m_socket->abort();
    connectSignals();
    m_wasConnected = false;
    m_closedReported = false;
    setOpen(true);
    m_socket->connectToHost(host, port);
}

void QtSocket::handleError() {
    const QAbstractSocket::SocketError code = m_socket->error();
    const QString text = m_socket->errorString();
    if (m_wasConnected) {
        // A connected link that fails ends as a close; the peer closing is no error at all.
        if (code != QAbstractSocket::RemoteHostClosedError)
            trace("net", QStringLiteral("socket link broke: %1").arg(text));
        if (m_socket->state() == QAbstractSocket::UnconnectedState) reportClosedOnce();
        return;
    }
    trace("net", QStringLiteral("socket connection failed: %1").arg(text));
    setOpen(false);
    if (onIoError) runCallback(m_alive, m_callbackDepth, [&] { onIoError(text); });
}

void QtSocket::handleDisconnected() {
    if (m_wasConnected) reportClosedOnce();
}

void QtSocket::reportClosedOnce() {
    if (m_closedReported) return;
    m_closedReported = true;
    setOpen(false);
    if (onClosed) runCallback(m_alive, m_callbackDepth, [&] { onClosed(); });
}

void QtSocket::write(const QByteArray& bytes) {
    if (!isConnected()) {
        trace(
            "net",
            QStringLiteral("write of %1 bytes on a socket that is not connected dropped").arg(bytes.size()));
        return;
    }
    m_socket->write(bytes);
}

void QtSocket::flush() {
    if (isConnected()) m_socket->flush();
}

qint64 QtSocket::bytesAvailable() const {
    return m_socket->bytesAvailable();
}

QByteArray QtSocket::readAll() {
    return m_socket->readAll();
}

void QtSocket::close() {
    // The owner asked for it: no notification follows, whatever the socket reports.
    // Pending bytes still go out: the socket finishes closing on its own.
    QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->disconnectFromHost();
    } else {
        m_socket->abort();
    }
    m_wasConnected = false;
    m_closedReported = true;
    setOpen(false);
}

bool QtSocket::isConnected() const {
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

}  // namespace platform
