/*
 * Hosts the domino tables and turns client requests into calls on them. Seat 0 is the owner and
 * seat 1 the joiner; a table waits until the joiner is accepted and the match starts, and from
 * then on requests go to the table through tableOperation(). A user is found by name and may sit
 * at only one unfinished table, which the reserving and joining methods check first. Finished
 * tables are only flagged, then erased by purgeFinished() at the start of a later call, so
 * callbacks never destroy the table they run in.
 */
#include "domino/DominoService.h"

#include "domino/DominoProtocol.h"
#include "domino/DominoTable.h"
#include "domino/SandboxOpponent.h"
#include "kit/ClientConnection.h"
#include "kit/SandboxUser.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::domino {

using link::Json;
using Ops = DominoProtocol::Ops;
using Events = DominoProtocol::Events;
using ReturnCodes = DominoProtocol::ReturnCodes;
using Keys = DominoProtocol::Keys;
using link::JsonFields;

namespace {

// Clients may send a yes as true, as a nonzero number or as the text "true", and all three are
// accepted.
bool flag(const Json& fields, const char* key) {
    const Json& value = JsonFields::member(fields, key);
    if (value.is_boolean()) return value.get<bool>();
    return JsonFields::integer(value) != 0 || JsonFields::text(value) == QLatin1String("true");
}

}  // namespace

// A table, with the sandbox opponent in one seat: the owner's (seat 0) at an open table's copy,
// the joiner's (seat 1) when it joined a player's own table. The joiner's seat is taken at the
// join; the match starts when an accepted person connects to the game.
struct DominoService::Hosted {
    // The handlers capture this, so a Hosted must stay at one address; the map therefore holds it
    // through a unique_ptr. host() later replaces the onFinished handler with one that also
    // reports the table's id.
    Hosted(TableSettings settings, kit::RandomSource& random, kit::ServerLog& log, int pauseMs)
        : table(std::move(settings), random, log), opponent(table, random, pauseMs) {
        table.onOpponentTurn = [this](int seat) { opponent.turn(seat); };
        table.onFinished = [this] { finished = true; };
    }
    // Goes by the name, not the link, because the sandbox opponent has no link and a person's link
    // may be dropped while the seat is still theirs.
    bool hasJoiner() const { return !table.seat(1).name.isEmpty(); }

    // Must stay declared before opponent, whose constructor takes it: members are built in the
    // order of declaration.
    DominoTable table;
    SandboxOpponent opponent;
    // Such a table is private to its one player: it is not listed, cannot be joined by id, and
    // ends if that player leaves before the start.
    bool opponentOwns = false;
    bool accepted = false;         // the owner accepted the joiner
    bool opponentOffered = false;  // the sandbox opponent has asked to join once
    bool tournament = false;       // a tournament game, opened with START_TOURNAMENT_GAME
    bool finished = false;
};

DominoService::DominoService(ServiceSettings settings, kit::RandomSource& random, kit::ServerLog& log)
    : m_settings(std::move(settings)), m_random(random), m_log(log) {}

// Defined here, where Hosted is a complete type, because destroying the map's unique_ptr entries
// needs its destructor.
DominoService::~DominoService() = default;

// Erasing makes pointers and references to the finished tables dangle, so call this before looking
// a table up, not while one is in use.
void DominoService::purgeFinished() {
    std::erase_if(m_tables, [](const auto& entry) { return entry.second->finished; });
}

// A linear search over both seats of the unfinished tables. A finished table no longer holds its
// players, even before it is purged.
DominoService::Hosted* DominoService::hostedOf(const QString& userName) {
    for (auto& [id, hosted] : m_tables)
        if (!hosted->finished && hosted->table.seatOf(userName) >= 0) return hosted.get();
    return nullptr;
}

DominoTable* DominoService::tableOf(const QString& userName) {
    Hosted* hosted = hostedOf(userName);
    return hosted ? &hosted->table : nullptr;
}

