#pragma once

#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "bura/BuraTable.h"
#include "link/codec/Json.h"

namespace sandbox::kit {
class ClientConnection;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::bura {

// The card game's lobby on the table server's link: the join (balance, stake limits per
// currency and per score), the open tables page by page per game and stake (in hundredths),
// tables made in the lobby (added to the table server's terms, so the owner's table window
// opens them, and listed to every lobby that joined), and joins of a listed table, which the
// sandbox confirms at once.
class BuraLobby {
public:
    // terms: the table server's tables, which the lobby lists and extends; nextTableId gives a
    // fresh id.
    BuraLobby(std::vector<TableTerms>& terms, std::function<QString()> nextTableId, kit::ServerLog& log);

    static bool handles(int code);
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters);
    void disconnected(kit::ClientConnection& connection);

    // Stake ranges: any currency-1 stake from 0.5 to 100, a new table's per score.
    static link::Json currencyLimits();
    static link::Json createTableLimits();

private:
    void joinLobby(kit::ClientConnection& connection);
    void tablePage(kit::ClientConnection& connection, const link::Json& p);
    void createTable(kit::ClientConnection& connection, const link::Json& p);
    void joinTable(kit::ClientConnection& connection, const link::Json& p);
    link::Json row(const TableTerms& terms) const;

    std::vector<TableTerms>& m_terms;
    std::function<QString()> m_nextTableId;
    kit::ServerLog& m_log;
    std::map<QString, QString> m_owners;  // table id -> the person who made it
    std::vector<kit::ClientConnection*> m_watchers;
};

}  // namespace sandbox::bura
