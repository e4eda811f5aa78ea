#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "kit/LoginFields.h"
#include "link/codec/Json.h"

class QTcpServer;

namespace sandbox::kit {

class ClientConnection;
class IGameService;
class ServerLog;
class UserDirectory;

struct LinkServerSettings {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 0;  // 0: any free port
    QString applicationId = QStringLiteral("VOVE");
    LoginFields loginFields;
};

// One game server's port: accepts realtime-link clients, checks their logins against the
// users file (operation 1 with the login proof; a refusal answers return code 1, or 8 for an
// unknown user) and hands every later operation of a logged-in user to its game service.
// Operations before a login are refused with return code 9. A second login of the same user
// replaces the older connection.
class LinkServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kLoginOperation = 1;

    LinkServer(const UserDirectory& users, IGameService& service, ServerLog& log, QObject* parent = nullptr);
    ~LinkServer() override;

    bool start(const LinkServerSettings& settings, QString* error);
    quint16 port() const;
    // Closes every connection (their users' seats are held as for a dropped link).
    void dropAll();

private:
    void acceptPending();
    void handleOperation(ClientConnection* connection, int code, const link::Json& request);
    void login(ClientConnection* connection, const link::Json& fields);
    void connectionClosed(ClientConnection* connection);

    const UserDirectory& m_users;
    IGameService& m_service;
    ServerLog& m_log;
    LinkServerSettings m_settings;
    std::unique_ptr<QTcpServer> m_server;
    std::vector<ClientConnection*> m_connections;
    int m_nextId = 0;
};

}  // namespace sandbox::kit
