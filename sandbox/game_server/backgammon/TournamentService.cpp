/*
 * Runs knock-out tournaments from registration to the prize and keeps the watching connections
 * informed. Tournament requests are answered here; other operations pass to an inner
 * BackgammonService, which also hosts the tables. A person's registration arms a timer,
 * fillAndStart() fills the free seats, startLevel() pairs the entrants, and gameOver() takes each
 * result and leads to the next level or to finish(). Games refer to players by index and table
 * callbacks to games by index, so once a tournament has started neither list may be reordered or
 * shortened.
 */
#include "backgammon/TournamentService.h"

#include <algorithm>

#include "backgammon/BackgammonService.h"
#include "backgammon/BackgammonTable.h"
#include "kit/Balances.h"
#include "kit/ClientConnection.h"
#include "kit/RandomSource.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::backgammon {

using link::Json;
using link::JsonFields;

namespace {

constexpr int kBadParameters = 5, kImpossibleAction = 12, kInsufficientBalance = 3, kTableIsNotPresent = 26;

QString typeName(int type) {
    switch (type) {
        case Tournament::Guaranteed:
            return QStringLiteral("Guaranteed");
        case Tournament::FreeRoll:
            return QStringLiteral("FreeRoll");
        // An unknown number is shown as Regular too.
        default:
            return QStringLiteral("Regular");
    }
}

QString gameTypeName(Variant variant) {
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

// "1/4", "1/2", then the final "1/1": the games of a level among its entrants.
QString levelName(size_t entrants) {
    // Halving gives 1/4 for 8 entrants, 1/2 for 4 and 1/1 for 2. gameOver() groups the games of a
    // level by this text, so two levels of one tournament must not share it.
    return QStringLiteral("1/%1").arg(std::max<size_t>(entrants / 2, 1));
}

// Timers per tournament: filling and starting it, and settling its sandbox players' games.
int timerKey(int tournamentId, int kind) {
    // The kind must be 0 or 1: tournament 7 uses keys 14 and 15, and 16 already belongs to
    // tournament 8.
    return tournamentId * 2 + kind;
}

}  // namespace

// The tournament list is copied from the member m_settings, as the parameter has been moved from
// by then. Members are initialized in the order of their declaration, so m_settings has to be
// declared before m_tournaments.
TournamentService::TournamentService(TournamentSettings settings, kit::Balances& balances,
                                     kit::RandomSource& random, kit::ServerLog& log, int opponentPauseMs)
    : m_settings(std::move(settings)), m_balances(balances), m_random(random), m_log(log),
      m_tournaments(m_settings.tournaments) {
    // The list of open tables stays empty here; tables are added by startLevel() as games need
    // them.
    ServiceSettings tables;
    tables.opponentPauseMs = opponentPauseMs;
    m_tables = std::make_unique<BackgammonService>(tables, random, log);
}

TournamentService::~TournamentService() {
    // The timer callbacks hold this and reach the tournaments and tables, so they go before the
    // other members are destroyed.
    m_timers.clear();
}

// The pointer leads into the vector, so adding or removing a tournament can invalidate it. Delayed
// code therefore keeps the id and looks it up again.
const Tournament* TournamentService::tournament(int id) const {
    for (const Tournament& t : m_tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

// Null when no tournament has the requested id; the handlers that use it then refuse with
// kBadParameters.
Tournament* TournamentService::find(const Json& fields) {
    const int id = JsonFields::integer(JsonFields::member(fields, "TournamentId"));
    for (Tournament& t : m_tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

QString TournamentService::money(double value) const {
    // Two decimals, a blank and the currency: 5 starts as "5.00".
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + m_settings.currency;
}

void TournamentService::loggedIn(kit::ClientConnection& connection) {
    m_tables->loggedIn(connection);
}

void TournamentService::disconnected(kit::ClientConnection& connection) {
    // The watcher list holds plain pointers, so the connection leaves it first; nothing sent while
    // the tables handle the loss can then go to it.
    std::erase(m_watchers, &connection);
    m_tables->disconnected(connection);
}

void TournamentService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    // Handlers here read the fields under "1", while the table service is given the parameters as
    // they came.
    const Json& fields = JsonFields::member(parameters, "1");
    switch (code) {
        case Operations::JOIN_LOBBY:
            joinLobby(connection);
            return;
        case Operations::GET_TOURNAMENTS:
            list(connection, fields);
            return;
        case Operations::GET_TOURNAMENT_DETAILS:
            details(connection, fields);
            return;
        case Operations::GET_TOURNAMENT_INFO:
            info(connection, fields);
            return;
        case Operations::REGISTER_ON_TOURNAMENT:
            registration(connection, fields);
            return;
        case Operations::GET_TOURNAMENT_PLAYERS_INFO:
        case Operations::GET_TOURNAMENT_GAMES_INFO:
            page(connection, code, fields);
            return;
        case Operations::JOIN_TOURNAMENT_GAME:
            joinGame(connection, fields);
            return;
        default:
            m_tables->operation(connection, code, parameters);
            return;
    }
}

// --- the lobby's requests ---------------------------------------------------------------------

void TournamentService::joinLobby(kit::ClientConnection& connection) {
    const kit::SandboxUser& user = *connection.user();
    m_log.line(QStringLiteral("tournaments user=%1 joined").arg(user.name));
    // The answer goes out before watch(), which may at once send the event that opens a waiting
    // game.
    connection.respond(Operations::JOIN_LOBBY,
                       Json{{"UserName", user.name.toStdString()}, {"Balance", m_balances.of(user)}});
    watch(connection);
}

// Tells whether an operation belongs to this service. The tournament codes do in every case;
// another code, such as a move's, does only while the user sits at one of this service's tables.
bool TournamentService::handles(const kit::ClientConnection& connection, int code) {
    switch (code) {
        case Operations::JOIN_TOURNAMENT_GAME:
        case Operations::REGISTER_ON_TOURNAMENT:
        case Operations::GET_TOURNAMENTS:
        case Operations::GET_TOURNAMENT_DETAILS:
        case Operations::GET_TOURNAMENT_INFO:
        case Operations::GET_TOURNAMENT_PLAYERS_INFO:
        case Operations::GET_TOURNAMENT_GAMES_INFO:
            return true;
        default:
            return connection.user() && m_tables->tableOf(connection.user()->name);
    }
}

void TournamentService::watch(kit::ClientConnection& connection) {
    const kit::SandboxUser& user = *connection.user();
    // A connection is listed once, so joining the lobby again does not double its events.
    if (std::find(m_watchers.begin(), m_watchers.end(), &connection) == m_watchers.end())
        m_watchers.push_back(&connection);
    // A game that waits for the player opens again.
    for (const Tournament& t : m_tournaments) {
        const QString table = pendingTable(t, user.name);
        if (!table.isEmpty())
            connection.sendEvent(Events::START_TOURNAMENT_GAME, Json{{"TableId", table.toStdString()}});
    }
}

void TournamentService::list(kit::ClientConnection& connection, const Json& fields) {
    // 0 (and -1, before the player chose) is every type.
    const int type = JsonFields::integer(JsonFields::member(fields, "TournamentType"));
    // Made an array from the start, so a filter without matches is answered with an empty list and
    // not with null.
    Json rows = Json::array();
    for (const Tournament& t : m_tournaments)
        if (type <= 0 || t.type == type) rows.push_back(record(t));
    m_log.line(QStringLiteral("tournaments user=%1 type=%2 sent=%3").arg(connection.user()->name).arg(type).arg(rows.size()));
    connection.respond(Operations::GET_TOURNAMENTS, Json{{"Tournaments", rows}});
}

void TournamentService::details(kit::ClientConnection& connection, const Json& fields) {
    const Tournament* t = find(fields);
    if (!t) {
        connection.refuse(Operations::GET_TOURNAMENT_DETAILS, kBadParameters);
        return;
    }
    const QString user = connection.user()->name;
    Json prizes = Json::array();
    prizes.push_back(Json{{"Place", 1}, {"Prize", money(t->prize).toStdString()}});
    Json levels = Json::array();
    // Built from the full size, because fillAndStart() fills the tournament up to it: 8 gives 1/4,
    // 1/2 and 1/1.
    for (int entrants = t->maxPlayers; entrants >= 2; entrants /= 2)
        levels.push_back(Json{{"Level", levelName(static_cast<size_t>(entrants)).toStdString()}, {"Point", 1}});
    Json answer = Json::object();
    answer["TournamentId"] = t->id;
    answer["TableId"] = pendingTable(*t, user).toStdString();
    answer["RegistrationStatus"] = registrationStatus(*t, user);
    answer["State"] = t->state.toStdString();
    answer["PriceDetailsInfo"] = prizes;
    answer["LevelsInfo"] = levels;
    connection.respond(Operations::GET_TOURNAMENT_DETAILS, answer);
    if (!m_settings.rejoinNotice) return;
    const QString table = pendingTable(*t, user);
    // What follows serves a player whose game has begun but whose seat has lost its connection.
    // The table found for the user must be this tournament's pending one, since the user might sit
    // at another tournament's table.
    const BackgammonTable* held = table.isEmpty() ? nullptr : m_tables->tableOf(user);
    // A table still in Waiting has no game to return to; START_TOURNAMENT_GAME covers that case.
    if (!held || held->id() != table || held->phase() == BackgammonTable::Phase::Waiting) return;
    const int seat = held->seatOf(user);
    if (seat < 0 || held->seat(seat).connection) return;
    m_log.line(QStringLiteral("tournament id=%1 user=%2 told to rejoin table=%3").arg(t->id).arg(user, table));
    connection.sendEvent(Events::REJOIN_TOURNAMENT_GAME,
                         Json{{"TournamentId", t->id}, {"TableId", table.toStdString()}});
}

// Lookups and timers go by id, so the new one must differ from those already listed.
void TournamentService::addTournament(Tournament t) {
    m_log.line(QStringLiteral("tournament id=%1 added").arg(t.id));
    m_tournaments.push_back(std::move(t));
    // The argument was moved from, so the row is built from the stored copy.
    sendToWatchers(Events::NEW_TOURNAMENT_ROW, Json{{"Tournament", record(m_tournaments.back())}});
}

bool TournamentService::removeTournament(int id) {
    // Tables already hosted may still report a result afterwards; gameOver() looks the id up and
    // ignores one that is gone.
    const auto erased = std::erase_if(m_tournaments, [id](const Tournament& t) { return t.id == id; });
    if (erased == 0) return false;
    // Both timers go with the tournament: the one for filling and for the next level, and the one
    // that settles sandbox players' games.
    m_timers.erase(timerKey(id, 0));
    m_timers.erase(timerKey(id, 1));
    m_log.line(QStringLiteral("tournament id=%1 removed").arg(id));
    sendToWatchers(Events::REMOVE_TOURNAMENT, Json{{"TournamentId", id}});
    return true;
}

void TournamentService::info(kit::ClientConnection& connection, const Json& fields) {
    const Tournament* t = find(fields);
    if (!t) {
        connection.refuse(Operations::GET_TOURNAMENT_INFO, kBadParameters);
        return;
    }
    Json info = Json::object();
    info["TournamentId"] = t->id;
    info["Name"] = t->name.toStdString();
    info["State"] = t->state.toStdString();
    info["Time"] = "Normal";
    info["RegistrationOpenDate"] = t->registrationOpenDate.toStdString();
    info["RegistrationCloseDate"] = t->registrationCloseDate.toStdString();
    info["StartDate"] = t->startDate.toStdString();
    info["FinishDate"] = t->finishDate.toStdString();
    info["BuyIn"] = money(t->buyIn).toStdString();
    info["Prize"] = money(t->prize).toStdString();
    info["MinRank"] = 0;
    info["MaxRank"] = 0;
    info["MinPlayersCount"] = t->minPlayers;
    info["MaxPlayersCount"] = t->maxPlayers;
    info["CurrentPlayersCount"] = t->registeredCount();
    info["RegistrationStatus"] = registrationStatus(*t, connection.user()->name);
    connection.respond(Operations::GET_TOURNAMENT_INFO, Json{{"TournamentInfo", info}});
}

// Serves players and games alike; the operation code picks the list and the name of the answer's
// field.
void TournamentService::page(kit::ClientConnection& connection, int code, const Json& fields) {
    const Tournament* t = find(fields);
    const int index = JsonFields::integer(JsonFields::member(fields, "Index"));
    const int count = JsonFields::integer(JsonFields::member(fields, "Count"));
    if (!t || index < 0 || count < 0) {
        connection.refuse(code, kBadParameters);
        return;
    }
    Json entries = Json::array();
    const bool players = code == Operations::GET_TOURNAMENT_PLAYERS_INFO;
    const int size = static_cast<int>(players ? t->players.size() : t->games.size());
    // Sends at most 100 entries: index 90 with count 50 in a list of 120 gives 30, and an index
    // past the end gives an empty list. The size test comes first, so a huge index ends the loop
    // before the sum could overflow.
    for (int i = index; i < size && i < index + std::min(count, 100); ++i) {
        const auto at = static_cast<size_t>(i);
        entries.push_back(players ? playerEntry(*t, t->players[at]) : gameEntry(*t, t->games[at]));
    }
    connection.respond(code, Json{{players ? "TournamentPlayersInfo" : "TournamentGamesInfo", entries}});
}

// Registers or withdraws a user. The checks come before the money and the money before the list,
// so a refusal leaves both the balance and the players as they were.
void TournamentService::registration(kit::ClientConnection& connection, const Json& fields) {
    const kit::SandboxUser& user = *connection.user();
    Tournament* t = find(fields);
    const Json& flag = JsonFields::member(fields, "IsRegistration");
    if (!t || !flag.is_boolean()) {
        connection.refuse(Operations::REGISTER_ON_TOURNAMENT, kBadParameters);
        return;
    }
    const bool joining = flag.get<bool>();
    // A cancelled entry does not count, so someone who withdrew can register again and gets a new
    // entry.
    auto held = std::find_if(t->players.begin(), t->players.end(), [&](const Tournament::Player& p) {
        return p.name == user.name && p.state != Tournament::Canceled;
    });
    const bool open = t->state == QStringLiteral("RegistrationOpened");
    const bool full = t->registeredCount() >= t->maxPlayers;
    // Joining needs open registration, no current entry and a free seat; withdrawing needs open
    // registration and a current entry.
    if (!open || (joining ? held != t->players.end() || full : held == t->players.end())) {
        m_log.line(QStringLiteral("register user=%1 tournament=%2 %3 refused (%4)")
                       .arg(user.name)
                       .arg(t->id)
                       .arg(joining ? QStringLiteral("in") : QStringLiteral("out"),
                            !open ? QStringLiteral("registration is not open")
                                  : joining ? QStringLiteral("already registered or full")
                                            : QStringLiteral("not registered")));
        connection.refuse(Operations::REGISTER_ON_TOURNAMENT, kImpossibleAction);
        return;
    }
    // The last test that can refuse, as it takes the buy-in when it succeeds. Withdrawing skips
    // it.
    if (joining && !m_balances.take(user, t->buyIn)) {
        m_log.line(QStringLiteral("register user=%1 tournament=%2 in refused (balance below the buy-in)")
                       .arg(user.name)
                       .arg(t->id));
        connection.refuse(Operations::REGISTER_ON_TOURNAMENT, kInsufficientBalance);
        return;
    }
    Json playerEvent;
    int eventCode = Events::ADD_TOURNAMENT_PLAYER_INFO;
    if (joining) {
        Tournament::Player player;
        player.name = user.name;
        player.user = &user;
        player.rank = user.rank;
        // Growing the vector can invalidate held, so this branch reads the new entry through
        // back().
        t->players.push_back(player);
        playerEvent = playerEntry(*t, t->players.back());
    } else {
        // The entry stays in the list as cancelled, so watchers can be sent its new state;
        // fillAndStart() removes it before indexes are handed out.
        held->state = Tournament::Canceled;
        m_balances.give(user, t->buyIn);
        playerEvent = playerEntry(*t, *held);
        eventCode = Events::UPDATE_TOURNAMENT_PLAYER_INFO;
    }
    m_log.line(QStringLiteral("register user=%1 tournament=%2 %3 players=%4/%5 balance=%6")
                   .arg(user.name)
                   .arg(t->id)
                   .arg(joining ? QStringLiteral("in") : QStringLiteral("out"))
                   .arg(t->registeredCount())
                   .arg(t->maxPlayers)
                   .arg(m_balances.of(user)));
    connection.respond(Operations::REGISTER_ON_TOURNAMENT, Json{{"Balance", m_balances.of(user)}});
    sendToWatchers(eventCode, Json{{"TournamentPlayerInfo", playerEvent}});
    sendToWatchers(Events::INVALIDATE_TOURNAMENT, Json{{"Tournament", record(*t)}});
    // The button depends on who is asking, so its state goes to this user's connections and not to
    // all watchers.
    sendToUser(user.name, Events::UPDATE_REGISTRATION_BUTTON,
               Json{{"RegistrationStatus", registrationStatus(*t, user.name)}, {"TournamentId", t->id}});
    // Sandbox players fill the seats a while after a person joins; nobody left: no start.
    const int id = t->id;
    const bool anyPerson = std::any_of(t->players.begin(), t->players.end(), [](const Tournament::Player& p) {
        return p.user && p.state != Tournament::Canceled;
    });
    // The map creates an empty slot on first use, filled just below.
    auto& timer = m_timers[timerKey(id, 0)];
    if (!timer) timer = std::make_unique<platform::ScopedTimer>();
    if (anyPerson) {
        // Also reached when one person withdraws and another remains. The callback keeps the id,
        // since the tournament may have moved in the vector or been removed by the time it runs.
        timer->callLater(m_settings.startPauseMs, [this, id] { fillAndStart(id); });
    } else {
        // fillAndStart() does not ask for a person, so left running it would start a tournament of
        // sandbox players alone.
        timer->stop();
    }
}

void TournamentService::joinGame(kit::ClientConnection& connection, const Json& fields) {
    const QString tableId = JsonFields::text(fields, "TableId");
    // The table service decides whether the user has a seat at this table; the tournament's own
    // record is touched only after it agrees.
    if (!m_tables->joinTournamentGame(connection, tableId, m_balances.of(*connection.user()))) {
        m_log.line(QStringLiteral("tournament table=%1 user=%2 refused (not the player's table)")
                       .arg(kit::ServerLog::field(tableId, 32), connection.user()->name));
        connection.refuse(Operations::JOIN_TOURNAMENT_GAME, kTableIsNotPresent);
        return;
    }
    for (Tournament& t : m_tournaments) {
        for (size_t i = 0; i < t.games.size(); ++i) {
            Tournament::Game& game = t.games[i];
            // A return to a game already marked as playing announces nothing again.
            if (game.tableId != tableId || game.state != Tournament::GameWaiting) continue;
            const BackgammonTable* table = m_tables->tableOf(connection.user()->name);
            // While the table still waits, the game stays GameWaiting, and a later join that gets
            // it going marks it.
            if (!table || table->phase() == BackgammonTable::Phase::Waiting) continue;
            game.state = Tournament::GamePlaying;
            sendToWatchers(Events::UPDATE_TOURNAMENT_GAME_INFO, Json{{"TournamentGameInfo", gameEntry(t, game)}});
        }
    }
}

// --- the knock-out ----------------------------------------------------------------------------

void TournamentService::fillAndStart(int tournamentId) {
    Tournament* t = nullptr;
    for (Tournament& each : m_tournaments)
        if (each.id == tournamentId) t = &each;
    // The tournament may have been removed or started since the timer was set.
    if (!t || t->state != QStringLiteral("RegistrationOpened")) return;
    // Must happen before the entrants' indexes are taken: erasing an entry later would shift the
    // players that games point to.
    std::erase_if(t->players, [](const Tournament::Player& p) { return p.state == Tournament::Canceled; });
    // With one person and 4 seats this adds sandbox2, sandbox3 and sandbox4. A name already taken
    // is skipped, and the number moves on without filling a seat.
    for (int n = 2; t->registeredCount() < t->maxPlayers; ++n) {
        const QString name = QStringLiteral("sandbox%1").arg(n);
        if (std::any_of(t->players.begin(), t->players.end(), [&](const auto& p) { return p.name == name; }))
            continue;
        Tournament::Player player;
        player.name = name;
        player.rank = 1500;
        t->players.push_back(player);
        sendToWatchers(Events::ADD_TOURNAMENT_PLAYER_INFO, Json{{"TournamentPlayerInfo", playerEntry(*t, player)}});
    }
    // Set before the events go out, so the row sent to watchers shows it and registration()
    // refuses from here on.
    t->state = QStringLiteral("Active");
    m_log.line(QStringLiteral("tournament id=%1 start players=%2").arg(t->id).arg(t->players.size()));
    sendToWatchers(Events::INVALIDATE_TOURNAMENT, Json{{"Tournament", record(*t)}});
    std::vector<int> entrants;
    // Entrants keep the order of the list, so persons, who registered first, can meet each other
    // in the first level.
    for (size_t i = 0; i < t->players.size(); ++i) entrants.push_back(static_cast<int>(i));
    startLevel(*t, entrants);
}

void TournamentService::startLevel(Tournament& t, const std::vector<int>& entrants) {
    const QString level = levelName(entrants.size());
    bool sandboxGames = false;
    // Neighbours play each other: entrants 0, 1, 2, 3 give 0-1 and 2-3. An odd one out would get
    // no game, which is why the size has to be a power of two.
    for (size_t i = 0; i + 1 < entrants.size(); i += 2) {
        Tournament::Game game;
        game.level = level;
        game.white = entrants[i];
        game.black = entrants[i + 1];
        // References into the player list, which must not grow while they are in use.
        const Tournament::Player& white = t.players[static_cast<size_t>(game.white)];
        const Tournament::Player& black = t.players[static_cast<size_t>(game.black)];
        // The position this game takes when it is appended below; the table's callback reports the
        // result under it.
        const size_t index = t.games.size();
        // A table is hosted only if at least one side is a person. Two sandbox players get none,
        // and their result is drawn later.
        if (white.user || black.user) {
            TableSettings settings;
            settings.variant = t.variant;
            settings.actionTime = m_settings.actionTime;
            settings.timeBank = m_settings.timeBank;
            settings.holdTime = m_settings.holdTime;
            settings.startBoard = m_settings.startBoard;
            // Money moves through the buy-in and the prize, so the table plays for nothing.
            settings.stake = 0;
            settings.limit = 0;
            const int id = t.id;
            // The result must not arrive before the game is appended: gameOver() drops an index
            // past the end of the list.
            game.tableId = m_tables->hostTournamentTable(
                settings, {white.name, white.user, white.rank}, {black.name, black.user, black.rank},
                [this, id, index](int winnerSeat) { gameOver(id, index, winnerSeat); });
        } else {
            sandboxGames = true;
        }
        t.games.push_back(game);
        // Set before the game is announced, because gameEntry() includes both players' states.
        for (const int seat : {game.white, game.black}) t.players[static_cast<size_t>(seat)].state = Tournament::Playing;
        m_log.line(QStringLiteral("tournament id=%1 level=%2 game=%3 %4-%5%6")
                       .arg(t.id)
                       .arg(level)
                       .arg(index)
                       .arg(white.name, black.name,
                            game.tableId.isEmpty() ? QString() : QStringLiteral(" table=") + game.tableId));
        sendToWatchers(Events::ADD_TOURNAMENT_GAME_INFO, Json{{"TournamentGameInfo", gameEntry(t, game)}});
        for (const Tournament::Player* person : {&white, &black})
            if (person->user)
                sendToUser(person->name, Events::START_TOURNAMENT_GAME, Json{{"TableId", game.tableId.toStdString()}});
    }
    if (!sandboxGames) return;
    // One timer settles all the level's games without a table. It is separate from the timer that
    // starts levels, so neither replaces the other.
    auto& timer = m_timers[timerKey(t.id, 1)];
    if (!timer) timer = std::make_unique<platform::ScopedTimer>();
    const int id = t.id;
    timer->callLater(m_settings.sandboxGameMs, [this, id] {
        const Tournament* held = tournament(id);
        if (!held) return;
        // Games of earlier levels have a winner and are passed over. The draw of 0 or 1 is the
        // winning seat, white or black.
        for (size_t i = 0; i < held->games.size(); ++i)
            if (held->games[i].tableId.isEmpty() && held->games[i].winner < 0) gameOver(id, i, m_random.below(2));
    });
}

// Takes a result from a table's callback or from the settling timer. Seat 0 is white and seat 1
// black; a negative seat means that nobody won.
void TournamentService::gameOver(int tournamentId, size_t gameIndex, int winnerSeat) {
    Tournament* t = nullptr;
    for (Tournament& each : m_tournaments)
        if (each.id == tournamentId) t = &each;
    if (!t || gameIndex >= t->games.size()) return;
    Tournament::Game& game = t->games[gameIndex];
    // The first result stands. A repeated one would announce the game again and could start the
    // next level twice.
    if (game.winner >= 0) return;
    // A table closed without a winner: the person who never came loses it.
    if (winnerSeat < 0) winnerSeat = t->players[static_cast<size_t>(game.white)].user ? 1 : 0;
    game.winner = winnerSeat == 0 ? game.white : game.black;
    const int loser = winnerSeat == 0 ? game.black : game.white;
    game.state = Tournament::GameOver;
    // The winner is between games until startLevel() sets Playing again; the loser is out for
    // good.
    t->players[static_cast<size_t>(game.winner)].state = Tournament::Active;
    t->players[static_cast<size_t>(loser)].state = Tournament::Out;
    m_log.line(QStringLiteral("tournament id=%1 level=%2 game=%3 winner=%4")
                   .arg(t->id)
                   .arg(game.level)
                   .arg(gameIndex)
                   .arg(t->players[static_cast<size_t>(game.winner)].name));
    sendToWatchers(Events::UPDATE_TOURNAMENT_GAME_INFO, Json{{"TournamentGameInfo", gameEntry(*t, game)}});
    sendToWatchers(Events::UPDATE_TOURNAMENT_PLAYER_INFO,
                   Json{{"TournamentPlayerInfo", playerEntry(*t, t->players[static_cast<size_t>(loser)])}});
    // The level ends with its last game; its winners play the next one.
    const QString level = game.level;
    // Winners are gathered in the order of their games, which keeps the bracket: those of the
    // first two games meet next. While a game of the level is still open the function ends here,
    // and the last result to come in carries on.
    std::vector<int> winners;
    for (const Tournament::Game& each : t->games) {
        if (each.level != level) continue;
        if (each.winner < 0) return;
        winners.push_back(each.winner);
    }
    // A level with a single game was the final.
    if (winners.size() == 1) {
        finish(*t, winners.front());
        return;
    }
    // Not inside the finished table's own call: the next level starts on the next turn.
    auto& timer = m_timers[timerKey(t->id, 0)];
    // The slot used for filling is free again, since registration() refuses before reaching its
    // timer once the tournament has started.
    if (!timer) timer = std::make_unique<platform::ScopedTimer>();
    // The winners are copied into the callback and the tournament is looked up by id, as it may be
    // gone by then.
    timer->callLater(0, [this, id = t->id, winners] {
        for (Tournament& each : m_tournaments)
            if (each.id == id) startLevel(each, winners);
    });
}

// Called once the final has a winner, so the walk below finds a decided result in each game.
void TournamentService::finish(Tournament& t, int champion) {
    t.state = QStringLiteral("Finished");
    t.finishDate = t.startDate;
    // Places by the level each player went out at: the champion first, the final's loser second.
    int place = 1;
    Tournament::Player& winner = t.players[static_cast<size_t>(champion)];
    winner.place = place++;
    winner.prize = t.prize;
    // Games are appended level by level, so going backwards meets the final first. With games 0-1,
    // 2-3 and 0-3 won by 0, 3 and 0, player 3 is placed second, 2 third and 1 fourth; losers of
    // the same level do not share a place.
    for (auto game = t.games.rbegin(); game != t.games.rend(); ++game) {
        const int loser = game->winner == game->white ? game->black : game->white;
        t.players[static_cast<size_t>(loser)].place = place++;
    }
    // A sandbox champion has no account; its prize is only shown.
    if (winner.user) m_balances.give(*winner.user, t.prize);
    m_log.line(QStringLiteral("tournament id=%1 finished winner=%2 prize=%3").arg(t.id).arg(winner.name).arg(t.prize));
    // Sent after the places and the prize are set, so each entry is final.
    for (const Tournament::Player& player : t.players)
        sendToWatchers(Events::UPDATE_TOURNAMENT_PLAYER_INFO, Json{{"TournamentPlayerInfo", playerEntry(t, player)}});
    sendToWatchers(Events::INVALIDATE_TOURNAMENT, Json{{"Tournament", record(t)}});
    Json results = Json::array();
    for (const Tournament::Player& player : t.players) results.push_back(playerEntry(t, player));
    // Persons knocked out earlier get the results as well, if they are still watching.
    for (const Tournament::Player& player : t.players)
        if (player.user)
            sendToUser(player.name, Events::TOURNAMENT_RESULTS,
                       Json{{"TournamentId", t.id}, {"TournamentResults", results}});
}

// --- records ------------------------------------------------------------------------------------

int TournamentService::registrationStatus(const Tournament& t, const QString& userName) const {
    // Works out which action the user's button offers; the checks are the same ones registration()
    // makes, apart from the balance.
    const bool registered = std::any_of(t.players.begin(), t.players.end(), [&](const Tournament::Player& p) {
        return p.name == userName && p.state != Tournament::Canceled;
    });
    if (t.state == QStringLiteral("RegistrationOpened"))
        return registered ? UNREGISTER : t.registeredCount() < t.maxPlayers ? REGISTER : NONE;
    // After the start, only a player with an undecided game at a table can rejoin. Someone waiting
    // for the next level, or already out, gets NONE.
    if (t.state == QStringLiteral("Active") && !pendingTable(t, userName).isEmpty()) return REJOIN;
    return NONE;
}

// The table of the player's game that is not over yet, or empty.
QString TournamentService::pendingTable(const Tournament& t, const QString& userName) const {
    for (const Tournament::Game& game : t.games) {
        // Games between sandbox players have no table to open. A new level starts only after the
        // last one is decided, so a player has at most one open game and the first match is the
        // right one.
        if (game.winner >= 0 || game.tableId.isEmpty()) continue;
        for (const int seat : {game.white, game.black})
            if (t.players[static_cast<size_t>(seat)].name == userName) return game.tableId;
    }
    return {};
}

// The same row serves the list, the new-row event and the invalidate event, so a field added here
// reaches all three.
Json TournamentService::record(const Tournament& t) const {
    Json row = Json::object();
    row["TournamentId"] = t.id;
    row["Name"] = t.name.toStdString();
    row["State"] = t.state.toStdString();
    row["StartDate"] = t.startDate.toStdString();
    row["GameType"] = gameTypeName(t.variant).toStdString();
    row["BuyIn"] = money(t.buyIn).toStdString();
    row["Prize"] = money(t.prize).toStdString();
    row["Type"] = typeName(t.type).toStdString();
    row["TournamentType"] = t.type;
    row["CurrentPlayersCount"] = t.registeredCount();
    row["MaxPlayerCount"] = t.maxPlayers;
    return row;
}

Json TournamentService::playerEntry(const Tournament& t, const Tournament::Player& player) const {
    // The place stays 0 until finish() sets it, and the prize is an empty text unless there is
    // one.
    return Json{{"TournamentId", t.id},
                {"Player", Json{{"UserName", player.name.toStdString()}, {"Color", "green"}, {"State", player.state}}},
                {"Place", player.place},
                {"Prize", player.prize > 0 ? money(player.prize).toStdString() : std::string()}};
}

// Both player indexes must be set, as they are used without a check.
Json TournamentService::gameEntry(const Tournament& t, const Tournament::Game& game) const {
    auto seat = [&](int index) {
        const Tournament::Player& player = t.players[static_cast<size_t>(index)];
        return Json{{"UserName", player.name.toStdString()}, {"Color", "green"}, {"State", player.state}};
    };
    QString points;
    // The score is written from white's side and stays empty while the game is undecided.
    if (game.winner >= 0) points = game.winner == game.white ? QStringLiteral("1-0") : QStringLiteral("0-1");
    return Json{{"TournamentId", t.id},    {"TableId", game.tableId.toStdString()},
                {"Level", game.level.toStdString()}, {"State", game.state},
                {"Player1", seat(game.white)},       {"Player2", seat(game.black)},
                {"Points", points.toStdString()}};
}

// Tells the user's watching connections about a new balance, with the rank sent along; the balance
// itself is not changed here.
void TournamentService::balanceChanged(const QString& userName, double balance) {
    for (kit::ClientConnection* watcher : m_watchers)
        if (watcher->user() && watcher->user()->name == userName)
            watcher->sendEvent(Events::NEW_BALANCE, Json{{"Balance", balance}, {"Rank", watcher->user()->rank}});
}

void TournamentService::sendToWatchers(int eventCode, const Json& event) {
    // Goes through a copy, so a change to the watcher list during a send cannot upset the loop.
    const auto watchers = m_watchers;
    for (kit::ClientConnection* watcher : watchers) watcher->sendEvent(eventCode, event);
}

// Reaches each watching connection of the user, and nobody if there is none. A missed game start
// is made up for by watch(), which sends it again when the user joins the lobby.
void TournamentService::sendToUser(const QString& userName, int eventCode, const Json& event) {
    const auto watchers = m_watchers;
    for (kit::ClientConnection* watcher : watchers)
        if (watcher->user() && watcher->user()->name == userName) watcher->sendEvent(eventCode, event);
}

}  // namespace sandbox::backgammon
