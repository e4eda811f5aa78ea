#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "bura/BuraLobby.h"
#include "bura/BuraTable.h"
#include "kit/IGameService.h"

namespace sandbox::kit {
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::bura {

// The card game's table server of the sandbox. Its tables are pre-created, each a person's seat
// against the sandbox opponent: JOIN_GAME for a table id seats the person at a fresh match of
// that table's terms (a free copy when someone else plays there); REJOIN_TABLE restores the
// person's running table; the table requests go to the person's table.
class BuraService : public kit::IGameService {
public:
    BuraService(std::vector<TableTerms> tables, kit::RandomSource& random, kit::ServerLog& log, int opponentPauseMs);
    ~BuraService() override;

    // The sandbox's pre-created tables: 201 the three-card game, 202 the five-card game.
    static std::vector<TableTerms> standardTables(int actionTime);

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    BuraTable* tableOf(const QString& userName);

private:
    void joinGame(kit::ClientConnection& connection, const QString& tableId);

    std::vector<TableTerms> m_terms;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    int m_pauseMs;
    std::map<QString, std::unique_ptr<BuraTable>> m_playing;  // by user name
    int m_nextTableId = 3001;
    BuraLobby m_lobby;
};

}  // namespace sandbox::bura
