/*
 * Owns the listening socket and the connections accepted on it, and routes each operation to the
 * login check or to the game service. While the server runs, connectionClosed is the one place
 * that takes a connection off the list, tells the service and schedules the deletion.
 * ClientConnection::close() can emit closed before it returns, so loops that close connections run
 * over a copy of the list.
 */
#include "kit/LinkServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

#include "kit/ClientConnection.h"
#include "kit/IGameService.h"
#include "kit/LoginCheck.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::kit {

LinkServer::LinkServer(const UserDirectory& users, IGameService& service, ServerLog& log, QObject* parent)
    : QObject(parent), m_users(users), m_service(service), m_log(log) {}

LinkServer::~LinkServer() {
    for (ClientConnection* connection : m_connections) {
        // Cut off first, so that no closed signal raised during the deletion reaches
        // connectionClosed, which would change the list under this loop and call the service.
        disconnect(connection, nullptr, this, nullptr);
        delete connection;
    }
}

bool LinkServer::start(const LinkServerSettings& settings, QString* error) {
    m_settings = settings;
    m_server = std::make_unique<QTcpServer>();
    if (!m_server->listen(settings.address, settings.port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(settings.address.toString())
                     .arg(settings.port)
                     .arg(m_server->errorString());
        return false;
    }
    connect(m_server.get(), &QTcpServer::newConnection, this, &LinkServer::acceptPending);
    return true;
}

// With a configured port of 0 this gives the port the system picked; before start it is 0.
quint16 LinkServer::port() const {
    return m_server ? m_server->serverPort() : 0;
}

void LinkServer::dropAll() {
    const auto connections = m_connections;
    for (ClientConnection* connection : connections) connection->close();
}

void LinkServer::acceptPending() {
    // One newConnection signal can stand for several waiting sockets, so the queue is emptied each
    // time.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* connection = new ClientConnection(socket, m_nextId++, m_settings.applicationId);
        m_connections.push_back(connection);
        connect(connection, &ClientConnection::operation, this, &LinkServer::handleOperation);
        connect(connection, &ClientConnection::closed, this, &LinkServer::connectionClosed);
    }
}

void LinkServer::handleOperation(ClientConnection* connection, int code, const link::Json& request) {
    const link::Json& parameters = link::JsonFields::member(request, "parameters");
    if (code == kLoginOperation) {
        const QString& record = m_settings.loginFields.record;
        // With the record name "1" the login fields are read from parameters["1"]; with an empty
        // name, from the parameters themselves.
        login(connection, record.isEmpty()
                              ? parameters
                              : link::JsonFields::member(parameters, record.toUtf8().constData()));
        return;
    }
    // Tested before the request's shape, so an undecodable request without a login is answered
    // with 9, and with 5 once logged in.
    if (!connection->user()) {
        connection->refuse(code, 9);
        return;
    }
    if (!request.is_object()) {
        connection->refuse(code, 5);
        return;
    }
    // The service is promised an object, so missing parameters or ones of another type become an
    // empty one.
    m_service.operation(*connection, code, parameters.is_object() ? parameters : link::Json::object());
}

void LinkServer::login(ClientConnection* connection, const link::Json& fields) {
    const SandboxUser* user = nullptr;
    const LoginFields& names = m_settings.loginFields;
    const auto result = LoginCheck::check(m_users, fields, names, &user);
    const QString name = ServerLog::field(link::JsonFields::text(fields, names.userName.toUtf8().constData()));
    if (result != LoginCheck::Result::Accepted) {
        m_log.line(QStringLiteral("login user=%1 refused (%2)").arg(name, LoginCheck::describe(result)));
        connection->refuse(kLoginOperation, result == LoginCheck::Result::UnknownUser ? 8 : 1);
        return;
    }
    // The same user on an older link: that link is stale (the client reconnected).
    const auto connections = m_connections;
    // Accounts are compared by address. Closing the older link runs connectionClosed at once when
    // it emits closed, so the service hears of the old connection's end before loggedIn for the
    // new one.
    for (ClientConnection* other : connections)
        if (other != connection && other->user() == user) other->close();
    // Has to come before respond, which takes the session key from the user. The service is called
    // last, so the login answer is written ahead of anything it sends.
    connection->setUser(user);
    m_log.line(QStringLiteral("login user=%1 accepted").arg(user->name));
    connection->respond(kLoginOperation);
    m_service.loggedIn(*connection);
}

void LinkServer::connectionClosed(ClientConnection* connection) {
    const auto it = std::find(m_connections.begin(), m_connections.end(), connection);
    if (it == m_connections.end()) return;
    m_connections.erase(it);
    // A connection that never logged in was not announced to the service, so its end is not
    // either.
    if (connection->user()) m_service.disconnected(*connection);
    // Deletion is put off because this runs inside the connection's own signal, and its methods,
    // such as readAvailable, still use their members after the emit returns.
    connection->deleteLater();
}

}  // namespace sandbox::kit
