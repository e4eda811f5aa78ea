/*
 * Runs the backgammon tables for logged-in clients: operation() answers or refuses a request
 * itself, or passes it to the table where the player sits. Hosted tables live in one map by id,
 * each with its sandbox opponent, its waiting offers and its joiner. An ordinary match goes from
 * create or join, through an acceptance, to a start; tournament tables come with both seats named
 * and skip the offers. A closed table is just marked finished and a later purge deletes it, so a
 * pointer to one must not be kept across a purge. Connections are borrowed, and disconnected() has
 * to run before one goes away.
 */
#include "backgammon/BackgammonService.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "backgammon/BackgammonTable.h"
#include "backgammon/SandboxOpponent.h"
#include "kit/Balances.h"
#include "kit/ClientConnection.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::backgammon {

using link::Json;
using link::JsonFields;

// One offer to join an owner's table, waiting for the owner's answer.
struct JoinOffer {
    // Serves as the offer's key: the owner's answer names the player, and offerOf() finds the
    // entry by it. For the sandbox opponent it is the name from the settings.
    QString name;
    const kit::SandboxUser* user = nullptr;       // null for the sandbox opponent
    kit::ClientConnection* connection = nullptr;  // null for the sandbox opponent
    std::optional<TableSettings> changed;         // the joiner's changed conditions, if any
};

// A table and its sandbox opponent, which owns the open tables' copies and may offer to join
// a player's table. A joiner at an open table takes seat 1 at once; at a player's table the
// offers wait for the owner, and the accepted one takes seat 1. The match starts at the
// joiner's JOIN_GAME (at once for the sandbox opponent).
struct BackgammonService::Hosted {
    // The callbacks set here capture this object's address, so a Hosted must stay where it was
    // built. host() makes it on the heap and moves just the pointer into the map.
    Hosted(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log, int pauseMs,
           bool opponentOwns)
        : table(std::move(settings), random, log), opponentOwns(opponentOwns) {
        opponent = std::make_unique<SandboxOpponent>(table, random, pauseMs);
        table.onOpponentTurn = [this](int seat) { opponent->turn(seat); };
        table.onOpponentOffer = [this](int seat) { opponent->offer(seat); };
        table.onOpponentMatchEnd = [this](int seat) { opponent->matchEnded(seat); };
        // Sets a flag instead of erasing the table, because the callback is a member of that
        // table: erasing here would destroy both the table and the running function.
        // purgeFinished() does the erasing later.
        table.onClosed = [this] { finished = true; };
    }
    bool hasJoiner() const { return !joiner.isEmpty(); }
    // The pointer leads into the offers vector, so adding, erasing or clearing offers makes it
    // invalid. answerJoinOffer() copies what it needs before it changes the list. Returns null
    // when no offer bears the name.
    JoinOffer* offerOf(const QString& name) {
        for (JoinOffer& offer : offers)
            if (offer.name == name) return &offer;
        return nullptr;
    }

    // Declared before the opponent, which is built from it and therefore has to be destroyed
    // first. Members are destroyed in reverse order, so swapping the two would leave the opponent
    // with a dead table.
    BackgammonTable table;
    std::unique_ptr<SandboxOpponent> opponent;
    bool opponentOwns;
    std::vector<JoinOffer> offers;  // open offers to the owner, oldest first
    QString joiner;                 // the player in seat 1 (before the start too), or empty
    bool accepted = false;          // seat 1 may start the match
    // Set through the table's onClosed. The entry stays in the map until the next purge, which is
    // why lookups and loops over the map test this flag.
    bool finished = false;
};

BackgammonService::BackgammonService(ServiceSettings settings, kit::RandomSource& random, kit::ServerLog& log)
    : m_settings(std::move(settings)), m_random(random), m_log(log) {}

// Defined here rather than in the header because the map owns Hosted objects, and that type is
// complete in this file alone.
BackgammonService::~BackgammonService() = default;

// Deletes the closed tables, and with them the targets of any Hosted or table pointer taken
// earlier. Call it at the start of a request or once such pointers are done with, not from a
// table's callback.
void BackgammonService::purgeFinished() {
    std::erase_if(m_tables, [](const auto& entry) { return entry.second->finished; });
}

// Looks through the seats of all tables before the offers, so a seat wins over an offer. A person
// who merely has an offer waiting is therefore found too, with seatOf() still negative at that
// table; callers that need a seat must check it. The sandbox opponent's offers have no user and
// are passed over.
BackgammonService::Hosted* BackgammonService::hostedOf(const QString& userName) {
    for (auto& [id, hosted] : m_tables)
        if (!hosted->finished && hosted->table.seatOf(userName) >= 0) return hosted.get();
    for (auto& [id, hosted] : m_tables) {
        if (hosted->finished) continue;
        for (const JoinOffer& offer : hosted->offers)
            if (offer.user && offer.name == userName) return hosted.get();
    }
    return nullptr;
}

// The result may be a table where the user has just an offer, so tableOperation() and
// rejoinTable() test seatOf() before they act on it.
BackgammonTable* BackgammonService::tableOf(const QString& userName) {
    Hosted* hosted = hostedOf(userName);
    return hosted ? &hosted->table : nullptr;
}

