#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "backgammon/ServiceSettings.h"
#include "kit/IGameService.h"

namespace sandbox::kit {
class RandomSource;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

class BackgammonTable;
class SandboxOpponent;

// The backgammon table server of the sandbox. A player joins one of the sandbox opponent's open
// tables (JOIN_TABLE); the opponent accepts after its pause (START_GAME_CONFIRMATION); the
// player's JOIN_GAME then seats them at a new table of that kind, which starts at once. Rolls,
// moves and rejoins go to the player's table; a lost link holds the seat.
class BackgammonService : public kit::IGameService {
public:
    struct Operations {
        static constexpr int JOIN_GAME = 5, JOIN_TABLE = 6, NEW_ROLL = 8, NEW_ACTION = 9, REJOIN_TABLE = 14,
                             FLASH_ERROR = 21;
    };
    static constexpr int kStartGameConfirmation = 14;
    static constexpr int kTableIsNotPresent = 26, kImpossibleAction = 12;

    BackgammonService(ServiceSettings settings, kit::RandomSource& random, kit::ServerLog& log);
    ~BackgammonService() override;

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    // The table a user sits at (not finished), or null.
    BackgammonTable* tableOf(const QString& userName);
    size_t tableCount() const { return m_tables.size(); }

private:
    struct Hosted;

    void joinTable(kit::ClientConnection& connection, const QString& tableId);
    void joinGame(kit::ClientConnection& connection);
    void rejoinTable(kit::ClientConnection& connection);
    const TableSettings* openTable(const QString& id) const;
    Hosted* hostedOf(const QString& userName);
    void purgeFinished();

    ServiceSettings m_settings;
    kit::RandomSource& m_random;
    kit::ServerLog& m_log;
    std::map<QString, std::unique_ptr<Hosted>> m_tables;  // by table id
    int m_nextTableId = 1001;
};

}  // namespace sandbox::backgammon
