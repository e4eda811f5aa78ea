#include "bura/BuraLobby.h"

#include <algorithm>
#include <cmath>

#include "kit/ClientConnection.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::bura {

using link::Json;
using link::JsonFields;

namespace {

constexpr int kJoinTable = 2, kJoinLobby = 15, kCreateTable = 16, kFilter = 22;
constexpr int kNewTableEvent = 17, kStartConfirmed = 19;
constexpr int kBadRequest = 11, kNoTable = 32;

qint64 integer(const Json& p, const char* key, qint64 fallback) {
    const Json& value = JsonFields::member(p, key);
    return value.is_number() ? JsonFields::integer(value) : fallback;
}

qint64 hundredths(double amount) {
    return std::llround(amount * 100);
}

}  // namespace

BuraLobby::BuraLobby(std::vector<TableTerms>& terms, std::function<QString()> nextTableId, kit::ServerLog& log)
    : m_terms(terms), m_nextTableId(std::move(nextTableId)), m_log(log) {}

bool BuraLobby::handles(int code) {
    return code == kJoinTable || code == kJoinLobby || code == kCreateTable || code == kFilter;
}

Json BuraLobby::currencyLimits() {
    return Json::array({Json{{"CurrencyId", 1}, {"MinBet", 0.5}, {"MaxBet", 100}}});
}

Json BuraLobby::createTableLimits() {
    return Json::array({Json{{"CurrencyId", 1}, {"StartScore", 1}, {"FinishScore", 3}, {"MinAmount", 0.5},
                             {"MaxAmount", 50}},
                        Json{{"CurrencyId", 1}, {"StartScore", 5}, {"FinishScore", 11}, {"MinAmount", 1},
                             {"MaxAmount", 100}}});
}

void BuraLobby::operation(kit::ClientConnection& connection, int code, const Json& p) {
    switch (code) {
        case kJoinLobby: joinLobby(connection); break;
        case kFilter: tablePage(connection, p); break;
        case kCreateTable: createTable(connection, p); break;
        case kJoinTable: joinTable(connection, p); break;
        default: connection.refuse(code, kBadRequest); break;
    }
}

void BuraLobby::disconnected(kit::ClientConnection& connection) {
    std::erase(m_watchers, &connection);
}

Json BuraLobby::row(const TableTerms& terms) const {
    const auto owner = m_owners.find(terms.id);
    const QString ownerName = owner == m_owners.end() ? QStringLiteral("sandbox") : owner->second;
    return Json{{"RowInfo", {{"TableId", terms.id.toInt()}, {"Status", false}}},
                {"Player1", {{"UserName", ownerName.toStdString()}}},
                {"Player2", {{"UserName", ""}}},
                {"Score", {{"Text", std::to_string(terms.score)}}},
                {"Bet", {{"Text", QString::number(terms.stake).toStdString()}}},
                {"ThreeOfAKind", {{"Text", "false"}}},
                {"Option", {{"Text", "false"}}}};
}

void BuraLobby::joinLobby(kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    if (std::find(m_watchers.begin(), m_watchers.end(), &connection) == m_watchers.end())
        m_watchers.push_back(&connection);
    connection.respondRecord(kJoinLobby, Json{{"9", user->balance},
                                              {"7", user->name.toStdString()},
                                              {"83", 1},
                                              {"82", currencyLimits()},
                                              {"81", createTableLimits()},
                                              {"84", Json::array()},
                                              {"72", Json{{"Id", user->rank}}},
                                              {"128", Json::array()}});
}

void BuraLobby::tablePage(kit::ClientConnection& connection, const Json& p) {
    const qint64 gameType = integer(p, "26", -1);
    const qint64 free = integer(p, "48", -1);
    const qint64 maxBet = integer(p, "14", -1);
    const qint64 size = std::clamp<qint64>(integer(p, "86", 20), 1, 100);
    const qint64 from = std::max<qint64>(integer(p, "87", 0), 0);
    Json rows = Json::array();
    qint64 index = 0;
    for (const TableTerms& terms : m_terms) {
        if (gameType != -1 && terms.gameType != gameType) continue;
        if (free != -1 && hundredths(terms.stake) != free) continue;
        if (maxBet != -1 && hundredths(terms.stake) > maxBet) continue;
        if (index++ < from) continue;
        if (static_cast<qint64>(rows.size()) >= size) break;
        rows.push_back(row(terms));
    }
    connection.respondRecord(kFilter, Json{{"30", rows}, {"87", from}});
}

void BuraLobby::createTable(kit::ClientConnection& connection, const Json& p) {
    const qint64 gameType = integer(p, "26", 0);
    const qint64 score = integer(p, "49", 0);
    const qint64 stakeHundredths = integer(p, "15", 0);
    const qint64 time = integer(p, "13", 30);
    const double stake = static_cast<double>(stakeHundredths) / 100;
    const bool scoreKnown = score == 1 || score == 3 || score == 5 || score == 7 || score == 11;
    if ((gameType != 1 && gameType != 2) || !scoreKnown || stake < 0.5 || stake > 100 || (time != 15 && time != 30)) {
        m_log.line(QStringLiteral("bura create refused: bad terms"));
        connection.refuse(kCreateTable, kBadRequest);
        return;
    }
    TableTerms terms{m_nextTableId(), static_cast<int>(gameType), stake, static_cast<int>(score),
                     static_cast<int>(time)};
    m_terms.push_back(terms);
    m_owners[terms.id] = connection.user()->name;
    m_log.line(QStringLiteral("bura table %1 made by %2").arg(terms.id, kit::ServerLog::field(connection.user()->name)));
    connection.respondRecord(kCreateTable, Json{{"31", terms.id.toInt()}});
    for (kit::ClientConnection* watcher : m_watchers) watcher->sendEventRecord(kNewTableEvent, Json{{"29", row(terms)}});
}

void BuraLobby::joinTable(kit::ClientConnection& connection, const Json& p) {
    const QString id = QString::number(integer(p, "31", 0));
    const auto terms = std::find_if(m_terms.begin(), m_terms.end(), [&](const TableTerms& t) { return t.id == id; });
    if (terms == m_terms.end()) {
        connection.refuse(kJoinTable, kNoTable);
        return;
    }
    connection.respondRecord(kJoinTable, Json{{"15", terms->stake}, {"26", terms->gameType}, {"47", false}, {"44", false}});
    // The sandbox owner always agrees.
    connection.sendEventRecord(kStartConfirmed, Json::object());
}

}  // namespace sandbox::bura
