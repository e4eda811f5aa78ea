/*
 * Serves the lobby by keeping a snapshot of the open tables and a list of the links that joined.
 * Requests first bring the snapshot up to date, then go to the tournament server, to the lobby's
 * own handlers or to the table service. After a request that may have changed tables, the snapshot
 * is compared with the table service again and the differences go to the joined links. List pages
 * are cut from the same snapshot, so they agree with the events already sent.
 */
#include "backgammon/LobbyService.h"

#include <algorithm>
#include <cmath>

#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "backgammon/TournamentService.h"
#include "kit/Balances.h"
#include "kit/ClientConnection.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::backgammon {

using link::Json;
using link::JsonFields;

namespace {

QString amount(double value) {
    return QString::number(value, 'f', 2);
}

QString variationName(Variant variant) {
    switch (variant) {
        case Variant::Georgian:
            return QStringLiteral("Georgian");
        case Variant::International:
            return QStringLiteral("International");
        case Variant::Long:
            return QStringLiteral("Long");
    }
    return {};
}

// The table server's move-time classes: normal 1, slow 2, blitz 3.
QString speedName(int timeType) {
    switch (timeType) {
        case 2:
            return QStringLiteral("Slow");
        case 3:
            return QStringLiteral("Blitz");
        default:
            return QStringLiteral("Normal");
    }
}

// A bound of the list request: -1 (or anything not a number) is none.
double bound(const Json& fields, const char* name) {
    const double value = JsonFields::number(JsonFields::member(fields, name));
    // The finite test also drops NaN and infinity. Zero stays a real bound: a maximum of 0 lists
    // only tables with no stake.
    return std::isfinite(value) && value >= 0 ? value : -1;
}

// Identity is the id alone, so a listed table whose other fields change is neither withdrawn nor
// announced again.
bool sameTable(const ListedTable& a, const ListedTable& b) {
    return a.settings.id == b.settings.id;
}

}  // namespace

// The snapshot starts from the tables already open, so the first comparison doesn't announce them
// as new. The timer's callback uses this object; m_ping is the last member and is therefore
// destroyed before the state the callback reads.
LobbyService::LobbyService(LobbySettings settings, BackgammonService& tables, kit::Balances& balances,
                           kit::ServerLog& log)
    : m_settings(std::move(settings)), m_tables(tables), m_balances(balances), m_log(log),
      m_published(tables.listedTables()) {
    if (m_settings.options.pingEveryMs > 0) {
        m_ping.start(m_settings.options.pingEveryMs, true, [this] {
            sendToWatchers(Events::UPDATE_PING, Json{{"PingResult", m_settings.options.pingEveryMs}});
        });
    }
}

Json LobbyService::tableRecord(const ListedTable& table, const QString& currency) {
    const TableSettings& settings = table.settings;
    // A length above 1 makes a series, which changes both the type and the stake text. With stake
    // 5, limit 20 and currency GEL, a single game reads "5.00 (20.00) GEL" and a series "5.00
    // GEL".
    const bool series = settings.matchLength > 1;
    Json record = Json::object();
    record["TableId"] = settings.id.toStdString();
    record["IsAllowChange"] = settings.allowChange;
    record["Player1"] = Json{{"UserName", table.owner.toStdString()},
                             {"Rank", table.ownerRank},
                             {"Color", "green"},
                             {"State", ""}};
    // A free seat carries only a colour, with no UserName or Rank, and that absence tells it from
    // a taken one.
    record["Player2"] = table.second.isEmpty() ? Json{{"Color", "green"}}
                                               : Json{{"UserName", table.second.toStdString()},
                                                      {"Rank", table.secondRank},
                                                      {"Color", "green"},
                                                      {"State", ""}};
    record["Variation"] = variationName(settings.variant).toStdString();
    record["Speed"] = speedName(settings.timeType).toStdString();
    record["Type"] = series ? QStringLiteral("Series(%1)").arg(settings.matchLength).toStdString()
                            : std::string("Single");
    record["Rules"] = settings.rules.toStdString();
    // A single game's limit is the most the cube may raise its stake to.
    record["Stake"] = (series || settings.limit <= settings.stake
                           ? QStringLiteral("%1 %2").arg(amount(settings.stake), currency)
                           : QStringLiteral("%1 (%2) %3").arg(amount(settings.stake), amount(settings.limit), currency))
                          .toStdString();
    record["Score"] = QString::number(settings.matchLength).toStdString();
    return record;
}

