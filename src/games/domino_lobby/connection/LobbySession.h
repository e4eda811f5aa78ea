#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <vector>

#include "games/domino_lobby/connection/SessionRole.h"
#include "link/codec/Json.h"
#include "link/connection/ConnectorSettings.h"
#include "link/connection/ServerConnector.h"
#include "platform/Clock.h"

namespace link {
struct ResponseRecord;
struct ServerEventRecord;
}  // namespace link

namespace domlobby {

struct Filter;

// One lobby connection and what it carries by its role: the login proof and the join-lobby
// chain, the table and tournament requests, the replies and events that feed the lobby models,
// the row controllers and the screens' notifications, return codes in the message box, and the
// launch links into the domino table.
//
// States: no connector; connecting (single-server: the 3 s offline check armed); logging in
// (the proof sent once the link is up); in the lobby (join-lobby answered); offline (dropped:
// the connector retries every second; back up, the login goes out at once); closed for good by
// disconnect until the next connectToServer, which closes any connector still held first.
class LobbySession {
public:
    static constexpr int OFFLINE_CHECK_MS = 3000;
    static constexpr int ACTIVE_GAMES_CLOSE_MS = 1000;
    static constexpr int PAGE_SIZE = 20;

    explicit LobbySession(SessionRole role);
    ~LobbySession();
    LobbySession(const LobbySession&) = delete;
    LobbySession& operator=(const LobbySession&) = delete;

    static link::ConnectorSettings connectorSettings();

    const SessionRole& role() const { return m_role; }
    link::ServerConnector* connector() const { return m_sc.get(); }

    void connectToServer();
    // Final for the current connector; it stays in place, disconnected.
    void disconnect();
    void authentificate();
    void joinLobby();

    // Tables.
    void getTable(const Filter& filter, bool firstLoad = false, int index = 0);
    void createTable(const QString& userName, int operatorId, double stake, double score, double point,
                     bool isDouble, bool dry, bool isAvailble);
    void joinTable(const QString& tableId);
    void reJoinTable(const QString& tableId);
    void getHistory();
    void getActiveGames();
    void changeAvatar(int avatarId);
    void openGameHistory(const QString& tableId);

    // Tournaments.
    void getTournaments();
    void getTournamentDetails(int tournamentId);
    void getTournamentInfo(int tournamentId);
    void getTournamentPlayersInfo(int tournamentId, int index, int count);
    void registerOnTournament(int tournamentId);
    void openTournamentGame(const QString& tableId);

    // Stakes and bounds in currency units as the servers take them: hundredths, a whole number.
    static long long hundredths(double units);

    // The connector's reply and event handlers (the fuzz targets call them directly).
    void onResponse(const link::ResponseRecord& response);
    void onEvent(const link::ServerEventRecord& event);

private:
    void closeConnector();
    void onLinkUp();
    void onLinkLost();
    void onOfflineCheck(const link::ServerConnector* connector);
    void onReply(int operationCode, const link::Json& body);
    void onTournamentDetails(link::Json body);
    void onPlayersPage(const link::Json& body);
    // The login goes in format 1 (neither encrypted nor compressed), every other request in 3.
    void send(int operationCode, const link::Json& parameters, bool encrypted = true);

    SessionRole m_role;
    std::unique_ptr<link::ServerConnector> m_sc;
    std::vector<std::unique_ptr<link::ServerConnector>> m_retired;
    QString m_key;
    bool m_reconnect = false;
    // The tournament of each players-page request under way, oldest first.
    std::deque<int> m_playerPages;
    platform::ScopedTimer m_offlineCheck;
    platform::ScopedTimer m_activeGamesClose;
    platform::ScopedTimer m_release;
};

}  // namespace domlobby
