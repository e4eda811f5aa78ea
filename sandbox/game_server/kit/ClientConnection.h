#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "kit/ClientUnitReader.h"
#include "kit/SandboxUser.h"
#include "link/codec/Json.h"

class QTcpSocket;

namespace sandbox::kit {

// The server end of one client's realtime link: answers the init message (when it names the
// server's application) and pings, hands on operations, and sends responses and events with
// their payloads in the formats the modules read (responses: format 3 under key 3, events:
// format 4 under key 4). The user is set once a login is accepted; encrypted payloads use
// that user's session key.
class ClientConnection : public QObject {
    Q_OBJECT
public:
    ClientConnection(QTcpSocket* socket, int id, QString applicationId, QObject* parent = nullptr);
    ~ClientConnection() override;

    int id() const { return m_id; }
    bool isOpen() const;
    const SandboxUser* user() const { return m_user; }
    void setUser(const SandboxUser* user) { m_user = user; }

    // Answer record {"2": answer} in format 3.
    void respond(int operationCode, const link::Json& answer = link::Json::object());
    // A refusal without a payload.
    void refuse(int operationCode, int returnCode, const QString& debugText = {});
    // A refusal whose answer {"2": answer} goes in format 1 under key 1.
    void refusePlain(int operationCode, int returnCode, const link::Json& answer);
    // Event record {"3": event} in format 4.
    void sendEvent(int eventCode, const link::Json& event = link::Json::object());
    // For games whose payloads are keyed by parameter numbers at the top level: the record
    // itself, in format 3 under key 3 (a response) or format 4 under key 4 (an event).
    void respondRecord(int operationCode, const link::Json& record);
    void sendEventRecord(int eventCode, const link::Json& record);
    void close();

signals:
    // A whole operation with its decoded request record (null when it did not decode).
    void operation(sandbox::kit::ClientConnection* connection, int code, const link::Json& request);
    void closed(sandbox::kit::ClientConnection* connection);

private:
    void readAvailable();
    void handle(const ClientUnit& unit);
    void write(const QByteArray& bytes);

    QPointer<QTcpSocket> m_socket;
    int m_id;
    QString m_applicationId;
    ClientUnitReader m_reader;
    bool m_initialised = false;
    bool m_closedSignalled = false;
    const SandboxUser* m_user = nullptr;
};

}  // namespace sandbox::kit