void LobbyService::loggedIn(kit::ClientConnection& connection) {
    m_tables.loggedIn(connection);
}

// Cases that return only read the lobby's state; those that break may open, fill or close a table
// and so reach the second publishChanges().
void LobbyService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    const bool watcher = std::find(m_watchers.begin(), m_watchers.end(), &connection) != m_watchers.end();
    // Timers move tables too (an owner's seat given up); the list is current before it is read.
    publishChanges();
    // The tournament server gets first choice of each operation except the join, which has to
    // register the link here before the tournament server starts watching it.
    if (m_tournaments && code != Operations::JOIN_LOBBY && m_tournaments->handles(connection, code)) {
        m_tournaments->operation(connection, code, parameters);
        return;
    }
    switch (code) {
        case Operations::JOIN_LOBBY:
            joinLobby(connection);
            if (m_tournaments) m_tournaments->watch(connection);
            return;
        case Operations::GET_TABLE:
            tablePage(connection, JsonFields::member(parameters, "1"));
            return;
        case Operations::CREATE_TABLE:
            // The same code comes from lobby links and from others. Only a link that has joined
            // creates through the lobby path, which also needs the player's balance; otherwise the
            // table service handles it as its own operation.
            if (watcher) {
                m_tables.createFromLobby(connection, parameters, m_balances.of(*connection.user()));
                break;
            }
            m_tables.operation(connection, code, parameters);
            break;
        default:
            m_tables.operation(connection, code, parameters);
            break;
    }
    publishChanges();
}

// The link leaves both containers before anything is published, so no event goes to a closed
// connection. Its map entry must go too, since a later connection at the same address would
// inherit the old creation state. Publishing comes last to pick up tables that the disconnect
// changed.
void LobbyService::disconnected(kit::ClientConnection& connection) {
    std::erase(m_watchers, &connection);
    m_creationSent.erase(&connection);
    m_tables.disconnected(connection);
    if (m_tournaments) m_tournaments->disconnected(connection);
    publishChanges();
}

// Needs a logged-in connection, as user() is dereferenced without a test.
void LobbyService::joinLobby(kit::ClientConnection& connection) {
    const kit::SandboxUser& user = *connection.user();
    // A repeated join doesn't add the link twice, which would double its events and UsersCount.
    // Adding it before the answer is built makes the count include this link.
    if (std::find(m_watchers.begin(), m_watchers.end(), &connection) == m_watchers.end())
        m_watchers.push_back(&connection);
    Json ranges = Json::array();
    for (const auto& range : m_settings.stakeRanges)
        ranges.push_back(Json{{"Currency", m_settings.currency.toStdString()}, {"Min", range.min}, {"Max", range.max}});
    Json bounds = Json::array();
    for (const auto& each : m_settings.seriesBounds)
        bounds.push_back(Json{{"MaxAmount", each.maxAmount}, {"SeriaMaxScore", each.seriesMaxScore}});
    const BackgammonTable* table = m_tables.tableOf(user.name);
    // A table still waiting for an opponent isn't active here, though mayCreate() already counts
    // it as a seat.
    const bool inPlay = table && table->phase() != BackgammonTable::Phase::Waiting &&
                        table->phase() != BackgammonTable::Phase::Ended;
    Json answer = Json::object();
    answer["UserName"] = user.name.toStdString();
    answer["HasActiveTable"] = inPlay;
    answer["CreateTableEnabled"] = !m_settings.options.createTableState || mayCreate(user);
    answer["Limits"] = bounds;
    answer["FilterLimits"] = ranges;
    answer["UsersCount"] = static_cast<int>(m_watchers.size());
    answer["TablesCount"] = static_cast<int>(m_published.size());
    answer["RatingList"] = Json::array();
    answer["Rank"] = user.rank;
    answer["MinBet"] = m_settings.minBet;
    answer["MaxBet"] = m_settings.maxBet;
    answer["Balance"] = m_balances.of(user);
    answer["UserImage"] = "";
    answer["AvatarId"] = user.avatarId;
    m_log.line(QStringLiteral("lobby user=%1 joined balance=%2 tables=%3")
                   .arg(user.name)
                   .arg(m_balances.of(user))
                   .arg(m_published.size()));
    connection.respond(Operations::JOIN_LOBBY, answer);
    // The events follow the answer, so the client has its join data first. Storing the value sent
    // keeps sendCreationStates() from repeating it. Despite the event's name, Enable true means
    // that creating is allowed.
    if (m_settings.options.createTableState) {
        m_creationSent[&connection] = mayCreate(user);
        connection.sendEvent(Events::DISABLE_CREATE_TABLE, Json{{"Enable", m_creationSent[&connection]}});
    }
    if (m_settings.options.activeTableNotice && inPlay) connection.sendEvent(Events::HAS_ACTIVE_TABLE, Json::object());
}

