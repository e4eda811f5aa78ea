/*
 * Answers the lobby's requests, remembers the links that joined it and pushes table and balance
 * events to them. BuraService hands over a request once handles() accepts its code, and reports
 * changes through tableChanged and balanceChanged. The tables themselves live in BuraService:
 * pages and joins read them there, and createTable has them made there. The lobby's own state is
 * m_watchers, the joined links, and m_announced, which decides whether a row goes out as a new
 * table or as an update. The request handlers read the user's name unchecked, so a connection must
 * have a user before it gets here.
 */
#include "bura/BuraLobby.h"

#include <algorithm>
#include <cmath>

#include "bura/BuraService.h"
#include "kit/Balances.h"
#include "kit/LinkChaos.h"
#include "kit/ClientConnection.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::bura {

using link::Json;
using link::JsonFields;

namespace {

// Request codes, then event codes, then refusal codes, one line each. The three are separate
// number spaces: 17 is the new-table event and also the own-table refusal, and 32 is both an
// update event and the no-table refusal.
constexpr int kJoinTable = 2, kJoinLobby = 15, kCreateTable = 16, kFilter = 22;
constexpr int kNewTableEvent = 17, kStartConfirmed = 19, kUpdateTable = 32, kUpdateBalance = 33;
constexpr int kInsufficientBalance = 3, kOwnTable = 17, kIncorrectLimit = 30, kNoTable = 32;

qint64 integer(const Json& p, const char* key, qint64 fallback) {
    const Json& value = JsonFields::member(p, key);
    return value.is_number() ? JsonFields::integer(value) : fallback;
}

// Rounds rather than truncates: 0.29 * 100 is slightly below 29 in a double, and cutting it off
// would give 28. The filter can then compare stakes as whole numbers.
qint64 hundredths(double amount) {
    return std::llround(amount * 100);
}

// The filter's score list: the scores asked for; empty means any (a list of -1).
std::vector<qint64> scores(const Json& p) {
    std::vector<qint64> out;
    const Json& list = JsonFields::member(p, "49");
    if (!list.is_array()) return out;
    for (const Json& entry : list) {
        // At most 16 scores are kept, which bounds the search done for each listed table; later
        // entries are ignored.
        if (out.size() >= 16) break;
        if (entry.is_number() && JsonFields::integer(entry) != -1) out.push_back(JsonFields::integer(entry));
    }
    return out;
}

// A filter flag: -1 (or missing) any, else it must equal the rule.
bool flagMatches(const Json& p, const char* key, bool rule) {
    const qint64 wanted = integer(p, key, -1);
    // Any number except -1 and 0 asks for the rule to be on, so 1 finds tables with it and 0 those
    // without.
    return wanted == -1 || (wanted != 0) == rule;
}

}  // namespace

BuraLobby::BuraLobby(BuraService& tables, kit::Balances& balances, kit::ServerLog& log)
    : m_tables(tables), m_balances(balances), m_log(log) {}

// Must name the same codes as the switch in operation(). BuraService tests this first, so a code
// missing here goes on to the table requests and never reaches the lobby.
bool BuraLobby::handles(int code) {
    return code == kJoinTable || code == kJoinLobby || code == kCreateTable || code == kFilter;
}

Json BuraLobby::currencyLimits() {
    return Json::array({Json{{"CurrencyId", 1}, {"MinBet", 0.5}, {"MaxBet", 100}}});
}

Json BuraLobby::createTableLimits() {
    return Json::array(
        {Json{
             {"CurrencyId", 1}, {"StartScore", 1}, {"FinishScore", 3}, {"MinAmount", 0.5}, {"MaxAmount", 50}},
         Json{{"CurrencyId", 1},
              {"StartScore", 5},
              {"FinishScore", 11},
              {"MinAmount", 1},
              {"MaxAmount", 100}}});
}

bool BuraLobby::acceptableTerms(qint64 gameType, qint64 score, double stake, qint64 time) {
    const bool scoreKnown = score == 1 || score == 3 || score == 5 || score == 7 || score == 11;
    return (gameType == 1 || gameType == 2) && scoreKnown && std::isfinite(stake) && stake >= 0.5 &&
           stake <= 100 && (time == 15 || time == 30);
}

