/*
 * Runs knockout tournaments for the card game, from registration to prizes. operation() takes a
 * client's request; lobby, info and registration requests are answered here, while plays go to the
 * BuraTable that m_playing holds for the user's name. A person's registration arms a timer, fill()
 * then adds sandbox players until the places are taken, and start(), playRound(), matchOver() and
 * roundOver() follow one another until one player is left and finish() pays. Timers and table
 * callbacks carry the tournament's id and look it up again when they fire. Watchers and viewers
 * hear of changes through changed().
 */
#include "bura/BuraTournamentService.h"

#include <algorithm>

#include "bura/BuraLobby.h"
#include "kit/Balances.h"
#include "kit/ClientConnection.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::bura {

using link::Json;
using link::JsonFields;

namespace {

// Codes of client requests; the reply or refusal to a request carries the same code.
constexpr int kJoinLobby = 15, kRegistration = 33, kInfo = 41, kFilter = 48, kJoinTournament = 52;
constexpr int kPlayers = 57, kTables = 58, kRejoin = 27;
// Codes of the events that go out through sendEventRecord without a request from the receiver.
constexpr int kTournamentStart = 36, kNewTournament = 38, kUpdTournament = 39, kInvalidate = 45,
              kRegInfo = 49;
// Return codes handed to refuse(), beside the request's own code.
constexpr int kInsufficientBalance = 3, kBadRequest = 11, kNoTable = 32, kNotSeated = 33, kNoTournament = 38,
              kAlreadyRegistered = 40, kRegistrationFinished = 45, kNotRegistered = 46, kNotOpened = 48,
              kFull = 49;
// Shares of the prize pool by place.
constexpr double kShares[] = {0.7, 0.3};

// The fallback stands in for a member that is no number, so text in a numeric field counts as not
// given.
qint64 integer(const Json& p, const char* key, qint64 fallback) {
    const Json& value = JsonFields::member(p, key);
    return value.is_number() ? JsonFields::integer(value) : fallback;
}

// Accepts a JSON boolean as well as a number, where nonzero means true.
bool flag(const Json& p, const char* key) {
    const Json& value = JsonFields::member(p, key);
    if (value.is_boolean()) return value.get<bool>();
    return JsonFields::integer(value) != 0;
}

// Reads the cards of a play from field "32"; a field that is no array gives an empty list, which
// the table then judges.
QList<int> cardList(const Json& fields) {
    QList<int> cards;
    const Json& list = JsonFields::member(fields, "32");
    if (!list.is_array()) return cards;
    for (const Json& entry : list) {
        // Bounds the work a request can cause: entries after the tenth are dropped.
        if (cards.size() >= 10) break;
        // An entry that is no integer becomes 0 instead of being left out, so the list keeps its
        // length and [7, "x"] reads as two cards, not as a legal-looking single one.
        cards.append(entry.is_number_integer() ? entry.get<int>() : 0);
    }
    return cards;
}

// Whether a tournament's kind passes the client's filter. The kind fields add up: with "117" and
// "119" both at 1, regular tournaments and free rolls pass. "127" at 1 lets every kind through
// whatever the others say.
bool kindWanted(const Json& p, BuraTournament::Kind kind) {
    if (integer(p, "127", -1) == 1) return true;
    const bool guaranteed = integer(p, "118", -1) >= 1;
    const bool freeRoll = integer(p, "119", -1) >= 1;
    const bool regular = integer(p, "117", -1) >= 1;
    const bool sitAndGo = integer(p, "123", -1) >= 1;
    // No kind chosen means no filter, not an empty list.
    if (!guaranteed && !freeRoll && !regular && !sitAndGo) return true;
    return (guaranteed && kind == BuraTournament::Guaranteed) ||
           (freeRoll && kind == BuraTournament::FreeRoll) || (regular && kind == BuraTournament::Regular) ||
           (sitAndGo && kind == BuraTournament::SitAndGo);
}

// Whether a state passes the filter list in "109". Entries that are -1 or no numbers are ignored,
// so [4, -1] passes state 4 only, while [], [-1] and a missing list pass every state.
bool stateWanted(const Json& p, int state) {
    const Json& list = JsonFields::member(p, "109");
    if (!list.is_array()) return true;
    bool any = false;
    for (const Json& entry : list) {
        const qint64 wanted = entry.is_number() ? JsonFields::integer(entry) : -1;
        if (wanted == -1) continue;
        any = true;
        if (wanted == state) return true;
    }
    return !any;
}

}  // namespace