bool LobbyService::mayCreate(const kit::SandboxUser& user) {
    const BackgammonTable* table = m_tables.tableOf(user.name);
    return !table || table->phase() == BackgammonTable::Phase::Ended;
}

// Sends a link its state only when it differs from the last one sent, or when none was sent yet,
// so this can run after every comparison without flooding the clients.
void LobbyService::sendCreationStates() {
    if (!m_settings.options.createTableState) return;
    for (kit::ClientConnection* watcher : m_watchers) {
        if (!watcher->user()) continue;
        const bool may = mayCreate(*watcher->user());
        const auto sent = m_creationSent.find(watcher);
        if (sent != m_creationSent.end() && sent->second == may) continue;
        m_creationSent[watcher] = may;
        watcher->sendEvent(Events::DISABLE_CREATE_TABLE, Json{{"Enable", may}});
    }
}

void LobbyService::tablePage(kit::ClientConnection& connection, const Json& fields) {
    const int index = JsonFields::integer(JsonFields::member(fields, "Index"));
    const int count = JsonFields::integer(JsonFields::member(fields, "Count"));
    // A count of 0 is valid and gives an empty page; only negative values are refused.
    if (index < 0 || count < 0) {
        m_log.line(QStringLiteral("tables user=%1 refused (bad page %2+%3)")
                       .arg(connection.user()->name)
                       .arg(index)
                       .arg(count));
        connection.refuse(Operations::GET_TABLE, BackgammonService::kBadParameters);
        return;
    }
    const double min = bound(fields, "MinLimit");
    const double max = bound(fields, "MaxLimit");
    const int gameType = JsonFields::integer(JsonFields::member(fields, "GameTypeId"));
    const int tableType = JsonFields::integer(JsonFields::member(fields, "TableTypeId"));
    const Json& isFree = JsonFields::member(fields, "IsFree");
    // Only an explicit false asks for taken tables; a missing or non-boolean field means free
    // tables only.
    const bool freeOnly = !isFree.is_boolean() || isFree.get<bool>();
    // Under the option the tables in play come first, so the first page holds them.
    std::vector<ListedTable> listed;
    if (m_settings.options.listTakenTables && !freeOnly) listed = m_tables.takenTables();
    listed.insert(listed.end(), m_published.begin(), m_published.end());
    // Holds pointers into listed, which must not grow or be reordered from here on.
    std::vector<const ListedTable*> matching;
    for (const ListedTable& table : listed) {
        const TableSettings& s = table.settings;
        // Both bounds are inclusive: with 5.01 to 50, a stake of 50 stays and one of 5 is dropped.
        // A game type below 1, or a table type other than 1 and 2, filters nothing.
        if (min >= 0 && s.stake < min) continue;
        if (max >= 0 && s.stake > max) continue;
        if (gameType >= 1 && static_cast<int>(s.variant) != gameType) continue;
        if (tableType == 1 && s.matchLength > 1) continue;
        if (tableType == 2 && s.matchLength <= 1) continue;
        matching.push_back(&table);
    }
    // Index counts rows after filtering. With a maxPage of 100, index 100 and count 500 give
    // matching rows 100 to 199, and an index past the end gives an empty list.
    const int asked = std::min(count, m_settings.maxPage);
    Json rows = Json::array();
    int taken = 0;
    for (int i = index; i < static_cast<int>(matching.size()) && i < index + asked; ++i) {
        const ListedTable& table = *matching[static_cast<size_t>(i)];
        if (!table.second.isEmpty()) ++taken;
        rows.push_back(tableRecord(table, m_settings.currency));
    }
    m_log.line(QStringLiteral("tables user=%1 index=%2 count=%3 stake=%4..%5%6 sent=%7 of %8%9")
                   .arg(connection.user()->name)
                   .arg(index)
                   .arg(count)
                   .arg(min)
                   .arg(max)
                   .arg(freeOnly ? QStringLiteral(" free") : QString())
                   .arg(rows.size())
                   .arg(matching.size())
                   .arg(taken > 0 ? QStringLiteral(" taken=%1").arg(taken) : QString()));
    connection.respond(Operations::GET_TABLE, Json{{"Tables", rows}});
}

