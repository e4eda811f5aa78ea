#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/link_peer/ClientStreamParser.h"
#include "support/link_peer/ServerMessages.h"

class QTimer;

namespace testing_support {

// A scripted realtime-link server on loopback TCP, the stand-in game or tournament server of
// link, connector and session tests. It answers each init message with an init response and
// each ping request with a ping reply (both can be turned off), answers operations from a
// script, and sends whatever a test asks for: responses, events, garbage, a stream dribbled one
// byte per write, a unit split across writes, a dropped connection. Connections are numbered
// 0, 1, ... in order of arrival. Everything runs on the Qt event loop: tests wait with the
// waitFor... calls, which spin it.
class LinkPeer {
public:
    // A scripted answer to an operation.
    struct Reply {
        int returnCode = 0;
        std::vector<platform::AmfValue> pairs;  // keys and values alternately
        std::optional<QString> debugText;
    };
    using OperationHandler = std::function<void(LinkPeer& peer, int connection, const ClientUnit& operation)>;

    LinkPeer();  // listens at once
    ~LinkPeer();
    LinkPeer(const LinkPeer&) = delete;
    LinkPeer& operator=(const LinkPeer&) = delete;

    QString host() const { return m_server.host(); }
    quint16 port() const { return m_server.port(); }
    LoopbackServer& server() { return m_server; }

    // Script
    bool autoInitResponse = true;
    bool autoPingReply = true;
    // Server time put into ping replies.
    qint32 serverTime = 1'000'000;
    // Every later operation with this code gets this reply.
    void respond(int operationCode, Reply reply);
    // Called for every operation (after a scripted reply, if any); may send anything.
    void onOperation(OperationHandler handler) { m_handler = std::move(handler); }

    // Sending (to a connection; -1 means the latest)
    void send(const QByteArray& bytes, int connection = -1);
    void sendInitResponse(int connection = -1) { send(ServerMessages::initResponse(), connection); }
    void sendResponse(int operationCode, const Reply& reply, int connection = -1);
    void sendEvent(int eventCode, const std::vector<platform::AmfValue>& pairs, int connection = -1);
    void sendPingReply(qint32 time, qint32 clientClock, int connection = -1);
    // One byte per write, a few ms apart, so that the client sees one byte per read.
    void dribble(const QByteArray& bytes, int connection = -1);
    // The first firstPart bytes now, the rest a few ms later.
    void sendSplit(const QByteArray& bytes, qsizetype firstPart, int connection = -1);
    bool sending() const;             // dribbled or split bytes still to go
    void drop(int connection = -1);   // abort at once
    void close(int connection = -1);  // after the pending bytes

    // Observed
    int connectionCount() const { return m_server.connectionCount(); }
    int latest() const { return connectionCount() - 1; }
    bool isOpen(int connection = -1) const;
    const std::vector<ClientUnit>& units(int connection = -1) const;
    std::vector<ClientUnit> operations(int connection = -1) const;
    std::vector<ClientUnit> pings(int connection = -1) const;
    int initMessages(int connection = -1) const;
    int strayBytes(int connection = -1) const;

    // Waiting (spins the event loop; returns whether the condition holds)
    bool waitForConnections(int count = 1, int timeoutMs = 10'000);
    bool waitForInit(int connection = -1, int timeoutMs = 10'000);
    bool waitForOperations(int count, int connection = -1, int timeoutMs = 10'000);
    bool waitForPings(int count, int connection = -1, int timeoutMs = 10'000);
    bool waitForClosed(int connection = -1, int timeoutMs = 10'000);
    bool waitUntilSent(int timeoutMs = 10'000);

private:
    struct Connection {
        ClientStreamParser parser;
        std::vector<ClientUnit> units;
    };
    int resolve(int connection) const { return connection < 0 ? latest() : connection; }
    Connection& state(int connection);
    void received(int connection, const QByteArray& bytes);
    void handle(int connection, const ClientUnit& unit);
    void pump();

    LoopbackServer m_server;
    std::map<int, Connection> m_connections;
    std::map<int, Reply> m_replies;
    OperationHandler m_handler;
    // Bytes still to go out in pieces: (connection, piece) in order.
    std::vector<std::pair<int, QByteArray>> m_queue;
    std::unique_ptr<QTimer> m_pump;
};

}  // namespace testing_support
