#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "domino/DominoLobbySettings.h"
#include "kit/IGameService.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class Balances;
class ServerLog;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::domino {

class DominoService;

// The sandbox's domino tournament server: the tournament list, details, info and player pages,
// registration (the same request registers and unregisters; the buy-in is taken and refunded),
// and sit-and-go games that sandbox players fill a while after a person registers: the
// tournament turns "Active" and each person's game opens on the domino table server (event 200
// with its table, the sandbox opponent across); the tournament is "Finished" when it ends. Every
// change goes to the lobbies watching (event 101, 103).
class DominoTournamentService : public kit::IGameService {
public:
    DominoTournamentService(DominoLobbySettings settings, DominoService& tables, kit::Balances& balances,
                            kit::ServerLog& log);
    ~DominoTournamentService() override;

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    // A single-server lobby hears the tournament events on its own link.
    void watch(kit::ClientConnection& connection);
    void unwatch(kit::ClientConnection& connection);
    // A table of the domino server has ended.
    void tableFinished(const QString& tableId);

    const std::vector<DominoTournament>& tournaments() const { return m_tournaments; }
    // A tournament as a list row.
    static link::Json row(const DominoTournament& tournament);
    // "registered/maximum".
    static QString userCount(const DominoTournament& tournament);
    // A player's entry in the player pages and events.
    static link::Json playerEntry(const DominoTournament& tournament, const QString& player);

private:
    DominoTournament* find(int id);
    void details(kit::ClientConnection& connection, const link::Json& fields);
    void info(kit::ClientConnection& connection, const link::Json& fields);
    void players(kit::ClientConnection& connection, const link::Json& fields);
    void toggleRegistration(kit::ClientConnection& connection, const link::Json& fields);
    void fill(int tournamentId);
    void changed(const DominoTournament& tournament);
    void announcePlayer(const DominoTournament& tournament, const QString& player, bool registered);
    void sendToWatchers(int eventCode, const link::Json& record);

    DominoLobbySettings m_settings;
    DominoService& m_tables;
    kit::Balances& m_balances;
    kit::ServerLog& m_log;
    std::vector<DominoTournament> m_tournaments;
    std::vector<kit::ClientConnection*> m_watchers;
    std::map<QString, const kit::SandboxUser*> m_people;  // registered persons by name
    std::map<int, std::unique_ptr<platform::ScopedTimer>> m_fills;
};

}  // namespace sandbox::domino
