#pragma once

#include <QString>

#include <map>
#include <vector>

#include "domino/DominoLobbySettings.h"
#include "kit/IGameService.h"
#include "link/codec/Json.h"

namespace sandbox::kit {
class Balances;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::domino {

class DominoService;
class DominoTournamentService;

// The sandbox's domino game-lobby server: the join (the lobby's facts and the player's avatar),
// the open-table list page by page within stake bounds (in hundredths), tables made in the
// lobby (reserved on the domino table server for their owner, whose table module then opens
// them), and the list's changes sent to every lobby that joined (a new table is added, a table
// taken or gone is invalidated). A lobby of single-server mode speaks the tournament protocol
// here too: those requests go to the tournament server.
class DominoLobbyService : public kit::IGameService {
public:
    DominoLobbyService(DominoLobbySettings settings, DominoService& tables, DominoTournamentService& tournaments,
                       kit::Balances& balances, kit::ServerLog& log);

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    // Sends the list's changes since the last time to every lobby that joined.
    void publishChanges();
    void balanceChanged(const QString& userName, double balance);
    size_t watcherCount() const { return m_watchers.size(); }

private:
    void joinLobby(kit::ClientConnection& connection);
    void tablePage(kit::ClientConnection& connection, const link::Json& fields);
    void createTable(kit::ClientConnection& connection, const link::Json& fields);
    std::map<QString, link::Json> currentRows() const;
    void sendToWatchers(int eventCode, const link::Json& record);

    DominoLobbySettings m_settings;
    DominoService& m_tables;
    DominoTournamentService& m_tournaments;
    kit::Balances& m_balances;
    kit::ServerLog& m_log;
    std::vector<kit::ClientConnection*> m_watchers;
    std::map<QString, link::Json> m_published;  // by table id
};

}  // namespace sandbox::domino
