/*
 * Answers the lobby's tournament requests and carries a sit-and-go game from its first
 * registration to its end. operation() picks a handler by code and passes codes of the table
 * server on to m_tables. Handlers look up an entry of m_tournaments, change it in place, reply to
 * the asker and then tell the links in m_watchers. A sit-and-go registration schedules fill(),
 * which completes the player list, sets the status to "Active" and reserves the tables;
 * tableFinished() later finds the tournament by its table id. The status only moves forward, from
 * "RegistrationOpened" through "Active" to "Finished", and each step checks it first.
 */
#include "domino/DominoTournamentService.h"

#include <algorithm>
#include <cmath>

#include "domino/DominoLobbyProtocol.h"
#include "domino/DominoService.h"
#include "kit/Balances.h"
#include "kit/ClientConnection.h"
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

// A tournament game is played to this many points.
constexpr int kTournamentPoints = 30;

// The name prefix alone tells a person from a filler, so it must stay the same as the one fill()
// builds its names with.
bool isPerson(const QString& name) {
    return !name.startsWith(QStringLiteral("sandbox-"));
}

}  // namespace

// m_tournaments is copied from the member m_settings, not from the parameter, which has been moved
// from by then. This relies on m_settings being declared before m_tournaments in the class.
DominoTournamentService::DominoTournamentService(DominoLobbySettings settings, DominoService& tables,
                                                 kit::Balances& balances, kit::ServerLog& log)
    : m_settings(std::move(settings)), m_tables(tables), m_balances(balances), m_log(log),
      m_tournaments(m_settings.tournaments) {}

DominoTournamentService::~DominoTournamentService() = default;

// The lobby shows the amounts and the count as they are sent.
Json DominoTournamentService::row(const DominoTournament& t) {
    // The list, the details and info replies and the change event all build on this row. The event
    // goes to every watcher alike, so a field that depends on the asking user belongs in the
    // single replies, not here.
    return {{"TournamentId", t.id},
            {"Name", t.name.toStdString()},
            {"Type", t.type.toStdString()},
            {"Status", t.status.toStdString()},
            {"StartDate", t.startDate.toStdString()},
            {"BuyInFee", t.buyIn},
            {"Prize", t.prize},
            {"UserCount", userCount(t).toStdString()},
            {"MaxPlayers", t.maxPlayers}};
}

QString DominoTournamentService::userCount(const DominoTournament& t) {
    return QStringLiteral("%1/%2").arg(t.players.size()).arg(t.maxPlayers);
}

// The round is the player's place in registration order, counted from 1: the third to register
// gets 3. A name that is not in the list gives indexOf -1 and so round 0, which is what the event
// for an unregistration carries, as the player has been removed by then.
Json DominoTournamentService::playerEntry(const DominoTournament& t, const QString& player) {
    return {{"Player", player.toStdString()}, {"Round", static_cast<int>(t.players.indexOf(player)) + 1}};
}