// The id goes out as a number, so it has to be decimal text; toInt() would turn anything else into
// 0.
Json BuraLobby::row(const TableTerms& terms, const QString& owner, const QString& rival, bool closed) {
    return Json{{"RowInfo", {{"TableId", terms.id.toInt()}, {"Status", closed}}},
                {"Player1", {{"UserName", owner.toStdString()}}},
                {"Player2", {{"UserName", rival.toStdString()}}},
                {"Score", {{"Text", std::to_string(terms.score)}}},
                {"Bet", {{"Text", QString::number(terms.stake).toStdString()}}},
                {"ThreeOfAKind", {{"Text", terms.threeOfAKind ? "true" : "false"}}},
                {"Option", {{"Text", terms.royalBura ? "true" : "false"}}}};
}

Json BuraLobby::joinRecord(const QString& userName, double balance, int rank, const Json& registered) {
    return Json{{"9", balance},
                {"7", userName.toStdString()},
                {"83", 1},
                {"82", currencyLimits()},
                {"81", createTableLimits()},
                {"84", Json::array()},
                {"72", Json{{"Id", rank}}},
                {"128", registered.is_array() ? registered : Json::array()}};
}

void BuraLobby::operation(kit::ClientConnection& connection, int code, const Json& p) {
    switch (code) {
        case kJoinLobby:
            joinLobby(connection);
            break;
        case kFilter:
            tablePage(connection, p);
            break;
        case kCreateTable:
            createTable(connection, p);
            break;
        case kJoinTable:
            joinTable(connection, p);
            break;
        default:
            break;
    }
}

// m_watchers holds plain pointers, so a link has to be taken out before its connection is
// destroyed. A link that never joined the lobby is not in the list and nothing happens.
void BuraLobby::disconnected(kit::ClientConnection& connection) {
    std::erase(m_watchers, &connection);
}

void BuraLobby::toWatchers(int eventCode, const Json& record) {
    // Runs over a copy, because a change to m_watchers during a send would invalidate the
    // iterators of a loop over the list itself.
    for (kit::ClientConnection* watcher : std::vector<kit::ClientConnection*>(m_watchers))
        watcher->sendEventRecord(eventCode, record);
}

void BuraLobby::tableChanged(const TableTerms& terms, const QString& owner, const QString& rival,
                             bool closed) {
    const Json r = row(terms, owner, rival, closed);
    // The first call for an id sends event 17 with a single row, each later one event 32 with the
    // row in an array. The id is marked even when nobody is watching: a lobby that joins later
    // gets updates for that table and finds its row through the filter request.
    if (!m_announced.contains(terms.id)) {
        m_announced.insert(terms.id);
        toWatchers(kNewTableEvent, Json{{"29", r}});
        return;
    }
    toWatchers(kUpdateTable, Json{{"29", Json::array({r})}});
}

void BuraLobby::balanceChanged(const QString& userName, double balance) {
    for (kit::ClientConnection* watcher : std::vector<kit::ClientConnection*>(m_watchers))
        if (watcher->user() && watcher->user()->name == userName)
            watcher->sendEventRecord(kUpdateBalance, Json{{"9", balance}});
}

void BuraLobby::joinLobby(kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    // A repeated join on the same link is answered again but not added again, otherwise every
    // event would reach it twice.
    if (std::find(m_watchers.begin(), m_watchers.end(), &connection) == m_watchers.end())
        m_watchers.push_back(&connection);
    // Calling an empty std::function throws, so without a registrations callback the person simply
    // has none.
    const Json registered = registrations ? registrations(user->name) : Json::array();
    connection.respondRecord(kJoinLobby,
                             joinRecord(user->name, m_balances.of(*user), user->rank, registered));
}

void BuraLobby::tablePage(kit::ClientConnection& connection, const Json& p) {
    const qint64 gameType = integer(p, "26", -1);
    const qint64 free = integer(p, "48", -1);
    const qint64 minBet = integer(p, "15", -1);
    const qint64 maxBet = integer(p, "14", -1);
    const std::vector<qint64> wanted = scores(p);
    const qint64 size = std::clamp<qint64>(integer(p, "86", 20), 1, 100);
    const qint64 from = std::max<qint64>(integer(p, "87", 0), 0);
    Json rows = Json::array();
    qint64 index = 0;
    for (const BuraService::Listing& l : m_tables.listings()) {
        const TableTerms& terms = l.terms;
        if (l.closed || !l.rival.isEmpty()) continue;
        if (gameType != -1 && terms.gameType != gameType) continue;
        if (free != -1 && hundredths(terms.stake) != free) continue;
        if (minBet != -1 && hundredths(terms.stake) < minBet) continue;
        if (maxBet != -1 && hundredths(terms.stake) > maxBet) continue;
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), terms.score) == wanted.end()) continue;
        if (!flagMatches(p, "47", terms.threeOfAKind) || !flagMatches(p, "44", terms.royalBura)) continue;
        // The index counts only tables that passed the filters, so "87" is an offset into the
        // matches. With "87" at 20 and "86" at 20, matches 0 to 19 are skipped, 20 to 39 are
        // listed and the next one ends the loop.
        if (index++ < from) continue;
        if (static_cast<qint64>(rows.size()) >= size) break;
        rows.push_back(row(terms, l.owner, l.rival, l.closed));
    }
    connection.respondRecord(kFilter, Json{{"30", rows}, {"87", from}});
    // The chaos pointer is null unless the settings supply one; the moment comes after the page
    // has been handed to the connection.
    if (kit::LinkChaos* chaos = m_tables.settings().chaos)
        chaos->moment(QStringLiteral("lobby-page"), &connection,
                      QStringLiteral("bura lobby user=%1").arg(connection.user()->name));
}

