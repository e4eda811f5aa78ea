#pragma once

#include <QString>

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "bura/BuraSettings.h"
#include "bura/BuraTable.h"
#include "bura/BuraTournament.h"
#include "kit/IGameService.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class Balances;
class RandomSource;
class ServerLog;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::bura {

// The card game's tournament server of the sandbox, on its own port: the lobby's join and its
// tournament list by type, a tournament's info (details, prizes, players, tables), its player and
// table pages, registration and its cancelling (the buy-in and fee are taken and refunded). A while
// after a person registers, sandbox players take the free places one by one, and it starts; its
// first round is seated a round pause later: knock-out rounds of one match each, a person's match
// played on the card rules at a tournament table of this server against a sandbox player or another
// person (event 36 names the table, the client joins it with JOIN_TOURNAMENT), the sandbox players'
// own matches decided by the random source. The winner and the runner-up share the prize pool.
// Every lobby watching hears each change (event 39), every tournament screen the whole info of the
// tournament it shows (event 45), and each person their registrations (event 49); a sit-and-go that
// starts opens again under a new id (event 38).
class BuraTournamentService : public kit::IGameService {
public:
    BuraTournamentService(BuraSettings settings, kit::RandomSource& random, kit::Balances& balances,
                          kit::ServerLog& log);
    ~BuraTournamentService() override;

    // The sandbox's tournaments at start: a sit-and-go, a regular one, a free roll, a guaranteed
    // one not yet open and a finished one.
    static std::vector<BuraTournament> standardTournaments();

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    // The ids of the tournaments the person is registered for and that are not over.
    link::Json registrations(const QString& userName) const;
    const BuraTournament* tournament(int id) const;
    BuraTable* tableOf(const QString& userName);

    // A tournament as the lobby lists it, for that person.
    static link::Json row(const BuraTournament& t, const QString& userName);

private:
    BuraTournament* find(int id);
    void joinLobby(kit::ClientConnection& connection);
    void filter(kit::ClientConnection& connection, const link::Json& p);
    void info(kit::ClientConnection& connection, int code, const link::Json& p);
    void registration(kit::ClientConnection& connection, const link::Json& p);
    void joinTournament(kit::ClientConnection& connection, const link::Json& p);
    link::Json infoRecord(const BuraTournament& t, const QString& userName) const;
    link::Json playersView(const BuraTournament& t) const;
    link::Json tablesView(const BuraTournament& t) const;
    int registrationState(const BuraTournament& t, const QString& userName) const;

    void startLater(BuraTournament& t);
    void fill(int id);
    void start(BuraTournament& t);
    void playRound(BuraTournament& t);
    void matchOver(int tournamentId, const QString& tableId, const QString& winner);
    void roundOver(BuraTournament& t);
    void finish(BuraTournament& t);
    void changed(const BuraTournament& t);
    void toUser(const QString& userName, int eventCode, const link::Json& record);
    kit::ClientConnection* linkOf(const QString& userName) const;
    bool isPerson(const QString& name) const;

    BuraSettings m_settings;
    kit::RandomSource& m_random;
    kit::Balances& m_balances;
    kit::ServerLog& m_log;
    std::deque<BuraTournament> m_tournaments;  // a deque: one that opens again leaves the others in place
    std::vector<kit::ClientConnection*> m_connections;               // logged in, by the order they came
    std::vector<kit::ClientConnection*> m_watchers;                  // lobbies
    std::map<kit::ClientConnection*, int> m_viewers;                 // tournament screens: the id shown
    std::map<QString, const kit::SandboxUser*> m_people;             // registered persons by name
    std::map<QString, std::unique_ptr<BuraTable>> m_tables;          // tournament tables by id
    std::map<QString, BuraTable*> m_playing;                         // a person's current tournament table
    std::map<int, std::unique_ptr<platform::ScopedTimer>> m_timers;  // start and round pauses by tournament
    std::vector<std::unique_ptr<platform::ScopedTimer>> m_sandboxGames;  // sandbox players' matches
    int m_nextTableId = 5001;
    int m_nextTournamentId = 410;
};

}  // namespace sandbox::bura