// The pointer refers into m_tournaments. It stays good because entries are only edited after
// construction, never added or removed; code that resizes the vector would break callers that hold
// one.
DominoTournament* DominoTournamentService::find(int id) {
    for (DominoTournament& t : m_tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

void DominoTournamentService::loggedIn(kit::ClientConnection& connection) {
    watch(connection);
    m_tables.loggedIn(connection);
}

// A link is kept once however often it is added, since a second entry would send it every event
// twice.
void DominoTournamentService::watch(kit::ClientConnection& connection) {
    if (std::find(m_watchers.begin(), m_watchers.end(), &connection) == m_watchers.end())
        m_watchers.push_back(&connection);
}

void DominoTournamentService::unwatch(kit::ClientConnection& connection) {
    std::erase(m_watchers, &connection);
}

// The raw pointer leaves m_watchers first, so nothing the table service does on the disconnect can
// lead to an event on this link.
void DominoTournamentService::disconnected(kit::ClientConnection& connection) {
    unwatch(connection);
    m_tables.disconnected(connection);
}

void DominoTournamentService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    switch (code) {
        case DominoLobbyProtocol::Ops::JOIN_LOBBY:
            connection.respondRecord(code, Json::object());
            return;
        case Ops::GET_TOURNAMENTS: {
            Json rows = Json::array();
            for (const DominoTournament& t : m_tournaments) rows.push_back(row(t));
            connection.respondRecord(code, Json{{Keys::TOURNAMENTS, rows}});
            return;
        }
        case Ops::GET_TOURNAMENT_DETAILS:
            details(connection, parameters);
            return;
        case Ops::GET_TOURNAMENT_INFO:
            info(connection, parameters);
            return;
        case Ops::GET_TOURNAMENT_PLAYERS_INFO:
            players(connection, parameters);
            return;
        case Ops::REGISTER_TO_TOURNAMENT:
            toggleRegistration(connection, parameters);
            return;
        default:
            // The tournament codes above take precedence; only what is left is offered to the
            // table service, so one link can serve both the lobby and the tables.
            if (DominoService::handles(code)) {
                m_tables.operation(connection, code, parameters);
                return;
            }
            m_log.line(QStringLiteral("domino tournaments: operation %1 refused (unknown)").arg(code));
            connection.refuse(code, Codes::INVALID_REQUEST);
            return;
    }
}

void DominoTournamentService::details(kit::ClientConnection& connection, const Json& fields) {
    const DominoTournament* t = find(JsonFields::integer(JsonFields::member(fields, Keys::TOURNAMENT_ID)));
    if (!t) {
        connection.refuse(Ops::GET_TOURNAMENT_DETAILS, Codes::INVALID_REQUEST);
        return;
    }
    Json record = row(*t);
    // The id and the status go out a second time under other keys, next to "TournamentId" and
    // "Status" from the row.
    record["Tournamentid"] = t->id;
    record["State"] = t->status.toStdString();
    // Needs a logged-in connection, as user() is dereferenced without a test.
    record["IsRegister"] = t->players.contains(connection.user()->name);
    record["IsBlocked"] = false;
    record["TournamentView"] = {{"UserCount", userCount(*t).toStdString()}};
    record["PriceDetailViews"] = Json::array({{{"Place", 1}, {"WonAmount", t->prize}}});
    connection.respondRecord(Ops::GET_TOURNAMENT_DETAILS, Json{{Keys::TOURNAMENT_DETAILS, record}});
}

void DominoTournamentService::info(kit::ClientConnection& connection, const Json& fields) {
    const DominoTournament* t = find(JsonFields::integer(JsonFields::member(fields, Keys::TOURNAMENT_ID)));
    if (!t) {
        connection.refuse(Ops::GET_TOURNAMENT_INFO, Codes::INVALID_REQUEST);
        return;
    }
    Json record = row(*t);
    record["RegistrationStartDate"] = m_settings.dateTime.toStdString();
    record["RegistrationEndDate"] = t->startDate.toStdString();
    record["EndDate"] = nullptr;
    record["Point"] = kTournamentPoints;
    // A sit-and-go game starts only with a full list, which fill() ensures, so its minimum equals
    // its maximum.
    record["MinPlayers"] = t->isSitAndGo() ? t->maxPlayers : 2;
    record["RegisteredPlayers"] = static_cast<int>(t->players.size());
    record["IsRegister"] = t->players.contains(connection.user()->name);
    record["IsBlocked"] = false;
    connection.respondRecord(Ops::GET_TOURNAMENT_INFO, Json{{Keys::TOURNAMENT_INFO, record}});
}

void DominoTournamentService::players(kit::ClientConnection& connection, const Json& fields) {
    const DominoTournament* t = find(JsonFields::integer(JsonFields::member(fields, Keys::TOURNAMENT_ID)));
    if (!t) {
        connection.refuse(Ops::GET_TOURNAMENT_PLAYERS_INFO, Codes::INVALID_REQUEST);
        return;
    }
    const int index = std::max(0, JsonFields::integer(JsonFields::member(fields, Keys::INDEX)));
    // A page holds at most 100 entries, and a negative count gives an empty one. With 4 players,
    // index 2 and take 10 the loop sends entries 2 and 3; an index past the end sends an empty
    // array, not a refusal.
    const int take = std::clamp(JsonFields::integer(JsonFields::member(fields, Keys::TAKE)), 0, 100);
    Json page = Json::array();
    for (int i = index; i < t->players.size() && i < index + take; ++i)
        page.push_back(playerEntry(*t, t->players[i]));
    connection.respondRecord(Ops::GET_TOURNAMENT_PLAYERS_INFO, Json{{Keys::TOURNAMENT_DETAILS, page}});
}

void DominoTournamentService::toggleRegistration(kit::ClientConnection& connection, const Json& fields) {
    DominoTournament* t = find(JsonFields::integer(JsonFields::member(fields, Keys::TOURNAMENT_ID)));
    const kit::SandboxUser& user = *connection.user();
    if (!t || t->status != QStringLiteral("RegistrationOpened")) {
        m_log.line(QStringLiteral("domino tournament registration user=%1 refused (closed)").arg(user.name));
        connection.refuse(Ops::REGISTER_TO_TOURNAMENT, Codes::INVALID_REQUEST);
        return;
    }
    // Tested before the places are counted, so a registered player can still leave a full
    // tournament. The refund equals the buy-in taken on registration.
    if (t->players.contains(user.name)) {
        t->players.removeAll(user.name);
        m_balances.give(user, t->buyIn);
        m_log.line(QStringLiteral("domino tournament=%1 unregistered user=%2").arg(t->id).arg(user.name));
        connection.respondRecord(Ops::REGISTER_TO_TOURNAMENT, Json::object());
        announcePlayer(*t, user.name, false);
        changed(*t);
        return;
    }
    // The order matters: take() runs only when a place is free, so a full tournament charges
    // nobody. Both cases answer with the same code.
    if (t->players.size() >= t->maxPlayers || !m_balances.take(user, t->buyIn)) {
        m_log.line(QStringLiteral("domino tournament=%1 registration user=%2 refused (full or funds)")
                       .arg(t->id)
                       .arg(user.name));
        connection.refuse(Ops::REGISTER_TO_TOURNAMENT, Codes::INSUFFICIENT_FUNDS);
        return;
    }
    t->players.append(user.name);
    // Kept for fill(), which runs later and needs the user to reserve a table. The map does not
    // own the user, who must still exist at that time. The entry stays after an unregistration,
    // which does no harm because fill() goes by the player list.
    m_people[user.name] = &user;
    m_log.line(QStringLiteral("domino tournament=%1 registered user=%2").arg(t->id).arg(user.name));
    connection.respondRecord(Ops::REGISTER_TO_TOURNAMENT, Json::object());
    announcePlayer(*t, user.name, true);
    changed(*t);
    if (t->isSitAndGo()) {
        // The timer carries the id instead of the pointer, and fill() looks the tournament up and
        // checks it afresh when the pause is over.
        const int id = t->id;
        auto& timer = m_fills[id];
        // A first registration finds an empty slot in the map and creates the timer there; later
        // ones for the same tournament use it again.
        if (!timer) timer = std::make_unique<platform::ScopedTimer>();
        timer->callLater(m_settings.fillPauseMs, [this, id] { fill(id); });
    }
}

void DominoTournamentService::fill(int tournamentId) {
    DominoTournament* t = find(tournamentId);
    // During the pause everyone may have unregistered, or the tournament may have started already;
    // in both cases nothing is filled.
    if (!t || t->status != QStringLiteral("RegistrationOpened") || t->players.isEmpty()) return;
    for (int n = 1; t->players.size() < t->maxPlayers; ++n) {
        const QString name = QStringLiteral("sandbox-%1").arg(n);
        // A taken name is skipped and the next number tried, so names stay unique. One person in a
        // tournament for 4 is joined by sandbox-1, sandbox-2 and sandbox-3.
        if (t->players.contains(name)) continue;
        t->players.append(name);
        announcePlayer(*t, name, true);
    }
    // Set before changed(), so the row sent out already says "Active", and from here on
    // toggleRegistration() refuses to add or refund anyone.
    t->status = QStringLiteral("Active");
    m_log.line(QStringLiteral("domino tournament=%1 started players=%2").arg(t->id).arg(t->players.join(u',')));
    changed(*t);
    // Each person plays the sandbox opponent on the domino table server.
    TableSettings terms;
    // The buy-in was already taken at registration, so the game itself is played without a stake;
    // the default would be 1.
    terms.stake = 0;
    terms.matchPoints = kTournamentPoints;
    for (const QString& player : t->players) {
        if (!isPerson(player) || !m_people.count(player)) continue;
        const QString table = m_tables.reserveTournamentTable(*m_people[player], terms);
        if (table.isEmpty()) continue;
        t->gameTable = table;
        for (kit::ClientConnection* link : m_watchers) {
            if (link->user() && link->user()->name == player)
                link->sendEventRecord(Events::START_TORUNAMENT_GAME, Json{{Keys::TABLE_ID, table.toStdString()}});
        }
    }
}

void DominoTournamentService::tableFinished(const QString& tableId) {
    for (DominoTournament& t : m_tournaments) {
        // Ordinary tables match no tournament and pass through without effect. The status test
        // makes a repeated report for the same table harmless.
        if (t.gameTable != tableId || t.status != QStringLiteral("Active")) continue;
        t.status = QStringLiteral("Finished");
        m_log.line(QStringLiteral("domino tournament=%1 finished").arg(t.id));
        changed(t);
    }
}

void DominoTournamentService::announcePlayer(const DominoTournament& t, const QString& player, bool registered) {
    sendToWatchers(Events::TOURNAMENT_DETAILS_USER_REGISTERED,
                   Json{{Keys::TOURNAMENT_ID, t.id},
                        {Keys::CUSTOM_BOOL, registered},
                        {Keys::TOURNAMENT_PLAYER_INFO, playerEntry(t, player)}});
}

void DominoTournamentService::changed(const DominoTournament& t) {
    sendToWatchers(Events::INVALIDATE_TOURNAMENT, Json{{Keys::TOURNAMENT, row(t)}});
}

void DominoTournamentService::sendToWatchers(int eventCode, const Json& record) {
    // A copy: a send may close a link.
    const std::vector<kit::ClientConnection*> watchers = m_watchers;
    for (kit::ClientConnection* link : watchers) link->sendEventRecord(eventCode, record);
}

}  // namespace sandbox::domino