// Builds a table from the lobby's or tournament's terms, or from the open table's settings when
// terms is null. A lobby table thus keeps its own stake and match points but runs on the open
// table's clocks. The caller must fill the seats, since both are empty on return.
DominoService::Hosted& DominoService::host(bool opponentOwns, const TableSettings* terms) {
    TableSettings settings = terms ? *terms : m_settings.openTable;
    // The lobby's terms name the match; the clocks are the server's at every table it deals.
    const TableSettings& clocks = m_settings.openTable;
    settings.actionTime = clocks.actionTime;
    settings.timeBank = clocks.timeBank;
    settings.holdTime = clocks.holdTime;
    settings.waitTime = clocks.waitTime;
    settings.nextHandPauseMs = clocks.nextHandPauseMs;
    settings.refusePlayEvery = clocks.refusePlayEvery;
    settings.opponentDoubles = clocks.opponentDoubles;
    settings.chaos = clocks.chaos;
    // Ids are consecutive numbers as text, which lets the lobby turn them into an integer RowId.
    settings.id = QString::number(m_nextTableId++);
    // Copied before settings is moved away; the finish handler and the map key both need it.
    const QString id = settings.id;
    auto hosted = std::make_unique<Hosted>(std::move(settings), m_random, m_log, m_settings.opponentPauseMs);
    // Stays valid after the unique_ptr moves into the map, because only the pointer moves and not
    // the table.
    Hosted& raw = *hosted;
    raw.opponentOwns = opponentOwns;
    raw.table.onLeftBeforeStart = [this, &raw](int seat) { leftBeforeStart(raw, seat); };
    raw.table.onFinished = [this, &raw, id] {
        // Set before the hook runs, so hostedOf() already treats the players as free inside it.
        raw.finished = true;
        if (onTableFinished) onTableFinished(id);
    };
    m_tables.emplace(id, std::move(hosted));
    return raw;
}

// Keep this list equal to the cases of handle(). A code missing here is refused by the lobby as
// unknown, and one missing there is refused as an invalid request.
bool DominoService::handles(int code) {
    switch (code) {
        case Ops::JOIN_TABLE:
        case Ops::CONFIRM_START:
        case Ops::CONNECT_GAME:
        case Ops::START_TOURNAMENT_GAME:
        case Ops::GAMBLER_ACTION:
        case Ops::GET_DOMINOE:
        case Ops::PLAY_AGAIN:
        case Ops::DOUBLE_REQUEST:
        case Ops::DOUBLE_RESPONSE:
        case Ops::FLASH_LOG:
        case Ops::CHANGE_STYLE:
        case Ops::TABLE_CLOSING:
            return true;
        default:
            return false;
    }
}

// A login does not put a player back at a table; that takes a CONNECT_GAME with the rejoin flag.
void DominoService::loggedIn(kit::ClientConnection&) {
    purgeFinished();
}

void DominoService::tablesChanged() const {
    if (onTablesChanged) onTablesChanged();
}

// Seats the owner by name with no connection, and connectGame() recognises the owner's first
// arrival by that null link. The seat keeps a pointer to owner, so the user must outlive its place
// at the table. Returns an empty id if the user is already seated.
QString DominoService::reserveTable(const kit::SandboxUser& owner, TableSettings terms) {
    purgeFinished();
    if (hostedOf(owner.name)) return QString();
    Hosted& hosted = host(false, &terms);
    hosted.table.seat(0).name = owner.name;
    hosted.table.seat(0).user = &owner;
    m_log.line(QStringLiteral("create user=%1 table=%2 from the lobby").arg(owner.name, hosted.table.id()));
    // Called directly because a reservation does not pass through operation(), which announces
    // changes for the other requests.
    tablesChanged();
    return hosted.table.id();
}

// The person takes seat 1 and the sandbox opponent owns the table, already accepted, so no join
// request is exchanged. The table never enters listings(), so no change is announced. The match
// waits for startTournamentGame().
QString DominoService::reserveTournamentTable(const kit::SandboxUser& player, TableSettings terms) {
    purgeFinished();
    if (hostedOf(player.name)) return QString();
    Hosted& hosted = host(true, &terms);
    hosted.tournament = true;
    hosted.accepted = true;
    hosted.table.seat(0).name = m_settings.opponentName;
    hosted.table.seat(1).name = player.name;
    hosted.table.seat(1).user = &player;
    m_log.line(QStringLiteral("tournament table=%1 user=%2").arg(hosted.table.id(), player.name));
    return hosted.table.id();
}

