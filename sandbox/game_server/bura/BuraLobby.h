#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

#include "bura/TableTerms.h"
#include "link/codec/Json.h"

namespace sandbox::kit {
class Balances;
class ClientConnection;
class ServerLog;
}  // namespace sandbox::kit

namespace sandbox::bura {

class BuraService;

// The card game's lobby on the table server's link: the join (balance, stake limits per
// currency and per score, the player's tournament registrations), the open tables page by page
// per game, stake (in hundredths), score and rules, tables made in the lobby (the owner's table
// window opens them), and asks to join a listed table: the sandbox's own tables confirm at once,
// a person's table puts the asker on its owner's wait list. Every lobby that joined hears of
// tables made, changed and closed (rematch tables included) and of its player's balance.
class BuraLobby {
public:
    BuraLobby(BuraService& tables, kit::Balances& balances, kit::ServerLog& log);

    static bool handles(int code);
    void operation(kit::ClientConnection& connection, int code, const link::Json& parameters);
    void disconnected(kit::ClientConnection& connection);

    // A person's table was made or changed: every lobby watching gets its row.
    void tableChanged(const TableTerms& terms, const QString& owner, const QString& rival, bool closed);
    template <typename Listing>
    void tableChanged(const Listing& l) {
        tableChanged(l.terms, l.owner, l.rival, l.closed);
    }
    void balanceChanged(const QString& userName, double balance);

    // The tournaments a person is registered for (the tournament server fills it in).
    std::function<link::Json(const QString& userName)> registrations;

    // Stake ranges: any currency-1 stake from 0.5 to 100, a new table's per score.
    static link::Json currencyLimits();
    static link::Json createTableLimits();
    // Whether a new table's (or a rematch's) terms are ones the lobby makes.
    static bool acceptableTerms(qint64 gameType, qint64 score, double stake, qint64 time);
    // One table as the lobby lists it.
    static link::Json row(const TableTerms& terms, const QString& owner, const QString& rival, bool closed);
    // The join-lobby reply's record for a person (the tournament server answers its own join
    // with the same).
    static link::Json joinRecord(const QString& userName, double balance, int rank,
                                 const link::Json& registered);

private:
    void joinLobby(kit::ClientConnection& connection);
    void tablePage(kit::ClientConnection& connection, const link::Json& p);
    void createTable(kit::ClientConnection& connection, const link::Json& p);
    void joinTable(kit::ClientConnection& connection, const link::Json& p);
    void toWatchers(int eventCode, const link::Json& record);

    BuraService& m_tables;
    kit::Balances& m_balances;
    kit::ServerLog& m_log;
    std::vector<kit::ClientConnection*> m_watchers;
    QSet<QString> m_announced;  // person tables the lobbies have heard of
};

}  // namespace sandbox::bura
