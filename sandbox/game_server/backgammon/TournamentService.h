#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "backgammon/TournamentSettings.h"
#include "kit/IGameService.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class Balances;
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

class BackgammonService;

// The backgammon tournament server of the sandbox, on its own port: the lobby's tournament
// list by type, details, info, the players' and games' pages, registration (the buy-in taken,
// given back on leaving), and the knock-out itself: a while after a person registers, sandbox
// players fill the free seats and the tournament starts; a person's game is a table on this
// server (the lobby hears START_TOURNAMENT_GAME, the table module comes with
// JOIN_TOURNAMENT_GAME), a game between two sandbox players is settled after a pause; the
// winner of the final takes the prize. Lobbies that joined hear every change. The table
// operations of a tournament game go to the table service it owns.
class TournamentService : public kit::IGameService {
public:
    struct Operations {
        static constexpr int JOIN_LOBBY = 2, JOIN_TOURNAMENT_GAME = 22, REGISTER_ON_TOURNAMENT = 23,
                             GET_TOURNAMENTS = 24, GET_TOURNAMENT_DETAILS = 25, GET_TOURNAMENT_INFO = 28,
                             GET_TOURNAMENT_PLAYERS_INFO = 31, GET_TOURNAMENT_GAMES_INFO = 32;
    };
    struct Events {
        static constexpr int NEW_BALANCE = 0, NEW_TOURNAMENT_ROW = 34, INVALIDATE_TOURNAMENT = 35,
                             ADD_TOURNAMENT_GAME_INFO = 38, ADD_TOURNAMENT_PLAYER_INFO = 39,
                             UPDATE_TOURNAMENT_GAME_INFO = 40, UPDATE_TOURNAMENT_PLAYER_INFO = 41,
                             REMOVE_TOURNAMENT = 42, START_TOURNAMENT_GAME = 43, TOURNAMENT_RESULTS = 44,
                             REJOIN_TOURNAMENT_GAME = 48, UPDATE_REGISTRATION_BUTTON = 50;
    };
    // The details' registration status of a player.
    enum RegistrationStatus { NONE = 0, REGISTER = 1, UNREGISTER = 2, REJOIN = 3 };

    TournamentService(TournamentSettings settings, kit::Balances& balances, kit::RandomSource& random,
                      kit::ServerLog& log, int opponentPauseMs);
    ~TournamentService() override;

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    void balanceChanged(const QString& userName, double balance);
    // A lobby link hears the tournaments from now on (and the start of a game that waits for
    // its player): this server's own join, and a single-server lobby's join on the table port.
    void watch(kit::ClientConnection& connection);
    // Whether the operation is this server's (the lobby's tournament requests, the tournament
    // game's join, and any table operation of a player at a tournament table).
    bool handles(const kit::ClientConnection& connection, int code);
    const Tournament* tournament(int id) const;
    // Tests: a tournament comes into the list (NEW_TOURNAMENT_ROW to every lobby), or goes off
    // it (REMOVE_TOURNAMENT; false when there is none of that id).
    void addTournament(Tournament t);
    bool removeTournament(int id);
    BackgammonService& tables() { return *m_tables; }

private:
    Tournament* find(const link::Json& fields);
    void joinLobby(kit::ClientConnection& connection);
    void list(kit::ClientConnection& connection, const link::Json& fields);
    void details(kit::ClientConnection& connection, const link::Json& fields);
    void info(kit::ClientConnection& connection, const link::Json& fields);
    void registration(kit::ClientConnection& connection, const link::Json& fields);
    void page(kit::ClientConnection& connection, int code, const link::Json& fields);
    void joinGame(kit::ClientConnection& connection, const link::Json& fields);

    void fillAndStart(int tournamentId);
    void startLevel(Tournament& t, const std::vector<int>& entrants);
    void gameOver(int tournamentId, size_t gameIndex, int winnerSeat);
    void finish(Tournament& t, int champion);

    int registrationStatus(const Tournament& t, const QString& userName) const;
    QString pendingTable(const Tournament& t, const QString& userName) const;
    link::Json record(const Tournament& t) const;
    link::Json playerEntry(const Tournament& t, const Tournament::Player& player) const;
    link::Json gameEntry(const Tournament& t, const Tournament::Game& game) const;
    QString money(double value) const;
    void sendToWatchers(int eventCode, const link::Json& event);
    void sendToUser(const QString& userName, int eventCode, const link::Json& event);

    TournamentSettings m_settings;
    kit::Balances& m_balances;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    std::unique_ptr<BackgammonService> m_tables;
    std::vector<Tournament> m_tournaments;
    std::vector<kit::ClientConnection*> m_watchers;  // links that joined the tournament lobby
    std::map<int, std::unique_ptr<platform::ScopedTimer>> m_timers;  // per tournament: its next step
};

}  // namespace sandbox::backgammon