void BuraLobby::createTable(kit::ClientConnection& connection, const Json& p) {
    const kit::SandboxUser* user = connection.user();
    const qint64 gameType = integer(p, "26", 0);
    const qint64 score = integer(p, "49", 0);
    // The request gives the stake in hundredths: 150 becomes 1.5, while 49 becomes 0.49 and is
    // refused as below 0.5. A missing game type, score or stake reads as 0 and is refused too; a
    // missing time counts as 30 seconds.
    const double stake = static_cast<double>(integer(p, "15", 0)) / 100;
    const qint64 time = integer(p, "13", 30);
    if (!acceptableTerms(gameType, score, stake, time)) {
        m_log.line(QStringLiteral("bura create refused: bad terms"));
        connection.refuse(kCreateTable, kIncorrectLimit);
        return;
    }
    if (m_balances.of(*user) < stake) {
        m_log.line(QStringLiteral("bura create refused: %1 cannot cover the stake")
                       .arg(kit::ServerLog::field(user->name)));
        connection.refuse(kCreateTable, kInsufficientBalance);
        return;
    }
    TableTerms terms;
    // Narrowing to int loses nothing here, since acceptableTerms has limited these values to a few
    // small numbers.
    terms.gameType = static_cast<int>(gameType);
    terms.stake = stake;
    terms.score = static_cast<int>(score);
    terms.actionTime = static_cast<int>(time);
    terms.threeOfAKind = integer(p, "47", 0) != 0;
    terms.royalBura = integer(p, "44", 0) != 0;
    // openTable chooses the id and announces the table before it returns, so a creator who watches
    // the lobby is sent the new-table event ahead of this request's reply.
    const QString id = m_tables.openTable(terms, user->name);
    m_log.line(QStringLiteral("bura table %1 made by %2").arg(id, kit::ServerLog::field(user->name)));
    connection.respondRecord(kCreateTable, Json{{"31", id.toInt()}});
}

void BuraLobby::joinTable(kit::ClientConnection& connection, const Json& p) {
    const kit::SandboxUser* user = connection.user();
    // A missing or non-numeric id becomes "0", which no table has, so the request ends in the
    // no-table refusal.
    const QString id = QString::number(integer(p, "31", 0));
    // The stake goes back in currency units, not in the hundredths that the filter and create
    // requests use.
    const auto reply = [&](const TableTerms& terms) {
        connection.respondRecord(kJoinTable, Json{{"15", terms.stake},
                                                  {"26", terms.gameType},
                                                  {"47", terms.threeOfAKind},
                                                  {"44", terms.royalBura}});
    };
    if (BuraTable* table = m_tables.table(id)) {
        // Seat 0 belongs to the owner. This test comes first, so owners hear that the table is
        // theirs even when it is closed or their balance is too low.
        if (table->seatName(0) == user->name) {
            connection.refuse(kJoinTable, kOwnTable);
            return;
        }
        if (m_balances.of(*user) < table->terms().stake) {
            connection.refuse(kJoinTable, kInsufficientBalance);
            return;
        }
        if (!table->isOpen()) {
            connection.refuse(kJoinTable, kNoTable);
            return;
        }
        // The terms are sent before ask() puts the person on the list, so whatever ask() sets off
        // follows the reply.
        reply(table->terms());
        // The owner answers from the wait list.
        table->ask(TableSeat{user->name, user, &connection, false});
        return;
    }
    const auto& own = m_tables.sandboxTables();
    const auto terms = std::find_if(own.begin(), own.end(), [&](const TableTerms& t) { return t.id == id; });
    if (terms == own.end()) {
        connection.refuse(kJoinTable, kNoTable);
        return;
    }
    reply(*terms);
    // The sandbox owner always agrees.
    connection.sendEventRecord(kStartConfirmed, Json::object());
}

}  // namespace sandbox::bura
