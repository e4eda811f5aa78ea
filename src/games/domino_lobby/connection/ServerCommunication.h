#pragma once

#include <QString>

#include "games/domino_lobby/connection/LobbySession.h"

namespace domlobby {

struct Filter;

// The lobby's one door to its servers. Each connectToAllServer takes the mode from Config:
// single-server (one session carries tables and tournaments) or two-server (a game-lobby
// session and a tournament session); every routed request goes to the session of that mode
// until the next connect.
class ServerCommunication {
    struct Token {};

public:
    explicit ServerCommunication(Token);
    static ServerCommunication& instance();
    ServerCommunication(const ServerCommunication&) = delete;
    ServerCommunication& operator=(const ServerCommunication&) = delete;

    bool twoServerMode() const { return m_twoServerMode; }
    LobbySession& full() { return m_full; }
    LobbySession& games() { return m_games; }
    LobbySession& tournaments() { return m_tournaments; }

    // Without a usable session key nothing connects (traced, "words.unknownSession" shown).
    void connectToAllServer();
    void disconnectFromAllServer();

    void getTable(const Filter& filter, bool firstLoad = false, int index = 0);
    void joinTable(const QString& tableId);
    void createTable(const QString& userName, int operatorId, double stake, double score, double point,
                     bool isDouble, bool dry, bool isAvailble);
    void reJoinTable(const QString& tableId);
    void getHistory();
    void getActiveGames();
    void changeAvatar(int avatarId);
    void openGameHistory(const QString& tableId);

    void getTournaments();
    void getTournamentDetails(int tournamentId);
    void getTournamentInfo(int tournamentId);
    void registerOnTournament(int tournamentId);
    void getTournamentPlayersInfo(int tournamentId, int index, int count);
    void openTournamentGame(const QString& tableId);

private:
    LobbySession& tableSession() { return m_twoServerMode ? m_games : m_full; }
    LobbySession& tournamentSession() { return m_twoServerMode ? m_tournaments : m_full; }

    bool m_twoServerMode = true;
    LobbySession m_full{SessionRole::full()};
    LobbySession m_games{SessionRole::games()};
    LobbySession m_tournaments{SessionRole::tournamentsOnly()};
};

}  // namespace domlobby
