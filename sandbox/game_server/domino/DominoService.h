#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "domino/ServiceSettings.h"
#include "kit/IGameService.h"

namespace sandbox::kit {
class RandomSource;
class ServerLog;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::domino {

class DominoTable;
class SandboxOpponent;

// The domino table server of the sandbox.
// - The sandbox opponent's open table (ServiceSettings::openTable): a player's JOIN_TABLE seats
//   them as the joiner at a new table of that kind; the opponent accepts after its pause
//   (CONNECT_TO_GAME) and the player's CONNECT_GAME starts the match.
// - A player's own table: CONNECT_GAME without the rejoin flag from a player with no table
//   creates one they own. Another player's JOIN_TABLE on its id reaches the owner as a
//   JOIN_REQUEST, and so does the sandbox opponent's after its pause; the owner's CONFIRM_START
//   seats the first (CONNECT_TO_GAME to a person, who then connects) or sends the joiner away.
// Stones, draws, doubles, play again and rejoins (CONNECT_GAME with the flag) go to the
// player's table; a lost link holds the seat.
class DominoService : public kit::IGameService {
public:
    DominoService(ServiceSettings settings, kit::RandomSource& random, kit::ServerLog& log);
    ~DominoService() override;

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    // Whether the code is one of the table server's operations: a lobby's server in single-server
    // mode (and the tournament server for its games) takes them on the same link.
    static bool handles(int code);

    // The table a user sits at or has asked to join (not finished), or null.
    DominoTable* tableOf(const QString& userName);
    size_t tableCount() const { return m_tables.size(); }

    // A table made in the lobby on the owner's terms: the owner's seat waits for their table
    // module's CONNECT_GAME. Its id, or "" when the owner already sits at a table.
    QString reserveTable(const kit::SandboxUser& owner, TableSettings terms);
    // What a lobby lists: the sandbox opponent's open table and every player's table not yet in
    // play (with its joiner once someone asked to join).
    struct Listing {
        QString id;
        QString owner;
        QString joiner;
        TableSettings terms;
    };
    std::vector<Listing> listings() const;
    // A tournament game: the sandbox opponent against the player, who opens it with
    // START_TOURNAMENT_GAME on the id; the match starts after the opponent's pause.
    QString reserveTournamentTable(const kit::SandboxUser& player, TableSettings terms);
    // Told when a table's play has ended, with its id.
    std::function<void(const QString& tableId)> onTableFinished;
    // Told after every request and every lost link, so a lobby can send the list's changes.
    std::function<void()> onTablesChanged;

private:
    struct Hosted;

    void handle(kit::ClientConnection& connection, int code, const link::Json& parameters);
    void joinTable(kit::ClientConnection& connection, const QString& tableId);
    void answerJoin(kit::ClientConnection& connection, const link::Json& fields);
    void connectGame(kit::ClientConnection& connection, bool rejoin);
    void tableOperation(kit::ClientConnection& connection, int code, const link::Json& fields);
    void createTable(kit::ClientConnection& connection);
    void ownerConnects(Hosted& hosted, kit::ClientConnection& connection);
    void startTournamentGame(kit::ClientConnection& connection, const QString& tableId);
    void tablesChanged() const;
    void leftBeforeStart(Hosted& hosted, int seat);
    void seatJoiner(Hosted& hosted, kit::ClientConnection& connection);
    Hosted& host(bool opponentOwns, const TableSettings* terms = nullptr);
    Hosted* hostedOf(const QString& userName);
    void purgeFinished();

    ServiceSettings m_settings;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    std::map<QString, std::unique_ptr<Hosted>> m_tables;  // by table id
    int m_nextTableId = 2001;
};

}  // namespace sandbox::domino