void DominoService::startTournamentGame(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    const auto it = m_tables.find(tableId);
    // The id must name an unfinished tournament table that has not started and where this user
    // holds seat 1. All other cases get the same refusal.
    if (it == m_tables.end() || it->second->finished || !it->second->tournament ||
        it->second->table.seatOf(user) != 1 || it->second->table.phase() != DominoTable::Phase::Waiting) {
        m_log.line(QStringLiteral("tournament game user=%1 table=%2 refused (no such game)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Ops::START_TOURNAMENT_GAME, ReturnCodes::TABLE_DESTROYED);
        return;
    }
    Hosted* raw = it->second.get();
    raw->table.seat(1).connection = &connection;
    connection.respondRecord(Ops::START_TOURNAMENT_GAME, Json{{Keys::TOURNAMENT_WAIT_TIME, 1}});
    // The start is delayed so that the answer goes out first. Conditions are tested again when the
    // pause ends, since the player may have dropped or the table may have finished meanwhile.
    raw->opponent.later([raw] {
        if (!raw->finished && raw->table.phase() == DominoTable::Phase::Waiting && raw->table.seat(1).connection)
            raw->table.start();
    });
}

std::vector<DominoService::Listing> DominoService::listings() const {
    std::vector<Listing> out;
    // The open table is a template and not an entry of m_tables. It is listed first in every call
    // and is never taken, because each join to it makes a new table.
    out.push_back({m_settings.openTable.id, m_settings.opponentName, QString(), m_settings.openTable});
    for (const auto& [id, hosted] : m_tables) {
        // A player's table stays listed while a joiner awaits the start, with both names, and
        // leaves the list once the match begins.
        if (hosted->finished || hosted->opponentOwns || hosted->table.phase() != DominoTable::Phase::Waiting)
            continue;
        out.push_back({id, hosted->table.seat(0).name, hosted->table.seat(1).name, hosted->table.settings()});
    }
    return out;
}

// Purging comes first, so that a finished table cannot block a new join and no handler holds a
// pointer across the erase. The change is announced even after a refusal, so listeners must work
// out for themselves whether anything differs.
void DominoService::operation(kit::ClientConnection& connection, int code, const Json& parameters) {
    purgeFinished();
    handle(connection, code, parameters);
    tablesChanged();
}

void DominoService::handle(kit::ClientConnection& connection, int code, const Json& parameters) {
    switch (code) {
        case Ops::JOIN_TABLE:
            joinTable(connection, JsonFields::text(parameters, Keys::TABLE_ID));
            return;
        case Ops::CONFIRM_START:
            answerJoin(connection, parameters);
            return;
        case Ops::CONNECT_GAME:
            connectGame(connection, flag(parameters, Keys::CUSTOM_BOOL));
            return;
        case Ops::START_TOURNAMENT_GAME:
            startTournamentGame(connection, JsonFields::text(parameters, Keys::TABLE_ID));
            return;
        case Ops::GAMBLER_ACTION:
        case Ops::GET_DOMINOE:
        case Ops::PLAY_AGAIN:
        case Ops::DOUBLE_REQUEST:
        case Ops::DOUBLE_RESPONSE:
            tableOperation(connection, code, parameters);
            return;
        case Ops::FLASH_LOG:
        case Ops::CHANGE_STYLE:
        case Ops::TABLE_CLOSING:
            // Client diagnostics and notices: acknowledged, never logged (they may carry anything).
            connection.respondRecord(code, Json::object());
            return;
        default:
            // No tournaments in the sandbox.
            connection.refuse(code, ReturnCodes::INVALID_REQUEST);
            return;
    }
}

void DominoService::tableOperation(kit::ClientConnection& connection, int code, const Json& fields) {
    const QString user = connection.user()->name;
    DominoTable* table = tableOf(user);
    const int seat = table ? table->seatOf(user) : -1;
    // The seat must belong to this very link, not just to this user name. After a rejoin on a new
    // link, requests from the old one are refused.
    if (seat < 0 || table->seat(seat).connection != &connection) {
        connection.refuse(code, ReturnCodes::TABLE_DESTROYED);
        return;
    }
    // No default is needed, because handle() passes on just these five codes.
    switch (code) {
        case Ops::GAMBLER_ACTION: {
            const Json& sent = JsonFields::member(fields, Keys::STONE);
            const Stone stone{JsonFields::integer(JsonFields::member(sent, "SideA")),
                              JsonFields::integer(JsonFields::member(sent, "SideB"))};
            table->play(seat, stone, JsonFields::integer(JsonFields::member(fields, Keys::POSITION)),
                        JsonFields::integer(JsonFields::member(fields, Keys::ORIENTATION)));
            return;
        }
        case Ops::GET_DOMINOE: {
            const Json& slot = JsonFields::member(fields, Keys::RESERVE_SLOT);
            // A missing slot becomes -1, since 0 could be a real slot.
            table->draw(seat, slot.is_null() ? -1 : JsonFields::integer(slot));
            return;
        }
        case Ops::PLAY_AGAIN:
            table->playAgain(seat, flag(fields, Keys::CUSTOM_BOOL));
            return;
        case Ops::DOUBLE_REQUEST:
            table->offerDouble(seat);
            return;
        case Ops::DOUBLE_RESPONSE:
            // Either key set to yes accepts the double; a no needs both to be false or absent.
            table->answerDouble(seat, flag(fields, Keys::CUSTOM_BOOL) || flag(fields, Keys::NEXT_DOUBLE));
            return;
    }
}

// --- joining ---------------------------------------------------------------------------------

void DominoService::seatJoiner(Hosted& hosted, kit::ClientConnection& connection) {
    // Writing the name is what takes the seat: from then on hasJoiner() is true and a second
    // person is turned away.
    DominoSeat& joiner = hosted.table.seat(1);
    joiner.name = connection.user()->name;
    joiner.user = connection.user();
    joiner.connection = &connection;
}

// There are two ways in. The open table's id creates a fresh table owned by the sandbox opponent,
// which accepts by itself; another id must be a waiting table of a player, whose owner then has to
// answer.
void DominoService::joinTable(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    if (Hosted* seated = hostedOf(user)) {
        if (seated->table.phase() != DominoTable::Phase::Waiting) {
            // A player with a match in play goes back to it.
            m_log.line(QStringLiteral("join user=%1 table=%2 refused (must rejoin table=%3)")
                           .arg(user, kit::ServerLog::field(tableId, 32), seated->table.id()));
            connection.refuse(Ops::JOIN_TABLE, ReturnCodes::MUST_BE_REJOINED);
            return;
        }
        m_log.line(QStringLiteral("join user=%1 table=%2 refused (already seated)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Ops::JOIN_TABLE, ReturnCodes::INVALID_REQUEST);
        return;
    }
    // The open table's wait time holds for any table, because host() gives them all the same
    // clocks.
    const Json answer{{Keys::WAIT_TIME, m_settings.openTable.waitTime}};
    if (tableId == m_settings.openTable.id) {
        Hosted& hosted = host(true);
        hosted.table.seat(0).name = m_settings.opponentName;
        seatJoiner(hosted, connection);
        m_log.line(
            QStringLiteral("join user=%1 table=%2 new table=%3").arg(user, tableId, hosted.table.id()));
        connection.respondRecord(Ops::JOIN_TABLE, answer);
        // The owner accepts after its pause.
        Hosted* raw = &hosted;
        // Acceptance is recorded before the event goes out, because the client answers it with
        // CONNECT_GAME and connectGame() refuses a joiner who is not accepted. If the joiner left
        // during the pause, nothing happens.
        raw->opponent.later([raw] {
            if (raw->finished || !raw->hasJoiner()) return;
            raw->accepted = true;
            if (kit::ClientConnection* link = raw->table.seat(1).connection)
                link->sendEventRecord(Events::CONNECT_TO_GAME, Json::object());
        });
        return;
    }
    const auto it = m_tables.find(tableId);
    // A table that already has a joiner is refused even if its owner has not answered yet, so an
    // owner has one offer at a time.
    if (it == m_tables.end() || it->second->finished || it->second->opponentOwns || it->second->hasJoiner() ||
        it->second->table.phase() != DominoTable::Phase::Waiting) {
        m_log.line(QStringLiteral("join user=%1 table=%2 refused (no such open table)")
                       .arg(user, kit::ServerLog::field(tableId, 32)));
        connection.refuse(Ops::JOIN_TABLE, ReturnCodes::TABLE_DESTROYED);
        return;
    }
    Hosted& hosted = *it->second;
    seatJoiner(hosted, connection);
    const DominoSeat& owner = hosted.table.seat(0);
    m_log.line(
        QStringLiteral("join user=%1 table=%2 offered to %3").arg(user, hosted.table.id(), owner.name));
    connection.respondRecord(Ops::JOIN_TABLE, answer);
    if (owner.connection)
        owner.connection->sendEventRecord(
            Events::JOIN_REQUEST,
            Json{{Keys::TABLE_ID, hosted.table.id().toStdString()}, {Keys::USER_NAME, user.toStdString()}});
}

// Reached from connectGame() when the user has no table, so it needs no check for an existing
// seat.
void DominoService::createTable(kit::ClientConnection& connection) {
    Hosted& hosted = host(false);
    DominoSeat& owner = hosted.table.seat(0);
    owner.name = connection.user()->name;
    owner.user = connection.user();
    m_log.line(QStringLiteral("create user=%1 table=%2").arg(owner.name, hosted.table.id()));
    ownerConnects(hosted, connection);
}

// Both kinds of owner pass here: one who just created the table and one who reserved it in the
// lobby. From here on the seat has a link that can receive join requests.
void DominoService::ownerConnects(Hosted& hosted, kit::ClientConnection& connection) {
    hosted.table.seat(0).connection = &connection;
    connection.respondRecord(Ops::CONNECT_GAME,
                             Json{{Keys::TABLE_ID, hosted.table.id().toStdString()},
                                  {Keys::BACKGROUND_STYLE, 1},
                                  {Keys::STONE_STYLE, 1},
                                  {Keys::DISCONNECT_TIME_TOTAL, hosted.table.settings().holdTime}});
    // The sandbox opponent asks to join after its pause, unless someone else has.
    Hosted* raw = &hosted;
    raw->opponent.later([this, raw] {
        if (raw->finished || raw->hasJoiner() || raw->opponentOffered ||
            raw->table.phase() != DominoTable::Phase::Waiting)
            return;
        raw->opponentOffered = true;
        // Only the name is set. The null user marks the seat as the sandbox opponent's, and the
        // name keeps others out while the owner decides.
        raw->table.seat(1).name = m_settings.opponentName;
        m_log.line(QStringLiteral("join user=%1 table=%2 offered to %3")
                       .arg(m_settings.opponentName, raw->table.id(), raw->table.seat(0).name));
        if (kit::ClientConnection* link = raw->table.seat(0).connection)
            link->sendEventRecord(Events::JOIN_REQUEST,
                                  Json{{Keys::TABLE_ID, raw->table.id().toStdString()},
                                       {Keys::USER_NAME, m_settings.opponentName.toStdString()}});
    });
}

void DominoService::answerJoin(kit::ClientConnection& connection, const Json& fields) {
    const QString user = connection.user()->name;
    Hosted* hosted = hostedOf(user);
    // The answer must name the joiner now in seat 1. If one joiner left and another came, a late
    // answer meant for the first is refused instead of being applied to the second.
    if (!hosted || hosted->opponentOwns || hosted->table.seatOf(user) != 0 || !hosted->hasJoiner() ||
        hosted->table.phase() != DominoTable::Phase::Waiting ||
        JsonFields::text(fields, Keys::USER_NAME) != hosted->table.seat(1).name) {
        connection.refuse(Ops::CONFIRM_START, ReturnCodes::INVALID_REQUEST);
        return;
    }
    const bool yes = flag(fields, Keys::CUSTOM_BOOL);
    DominoSeat& joiner = hosted->table.seat(1);
    m_log.line(QStringLiteral("join table=%1 owner=%2 %3 %4")
                   .arg(hosted->table.id(), user,
                        yes ? QStringLiteral("accepted") : QStringLiteral("refused"), joiner.name));
    connection.respondRecord(Ops::CONFIRM_START, Json::object());
    if (!yes) {
        // The event must go out before clearPlayer(), which forgets the link. The seat is then
        // open to others, but the sandbox opponent does not ask again because opponentOffered
        // stays set.
        if (joiner.connection) joiner.connection->sendEventRecord(Events::CLOSE_WINDOW, Json::object());
        joiner.clearPlayer();
        return;
    }
    hosted->accepted = true;
    // The sandbox opponent has no client to send CONNECT_GAME, so the match starts at once. A
    // person is told to connect, and connectGame() starts the match when they do.
    if (joiner.isOpponent()) {
        hosted->table.start();
        return;
    }
    if (joiner.connection) joiner.connection->sendEventRecord(Events::CONNECT_TO_GAME, Json::object());
}

// Order matters here: a rejoin is settled first, then a user without a table gets a new one, then
// an owner arrives at a reserved table, and last an accepted joiner starts the match.
void DominoService::connectGame(kit::ClientConnection& connection, bool rejoin) {
    const QString user = connection.user()->name;
    Hosted* hosted = hostedOf(user);
    if (rejoin) {
        // A waiting table has no match to go back to, so a rejoin needs one already in play.
        if (!hosted || hosted->table.phase() == DominoTable::Phase::Waiting) {
            m_log.line(QStringLiteral("rejoin user=%1 refused (no table in play)").arg(user));
            connection.refuse(Ops::CONNECT_GAME, ReturnCodes::TABLE_DESTROYED);
            return;
        }
        hosted->table.rejoin(hosted->table.seatOf(user), connection);
        return;
    }
    if (!hosted) {
        createTable(connection);
        return;
    }
    const int seat = hosted->table.seatOf(user);
    if (seat == 0 && !hosted->opponentOwns && !hosted->table.seat(0).connection &&
        hosted->table.phase() == DominoTable::Phase::Waiting) {
        // The owner of a table made in the lobby arrives.
        ownerConnects(*hosted, connection);
        return;
    }
    // A match in play can be entered only with the rejoin flag, so the client is told to send that
    // instead.
    if (hosted->table.phase() != DominoTable::Phase::Waiting) {
        connection.refuse(Ops::CONNECT_GAME, ReturnCodes::MUST_BE_REJOINED);
        return;
    }
    // This also refuses an owner who is already connected and asks again while the table is still
    // waiting.
    if (seat != 1 || !hosted->accepted) {
        m_log.line(QStringLiteral("connect user=%1 refused (not accepted yet)").arg(user));
        connection.refuse(Ops::CONNECT_GAME, ReturnCodes::INVALID_REQUEST);
        return;
    }
    // Replaces the link stored at the join, so the match uses the one that this request came on.
    hosted->table.seat(1).connection = &connection;
    connection.respondRecord(Ops::CONNECT_GAME,
                             Json{{Keys::TABLE_ID, hosted->table.id().toStdString()},
                                  {Keys::BACKGROUND_STYLE, 1},
                                  {Keys::STONE_STYLE, 1},
                                  {Keys::DISCONNECT_TIME_TOTAL, hosted->table.settings().holdTime}});
    // Comes after the answer, so the client has the table id before anything the start sends.
    hosted->table.start();
}

// Who leaves decides the outcome. A joiner at a player's table only frees the seat, while an
// owner, or the person at a table owned by the sandbox opponent, ends the whole table.
void DominoService::leftBeforeStart(Hosted& hosted, int seat) {
    if (seat == 1 && !hosted.opponentOwns) {
        // A joiner goes; the owner's table stays open.
        const QString joiner = hosted.table.seat(1).name;
        if (kit::ClientConnection* owner = hosted.table.seat(0).connection)
            owner->sendEventRecord(Events::REMOVE_OFFER, Json{{Keys::USER_NAME, joiner.toStdString()}});
        // Withdrawn along with the joiner, or the next person to join could connect without the
        // owner's consent.
        hosted.accepted = false;
        hosted.table.seat(1).clearPlayer();
        m_log.line(
            QStringLiteral("join table=%1 user=%2 left before the start").arg(hosted.table.id(), joiner));
        return;
    }
    hosted.table.abandon(QStringLiteral("%1 left before the start").arg(hosted.table.seat(seat).name));
}

// Seats are matched by link and not by name, so closing an old link does not drop a player who now
// sits on a newer one. A table that finishes during the loop is only flagged, which keeps the
// iteration valid.
void DominoService::disconnected(kit::ClientConnection& connection) {
    purgeFinished();
    for (auto& [id, hosted] : m_tables) {
        if (hosted->finished) continue;
        for (int seat = 0; seat < 2; ++seat)
            if (hosted->table.seat(seat).connection == &connection) hosted->table.dropped(seat);
    }
    // A drop can free a seat or remove a table from the list, and this path does not pass through
    // operation().
    tablesChanged();
}

}  // namespace sandbox::domino