// Lists what a player can join: waiting tables of people first, then the standing tables from the
// settings. A table made in the lobby has no owner connection until the owner opens it with
// JOIN_GAME, and stays hidden until then. The sandbox opponent's hosted copies are left out, as
// each was made for one joiner.
std::vector<ListedTable> BackgammonService::listedTables() const {
    std::vector<ListedTable> listed;
    for (auto it = m_tables.rbegin(); it != m_tables.rend(); ++it) {
        const Hosted& hosted = *it->second;
        const TableSeat& owner = hosted.table.seat(0);
        if (hosted.finished || hosted.opponentOwns || hosted.hasJoiner() || !owner.connection ||
            hosted.table.phase() != BackgammonTable::Phase::Waiting)
            continue;
        listed.push_back({hosted.table.settings(), owner.name, owner.rank, {}, 0});
    }
    // Newest first: ids grow, but "1010" sorts before "999" as text.
    std::stable_sort(listed.begin(), listed.end(), [](const ListedTable& a, const ListedTable& b) {
        return a.settings.id.toInt() > b.settings.id.toInt();
    });
    // The standing tables stay listed however many people join them, since joinOpenTable() hosts a
    // copy under a new id and leaves the entry as it is.
    for (const TableSettings& open : m_settings.openTables)
        listed.push_back({open, m_settings.opponentName, m_settings.opponentRank, {}, 0});
    return listed;
}

// Lists the matches under way. Matches at the sandbox opponent's copies count here, unlike in
// listedTables(), while tournament tables are left out, as are tables still waiting and those
// whose match is over.
std::vector<ListedTable> BackgammonService::takenTables() const {
    std::vector<ListedTable> taken;
    for (const auto& [id, hosted] : m_tables) {
        const BackgammonTable& table = hosted->table;
        const auto phase = table.phase();
        if (hosted->finished || table.settings().tournament || phase == BackgammonTable::Phase::Waiting ||
            phase == BackgammonTable::Phase::Ended || phase == BackgammonTable::Phase::Finished)
            continue;
        taken.push_back({table.settings(), table.seat(0).name, table.seat(0).rank, table.seat(1).name,
                         table.seat(1).rank});
    }
    std::stable_sort(taken.begin(), taken.end(), [](const ListedTable& a, const ListedTable& b) {
        return a.settings.id.toInt() > b.settings.id.toInt();
    });
    return taken;
}

// Searches the standing tables of the settings, which are not in the map of hosted tables. Null
// means the id has to be looked up there instead.
const TableSettings* BackgammonService::openTable(const QString& id) const {
    for (const auto& table : m_settings.openTables)
        if (table.id == id) return &table;
    return nullptr;
}

// Gives the table a fresh id in place of whatever the settings carried, wires its callbacks and
// stores it. The seats are still empty on return, and the caller fills them. The reference
// outlives later insertions because the map holds pointers; a purge after the table closes ends
// it.
BackgammonService::Hosted& BackgammonService::host(TableSettings settings, bool withOpponent) {
    settings.id = QString::number(m_nextTableId++);
    settings.nextGamePauseMs = m_settings.nextGamePauseMs;
    // Copied now because the settings are moved into the table below, and the id is still needed
    // as the map key.
    const QString id = settings.id;
    auto hosted = std::make_unique<Hosted>(std::move(settings), m_random, m_log, m_settings.opponentPauseMs,
                                           withOpponent);
    Hosted& raw = *hosted;
    // The default for ordinary tables, kept until the match starts; hostTournamentTable() replaces
    // it with one that does nothing.
    raw.table.onLeftBeforeStart = [this, &raw](int seat) { leftBeforeStart(raw, seat); };
    raw.opponent->setDoubles(m_settings.opponentDoubles);
    raw.opponent->setSurrenders(m_settings.tableOptions.opponentSurrenders);
    raw.table.setOptions(m_settings.tableOptions);
    raw.table.setChaos(m_settings.chaos);
    // Without a balance store the amount from the user's own record is used, and moveMoney below
    // then moves nothing.
    raw.table.balanceOf = [this](const kit::SandboxUser& user) {
        return m_balances ? m_balances->of(user) : user.balance;
    };
    // A null loser or winner is a side without an account. A null loser lets the winner receive
    // the full amount, and a null winner means the loser's payment goes to nobody.
    raw.table.moveMoney = [this](const kit::SandboxUser* winner, const kit::SandboxUser* loser, double amount) {
        if (!m_balances || amount <= 0) return;
        // A loser without the whole amount pays what is left.
        const double paid = loser ? std::min(amount, m_balances->of(*loser)) : amount;
        // Takes before it gives, so a failed take pays the winner nothing. With an amount of 50
        // and a loser who holds 30, paid is 30: the loser ends at 0 and the winner gains 30, not
        // 50.
        if (loser && !m_balances->take(*loser, paid)) return;
        if (winner) m_balances->give(*winner, paid);
    };
    m_tables.emplace(id, std::move(hosted));
    return raw;
}

void BackgammonService::loggedIn(kit::ClientConnection&) {
    purgeFinished();
}

// The purge comes first so that no handler below meets a table that closed since the last request.
// The request's fields sit under member "1"; the whole parameters go on to tableOperation() as
// well, because PLAY_AGAIN keeps its answer outside that member.
void BackgammonService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    purgeFinished();
    const Json& fields = JsonFields::member(parameters, "1");
    const QString user = connection.user()->name;
    switch (code) {
        case Operations::CREATE_TABLE:
            createTable(connection, fields, false, connection.user()->balance);
            return;
        case Operations::JOIN_TABLE:
            // The type is tested before the value is read, so a missing or non-boolean flag counts
            // as false and the join goes ahead on the owner's own terms.
            joinTable(connection, JsonFields::text(fields, "TableId"),
                      JsonFields::member(fields, "IsReCreateTable").is_boolean() &&
                          fields["IsReCreateTable"].get<bool>());
            return;
        case Operations::JOIN_GAME_CONFIRMATION:
            answerJoinOffer(connection, fields);
            return;
        case Operations::JOIN_GAME:
            joinGame(connection);
            return;
        case Operations::REJOIN_TABLE:
            rejoinTable(connection);
            return;
        case Operations::RECREATE_TABLE:
            recreateTable(connection, fields);
            return;
        case Operations::GUEST_JOIN:
            guestJoin(connection, JsonFields::text(fields, "TableId"));
            return;
        case Operations::NEW_ROLL:
        case Operations::NEW_ACTION:
        case Operations::SURRENDER:
        case Operations::SURRENDER_CONFIRMATION:
        case Operations::DOUBLE:
        case Operations::DOUBLE_CONFIRMATION:
        case Operations::PLAY_AGAIN:
        case Operations::START_TABLE_CREATION:
            tableOperation(connection, code, parameters);
            return;
        case Operations::FLASH_ERROR:
            // Client diagnostics: acknowledged, never logged (they may carry anything).
            connection.respond(code);
            return;
        default:
            connection.refuse(code, kImpossibleAction);
            return;
    }
}