BuraTournamentService::BuraTournamentService(BuraSettings settings, kit::RandomSource& random,
                                             kit::Balances& balances, kit::ServerLog& log)
    : m_settings(settings), m_random(random), m_balances(balances), m_log(log), m_tournaments() {
    for (BuraTournament& t : standardTournaments()) m_tournaments.push_back(std::move(t));
}

// The tables are members and call back into this service, so their callbacks are cleared before
// the members go; otherwise a match ending during teardown could run matchOver() on a
// half-destroyed service.
BuraTournamentService::~BuraTournamentService() {
    for (auto& [id, table] : m_tables) table->onMatchOver = {};
}

// The ids 401 to 405 are the sandbox's; a sit-and-go that starts opens again from 410 on.
std::vector<BuraTournament> BuraTournamentService::standardTournaments() {
    // A tournament's state decides what can be done with it. This service passes the three dates
    // on to clients in row() and compares them with no clock; play starts from a person's
    // registration.
    BuraTournament sitAndGo;
    sitAndGo.id = 401;
    sitAndGo.name = QStringLiteral("Sandbox Sit & Go");
    sitAndGo.kind = BuraTournament::SitAndGo;
    sitAndGo.buyIn = 1;
    sitAndGo.fee = 0.1;
    sitAndGo.maxPlayers = 4;
    BuraTournament regular;
    regular.id = 402;
    regular.name = QStringLiteral("Sandbox Five Cards");
    regular.kind = BuraTournament::Regular;
    regular.gameType = 2;
    regular.buyIn = 2;
    regular.maxPlayers = 8;
    BuraTournament freeRoll;
    freeRoll.id = 403;
    freeRoll.name = QStringLiteral("Sandbox Free Roll");
    freeRoll.kind = BuraTournament::FreeRoll;
    freeRoll.guaranteedPrize = 5;
    freeRoll.maxPlayers = 4;
    BuraTournament guaranteed;
    guaranteed.id = 404;
    guaranteed.name = QStringLiteral("Sandbox Guaranteed");
    guaranteed.kind = BuraTournament::Guaranteed;
    // Overrides the default state 2, so registration() refuses this one with kNotOpened.
    guaranteed.state = 1;
    guaranteed.buyIn = 5;
    guaranteed.guaranteedPrize = 100;
    guaranteed.maxPlayers = 16;
    guaranteed.registrationStart = QStringLiteral("2027-01-02 10:00");
    guaranteed.registrationEnd = QStringLiteral("2027-01-03 20:00");
    guaranteed.start = QStringLiteral("2027-01-03 21:00");
    BuraTournament finished;
    finished.id = 405;
    finished.name = QStringLiteral("Sandbox Yesterday");
    finished.kind = BuraTournament::Regular;
    finished.state = 5;
    finished.buyIn = 1;
    finished.players = {QStringLiteral("sandboxA"), QStringLiteral("sandboxB")};
    finished.out = {QStringLiteral("sandboxB")};
    // Agrees with what finish() would pay: two buy-ins of 1 make a pool of 2, split 0.7 and 0.3
    // into 1.4 and 0.6.
    finished.prizes = {{QStringLiteral("sandboxA"), 1.4}, {QStringLiteral("sandboxB"), 0.6}};
    finished.start = QStringLiteral("2026-12-27 21:00");
    // The sit-and-go has to stay first, because start() takes front() as the template for the next
    // one.
    return {sitAndGo, regular, freeRoll, guaranteed, finished};
}

