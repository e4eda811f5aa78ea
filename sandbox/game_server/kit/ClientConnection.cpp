/*
 * Turns socket bytes into units through m_reader, acts on each one, and sends responses and events
 * back through one guarded write. Until an init naming the right application has arrived, pings
 * and operations are dropped without an answer. Whichever ends the link first, the socket or
 * close(), emits closed, and m_closedSignalled keeps the other path from emitting it again.
 * Responses are written with the session key of the logged-in user, or with an empty key before
 * login.
 */
#include "kit/ClientConnection.h"

#include <QTcpSocket>

#include "kit/PayloadCodec.h"
#include "kit/ServerUnitWriter.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace sandbox::kit {

ClientConnection::ClientConnection(QTcpSocket* socket, int id, QString applicationId, QObject* parent)
    : QObject(parent), m_socket(socket), m_id(id), m_applicationId(std::move(applicationId)) {
    // The connection owns the socket from here on, so deleting the connection deletes the socket
    // too.
    socket->setParent(this);
    // Small messages both ways, each waited for: no coalescing delay.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &ClientConnection::readAvailable);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        // The abort() in close() can raise disconnected before it returns; closed is then emitted
        // from here and close() finds the flag already set.
        if (m_closedSignalled) return;
        m_closedSignalled = true;
        emit closed(this);
    });
}

ClientConnection::~ClientConnection() = default;

bool ClientConnection::isOpen() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void ClientConnection::readAvailable() {
    if (!m_socket) return;
    const auto units = m_reader.feed(m_socket->readAll());
    for (const auto& unit : units) {
        handle(unit);
        // Handling a unit can close the link, for instance on a wrong application id; the units
        // left in this batch are then dropped.
        if (!isOpen()) return;
    }
    // Tested after the loop, so whole units that arrived ahead of the bad bytes are still handled.
    if (m_reader.broken()) {
        platform::trace("gameserver", QStringLiteral("connection %1: unreadable stream, closed").arg(m_id));
        close();
    }
}

void ClientConnection::handle(const ClientUnit& unit) {
    switch (unit.kind) {
        case ClientUnit::Kind::Init:
            if (unit.applicationId != m_applicationId) {
                platform::trace("gameserver",
                                QStringLiteral("connection %1: init for application \"%2\", closed")
                                    .arg(m_id)
                                    .arg(unit.applicationId.left(32)));
                close();
                return;
            }
            m_initialised = true;
            write(ServerUnitWriter::initResponse());
            return;
        case ClientUnit::Kind::Ping:
            if (m_initialised)
                write(ServerUnitWriter::pingReply(platform::clock().getTimer(), unit.clientClock));
            return;
        case ClientUnit::Kind::Operation: {
            if (!m_initialised) return;
            std::optional<link::Json> request;
            // Keys and values alternate, so values[0] is the format number and values[1] the
            // payload text. Any other shape leaves the request empty, and the operation is still
            // emitted, with a null record.
            if (unit.values.size() >= 2 && unit.values[1].isString()) {
                const QString key = m_user ? m_user->sessionKey.reveal() : QString();
                request = PayloadCodec::readRequest(unit.values[0].toInt32(), unit.values[1].asString(), key);
            }
            emit operation(this, unit.code, request ? *request : link::Json());
            return;
        }
    }
}

void ClientConnection::respond(int operationCode, const link::Json& answer) {
    link::Json record = link::Json::object();
    record["2"] = answer;
    respondRecord(operationCode, record);
}

void ClientConnection::respondRecord(int operationCode, const link::Json& record) {
    const QString key = m_user ? m_user->sessionKey.reveal() : QString();
    const auto text = PayloadCodec::write(3, record, key);
    // A payload that cannot be written, such as an encrypted one without a valid key, still gets
    // the operation an answer: return code 4 and no payload.
    if (!text) {
        refuse(operationCode, 4);
        return;
    }
    write(ServerUnitWriter::operationResponse(operationCode, 0,
                                              {platform::AmfValue(3), platform::AmfValue(*text)}));
}

void ClientConnection::refuse(int operationCode, int returnCode, const QString& debugText) {
    write(ServerUnitWriter::operationResponse(operationCode, returnCode, {}, debugText));
}

void ClientConnection::refusePlain(int operationCode, int returnCode, const link::Json& answer) {
    link::Json record = link::Json::object();
    record["2"] = answer;
    // The key is empty, so this refusal does not depend on a user being set. If the text cannot be
    // written, an empty string goes out in its place and the return code still arrives.
    const auto text = PayloadCodec::write(1, record, {});
    write(ServerUnitWriter::operationResponse(
        operationCode, returnCode, {platform::AmfValue(1), platform::AmfValue(text.value_or(QString()))}));
}

void ClientConnection::sendEvent(int eventCode, const link::Json& event) {
    link::Json record = link::Json::object();
    record["3"] = event;
    sendEventRecord(eventCode, record);
}

void ClientConnection::sendEventRecord(int eventCode, const link::Json& record) {
    const auto text = PayloadCodec::write(4, record, {});
    // An event answers no operation, so there is no return code to report the failure with; it is
    // left out.
    if (!text) return;
    write(ServerUnitWriter::event(eventCode, {platform::AmfValue(4), platform::AmfValue(*text)}));
}

void ClientConnection::close() {
    if (m_socket) m_socket->abort();
    // With the socket gone or already unconnected, abort() raises no disconnected signal, so
    // closed has to be emitted here.
    if (!m_closedSignalled) {
        m_closedSignalled = true;
        emit closed(this);
    }
}

void ClientConnection::write(const QByteArray& bytes) {
    if (!isOpen()) return;
    m_socket->write(bytes);
    m_socket->flush();
}

}  // namespace sandbox::kit