// The operations of a seated player, routed to the player's table.
void BackgammonService::tableOperation(kit::ClientConnection& connection, int code, const Json& parameters) {
    const QString user = connection.user()->name;
    BackgammonTable* table = tableOf(user);
    const int seat = table ? table->seatOf(user) : -1;
    // A negative seat covers both no table and a mere offer. The connection must also be the one
    // recorded for the seat, so a second link of the same user cannot play until it has taken the
    // seat over by rejoining.
    if (seat < 0 || table->seat(seat).connection != &connection) {
        connection.refuse(code, kImpossibleAction);
        return;
    }
    const Json& fields = JsonFields::member(parameters, "1");
    // A missing or non-boolean answer reads as false, so a malformed reply to a double or a
    // surrender counts as a refusal.
    auto flag = [](const Json& object, const char* name) {
        const Json& value = JsonFields::member(object, name);
        return value.is_boolean() && value.get<bool>();
    };
    switch (code) {
        case Operations::NEW_ROLL:
            table->roll(seat);
            return;
        case Operations::NEW_ACTION:
            table->action(seat, JsonFields::text(fields, "Moves"));
            return;
        case Operations::SURRENDER:
            table->offerSurrender(seat, JsonFields::integer(JsonFields::member(fields, "Score")));
            return;
        case Operations::SURRENDER_CONFIRMATION:
            table->answerSurrender(seat, flag(fields, "Accept"));
            return;
        case Operations::DOUBLE:
            table->offerDouble(seat, flag(fields, "IsContrDouble"));
            return;
        case Operations::DOUBLE_CONFIRMATION:
            table->answerDouble(seat, flag(fields, "Accept"));
            return;
        case Operations::PLAY_AGAIN:
            // The answer is the one member "0" of the parameters, not a field object.
            table->playAgain(seat, flag(parameters, "0"));
            return;
        case Operations::START_TABLE_CREATION: {
            const TableSeat& other = table->seat(1 - seat);
            // Remembers whom to offer the next table to; createTable() uses the entry when this
            // player makes one. A sandbox opponent has no connection and is not noted. The stored
            // pointer stays usable because disconnected() removes entries that point to a closing
            // link.
            if (table->phase() == BackgammonTable::Phase::Ended && other.connection)
                m_offerAgainTo[user] = other.connection;
            table->startTableCreation(seat);
            return;
        }
        default:
            connection.refuse(code, kImpossibleAction);
            return;
    }
}