BuraTournament* BuraTournamentService::find(int id) {
    for (BuraTournament& t : m_tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

const BuraTournament* BuraTournamentService::tournament(int id) const {
    for (const BuraTournament& t : m_tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

// The table of the person's latest round, or null when they have had none. The entry is replaced
// by the next round's table and not removed when a match ends, so callers check finished() where
// it matters.
BuraTable* BuraTournamentService::tableOf(const QString& userName) {
    const auto it = m_playing.find(userName);
    return it == m_playing.end() ? nullptr : it->second;
}

// Tells people from sandbox players by name: m_people gains an entry when a person registers and
// keeps it after they unregister.
bool BuraTournamentService::isPerson(const QString& name) const {
    return m_people.count(name) > 0;
}

kit::ClientConnection* BuraTournamentService::linkOf(const QString& userName) const {
    for (kit::ClientConnection* c : m_connections)
        if (c->user() && c->user()->name == userName) return c;
    return nullptr;
}

// Sends to the first logged-in link of that user; without one the event is dropped and not queued.
void BuraTournamentService::toUser(const QString& userName, int eventCode, const Json& record) {
    if (kit::ClientConnection* c = linkOf(userName)) c->sendEventRecord(eventCode, record);
}

// The ids of the tournaments the person is still in, from open registration to running (states 2
// to 4). Someone who has lost is left out, though they remain in the players list.
Json BuraTournamentService::registrations(const QString& userName) const {
    Json ids = Json::array();
    for (const BuraTournament& t : m_tournaments)
        if (t.state >= 2 && t.state <= 4 && t.isPlaying(userName) && isPerson(userName)) ids.push_back(t.id);
    return ids;
}

// The list row as one user sees it: IsRegister is the field that depends on the name, so a row
// must be built anew for each receiver. It stays true after a loss, since players keeps its
// losers.
Json BuraTournamentService::row(const BuraTournament& t, const QString& userName) {
    return Json{{"TournamentId", t.id},
                {"Name", t.name.toStdString()},
                {"Type", t.kind == BuraTournament::SitAndGo ? 1 : 2},
                {"StartDate", t.start.toStdString()},
                {"RegistrationStartDate", t.registrationStart.toStdString()},
                {"RegistrationEndDate", t.registrationEnd.toStdString()},
                {"GameType", t.gameType},
                {"Price", t.prizePool()},
                {"BuyIn", t.buyIn},
                {"Fee", t.fee},
                {"CurrentPlayerCount", static_cast<int>(t.players.size())},
                {"MaxPlayerCount", t.maxPlayers},
                {"MinPlayerCount", t.minPlayers},
                {"RoyalBura", false},
                {"ThreeOfAkind", false},
                {"IsRegister", t.players.contains(userName)},
                {"State", t.state}};
}

// The person's standing for field "103": 1 can register, 2 registered, 3 still playing in a
// running tournament, 0 none of these, which includes a player who is out.
int BuraTournamentService::registrationState(const BuraTournament& t, const QString& userName) const {
    const bool registered = t.players.contains(userName);
    if (t.state == 2) return registered ? 2 : 1;
    if (t.state == 3) return registered ? 2 : 0;
    if (t.state == 4) return t.isPlaying(userName) ? 3 : 0;
    return 0;
}

// Builds each player's row from the state, the out list and the pairings. Status is 1 while in
// play, 2 for the unbeaten player of a finished tournament and 3 once out; State is 6 only during
// an undecided pairing and 5 otherwise, so the winner of a game shows 5 until the next round is
// paired.
Json BuraTournamentService::playersView(const BuraTournament& t) const {
    Json list = Json::array();
    for (const QString& player : t.players) {
        int status = 1, state = 5;
        if (t.state == 5 && !t.out.contains(player)) {
            status = 2;
        } else if (t.out.contains(player)) {
            status = 3;
        } else if (t.state == 4) {
            const bool playing = std::any_of(t.pairings.begin(), t.pairings.end(), [&](const auto& p) {
                return p.winner.isEmpty() && (p.first == player || p.second == player);
            });
            state = playing ? 6 : 5;
        }
        const auto prize = t.prizes.find(player);
        list.push_back(Json{{"Player", player.toStdString()},
                            {"Status", status},
                            {"State", state},
                            {"Star", 0},
                            {"Prize", prize == t.prizes.end() ? 0.0 : prize->second}});
    }
    return list;
}

Json BuraTournamentService::tablesView(const BuraTournament& t) const {
    Json list = Json::array();
    for (const auto& p : t.pairings)
        list.push_back(Json{{"TableId", p.tableId.toInt()},
                            {"Player1", p.first.toStdString()},
                            {"Player2", p.second.toStdString()},
                            {"WonPlayer", p.winner.toStdString()}});
    return list;
}

// The full view of one tournament for one user. Field "31" is set only while that user has an
// undecided pairing, so its absence means there is no game to return to.
Json BuraTournamentService::infoRecord(const BuraTournament& t, const QString& userName) const {
    Json prizes = Json::array();
    const double pool = t.prizePool();
    // The prizes follow the pool as it stands now: four buy-ins of 1 give 2.8 and 1.2. While
    // registration is open these figures rise with each new player unless the guaranteed prize is
    // higher.
    for (std::size_t place = 0; place < std::size(kShares); ++place)
        prizes.push_back(Json{{"Place", static_cast<int>(place + 1)}, {"Price", pool * kShares[place]}});
    Json record{{"88", t.id},
                {"103", registrationState(t, userName)},
                {"95", row(t, userName)},
                {"99", prizes},
                {"101", playersView(t)},
                {"102", tablesView(t)}};
    // The person's running game, for the tournament screen's rejoin.
    for (const auto& p : t.pairings)
        if (p.winner.isEmpty() && (p.first == userName || p.second == userName))
            record["31"] = p.tableId.toInt();
    return record;
}

// --- Links ---

void BuraTournamentService::loggedIn(kit::ClientConnection& connection) {
    // A connection is listed once even if it logs in again, so the single erase on disconnect
    // leaves nothing behind.
    if (std::find(m_connections.begin(), m_connections.end(), &connection) == m_connections.end())
        m_connections.push_back(&connection);
}

void BuraTournamentService::disconnected(kit::ClientConnection& connection) {
    // The lists hold plain pointers, so the connection is taken out of them before anything else,
    // also when nobody logged in on it.
    std::erase(m_connections, &connection);
    std::erase(m_watchers, &connection);
    m_viewers.erase(&connection);
    if (!connection.user()) return;
    const QString user = connection.user()->name;
    // Only the link the table holds for this person counts as leaving. When they have already come
    // back on a newer link, the late end of the old one must not vacate their seat.
    if (BuraTable* table = tableOf(user); table && table->isLinkOf(connection)) table->leave(user);
}

// Dispatches a request in three steps: those that need no seat, then the rejoin, then plays, which
// need a seat and the very link the table knows. The connection must be logged in, since its user
// is read at once.
void BuraTournamentService::operation(kit::ClientConnection& connection, int code, const Json& p) {
    const QString user = connection.user()->name;
    switch (code) {
        case kJoinLobby:
            joinLobby(connection);
            return;
        case kFilter:
            filter(connection, p);
            return;
        case kInfo:
        case kPlayers:
        case kTables:
            info(connection, code, p);
            return;
        case kRegistration:
            registration(connection, p);
            return;
        case kJoinTournament:
            joinTournament(connection, p);
            return;
        default:
            break;
    }
    BuraTable* table = tableOf(user);
    if (code == kRejoin) {
        // A finished table stays in m_playing, so it has to be refused here as if there were none.
        if (!table || table->finished()) {
            connection.refuse(kRejoin, kNoTable);
        } else if (!table->started()) {
            // Not sat down yet: the rejoin seats the person as the join does.
            table->join(connection);
        } else {
            table->rejoin(connection);
        }
        return;
    }
    const int seat = table ? table->seatOf(user) : -1;
    // Checking the link as well as the name keeps a second connection of the same user from
    // playing the seat. An unknown code from someone without a seat also ends here, with
    // kNotSeated instead of kBadRequest.
    if (!table || seat < 0 || !table->isLinkOf(connection)) {
        connection.refuse(code, kNotSeated);
        return;
    }
    if (code == 17 || code == 18 || code == 20 || code == 25) {
        // A play of another hand or table (a stale or forged request) is not applied here.
        if (const int refusal = table->namesOther(p)) {
            connection.refuse(code, refusal);
            return;
        }
    }
    switch (code) {
        case 17:
            table->move(seat, cardList(p));
            break;
        case 18:
            table->pass(seat, cardList(p));
            break;
        case 19:
        case 24:
            // Codes 19 and 24 get an empty reply and leave the table untouched.
            connection.respondRecord(code, Json::object());
            break;
        case 20:
            table->offerDouble(seat, static_cast<int>(integer(p, "42", 0)));
            break;
        case 25:
            table->confirmOffer(seat, flag(p, "43"));
            break;
        default:
            connection.refuse(code, kBadRequest);
            break;
    }
}

// --- The lobby's tournament list ---

void BuraTournamentService::joinLobby(kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    // Joining the lobby subscribes the connection to row updates and new tournaments; a repeated
    // join gets a fresh reply but no second subscription.
    if (std::find(m_watchers.begin(), m_watchers.end(), &connection) == m_watchers.end())
        m_watchers.push_back(&connection);
    connection.respondRecord(kJoinLobby, BuraLobby::joinRecord(user->name, m_balances.of(*user), user->rank,
                                                               registrations(user->name)));
}

void BuraTournamentService::filter(kit::ClientConnection& connection, const Json& p) {
    Json rows = Json::array();
    for (const BuraTournament& t : m_tournaments)
        if (kindWanted(p, t.kind) && stateWanted(p, t.state)) rows.push_back(row(t, connection.user()->name));
    connection.respondRecord(kFilter, Json{{"95", rows}});
}

// Answers kInfo with the whole record and kPlayers or kTables with one page of that list.
void BuraTournamentService::info(kit::ClientConnection& connection, int code, const Json& p) {
    const BuraTournament* t = tournament(static_cast<int>(integer(p, "88", 0)));
    if (!t) {
        connection.refuse(code, kNoTournament);
        return;
    }
    const QString user = connection.user()->name;
    if (code == kInfo) {
        // One tournament per connection: opening another one's info moves the kInvalidate events
        // over to it.
        m_viewers[&connection] = t->id;
        connection.respondRecord(kInfo, infoRecord(*t, user));
        return;
    }
    // Pages count from 0. The limits keep the size above zero for the division below and page *
    // size far from overflow, at 100 million at most.
    const qint64 size = std::clamp<qint64>(integer(p, "86", 20), 1, 100);
    const qint64 page = std::clamp<qint64>(integer(p, "87", 0), 0, 1'000'000);
    const Json all = code == kPlayers ? playersView(*t) : tablesView(*t);
    Json slice = Json::array();
    for (qint64 i = page * size; i < static_cast<qint64>(all.size()) && i < (page + 1) * size; ++i)
        slice.push_back(all.at(static_cast<std::size_t>(i)));
    // Rounds up: 5 entries at size 2 give (5 + 1) / 2 = 3 pages, and an empty list gives 0.
    const qint64 pages = (static_cast<qint64>(all.size()) + size - 1) / size;
    connection.respondRecord(code,
                             Json{{"88", t->id}, {code == kPlayers ? "101" : "102", slice}, {"137", pages}});
}

// Registers or unregisters by flag "98". An accepted request is followed by the reply, the
// person's own event and then the update to everyone watching.
void BuraTournamentService::registration(kit::ClientConnection& connection, const Json& p) {
    const kit::SandboxUser* user = connection.user();
    BuraTournament* t = find(static_cast<int>(integer(p, "88", 0)));
    if (!t) {
        connection.refuse(kRegistration, kNoTournament);
        return;
    }
    const bool registering = flag(p, "98");
    const bool registered = t->players.contains(user->name);
    // The first matching reason wins, and the order matters: m_balances.take() charges buy-in plus
    // fee as part of its test, so it comes last, when no other reason can refuse a person who has
    // already paid.
    int refusal = 0;
    if (t->state == 1)
        refusal = kNotOpened;
    else if (t->state != 2)
        refusal = kRegistrationFinished;
    else if (registering && registered)
        refusal = kAlreadyRegistered;
    else if (!registering && !registered)
        refusal = kNotRegistered;
    else if (registering && static_cast<int>(t->players.size()) >= t->maxPlayers)
        refusal = kFull;
    else if (registering && !m_balances.take(*user, t->buyIn + t->fee))
        refusal = kInsufficientBalance;
    if (refusal) {
        m_log.line(QStringLiteral("bura tournament=%1 registration of %2 refused (%3)")
                       .arg(t->id)
                       .arg(kit::ServerLog::field(user->name))
                       .arg(refusal));
        connection.refuse(kRegistration, refusal);
        return;
    }
    if (registering) {
        t->players << user->name;
        // finish() pays through this pointer, so the user object has to outlive the tournament.
        // The entry also makes isPerson() true, which the seating in playRound() relies on.
        m_people[user->name] = user;
    } else {
        t->players.removeAll(user->name);
        // Returns exactly what registering took, fee included: 1.1 for the sit-and-go with a
        // buy-in of 1 and a fee of 0.1.
        m_balances.give(*user, t->buyIn + t->fee);
    }
    m_log.line(QStringLiteral("bura tournament=%1 %2 %3")
                   .arg(t->id)
                   .arg(kit::ServerLog::field(user->name),
                        registering ? QStringLiteral("registered") : QStringLiteral("unregistered")));
    connection.respondRecord(kRegistration, Json{{"88", t->id}, {"103", registering ? 2 : 1}});
    toUser(user->name, kRegInfo, Json{{"28", registering}, {"88", t->id}});
    changed(*t);
    if (registering) {
        startLater(*t);
    } else if (std::none_of(t->players.begin(), t->players.end(),
                            [this](const QString& n) { return isPerson(n); })) {
        m_timers.erase(t->id);  // nobody to play for: no start
    }
}

// Call after every visible change of a tournament: lobby watchers get its row, and those with its
// info open get the full record, each from their own side.
void BuraTournamentService::changed(const BuraTournament& t) {
    // Loops over a copy, as does the viewers' loop, so a change to the list during sending does
    // not break the iteration.
    for (kit::ClientConnection* watcher : std::vector<kit::ClientConnection*>(m_watchers))
        watcher->sendEventRecord(kUpdTournament, Json{{"95", row(t, watcher->user()->name)}});
    for (const auto& [viewer, id] : std::map<kit::ClientConnection*, int>(m_viewers))
        if (id == t.id) viewer->sendEventRecord(kInvalidate, infoRecord(t, viewer->user()->name));
}

// --- Running a tournament ---

void BuraTournamentService::startLater(BuraTournament& t) {
    auto& timer = m_timers[t.id];
    if (!timer) timer = std::make_unique<platform::ScopedTimer>();
    // A running countdown is left alone, so later registrations neither postpone the start nor
    // disturb the pauses between the sandbox players that fill() adds.
    if (timer->isActive()) return;
    const int id = t.id;
    timer->callLater(m_settings.tournamentStartPauseMs, [this, id] { fill(id); });
}

// One sandbox player takes a free place (the places at least to the fewest players); once none
// is left the tournament starts.
void BuraTournamentService::fill(int id) {
    BuraTournament* t = find(id);
    // Registration may have closed since the timer was set.
    if (!t || t->state != 2) return;
    const int places = std::max(t->maxPlayers, t->minPlayers);
    if (static_cast<int>(t->players.size()) < places) {
        QString name;
        // Takes the first free name: with sandboxA registered, the second turn of the loop yields
        // sandboxB.
        for (int n = 0; name.isEmpty() || t->players.contains(name); ++n)
            name = QStringLiteral("sandbox%1").arg(QChar(u'A' + n));
        t->players << name;
        m_log.line(QStringLiteral("bura tournament=%1 %2 registered").arg(id).arg(name));
        changed(*t);
    }
    // Counts again after the addition, so the last place and the start fall in the same call. With
    // one person and four places, three calls add sandboxA to sandboxC and the third starts play.
    // If people took the last places meanwhile, the next call starts at once.
    if (static_cast<int>(t->players.size()) < places) {
        m_timers[id]->callLater(m_settings.fillPauseMs, [this, id] { fill(id); });
        return;
    }
    start(*t);
}

void BuraTournamentService::start(BuraTournament& t) {
    const int id = t.id;
    // Set before changed() so that clients see the running state, and from here registration() and
    // fill() turn the tournament away.
    t.state = 4;
    m_log.line(QStringLiteral("bura tournament=%1 starts with %2 players").arg(id).arg(t.players.size()));
    changed(t);
    if (t.kind == BuraTournament::SitAndGo) {
        // The sit-and-go opens again for the next players (a deque: t stays where it is).
        BuraTournament next = standardTournaments().front();
        next.id = m_nextTournamentId++;
        m_tournaments.push_back(next);
        for (kit::ClientConnection* watcher : std::vector<kit::ClientConnection*>(m_watchers))
            watcher->sendEventRecord(kNewTournament, Json{{"95", row(next, watcher->user()->name)}});
    }
    // The screens show the start before the first round's tables open.
    m_timers[id]->callLater(m_settings.roundPauseMs, [this, id] {
        if (BuraTournament* first = find(id)) playRound(*first);
    });
}

// Pairs the players still in by order of registration, neighbours together, and opens a table
// wherever a person plays.
void BuraTournamentService::playRound(BuraTournament& t) {
    ++t.round;
    QStringList left;
    for (const QString& player : t.players)
        if (!t.out.contains(player)) left << player;
    const int id = t.id;
    // With an odd count the last player gets no pairing and stays in for the next round: five left
    // make two games, then three players go on.
    for (int i = 0; i + 1 < left.size(); i += 2) {
        BuraTournament::Pairing pairing{QString::number(m_nextTableId++), left[i], left[i + 1], {}};
        t.pairings.push_back(pairing);
        const bool firstPerson = isPerson(pairing.first), secondPerson = isPerson(pairing.second);
        if (!firstPerson && !secondPerson) {
            // Two sandbox players: the random source decides after a while.
            const QString winner = m_random.below(2) == 0 ? pairing.first : pairing.second;
            const QString tableId = pairing.tableId;
            m_sandboxGames.push_back(std::make_unique<platform::ScopedTimer>());
            m_sandboxGames.back()->callLater(m_settings.sandboxGameMs,
                                             [this, id, tableId, winner] { matchOver(id, tableId, winner); });
            continue;
        }
        TableTerms terms;
        terms.id = pairing.tableId;
        terms.gameType = t.gameType;
        terms.score = t.score;
        // No stake at the table: the buy-ins were taken at registration and finish() pays the
        // prizes.
        terms.stake = 0;
        terms.actionTime = m_settings.actionTime;
        TableRun run;
        run.opponentPauseMs = m_settings.opponentPauseMs;
        run.holdSeconds = m_settings.holdSeconds;
        run.tournament = true;
        auto table = std::make_unique<BuraTable>(terms, run, m_random, m_balances, m_log);
        // A person sits in seat 0; against a sandbox player, that one takes seat 1.
        const QString seat0 = firstPerson ? pairing.first : pairing.second;
        const QString seat1 = firstPerson ? pairing.second : pairing.first;
        table->reserve(0, seat0);
        // A person's seat is only kept until they join, while a sandbox player sits down right
        // away.
        if (isPerson(seat1))
            table->reserve(1, seat1);
        else
            table->seatSandbox(seat1);
        const QString tableId = pairing.tableId;
        BuraTable* raw = table.get();
        // A match without a winner (-1) is credited to seat 0, because the round cannot end while
        // a pairing lacks one. The raw pointer is usable here since the callback belongs to the
        // table it points to.
        raw->onMatchOver = [this, id, tableId, raw](int winnerSeat) {
            matchOver(id, tableId, raw->seatName(winnerSeat < 0 ? 0 : winnerSeat));
        };
        // Stored before the start event goes out, so that a join sent in answer to it finds the
        // table.
        m_tables[tableId] = std::move(table);
        for (const QString& person : {seat0, seat1}) {
            if (!isPerson(person)) continue;
            m_playing[person] = raw;
            toUser(person, kTournamentStart, Json{{"31", tableId.toInt()}, {"88", id}});
        }
        m_log.line(QStringLiteral("bura tournament=%1 round %2 table %3: %4 against %5")
                       .arg(id)
                       .arg(t.round)
                       .arg(tableId, kit::ServerLog::field(seat0), kit::ServerLog::field(seat1)));
    }
    changed(t);
}

// Takes the result of a table or of a game between sandbox players, records it and, once no
// pairing is open, ends the round.
void BuraTournamentService::matchOver(int tournamentId, const QString& tableId, const QString& winner) {
    BuraTournament* t = find(tournamentId);
    if (!t || t->state != 4) return;
    for (auto& p : t->pairings) {
        // A pairing that already has its winner is skipped, so its loser enters the out list just
        // once.
        if (p.tableId != tableId || !p.winner.isEmpty()) continue;
        p.winner = winner;
        t->out << (p.first == winner ? p.second : p.first);
        m_log.line(QStringLiteral("bura tournament=%1 table %2 won by %3")
                       .arg(tournamentId)
                       .arg(tableId, kit::ServerLog::field(winner)));
    }
    changed(*t);
    // Looks at the pairings of every round; the earlier ones are decided by then, so this waits
    // for the current round.
    const bool roundDone = std::all_of(t->pairings.begin(), t->pairings.end(),
                                       [](const auto& p) { return !p.winner.isEmpty(); });
    if (roundDone) roundOver(*t);
}

void BuraTournamentService::roundOver(BuraTournament& t) {
    int left = 0;
    for (const QString& player : t.players)
        if (!t.out.contains(player)) ++left;
    // With one player left the tournament ends now; otherwise the next round follows after a
    // pause.
    if (left <= 1) {
        finish(t);
        return;
    }
    const int id = t.id;
    auto& timer = m_timers[id];
    if (!timer) timer = std::make_unique<platform::ScopedTimer>();
    timer->callLater(m_settings.roundPauseMs, [this, id] {
        if (BuraTournament* next = find(id)) playRound(*next);
    });
}

// Ranks the players, records the prizes and pays the people among the winners.
void BuraTournamentService::finish(BuraTournament& t) {
    t.state = 5;
    const double pool = t.prizePool();
    QStringList places;
    for (const QString& player : t.players)
        if (!t.out.contains(player)) places << player;
    // The out list has the latest loser last, so reading it backwards gives the places. If B, D
    // and then C lost to the others, out is B, D, C and the places are A, C, D, B.
    for (auto it = t.out.crbegin(); it != t.out.crend(); ++it) places << *it;
    for (int place = 0; place < static_cast<int>(std::size(kShares)) && place < places.size(); ++place) {
        const double prize = pool * kShares[place];
        t.prizes[places[place]] = prize;
        const auto person = m_people.find(places[place]);
        // A sandbox player's prize is recorded for the players view but paid to nobody. In the
        // free roll the guaranteed 5 gives 3.5 and 1.5, and the second stays unpaid if a sandbox
        // player came second.
        if (person != m_people.end()) m_balances.give(*person->second, prize);
    }
    m_log.line(QStringLiteral("bura tournament=%1 finished, won by %2")
                   .arg(t.id)
                   .arg(places.isEmpty() ? QString() : kit::ServerLog::field(places.front())));
    for (const QString& player : t.players)
        if (isPerson(player)) toUser(player, kRegInfo, Json{{"28", false}, {"88", t.id}});
    changed(t);
}

// Seats a person at the table named in the start event. The seat must have been kept for them by
// playRound() and the match must not be over.
void BuraTournamentService::joinTournament(kit::ClientConnection& connection, const Json& p) {
    const QString user = connection.user()->name;
    const QString tableId = QString::number(integer(p, "31", 0));
    const auto it = m_tables.find(tableId);
    if (it == m_tables.end() || it->second->seatOf(user) < 0 || it->second->finished()) {
        m_log.line(QStringLiteral("bura tournament join refused: no seat at %1").arg(tableId));
        connection.refuse(kJoinTournament, kNoTable);
        return;
    }
    BuraTable* table = it->second.get();
    if (table->started()) {
        // Back at a running game: the client restores it with a rejoin.
        connection.refuse(kJoinTournament, 31);
        return;
    }
    // Set before the join so that the person's next requests are routed to this table.
    m_playing[user] = table;
    table->join(connection);
}

}  // namespace sandbox::bura
