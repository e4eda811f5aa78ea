#pragma once

#include <QString>

#include <map>
#include <set>
#include <vector>

#include "backgammon/LobbySettings.h"
#include "backgammon/ListedTable.h"
#include "kit/IGameService.h"
#include "platform/Clock.h"

namespace sandbox::kit {
class Balances;
class ServerLog;
struct SandboxUser;
}  // namespace sandbox::kit

namespace sandbox::backgammon {

class BackgammonService;
class TournamentService;

// The backgammon lobby on the table server's port, in front of the table service: the join
// (the player's lobby data and the stake ranges), the open-table list page by page with its
// filters, tables made from the lobby, and the list's changes sent to every lobby that joined
// (a table opened by its owner is added, a table taken or closed is invalidated). The
// tournament protocol of a single-server lobby goes to the tournament server; every other
// operation goes on to the table service.
class LobbyService : public kit::IGameService {
public:
    struct Operations {
        static constexpr int JOIN_LOBBY = 2, CREATE_TABLE = 3, GET_TABLE = 4;
    };
    struct Events {
        static constexpr int NEW_BALANCE = 0, ADD_TABLE = 1, INVALIDATE_ROW = 2, DISABLE_CREATE_TABLE = 8,
                             UPDATE_USER_INFO = 11, UPDATE_PING = 33, HAS_ACTIVE_TABLE = 54;
    };

    LobbyService(LobbySettings settings, BackgammonService& tables, kit::Balances& balances, kit::ServerLog& log);

    void loggedIn(kit::ClientConnection& connection) override;
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters) override;
    void disconnected(kit::ClientConnection& connection) override;

    // A lobby of single-server mode speaks the tournament protocol on this port too, and its
    // tournament games come here: those operations go to the tournament server.
    void setTournaments(TournamentService* tournaments) { m_tournaments = tournaments; }
    // Sends the new balance to the user's lobby links.
    void balanceChanged(const QString& userName, double balance);
    size_t watcherCount() const { return m_watchers.size(); }

    // A listed table as the lobby's rows read it.
    static link::Json tableRecord(const ListedTable& table, const QString& currency);

private:
    void joinLobby(kit::ClientConnection& connection);
    void tablePage(kit::ClientConnection& connection, const link::Json& fields);
    // Compares the list with the one the lobbies last heard of and sends them the changes.
    void publishChanges();
    void sendToWatchers(int eventCode, const link::Json& event);
    // Under LobbySettings::createTableState: whether the player may create a table now.
    bool mayCreate(const kit::SandboxUser& user);
    void sendCreationStates();

    LobbySettings m_settings;
    BackgammonService& m_tables;
    TournamentService* m_tournaments = nullptr;
    kit::Balances& m_balances;
    kit::ServerLog& m_log;
    std::vector<kit::ClientConnection*> m_watchers;  // the links that joined the lobby
    std::vector<ListedTable> m_published;
    std::map<kit::ClientConnection*, bool> m_creationSent;  // the last DISABLE_CREATE_TABLE's Enable
    platform::ScopedTimer m_ping;
};

}  // namespace sandbox::backgammon
