/*
 * Answers a lobby client's requests and keeps the table lists of joined lobbies in step with the
 * table server. Requests are routed by code: lobby ones are answered here, tournament ones go to
 * the tournament server, and others go to the table server if it handles them. A join enters the
 * link in m_watchers; publishChanges() then compares the current listings with m_published and
 * sends those links only the differences. Amounts are kept in units and travel as hundredths.
 * Join, page and create need a logged-in link, because they dereference its user.
 */
#include "domino/DominoLobbyService.h"

#include <algorithm>
#include <cmath>

#include "domino/DominoLobbyProtocol.h"
#include "domino/DominoService.h"
#include "domino/DominoTournamentService.h"
#include "kit/Balances.h"
#include "kit/ClientConnection.h"
#include "kit/LinkChaos.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::domino {

using link::Json;
using link::JsonFields;
using Ops = DominoLobbyProtocol::Ops;
using Events = DominoLobbyProtocol::Events;
using Codes = DominoLobbyProtocol::ReturnCodes;
using Keys = DominoLobbyProtocol::Keys;

namespace {

// Rounds rather than truncates: 0.29 * 100 is slightly below 29 in a double, so a plain cast would
// give 28.
long long hundredths(double units) {
    return std::llround(units * 100);
}

// Pages and change events share this row, and publishChanges() compares whole rows, so a field
// added here also becomes a reason to send a change. PlayerTwo is empty until someone takes the
// second seat.
Json tableRow(const DominoService::Listing& listing, bool gone) {
    return {{"PlayerOne", listing.owner.toStdString()},
            {"PlayerTwo", listing.joiner.toStdString()},
            {"Point", listing.terms.matchPoints},
            {"Score", 1},
            {"GameAmount", hundredths(listing.terms.stake)},
            {"Double", listing.terms.doubling},
            {"RowInfo", {{"TableId", listing.id.toStdString()}, {"RowId", listing.id.toInt()}, {"Status", gone}}}};
}

// A bound in hundredths; -1 for none.
bool within(long long stake, long long minLimit, long long maxLimit) {
    // Both ends are inclusive: a stake of 500 passes limits 500 and -1, but fails limits -1 and
    // 499.
    return (minLimit < 0 || stake >= minLimit) && (maxLimit < 0 || stake <= maxLimit);
}

}  // namespace

DominoLobbyService::DominoLobbyService(DominoLobbySettings settings, DominoService& tables,
                                       DominoTournamentService& tournaments, kit::Balances& balances,
                                       kit::ServerLog& log)
    : m_settings(std::move(settings)), m_tables(tables), m_tournaments(tournaments), m_balances(balances),
      m_log(log) {
    // Tables that exist at construction are the baseline, so the first publishChanges() reports
    // only what changed after it.
    m_published = currentRows();
}

void DominoLobbyService::loggedIn(kit::ClientConnection& connection) {
    m_tables.loggedIn(connection);
}

void DominoLobbyService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    switch (code) {
        case Ops::JOIN_LOBBY:
            joinLobby(connection);
            return;
        case Ops::GET_TABLE:
            tablePage(connection, parameters);
            return;
        case Ops::CREATE_TABLE:
            createTable(connection, parameters);
            return;
        case Ops::GET_ACTIVE_GAMES:
            connection.respondRecord(code, Json{{Keys::GAMBLER_TABLES, Json::array()}});
            return;
        case Ops::GET_TOURNAMENTS:
        case Ops::GET_TOURNAMENT_DETAILS:
        case Ops::GET_TOURNAMENT_PLAYERS_INFO:
        case Ops::REGISTER_TO_TOURNAMENT:
        case Ops::GET_TOURNAMENT_INFO:
            m_tournaments.operation(connection, code, parameters);
            return;
        default:
            // Table codes are tried only after the lobby and tournament codes above, so a number
            // present in both protocols would go to the lobby's case.
            if (DominoService::handles(code)) {
                m_tables.operation(connection, code, parameters);
                return;
            }
            m_log.line(QStringLiteral("domino lobby: operation %1 refused (unknown)").arg(code));
            connection.refuse(code, Codes::INVALID_REQUEST);
            return;
    }
}

void DominoLobbyService::disconnected(kit::ClientConnection& connection) {
    // The link leaves the watchers first, because m_tables.disconnected() announces a table change
    // and a publish set off by it must not reach this link.
    std::erase(m_watchers, &connection);
    m_tournaments.unwatch(connection);
    m_tables.disconnected(connection);
}

void DominoLobbyService::joinLobby(kit::ClientConnection& connection) {
    // A repeated join must not add the link twice, or it would get each list event twice and be
    // counted twice in ONLINE_USERS.
    if (std::find(m_watchers.begin(), m_watchers.end(), &connection) == m_watchers.end())
        m_watchers.push_back(&connection);
    m_tournaments.watch(connection);
    const kit::SandboxUser& user = *connection.user();
    m_log.line(QStringLiteral("domino lobby join user=%1").arg(user.name));
    connection.respondRecord(Ops::JOIN_LOBBY, Json{{Keys::THINK_TIME, m_settings.thinkTime},
                                                  {Keys::ONLINE_USERS, static_cast<int>(m_watchers.size())},
                                                  {Keys::DATE_TIME, m_settings.dateTime.toStdString()},
                                                  {Keys::AVATAR_ID, user.avatarId}});
    // The balance follows the join answer as a separate event, in hundredths: 12.5 is sent as
    // 1250.
    connection.sendEventRecord(Events::BALANCE_UPDATE, Json{{Keys::RATING, user.rank},
                                                           {Keys::BALANCE, hundredths(m_balances.of(user))}});
}

