#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "bura/BuraLobby.h"
#include "bura/BuraSettings.h"
#include "bura/BuraTable.h"
#include "kit/IGameService.h"

namespace sandbox::kit {
class Balances;
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::bura {

// The card game's table server of the sandbox, with its lobby on the same link. The sandbox's own
// tables (201 the three-card game, 202 the five-card game) are always open: JOIN_GAME for one of
// them seats the person at a fresh match of its terms against a sandbox player. Tables made in the
// lobby belong to their owner and wait for a rival from the wait list; rematch tables seat the
// match's two players again. REJOIN_TABLE restores the person's running table; the table
// requests go to the person's table.
class BuraService : public kit::IGameService {
public:
    // A table as the lobby lists it.
    struct Listing {
        TableTerms terms;
        QString owner;
        QString rival;  // empty while the second seat is free
        bool closed = false;
    };

    BuraService(BuraSettings settings, kit::RandomSource& random, kit::Balances& balances,
                kit::ServerLog& log);
    ~BuraService() override;

    static std::vector<TableTerms> standardTables(int actionTime);

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    BuraTable* tableOf(const QString& userName);
    // A table made in the lobby or for a rematch, by id.
    BuraTable* table(const QString& id);
    BuraLobby& lobby() { return m_lobby; }
    const BuraSettings& settings() const { return m_settings; }

    // For the lobby: the sandbox's own tables, and every person's table.
    const std::vector<TableTerms>& sandboxTables() const { return m_terms; }
    std::vector<Listing> listings() const;
    // A person's new table, waiting for its owner to sit down; returns its id.
    QString openTable(TableTerms terms, const QString& owner);
    // The player's money changed: the table and the lobby hear of it.
    void balanceChanged(const QString& userName, double balance);

private:
    // Request 54: an asker takes back the ask, or an owner gives up the table nobody sat at yet.
    void cancelWait(kit::ClientConnection& connection, const QString& tableId);
    void joinGame(kit::ClientConnection& connection, const QString& tableId);
    TableRun tableRun() const;
    BuraTable& makeTable(TableTerms terms, const std::vector<TableSeat>& seats);
    Listing listing(const BuraTable& table) const;
    QString openRematch(const TableTerms& rules, const std::vector<TableSeat>& players);
    QString nextId() { return QString::number(m_nextTableId++); }

    BuraSettings m_settings;
    std::vector<TableTerms> m_terms;
    kit::RandomSource& m_random;
    kit::Balances& m_balances;
    kit::ServerLog& m_log;
    std::map<QString, std::unique_ptr<BuraTable>> m_tables;   // people's tables by id
    std::map<QString, std::unique_ptr<BuraTable>> m_private;  // copies of the sandbox's tables by person
    std::map<QString, BuraTable*> m_playing;                  // by user name
    int m_nextTableId = 3001;
    BuraLobby m_lobby;
};

}  // namespace sandbox::bura