// A guest watches a table in play: the answer carries its table data, then its board events.
void BackgammonService::guestJoin(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    // Frees a player whose own match has ended, who would otherwise be refused below as still
    // seated. It may purge tables, so the lookup by id has to come after it.
    leaveEndedTable(user);
    const auto it = m_tables.find(tableId);
    // Someone seated anywhere, or with an offer waiting, cannot watch. The table must have been
    // made viewable and be past waiting, as there is no match to show before that.
    if (it == m_tables.end() || it->second->finished || hostedOf(user) ||
        !it->second->table.settings().isView ||
        it->second->table.phase() == BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("watch user=%1 table=%2 refused (no table in play to watch)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Operations::GUEST_JOIN, kTableIsNotPresent);
        return;
    }
    BackgammonTable& table = it->second->table;
    table.watch(connection);
    m_log.line(QStringLiteral("watch user=%1 table=%2 accepted").arg(user, table.id()));
    connection.respond(Operations::GUEST_JOIN, Json{{"Table", table.guestData()}});
}

// --- a player's own table --------------------------------------------------------------------

void BackgammonService::leaveEndedTable(const QString& userName) {
    // A table whose match has ended still holds its players. Asking for another table counts as
    // leaving it, so create, join and watch call this first; otherwise hostedOf() would report the
    // player as taken. It ends with a purge, so fetch Hosted pointers after the call.
    Hosted* hosted = hostedOf(userName);
    if (hosted && hosted->table.phase() == BackgammonTable::Phase::Ended)
        hosted->table.leaveAfterMatch(hosted->table.seatOf(userName));
    purgeFinished();
}


// The conditions a create or re-create form sends; false when the stake is no amount.
bool BackgammonService::readConditions(const Json& fields, TableSettings& settings) {
    // A bad stake returns before anything is written, leaving the settings untouched. The other
    // fields fall back to a default instead of failing: a limit below the stake becomes the stake,
    // a length outside 1 to 25 becomes 1, and an unknown time type becomes 1. With stake 5, limit
    // 3 and score 30, the result is stake 5, limit 5 and a single game.
    const double stake = JsonFields::number(JsonFields::member(fields, "Stake"));
    if (!std::isfinite(stake) || stake < 0) return false;
    settings.stake = stake;
    const double limit = JsonFields::number(JsonFields::member(fields, "Limit"));
    settings.limit = std::isfinite(limit) && limit >= stake ? limit : stake;
    const int score = JsonFields::integer(JsonFields::member(fields, "Score"));
    settings.matchLength = score >= 1 && score <= 25 ? score : 1;
    // A series plays for its stake: its limit field carries the series length.
    if (settings.matchLength > 1) settings.limit = stake;
    settings.rules = kit::ServerLog::field(JsonFields::text(fields, "Rules"), 16);
    const int timeType = JsonFields::integer(JsonFields::member(fields, "TimeTypeId"));
    settings.timeType = timeType >= 1 && timeType <= 3 ? timeType : 1;
    const Json& isView = JsonFields::member(fields, "IsView");
    // Absent means viewable, the opposite of the other flags here: a table is closed to guests
    // just when the form sends an explicit false.
    settings.isView = !isView.is_boolean() || isView.get<bool>();
    return true;
}

// The player's own text is put in last on purpose. QString::arg replaces the lowest remaining
// marker, so a "%1" typed into the terms would swallow a value filled in after it. For the same
// reason callers pass this result in a single multi-argument arg call.
QString BackgammonService::describeConditions(const TableSettings& settings) {
    return QStringLiteral("games=%1 stake=%2 limit=%3 time=%4 terms=\"%5\"")
        .arg(settings.matchLength)
        .arg(settings.stake)
        .arg(settings.limit)
        .arg(settings.timeType)
        .arg(settings.rules);
}

// --- a player's own table --------------------------------------------------------------------

void BackgammonService::createFromLobby(kit::ClientConnection& connection, const Json& fields, double balance) {
    // Takes the balance from its caller and sends it back in the answer. The connection here does
    // not become the owner's link to the table; that is set when the owner opens the table with
    // JOIN_GAME.
    purgeFinished();
    createTable(connection, JsonFields::member(fields, "1"), true, balance);
}

// First clears what may still hold the player, then checks the form, and hosts a table once
// everything has passed, so a refused request leaves no new table behind. The purges come before
// any reference to the new table exists.
void BackgammonService::createTable(kit::ClientConnection& connection, const Json& fields, bool fromLobby,
                                    double balance) {
    const kit::SandboxUser* user = connection.user();
    leaveEndedTable(user->name);
    // A table made from the lobby and never opened gives way to the owner's next one.
    if (Hosted* stale = hostedOf(user->name); stale && stale->table.phase() == BackgammonTable::Phase::Waiting &&
                                              stale->table.seatOf(user->name) == 0 &&
                                              !stale->table.seat(0).connection) {
        stale->table.abandon(QStringLiteral("%1 made another table").arg(user->name));
        // The purge may delete the table that stale points to, so stale must not be used after
        // this.
        purgeFinished();
    }
    const int gameType = JsonFields::integer(JsonFields::member(fields, "GameTypeId"));
    // The first standing table serves as a template for what the form does not send, such as the
    // wait time. The form's conditions, the variant and the change flag are then written over it,
    // and host() replaces the id.
    TableSettings settings = m_settings.openTables.empty() ? TableSettings{} : m_settings.openTables.front();
    // The range 1 to 3 is what makes the cast to Variant below valid and keeps tableRecord()
    // inside its array of names. The last test also refuses a player who has an offer waiting at
    // someone else's table.
    if (gameType < 1 || gameType > 3 || !readConditions(fields, settings) || hostedOf(user->name)) {
        m_log.line(
            QStringLiteral("create user=%1 refused (bad conditions or already seated)").arg(user->name));
        connection.refuse(Operations::CREATE_TABLE, kBadParameters);
        return;
    }
    // A stake equal to the balance passes: with 20 in hand a stake of 20 is accepted and 21 is
    // refused.
    if (settings.stake > balance) {
        m_log.line(QStringLiteral("create user=%1 refused (balance below the stake)").arg(user->name));
        connection.refuse(Operations::CREATE_TABLE, kInsufficientBalance);
        return;
    }
    settings.variant = static_cast<Variant>(gameType);
    const Json& allowChange = JsonFields::member(fields, "IsAllowChange");
    settings.allowChange = allowChange.is_boolean() && allowChange.get<bool>();
    Hosted& hosted = host(settings, false);
    TableSeat& owner = hosted.table.seat(0);
    owner.name = user->name;
    owner.user = user;
    // A null connection marks a lobby-made table as not opened yet. listedTables() hides it
    // because of this, and the check for a stale table above recognises it the same way.
    owner.connection = fromLobby ? nullptr : &connection;
    owner.rank = user->rank;
    owner.avatarId = user->avatarId;
    m_log.line(QStringLiteral("create user=%1 table=%2 variant=%3 %4%5")
                   .arg(user->name, hosted.table.id(), variantName(settings.variant), describeConditions(settings),
                        fromLobby ? QStringLiteral(" from the lobby") : QString()));
    Json answer{{"TableId", hosted.table.id().toStdString()}};
    if (fromLobby) answer["Balance"] = balance;
    connection.respond(Operations::CREATE_TABLE, answer);
    // After a match whose player asked for a new table, the other player is offered it.
    const auto again = m_offerAgainTo.find(user->name);
    if (again != m_offerAgainTo.end()) {
        // The entry is removed before the event goes out, so one request for a new table leads to
        // one offer and later tables are not offered again.
        kit::ClientConnection* other = again->second;
        m_offerAgainTo.erase(again);
        m_log.line(QStringLiteral("create table=%1 offered again to %2").arg(hosted.table.id(), other->user()->name));
        other->sendEvent(Events::RECREATE_TABLE, Json{{"Table", tableRecord(hosted)}});
    }
}

// A table as the create form reads it when the table is offered again.
Json BackgammonService::tableRecord(const Hosted& hosted) const {
    const TableSettings& settings = hosted.table.settings();
    const TableSeat& owner = hosted.table.seat(0);
    const bool series = settings.matchLength > 1;
    // Indexed by the variant's number, which starts at 1; the empty entry fills place 0.
    static const char* const kVariations[] = {"", "Georgian", "European", "Long"};
    Json record = Json::object();
    record["TableId"] = settings.id.toStdString();
    record["IsAllowChange"] = settings.allowChange;
    record["Player1"] = Json{{"UserName", owner.name.toStdString()},
                             {"Rank", owner.rank},
                             {"State", ""},
                             {"Color", "green"}};
    record["Type"] = series ? QStringLiteral("Series (%1)").arg(settings.matchLength).toStdString()
                            : std::string("Single");
    // A single game shows both amounts, a series just the stake, since readConditions() makes its
    // limit equal to the stake. Stake 5 with limit 20 gives "5 (20) GEL"; a series of 7 at stake 5
    // gives "Series (7)" and "5 GEL".
    record["Stake"] = (series ? QStringLiteral("%1 GEL").arg(settings.stake)
                              : QStringLiteral("%1 (%2) GEL").arg(settings.stake).arg(settings.limit))
                          .toStdString();
    record["Variation"] = kVariations[static_cast<int>(settings.variant)];
    record["Speed"] = settings.timeType;
    record["Rules"] = settings.rules.toStdString();
    return record;
}

// A joiner's changed conditions for a table that allows changes; the join offer that follows
// (JOIN_TABLE with IsReCreateTable) carries them to the owner.
void BackgammonService::recreateTable(kit::ClientConnection& connection, const Json& fields) {
    const kit::SandboxUser* user = connection.user();
    const QString tableId = JsonFields::text(fields, "TableId");
    const auto it = m_tables.find(tableId);
    const bool open = it != m_tables.end() && !it->second->finished && !it->second->opponentOwns &&
                      !it->second->hasJoiner() && it->second->table.phase() == BackgammonTable::Phase::Waiting;
    if (!open) {
        m_log.line(QStringLiteral("recreate user=%1 table=%2 refused (no such open table)")
                       .arg(user->name, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Operations::RECREATE_TABLE, kTableIsNotPresent);
        return;
    }
    // A copy of the owner's settings: it keeps the table's id, which joinTable() compares later,
    // and the table itself stays as it is until the owner accepts the changed terms.
    TableSettings changed = it->second->table.settings();
    if (!changed.allowChange || !readConditions(fields, changed)) {
        m_log.line(QStringLiteral("recreate user=%1 table=%2 refused (%3)")
                       .arg(user->name, tableId,
                            changed.allowChange ? QStringLiteral("bad conditions")
                                                : QStringLiteral("the table allows no changes")));
        // readConditions() does not touch allowChange, so the flag still tells which of the two
        // tests failed: set means bad conditions, clear means the table takes no changes.
        connection.refuse(Operations::RECREATE_TABLE, changed.allowChange ? kBadParameters : kImpossibleAction);
        return;
    }
    if (changed.stake > user->balance) {
        connection.refuse(Operations::RECREATE_TABLE, kInsufficientBalance);
        return;
    }
    // One entry for each user, so a second change replaces the first. The entry waits for the
    // user's next join and is dropped if the link closes.
    m_changedOffers[user->name] = changed;
    m_log.line(QStringLiteral("recreate user=%1 table=%2 %3").arg(user->name, tableId, describeConditions(changed)));
    connection.respond(Operations::RECREATE_TABLE, Json{{"TableId", tableId.toStdString()}});
}

// Valid just for the player in seat 0 of a waiting table without a joiner, and for a name that has
// an offer there. A refusal removes that one offer and leaves the table open. An acceptance turns
// down the rest, applies the agreed terms and fills seat 1.
void BackgammonService::answerJoinOffer(kit::ClientConnection& connection, const Json& fields) {
    const QString ownerName = connection.user()->name;
    Hosted* hosted = hostedOf(ownerName);
    const bool accepted =
        JsonFields::member(fields, "Accepted").is_boolean() && fields["Accepted"].get<bool>();
    JoinOffer* offer = hosted ? hosted->offerOf(JsonFields::text(fields, "UserName")) : nullptr;
    if (!hosted || hosted->table.seatOf(ownerName) != 0 || !offer || hosted->hasJoiner() ||
        hosted->table.phase() != BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("join owner=%1 answer refused (no such offer)").arg(ownerName));
        connection.refuse(Operations::JOIN_GAME_CONFIRMATION, kImpossibleAction);
        return;
    }
    connection.respond(Operations::JOIN_GAME_CONFIRMATION);
    // Copied because offer points into the list. While erase_if shifts the entries, a name read
    // through the pointer could turn into another player's.
    const QString name = offer->name;
    m_log.line(QStringLiteral("join table=%1 owner=%2 %3 %4")
                   .arg(hosted->table.id(), ownerName,
                        accepted ? QStringLiteral("accepted") : QStringLiteral("refused"), name));
    if (!accepted) {
        // Answer 2 tells the joiner of a refusal; an accepted one gets 1. The sandbox opponent has
        // no connection to tell.
        if (offer->connection)
            offer->connection->sendEvent(Events::START_GAME_CONFIRMATION, Json{{"Answer", 2}});
        std::erase_if(hosted->offers, [&](const JoinOffer& each) { return each.name == name; });
        return;
    }
    // A full copy, since clearing the list below destroys the entry that offer points to.
    const JoinOffer taken = *offer;
    // The other offers are turned down: the table is taken.
    for (const JoinOffer& other : hosted->offers) {
        if (other.name == name) continue;
        m_log.line(QStringLiteral("join table=%1 owner=%2 refused %3 (the table is taken)")
                       .arg(hosted->table.id(), ownerName, other.name));
        if (other.connection) other.connection->sendEvent(Events::START_GAME_CONFIRMATION, Json{{"Answer", 2}});
    }
    hosted->offers.clear();
    // The joiner's terms replace the owner's before the table can start, so the match is played
    // for what the owner agreed to.
    if (taken.changed) hosted->table.setConditions(*taken.changed);
    TableSeat& joiner = hosted->table.seat(1);
    hosted->accepted = true;
    if (!taken.user) {
        joiner.name = m_settings.opponentName;
        joiner.rank = m_settings.opponentRank;
        hosted->joiner = joiner.name;
        hosted->table.start();
        return;
    }
    // An offer with a user has a connection too, as joinTable() fills in both. The match does not
    // start here: with accepted set, joinGame() lets this player start it.
    seatJoiner(*hosted, *taken.connection);
    taken.connection->sendEvent(Events::START_GAME_CONFIRMATION, Json{{"Answer", 1}});
}

// --- joining ---------------------------------------------------------------------------------

void BackgammonService::joinTable(kit::ClientConnection& connection, const QString& tableId, bool withChanges) {
    const QString user = connection.user()->name;
    // Must come before the check for a seat, or a player whose last match is over would be refused
    // as already seated.
    leaveEndedTable(user);
    if (Hosted* seated = hostedOf(user)) {
        // hostedOf() also finds a player with just an offer waiting, so the seat is checked too.
        // That player, or one at a table still waiting, gets the plain refusal below, which limits
        // a person to one open offer at a time.
        if (seated->table.seatOf(user) >= 0 && seated->table.phase() != BackgammonTable::Phase::Waiting) {
            // A player whose match is in play goes back to it: the answer names its table.
            m_log.line(QStringLiteral("join user=%1 table=%2 refused (must rejoin table=%3)")
                           .arg(user, kit::ServerLog::field(tableId, 32), seated->table.id()));
            connection.refuse(Operations::JOIN_TABLE, kMustRejoin, seated->table.id());
            return;
        }
        m_log.line(QStringLiteral("join user=%1 table=%2 refused (already seated)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Operations::JOIN_TABLE, kTableIsNotPresent);
        return;
    }
    // Standing tables are tried first; their ids are not keys of the hosted map, so the lookup
    // below would not find them.
    if (const TableSettings* open = openTable(tableId)) {
        joinOpenTable(connection, *open);
        return;
    }
    const auto it = m_tables.find(tableId);
    if (it == m_tables.end() || it->second->finished || it->second->opponentOwns || it->second->hasJoiner() ||
        it->second->table.phase() != BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("join user=%1 table=%2 refused (no such open table)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Operations::JOIN_TABLE, kTableIsNotPresent);
        return;
    }
    std::optional<TableSettings> changed;
    const auto stored = m_changedOffers.find(user);
    // Stored changes are used if the request asks for them and they were made for this table. They
    // are erased either way, so terms prepared for table 1005 are dropped, not applied, when the
    // player then joins 1007.
    if (stored != m_changedOffers.end()) {
        if (withChanges && stored->second.id == tableId) changed = stored->second;
        m_changedOffers.erase(stored);
    }
    offerToJoin(*it->second, JoinOffer{user, connection.user(), &connection, changed});
}

// Setting the joiner's name takes the table off the list and blocks further joins. It gives no
// leave to start: accepted is set by the callers, by the owner's answer at a player's table or
// after a pause at a standing one.
void BackgammonService::seatJoiner(Hosted& hosted, kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    TableSeat& joiner = hosted.table.seat(1);
    joiner.name = user->name;
    joiner.user = user;
    joiner.connection = &connection;
    joiner.rank = user->rank;
    joiner.avatarId = user->avatarId;
    hosted.joiner = user->name;
}

// The settings are passed apart from the table because a joiner with changed terms must see those
// terms, while the table still holds the owner's.
Json BackgammonService::joinAnswer(const Hosted& hosted, const TableSettings& settings, int avatarId) const {
    Json details = Json::object();
    details["Score"] = settings.matchLength;
    details["Limit"] = Json{{"Value", settings.limit}};
    details["Stake"] = Json{{"Value", settings.stake}};
    details["Rules"] = Json{{"Value", settings.rules.toStdString()}};
    details["IsView"] = Json{{"Value", settings.isView}};
    Json answer = Json::object();
    answer["AvatarId"] = avatarId;
    answer["OpponentAvatar"] = hosted.table.seat(0).avatarId;
    answer["WaitTime"] = settings.waitTime;
    answer["GameTypeId"] = static_cast<int>(settings.variant);
    answer["BoardState"] = hosted.table.board().toBoardString().toStdString();
    answer["TableDetails"] = details;
    return answer;
}

// Hosts a private copy of the standing table with the sandbox opponent in seat 0, so several
// people can play the same standing table at once. The joiner is answered now and told of the
// acceptance later.
void BackgammonService::joinOpenTable(kit::ClientConnection& connection, const TableSettings& open) {
    Hosted& hosted = host(open, true);
    TableSeat& owner = hosted.table.seat(0);
    owner.name = m_settings.opponentName;
    owner.rank = m_settings.opponentRank;
    seatJoiner(hosted, connection);
    m_log.line(QStringLiteral("join user=%1 table=%2 variant=%3 new table=%4")
                   .arg(hosted.joiner, open.id, variantName(open.variant), hosted.table.id()));
    connection.respond(Operations::JOIN_TABLE,
                       joinAnswer(hosted, hosted.table.settings(), connection.user()->avatarId));
    // The owner accepts the offer after its pause.
    Hosted* raw = &hosted;
    raw->opponent->later([raw] {
        // The joiner may have left during the pause, so the state is checked again. The link is
        // read from the seat at this moment for the same reason, instead of being captured when
        // the join was made.
        if (raw->finished || !raw->hasJoiner()) return;
        // Until this is set, joinGame() refuses seat 1, so a joiner who asks to start before the
        // pause is over is turned away.
        raw->accepted = true;
        if (kit::ClientConnection* link = raw->table.seat(1).connection)
            link->sendEvent(Events::START_GAME_CONFIRMATION, Json{{"Answer", 1}});
    });
}

// Answers the joiner first, then records the offer and shows it to the owner. Seat 1 stays empty
// and further offers may come in until the owner accepts one.
void BackgammonService::offerToJoin(Hosted& hosted, JoinOffer offer) {
    const TableSeat& owner = hosted.table.seat(0);
    const TableSettings& own = hosted.table.settings();
    const TableSettings& terms = offer.changed ? *offer.changed : own;
    m_log.line(QStringLiteral("join user=%1 table=%2 offered to %3%4")
                   .arg(offer.name, hosted.table.id(), owner.name,
                        offer.changed ? QStringLiteral(" with ") + describeConditions(terms) : QString()));
    if (offer.connection)
        offer.connection->respond(Operations::JOIN_TABLE, joinAnswer(hosted, terms, offer.user->avatarId));
    // Each term with whether the joiner changed it from the owner's.
    auto term = [](const Json& value, bool changed) { return Json{{"Value", value}, {"Changed", changed}}; };
    Json detail = Json::object();
    // The flag compares the offered terms with the owner's. If the owner set 5 and the joiner
    // offers 10, the entry is Value 10 with Changed true; without changes both sides are the same
    // settings and each flag is false.
    detail["Stake"] = term(terms.stake, terms.stake != own.stake);
    detail["Limit"] = term(terms.limit, terms.limit != own.limit);
    detail["Score"] = terms.matchLength;
    detail["TimeTypeId"] = term(terms.timeType, terms.timeType != own.timeType);
    detail["Rules"] = term(terms.rules.toStdString(), terms.rules != own.rules);
    detail["IsView"] = Json{{"Value", terms.isView}};
    detail["color"] = "green";
    // Copied because the offer is moved into the list on the next line. The terms may refer into
    // the offer as well, so they must not be read after the move.
    const QString name = offer.name;
    // Stored before the owner hears of it, so that the owner's answer finds the offer in the list.
    hosted.offers.push_back(std::move(offer));
    if (owner.connection)
        owner.connection->sendEvent(
            Events::CONFIRM, Json{{"OfferorName", name.toStdString()}, {"OfferedTableDetail", detail}});
}

// The sandbox opponent offers to join a player's open table after its pause.
void BackgammonService::opponentOffersToJoin(Hosted& hosted) {
    Hosted* raw = &hosted;
    raw->opponent->later([this, raw] {
        // Everything is checked again after the pause, as the owner may have left or taken another
        // joiner. An owner who opens the table twice sets off two of these calls, and the test for
        // an existing offer stops a second one while the first still waits.
        if (raw->finished || raw->hasJoiner() || raw->table.phase() != BackgammonTable::Phase::Waiting ||
            raw->offerOf(m_settings.opponentName) || !raw->table.seat(0).connection)
            return;
        offerToJoin(*raw, JoinOffer{m_settings.opponentName, nullptr, nullptr, std::nullopt});
    });
}

void BackgammonService::joinGame(kit::ClientConnection& connection) {
    const kit::SandboxUser* user = connection.user();
    Hosted* hosted = hostedOf(user->name);
    const int seat = hosted ? hosted->table.seatOf(user->name) : -1;
    const bool waiting = hosted && hosted->table.phase() == BackgammonTable::Phase::Waiting;
    // Someone with just an offer has seat -1 and is refused, as is a joiner in seat 1 whom the
    // owner has not accepted. A match already in play is refused too; REJOIN_TABLE is the way back
    // to that.
    if (!waiting || seat < 0 || (seat == 1 && !hosted->accepted)) {
        m_log.line(QStringLiteral("join user=%1 refused (no table to open)").arg(user->name));
        connection.refuse(Operations::JOIN_GAME, kTableIsNotPresent);
        return;
    }
    // For a lobby-made table this is the owner's first link to it, and from here on listedTables()
    // shows it.
    hosted->table.seat(seat).connection = &connection;
    connection.respond(Operations::JOIN_GAME, Json{{"TableId", hosted->table.id().toStdString()},
                                                   {"Balance", user->balance},
                                                   {"AccountId", user->rank},
                                                   {"Limits", Json::array()}});
    // The owner opens the table and waits for offers; the accepted joiner starts the match.
    if (seat == 1) {
        hosted->table.start();
        return;
    }
    // A person can hold seat 0 of a tournament table, which is hosted with opponentOwns set. Both
    // its places are given out, so nobody offers to join.
    if (!hosted->opponentOwns) opponentOffersToJoin(*hosted);
}

// Names both seats at once, white in seat 0 and black in seat 1, and leaves the connections empty
// until the players come through joinTournamentGame(). Returns the new table's id, which that
// method needs.
QString BackgammonService::hostTournamentTable(TableSettings settings, const TournamentSeat& white,
                                              const TournamentSeat& black,
                                              std::function<void(int winnerSeat)> finished) {
    settings.tournament = true;
    settings.matchLength = std::max(settings.matchLength, 1);
    // Passing true keeps the table out of the list of open tables and makes joinTable() and
    // recreateTable() refuse it.
    Hosted& hosted = host(std::move(settings), true);
    const TournamentSeat* given[2] = {&white, &black};
    for (int s = 0; s < 2; ++s) {
        TableSeat& seat = hosted.table.seat(s);
        seat.name = given[s]->name;
        seat.user = given[s]->user;
        seat.rank = given[s]->rank;
        seat.avatarId = given[s]->user ? given[s]->user->avatarId : 0;
    }
    hosted.joiner = black.name;
    hosted.accepted = true;
    // A person who leaves before the start may still come back to the table.
    hosted.table.onLeftBeforeStart = [](int) {};
    BackgammonTable* table = &hosted.table;
    // Holds a plain pointer to the table, which is sound because the callback is the table's own
    // member and goes with it. The caller's function may be empty. It receives the winner's seat,
    // 0 for white and 1 for black.
    hosted.table.onFinished = [table, finished = std::move(finished)] {
        if (finished) finished(table->winner());
    };
    m_log.line(QStringLiteral("tournament table=%1 variant=%2 white=%3 black=%4")
                   .arg(hosted.table.id(), variantName(hosted.table.settings().variant), white.name, black.name));
    return hosted.table.id();
}

// False means the user has no seat at a tournament table with this id; nothing has been sent then,
// so the caller must answer. True means the request was dealt with here.
bool BackgammonService::joinTournamentGame(kit::ClientConnection& connection, const QString& tableId,
                                           double balance) {
    purgeFinished();
    const QString user = connection.user()->name;
    const auto it = m_tables.find(tableId);
    BackgammonTable* table = it == m_tables.end() || it->second->finished ? nullptr : &it->second->table;
    const int seat = table && table->settings().tournament ? table->seatOf(user) : -1;
    if (seat < 0) return false;
    if (table->phase() != BackgammonTable::Phase::Waiting) {
        // Back to a game in play: the table's rejoin.
        table->rejoin(seat, connection);
        return true;
    }
    table->seat(seat).connection = &connection;
    Json answer = Json::object();
    answer["Balance"] = balance;
    answer["StartTime"] = 0;
    // Player1Name is the player who asks, whichever seat that is: black in seat 1 sees their own
    // name first and white's second.
    answer["Table"] = Json{{"TableId", table->id().toStdString()},
                           {"Player1Name", table->seat(seat).name.toStdString()},
                           {"Player2Name", table->seat(1 - seat).name.toStdString()},
                           {"Score", table->settings().matchLength},
                           {"Stake", table->settings().stake},
                           {"Limit", table->settings().limit}};
    connection.respond(JOIN_TOURNAMENT_GAME, answer);
    m_log.line(QStringLiteral("tournament table=%1 user=%2 came").arg(table->id(), user));
    // The start waits until both seats count as present, so of two people the later one sets it
    // off. It follows the answer, so the client knows its table before anything the start sends.
    if (table->seat(0).present() && table->seat(1).present()) table->start();
    return true;
}

void BackgammonService::rejoinTable(kit::ClientConnection& connection) {
    const QString user = connection.user()->name;
    BackgammonTable* table = tableOf(user);
    const auto phase = table ? table->phase() : BackgammonTable::Phase::Finished;
    // A player who just has an offer, or whose table still waits, is refused: there is no match to
    // return to, and JOIN_GAME is what opens a waiting table. A table whose match has ended can
    // still be rejoined.
    if (!table || table->seatOf(user) < 0 || phase == BackgammonTable::Phase::Waiting) {
        m_log.line(QStringLiteral("rejoin user=%1 refused (no table in play)").arg(user));
        connection.refuse(Operations::REJOIN_TABLE, kTableIsNotPresent);
        return;
    }
    table->rejoin(table->seatOf(user), connection);
}

void BackgammonService::leftBeforeStart(Hosted& hosted, int seat) {
    // This branch puts a player's table back as it was before the joiner: seat 1 is empty, and
    // listedTables() shows it again while the owner is connected. In the other cases, an owner who
    // leaves or the joiner of a standing table's copy, the table has no further use and is closed
    // below.
    if (seat == 1 && !hosted.opponentOwns) {
        // An accepted joiner who left: the owner's table stays open.
        TableSeat& owner = hosted.table.seat(0);
        if (owner.connection)
            owner.connection->sendEvent(Events::REMOVE_PLAY_REQUEST,
                                        Json{{"UserName", hosted.joiner.toStdString()}});
        // Cleared after the event above, which still needs the name to tell the owner who has
        // gone.
        hosted.joiner.clear();
        hosted.accepted = false;
        hosted.table.seat(1).clearPlayer();
        return;
    }
    TableSeat& other = hosted.table.seat(1 - seat);
    if (other.connection) other.connection->sendEvent(Events::CANCEL_TABLE);
    for (const JoinOffer& offer : hosted.offers)
        if (offer.connection) offer.connection->sendEvent(Events::CANCEL_TABLE);
    hosted.offers.clear();
    hosted.table.abandon(QStringLiteral("%1 left before the start").arg(hosted.table.seat(seat).name));
}

void BackgammonService::disconnected(kit::ClientConnection& connection) {
    purgeFinished();
    // Must happen before the connection goes away, or createTable() would later send an offer
    // through a dead pointer.
    std::erase_if(m_offerAgainTo, [&](const auto& entry) { return entry.second == &connection; });
    // A link that closes before login has no user, and so no stored changes.
    if (const kit::SandboxUser* user = connection.user()) m_changedOffers.erase(user->name);
    // A table that closes during this loop is just marked finished by onClosed and stays in the
    // map, so the iteration holds. Purging in here would break it.
    for (auto& [id, hosted] : m_tables) {
        if (hosted->finished) continue;
        BackgammonTable& table = hosted->table;
        table.unwatch(connection);
        // An offer whose player left is withdrawn.
        for (const JoinOffer& offer : hosted->offers) {
            if (offer.connection != &connection) continue;
            m_log.line(QStringLiteral("join user=%1 table=%2 withdrawn (link dropped)").arg(offer.name, id));
            if (TableSeat& owner = table.seat(0); owner.connection)
                owner.connection->sendEvent(Events::REMOVE_PLAY_REQUEST,
                                            Json{{"UserName", offer.name.toStdString()}});
        }
        // Done after the loop above because erasing inside it would invalidate its iterator. The
        // sandbox opponent's offer has a null connection, so it never matches and stays.
        std::erase_if(hosted->offers, [&](const JoinOffer& offer) { return offer.connection == &connection; });
        for (int seat = 0; seat < 2; ++seat) {
            // What follows from a lost link is the table's business; here the seats are just
            // matched to the connection, and a seat already taken over by a newer link is left
            // alone.
            if (table.seat(seat).connection == &connection) table.dropped(seat);
        }
    }
}

}  // namespace sandbox::backgammon
