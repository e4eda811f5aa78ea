/*
 * Routes each request to the lobby or to the table its sender plays at, and owns those tables.
 * m_tables holds tables made in the lobby or for a rematch, m_private one copy of a sandbox table
 * per person, and m_playing points into either by user name. Only joinGame fills m_playing, so a
 * person has to join (23) before the table requests find anything. Tables call back through
 * openRematch to get a follow-up table, and those in m_tables report their changes to the lobby
 * through onChanged.
 */
#include "bura/BuraService.h"

#include "kit/ClientConnection.h"
#include "kit/ServerLog.h"
#include "link/codec/JsonFields.h"

namespace sandbox::bura {

using link::Json;
using link::JsonFields;

namespace {

// kRejoin tells the client that its match is still running and should be restored with request 27
// instead of joined.
constexpr int kBadRequest = 11, kNoTable = 32, kNotSeated = 33, kRejoin = 31;

QList<int> cardList(const Json& fields) {
    QList<int> cards;
    const Json& list = JsonFields::member(fields, "32");
    if (!list.is_array()) return cards;
    for (const Json& entry : list) {
        if (cards.size() >= 10) break;
        // An entry that is not an integer becomes 0 and is not dropped, so the list keeps the
        // length that was sent: [5, "x"] gives [5, 0]. Reading stops at ten cards.
        cards.append(entry.is_number_integer() ? entry.get<int>() : 0);
    }
    return cards;
}

bool flag(const Json& fields, const char* key) {
    const Json& value = JsonFields::member(fields, key);
    if (value.is_boolean()) return value.get<bool>();
    return JsonFields::integer(value) != 0;
}

// Accepts an id as text or as an integer, so "201" and 201 name the same table. Anything else
// gives an empty id.
QString idText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    return {};
}

QString text(const Json& fields, const char* key) {
    const Json& value = JsonFields::member(fields, key);
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

}  // namespace

BuraService::BuraService(BuraSettings settings, kit::RandomSource& random, kit::Balances& balances,
                         kit::ServerLog& log)
    : m_settings(settings),
      m_terms(standardTables(settings.actionTime)),
      m_random(random),
      m_balances(balances),
      m_log(log),
      m_lobby(*this, balances, log) {}

// m_lobby is the last member and so is destroyed before the table maps; a table calling onChanged
// from its destructor would reach a lobby that is gone. The copies in m_private never get an
// onChanged.
BuraService::~BuraService() {
    // Tables tell the lobby of changes; none while they go.
    for (auto& [id, table] : m_tables) table->onChanged = {};
}

// Their ids reach the module through the sandbox content document (@BURA_TABLE_ID@, which
// scripts/run and the tests' SandboxGameServer set to 201); tables made later count from 3001.
std::vector<TableTerms> BuraService::standardTables(int actionTime) {
    return {TableTerms{QStringLiteral("201"), 1, 1, 3, actionTime},
            TableTerms{QStringLiteral("202"), 2, 1, 3, actionTime}};
}

// An entry stays after its match ends or the person leaves, so callers must still check
// finished(), seatOf() or isLinkOf() before they act on the table.
BuraTable* BuraService::tableOf(const QString& userName) {
    const auto it = m_playing.find(userName);
    return it == m_playing.end() ? nullptr : it->second;
}

// Looks only in m_tables. For 201 and 202 it returns null even while someone plays a copy, and
// both join paths rely on that to go on to the sandbox's own tables.
BuraTable* BuraService::table(const QString& id) {
    const auto it = m_tables.find(id);
    return it == m_tables.end() ? nullptr : it->second.get();
}

BuraService::Listing BuraService::listing(const BuraTable& table) const {
    return Listing{table.terms(), table.seatName(0), table.seatName(1), table.finished() || table.started()};
}

std::vector<BuraService::Listing> BuraService::listings() const {
    std::vector<Listing> rows;
    // The sandbox's tables are listed as open with a free seat however many copies are being
    // played; the copies themselves are not listed.
    for (const TableTerms& terms : m_terms)
        rows.push_back(Listing{terms, QStringLiteral("sandbox"), {}, false});
    for (const auto& [id, table] : m_tables) rows.push_back(listing(*table));
    return rows;
}

TableRun BuraService::tableRun() const {
    TableRun run;
    run.opponentPauseMs = m_settings.opponentPauseMs;
    run.holdSeconds = m_settings.holdSeconds;
    run.askPauseMs = m_settings.askPauseMs;
    run.opponentDoubles = m_settings.opponentDoubles;
    run.opponentAwayAfterMatchMs = m_settings.opponentAwayAfterMatchMs;
    run.moveClocks = m_settings.moveClocks;
    run.timeBank = m_settings.timeBank;
    run.counterDoubles = m_settings.counterDoubles;
    run.buraWinsHand = m_settings.buraWinsHand;
    run.chaos = m_settings.chaos;
    run.refuseEvery = m_settings.refuseEvery;
    run.opponentBura = m_settings.opponentBura;
    return run;
}

// The terms must carry a fresh id, because storing under a used one would destroy the table
// already there. A single seat in the list leaves the second place free for a rival.
BuraTable& BuraService::makeTable(TableTerms terms, const std::vector<TableSeat>& seats) {
    auto table = std::make_unique<BuraTable>(std::move(terms), tableRun(), m_random, m_balances, m_log);
    BuraTable* raw = table.get();
    for (std::size_t seat = 0; seat < seats.size() && seat < 2; ++seat) {
        if (seats[seat].sandbox)
            raw->seatSandbox(seats[seat].name);
        else
            raw->reserve(static_cast<int>(seat), seats[seat].name);
    }
    raw->openRematch = [this](const TableTerms& rules, const std::vector<TableSeat>& players) {
        return openRematch(rules, players);
    };
    const QString id = raw->terms().id;
    m_tables[id] = std::move(table);
    // Set after the seating, so that filling the seats announces nothing; the callers announce the
    // finished table once themselves.
    raw->onChanged = [this, raw] { m_lobby.tableChanged(listing(*raw)); };
    return *raw;
}

// Runs as a callback from the table that just ended. Adding to the map does not move other tables,
// so the caller stays valid. The players' m_playing entries still name the old table until each
// joins the returned id.
QString BuraService::openRematch(const TableTerms& rules, const std::vector<TableSeat>& players) {
    TableTerms next = rules;
    next.id = nextId();
    BuraTable& rematch = makeTable(next, players);
    m_log.line(QStringLiteral("bura rematch table %1").arg(next.id));
    m_lobby.tableChanged(listing(rematch));
    return next.id;
}

// Replaces whatever id the terms came with. The owner is only reserved a seat here and becomes its
// player in m_playing by joining the table.
QString BuraService::openTable(TableTerms terms, const QString& owner) {
    terms.id = nextId();
    BuraTable& table = makeTable(terms, {TableSeat{owner, nullptr, nullptr, false}});
    m_lobby.tableChanged(listing(table));
    return table.terms().id;
}

void BuraService::balanceChanged(const QString& userName, double balance) {
    m_lobby.balanceChanged(userName, balance);
    if (BuraTable* table = tableOf(userName)) table->balanceChanged(userName, balance);
}

// Login needs no work: links become known to the lobby or a table only through their own join
// requests.
void BuraService::loggedIn(kit::ClientConnection&) {}

void BuraService::disconnected(kit::ClientConnection& connection) {
    m_lobby.disconnected(connection);
    if (!connection.user()) return;
    const QString user = connection.user()->name;
    // A person may be waiting at several tables, so all are searched. The link is compared as
    // well, so closing one link leaves asks made over another in place.
    for (auto& [id, table] : m_tables)
        if (table->isAskerLink(connection)) table->cancelAsk(user);
    // Only the link that sits at the table leaves it (the lobby's link closes on the way there).
    if (BuraTable* table = tableOf(user); table && table->isLinkOf(connection)) table->leave(user);
}

void BuraService::cancelWait(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    BuraTable* waiting = table(tableId);
    if (waiting && waiting->isAskerLink(connection)) {
        // The asker takes the ask back: the owner's wait list drops it (event 56).
        waiting->cancelAsk(user);
        connection.respondRecord(54, Json::object());
        return;
    }
    // closeUnplayed() closes the table as well as testing it, so it must stay last in the
    // condition: nobody but the table's own player may get that far.
    if (waiting && waiting->player() == user && waiting->closeUnplayed()) {
        // The owner gives up waiting for a rival: the table leaves the lobby, its askers are told no.
        m_log.line(QStringLiteral("bura table=%1 given up by its owner").arg(tableId));
        connection.respondRecord(54, Json::object());
        return;
    }
    m_log.line(QStringLiteral("bura wait cancel refused: %1 waits at no table %2")
                   .arg(kit::ServerLog::field(user), kit::ServerLog::field(tableId)));
    connection.refuse(54, kNoTable);
}

void BuraService::joinGame(kit::ClientConnection& connection, const QString& tableId) {
    const QString user = connection.user()->name;
    BuraTable* running = tableOf(user);
    // A copy keeps the id of its sandbox table, so a second join for 201 during a match on 201
    // stops here. Without this test it would go on to build a new copy and destroy the running
    // match.
    if (running && running->terms().id == tableId && !running->finished() && running->started() &&
        running->seatOf(user) >= 0) {
        // A match under way: the client restores it with a rejoin.
        connection.refuse(23, kRejoin);
        return;
    }
    if (BuraTable* own = table(tableId)) {
        if (!own->join(connection)) {
            m_log.line(
                QStringLiteral("bura join refused: no seat at %1").arg(kit::ServerLog::field(tableId)));
            connection.refuse(23, kNoTable);
            return;
        }
        // Recorded only once join() has succeeded, so a refused join leaves the person's earlier
        // table in place.
        m_playing[user] = own;
        return;
    }
    const TableTerms* terms = nullptr;
    for (const TableTerms& t : m_terms)
        if (t.id == tableId) terms = &t;
    if (!terms) {
        m_log.line(QStringLiteral("bura join refused: no table %1").arg(kit::ServerLog::field(tableId)));
        connection.refuse(23, kNoTable);
        return;
    }
    // A fresh match of the sandbox's table against a sandbox player.
    TableRun run = tableRun();
    // The copy gets its sandbox rival straight away, so there is no wait for one to ask.
    run.askPauseMs = 0;
    auto copy = std::make_unique<BuraTable>(*terms, run, m_random, m_balances, m_log);
    copy->reserve(0, user);
    copy->seatSandbox(QStringLiteral("sandbox"));
    copy->openRematch = [this](const TableTerms& rules, const std::vector<TableSeat>& players) {
        return openRematch(rules, players);
    };
    BuraTable* raw = copy.get();
    // The new table is recorded first because the next line destroys the person's previous copy,
    // and m_playing could otherwise be left pointing at it.
    m_playing[user] = raw;
    m_private[user] = std::move(copy);
    raw->join(connection);
}

void BuraService::operation(kit::ClientConnection& connection, int code, const Json& p) {
    const QString user = connection.user()->name;
    if (BuraLobby::handles(code)) {
        m_lobby.operation(connection, code, p);
        return;
    }
    BuraTable* table = tableOf(user);
    // These three come before the seat check because they arrive without a seated link: 23 takes
    // the seat, 54 may come from someone who only asked, and 27 brings a person back on a new
    // connection.
    switch (code) {
        case 23:
            joinGame(connection, idText(JsonFields::member(p, "31")));
            return;
        case 54:
            cancelWait(connection, idText(JsonFields::member(p, "31")));
            return;
        case 27:
            if (table && !table->finished())
                table->rejoin(connection);
            else
                connection.refuse(27, kNoTable);
            return;
        default:
            break;
    }
    const int seat = table ? table->seatOf(user) : -1;
    // Having a seat is not enough, the request must also come over the link that sits there; a
    // second connection of the same user is refused with 33.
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
        // These are acknowledged with an empty record and change nothing at the table.
        case 19:
        case 24:
            connection.respondRecord(code, Json::object());
            break;
        case 20:
            table->offerDouble(seat, static_cast<int>(JsonFields::integer(JsonFields::member(p, "42"))));
            break;
        case 21:
            // The reply goes out before the answer takes effect. Someone in the other seat gets
            // the same reply, but only seat 0, the owner, can answer an asker.
            connection.respondRecord(21, Json::object());
            if (seat == 0) table->answerAsker(text(p, "7"), flag(p, "28"));
            break;
        case 25:
            table->confirmOffer(seat, flag(p, "43"));
            break;
        case 44:
            table->rematch(seat, flag(p, "67"));
            break;
        case 45:
            table->changeRules(seat, flag(p, "67"));
            break;
        case 46:
            table->rematchNewGame(seat, JsonFields::member(p, "116"));
            break;
        case 47:
            table->changeRulesAgain(seat);
            break;
        default:
            // Only a seated person sees this refusal; without a seat an unknown code has already
            // been refused with 33.
            connection.refuse(code, kBadRequest);
            break;
    }
}

}  // namespace sandbox::bura