void DominoLobbyService::tablePage(kit::ClientConnection& connection, const Json& fields) {
    const long long minLimit = JsonFields::integer(JsonFields::member(fields, Keys::MIN_LIMIT));
    const long long maxLimit = JsonFields::integer(JsonFields::member(fields, Keys::MAX_LIMIT));
    // A negative start counts as 0, and the page size is held to 0 through 100, so a client cannot
    // ask for an unbounded answer.
    const int index = std::max(0, JsonFields::integer(JsonFields::member(fields, Keys::INDEX)));
    const int take = std::clamp(JsonFields::integer(JsonFields::member(fields, Keys::TAKE)), 0, 100);
    Json rows = Json::array();
    int seen = 0;
    for (const DominoService::Listing& listing : m_tables.listings()) {
        if (!within(hundredths(listing.terms.stake), minLimit, maxLimit)) continue;
        // Only rows within the limits are counted, so the index is a position in the filtered
        // list. With index 2, take 2 and five matches, the first two are skipped, the next two are
        // added and the fifth ends the loop.
        if (seen++ < index) continue;
        if (static_cast<int>(rows.size()) >= take) break;
        rows.push_back(tableRow(listing, false));
    }
    m_log.line(QStringLiteral("domino lobby tables user=%1 from=%2 rows=%3")
                   .arg(connection.user()->name)
                   .arg(index)
                   .arg(rows.size()));
    connection.respondRecord(Ops::GET_TABLE, Json{{Keys::TABLES, rows}});
    if (m_settings.chaos)
        m_settings.chaos->moment(QStringLiteral("lobby-page"), &connection,
                                 QStringLiteral("domino lobby user=%1").arg(connection.user()->name));
}

void DominoLobbyService::createTable(kit::ClientConnection& connection, const Json& fields) {
    const kit::SandboxUser& user = *connection.user();
    TableSettings terms;
    // The request gives hundredths and the terms hold units: 250 becomes 2.5.
    terms.stake = JsonFields::integer(JsonFields::member(fields, Keys::STAKE)) / 100.0;
    const int points = JsonFields::integer(JsonFields::member(fields, Keys::POINT));
    // Zero or negative points leave the default match length of TableSettings in place.
    if (points > 0) terms.matchPoints = points;
    const Json& doubling = JsonFields::member(fields, Keys::DOUBLE);
    terms.doubling = doubling.is_boolean() ? doubling.get<bool>() : terms.doubling;
    // A negative stake is refused with the same code as a lack of funds. The balance is only
    // compared here, not charged.
    if (terms.stake < 0 || m_balances.of(user) < terms.stake) {
        m_log.line(QStringLiteral("domino lobby create user=%1 refused (funds)").arg(user.name));
        connection.refuse(Ops::CREATE_TABLE, Codes::INSUFFICIENT_FUNDS);
        return;
    }
    // An empty id means that the user already has a seat at an unfinished table.
    const QString id = m_tables.reserveTable(user, terms);
    if (id.isEmpty()) {
        m_log.line(QStringLiteral("domino lobby create user=%1 refused (already seated)").arg(user.name));
        connection.refuse(Ops::CREATE_TABLE, Codes::INVALID_REQUEST);
        return;
    }
    connection.respondRecord(Ops::CREATE_TABLE, Json{{Keys::TABLE_ID, id.toStdString()}});
    publishChanges();
}

std::map<QString, Json> DominoLobbyService::currentRows() const {
    std::map<QString, Json> rows;
    for (const DominoService::Listing& listing : m_tables.listings()) rows[listing.id] = tableRow(listing, false);
    return rows;
}

// Example: tables 7 and 8 were published, 8 has since gained a joiner, 7 has started its match and
// 9 is new. Then 8 is sent as a changed row, 9 as a table to add, and 7 as a row whose Status is
// true.
void DominoLobbyService::publishChanges() {
    const std::map<QString, Json> now = currentRows();
    for (const auto& [id, row] : now) {
        const auto was = m_published.find(id);
        if (was == m_published.end()) {
            sendToWatchers(Events::INVALIDATE_TABLE, Json{{Keys::TABLE_TO_ADD, row}});
        } else if (was->second != row) {
            sendToWatchers(Events::ROW_INVALIDATE, Json{{Keys::TABLES, row}});
        }
    }
    for (const auto& [id, row] : m_published) {
        if (now.count(id)) continue;
        // The last published row is copied, because the table is no longer in the listings to
        // build one from.
        Json gone = row;
        gone["RowInfo"]["Status"] = true;
        sendToWatchers(Events::ROW_INVALIDATE, Json{{Keys::TABLES, gone}});
    }
    // Stored last, since both loops need the old rows. Without it the next call would send the
    // same changes again.
    m_published = now;
}

// Takes the balance in units and tells each joined link of that user, so several lobbies open
// under one name all get it.
void DominoLobbyService::balanceChanged(const QString& userName, double balance) {
    for (kit::ClientConnection* link : m_watchers) {
        if (link->user() && link->user()->name == userName)
            link->sendEventRecord(Events::BALANCE_UPDATE,
                                  Json{{Keys::RATING, link->user()->rank}, {Keys::BALANCE, hundredths(balance)}});
    }
}

void DominoLobbyService::sendToWatchers(int eventCode, const Json& record) {
    // The loop walks a copy, so a change to m_watchers during a send cannot invalidate its
    // iterators.
    const std::vector<kit::ClientConnection*> watchers = m_watchers;
    for (kit::ClientConnection* link : watchers) link->sendEventRecord(eventCode, record);
}

}  // namespace sandbox::domino