// Matches the two lists by id in both directions. If A and B were published and B and C are open
// now, A is invalidated, C is added and the new count is 2.
void LobbyService::publishChanges() {
    const std::vector<ListedTable> now = m_tables.listedTables();
    bool changed = false;
    for (const ListedTable& old : m_published) {
        if (std::any_of(now.begin(), now.end(), [&](const ListedTable& t) { return sameTable(t, old); })) continue;
        m_log.line(QStringLiteral("lobby table=%1 unlisted").arg(old.settings.id));
        // The row is built from the old snapshot, because the table is no longer in the current
        // list.
        sendToWatchers(Events::INVALIDATE_ROW, Json{{"Table", tableRecord(old, m_settings.currency)}});
        changed = true;
    }
    for (const ListedTable& table : now) {
        if (std::any_of(m_published.begin(), m_published.end(),
                        [&](const ListedTable& t) { return sameTable(t, table); }))
            continue;
        m_log.line(QStringLiteral("lobby table=%1 listed owner=%2").arg(table.settings.id, table.owner));
        sendToWatchers(Events::ADD_TABLE, Json{{"Table", tableRecord(table, m_settings.currency)}});
        changed = true;
    }
    // The snapshot is replaced only after both passes have read it, and before the count is taken
    // from it.
    m_published = now;
    // Runs even when the list is unchanged, since a player's table can end without any listed
    // table coming or going.
    sendCreationStates();
    if (changed)
        sendToWatchers(Events::UPDATE_USER_INFO, Json{{"TablesCount", static_cast<int>(m_published.size())},
                                                      {"UsersCount", static_cast<int>(m_watchers.size())}});
}

// A user may have several lobby links, and each gets the event; with none, nothing is sent.
void LobbyService::balanceChanged(const QString& userName, double balance) {
    for (kit::ClientConnection* watcher : m_watchers)
        if (watcher->user() && watcher->user()->name == userName)
            watcher->sendEvent(Events::NEW_BALANCE, Json{{"Balance", balance}, {"Rank", watcher->user()->rank}});
}

void LobbyService::sendToWatchers(int eventCode, const Json& event) {
    // Iterates over a copy, so a change to m_watchers during a send can't invalidate the loop.
    const auto watchers = m_watchers;
    for (kit::ClientConnection* watcher : watchers) watcher->sendEvent(eventCode, event);
}

}  // namespace sandbox::backgammon
