#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "games/backgammon_lobby/connection/SessionRole.h"
#include "link/codec/Json.h"
#include "link/connection/ConnectorSettings.h"
#include "link/connection/ServerConnector.h"
#include "platform/Clock.h"

namespace link {
struct ResponseRecord;
struct ServerEventRecord;
}  // namespace link

namespace bglobby {

class ModelOfLobby;

// One lobby connection: its connector, the login proof, the decoding of replies and events,
// the error policy, and the table side, the tournament side or both (SessionRole).
//
// States: no connector; connecting; connected (login sent); logged in (join-lobby sent);
// lost (offline popup once, except a tournament session; the connector retries every second);
// back (login 1000 ms later); disconnected for good until the next connectToServer, which makes
// a new connector and releases the old one.
// Requests other than the login and the join-lobby wait for a successful login: made before it
// (or while the link is down) they are dropped.
class LobbySession {
public:
    static constexpr int RELOGIN_DELAY_MS = 1000;
    // A first attempt that has not come up by then is reported (table side) and made again;
    // the connector itself retries only after a first success.
    static constexpr int FIRST_CONNECT_RETRY_MS = 10000;
    // How long a create or an open of a table holds off the next one when nothing answers it.
    static constexpr int TABLE_REQUEST_TIMEOUT_MS = 5000;

    explicit LobbySession(SessionRole role);
    ~LobbySession();
    LobbySession(const LobbySession&) = delete;
    LobbySession& operator=(const LobbySession&) = delete;

    static link::ConnectorSettings connectorSettings();

    const SessionRole& role() const { return m_role; }
    link::ServerConnector* connector() const { return m_sc.get(); }
    bool loggedIn() const { return m_loggedIn; }
    bool reconnectPending() const { return m_reconnect; }

    void connectToServer();
    // Final for the current connector; it stays, disconnected.
    void disconnect();
    void joinLobby();

    // Sends one request in payload format 3 with its fields under parameter 1 (or none); dropped
    // before the login succeeded or without a connector. True when it went out.
    bool send(int operationCode, const link::Json& fields);
    void sendWithoutParameters(int operationCode);

    // A new balance is stored (announced by the model) and every table row is redrawn.
    void updateBalance(double balance);
    // Empties the table rows and tells the grid.
    void reset();

    static std::shared_ptr<ModelOfLobby> model();

    // One create or open of a table at a time: held from the request until its reply, the
    // time-out, a disconnect or a new connect.
    bool tableRequestPending() const { return m_tableRequest.isActive(); }
    void holdTableRequests();
    void releaseTableRequests() { m_tableRequest.stop(); }

    // The table-list pages asked on the current link, each by the list generation it was asked
    // under, oldest first; a reply takes the oldest. Replies come in the order asked.
    void pageAsked(quint64 generation) { m_askedPages.push_back(generation); }
    // The generation of the page reply being handled (none when nothing was asked).
    std::optional<quint64> answeredPage() const { return m_answeredPage; }

    // Where the connector's replies and events arrive (public for the fuzz targets, which feed
    // them without a link).
    void onResponse(const link::ResponseRecord& response);
    void onEvent(const link::ServerEventRecord& event);

private:
    void makeConnector();
    void onFirstConnectTimeout();
    void onLinkUp();
    void onLinkLost();
    void authenticate();
    void releaseRetired();
    void sendOperation(int operationCode, const link::Json& parameters, bool encrypted);

    SessionRole m_role;
    std::unique_ptr<link::ServerConnector> m_sc;
    std::vector<std::unique_ptr<link::ServerConnector>> m_retired;
    QString m_key;
    bool m_reconnect = false;
    bool m_loggedIn = false;
    platform::ScopedTimer m_relogin;
    platform::ScopedTimer m_firstConnect;
    platform::ScopedTimer m_release;
    platform::ScopedTimer m_tableRequest;
    std::deque<quint64> m_askedPages;
    std::optional<quint64> m_answeredPage;
};

}  // namespace bglobby
