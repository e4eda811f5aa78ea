#pragma once

#include <QString>

#include "games/backgammon_lobby/connection/LobbySession.h"

namespace bglobby {

struct Filter;

// The lobby's one door to its servers. At each connectToAll it takes the mode from Config: two
// servers (a table session and a tournament session) or one session that carries both; every
// forwarded operation goes to the session of the mode of the last connect.
class ServerCommunication {
    struct Token {};

public:
    explicit ServerCommunication(Token);
    static ServerCommunication& instance();
    ServerCommunication(const ServerCommunication&) = delete;
    ServerCommunication& operator=(const ServerCommunication&) = delete;

    bool twoServerMode() const { return m_twoServerMode; }
    LobbySession& games() { return m_games; }
    LobbySession& tournaments() { return m_tournaments; }
    LobbySession& full() { return m_full; }

    // Every held connector is closed first, so a second connect never doubles the replies.
    // Without a usable session key nothing connects and an error shows.
    void connectToAll();
    void disconnectAll();

    // The table side.
    void getTable(const Filter& filter);
    void createTable(int operatorId, int gameType, double stake, double limit, bool isAvailble, int timeTypeId,
                     bool isAllowChange, int tableTypeId, const QString& userName, const QString& terms, int score);
    void joinTable(const QString& tableId, int status = 1, double stake = 1);

    // The tournament side.
    void getTournaments(int type);
    void getTournamentDetails(int tournamentId);
    void getTournamentInfo(int tournamentId);
    void registerOnTournament(int tournamentId, bool isRegister);
    void getTournamentGamesInfo(int tournamentId, int index, int count);
    void getTournamentPlayersInfo(int tournamentId, int index, int count);
    void openTournamentGame(const QString& tableId, int status = 5);

private:
    LobbySession& tableSession() { return m_twoServerMode ? m_games : m_full; }
    LobbySession& tournamentSession() { return m_twoServerMode ? m_tournaments : m_full; }

    bool m_twoServerMode = true;
    LobbySession m_games{SessionRole::games()};
    LobbySession m_tournaments{SessionRole::tournamentsOnly()};
    LobbySession m_full{SessionRole::both()};
};

}  // namespace bglobby
