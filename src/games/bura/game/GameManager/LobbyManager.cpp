/*
 * Builds the lobby's requests under numbered keys and applies the server's replies and events to
 * the shared proxies, then tells the lobby view. Whole-list replies refill or extend a row store
 * and redraw the grid, while single-row events change one row and report that row. The load offset
 * set with a filter request decides whether the page that answers it replaces or extends the
 * stored tables, so it is written before the request goes out. Proxies, view and mediator are
 * looked up at the time of use and checked for null, so a reply that finds one gone does its
 * remaining part or nothing.
 */
#include "games/bura/game/GameManager/LobbyManager.h"

#include <cmath>

#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/LobbyProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/game/view/ILobbyView.h"
#include "games/bura/utils/Utils.h"
#include "games/bura/utils/connection/op/OpCodes.h"
#include "games/bura/utils/connection/op/OpParams.h"
#include "platform/Trace.h"

namespace bura {

using link::Json;
using P = OpParams;
using W = WireValues;

namespace {

// The result is a reference, so it must not outlive the record it was read from. Callers test it
// with is_null() to find a missing member.
const Json& m(const Json& d, const char* name) {
    return W::member(d, name);
}

// The wire names a field by its parameter number written as text, so key 7 becomes "7". Putting
// the same key twice keeps the later value.
void put(Json& object, int key, Json value) {
    object[std::to_string(key)] = std::move(value);
}

// No division by 100 happens here: amounts in replies are kept in the unit they come in, while
// table requests send hundredths.
double money(const Json& value) {
    return Utils::toFixed(W::toNumber(value), 2);
}

std::shared_ptr<LobbyProxy> lobbyProxy() {
    return Access::lobbyProxy();
}

// A list of a reply; missing reads as empty, anything but a list is traced and read as empty.
const Json& rowList(const Json& value, const char* what) {
    // Static, so the reference returned below stays valid after the call.
    static const Json empty = Json::array();
    if (value.is_array()) return value;
    if (!value.is_null())
        platform::trace("bura", QStringLiteral("%1 is not a list").arg(QLatin1String(what)));
    return empty;
}

// A table the grid may show: still open and its second seat free.
bool isOpenTable(const Json& row) {
    // A table with Status 0 and an empty second name passes. Once a rival's name appears the same
    // row fails, and putTable then takes it out of the grid.
    return !W::toBool(m(m(row, "RowInfo"), "Status")) &&
           W::toText(m(m(row, "Player2"), "UserName")).isEmpty();
}

// The grid lists tournaments from announced (1) to finished (5).
bool isListedTournament(const Json& row) {
    const int state = W::toInt(m(row, "State"));
    return state >= 1 && state <= 5;
}

// Hands the view the whole stored list, for replies that may change many rows at once. Single
// events go through putTable instead.
void tablesChanged() {
    const auto lobby = lobbyProxy();
    if (ILobbyView* view = Access::lobbyView(); view && lobby) view->tablesChanged(lobby->tables.rows());
}

void tournamentsChanged() {
    const auto lobby = lobbyProxy();
    if (ILobbyView* view = Access::lobbyView(); view && lobby)
        view->tournamentsChanged(lobby->tournaments.rows());
}

// One table's event: its row redrawn or added, or gone. The screen is told of that row alone,
// so an event costs the same however long the list.
void putTable(LobbyProxy& lobby, const Json& row) {
    ILobbyView* view = Access::lobbyView();
    if (isOpenTable(row)) {
        lobby.tables.put(row);
        if (view) view->tableChanged(row);
    } else if (const auto id = lobby.tables.idOf(row)) {
        // Removal goes by id, so a closed or full row without one changes nothing. The row need
        // not have been stored: a new table that is already full still reaches tableRemoved, so
        // the view can be given an id it does not show.
        lobby.tables.remove(*id);
        if (view) view->tableRemoved(*id);
    }
}

// A tournament into the grid: a cancelled or failed one leaves it.
void putTournament(LobbyProxy& lobby, const Json& row) {
    ILobbyView* view = Access::lobbyView();
    if (isListedTournament(row)) {
        lobby.tournaments.put(row);
        if (view) view->tournamentChanged(row);
    } else if (const auto id = lobby.tournaments.idOf(row)) {
        lobby.tournaments.remove(*id);
        if (view) view->tournamentRemoved(*id);
    }
}

// Without a lobby proxy the game is type 1, the same value that chooseMode stores for tab 0.
int gameTypeOf(const std::shared_ptr<LobbyProxy>& lobby) {
    return lobby ? lobby->gameType : 1;
}

// An amount of a screen's record in hundredths; a missing one reads -1 (any).
Json hundredthsOf(const Json& record, const char* name) {
    // An amount of 2.5 becomes 250. A -1 given by the screen passes through hundredths unchanged
    // and so means the same as a missing amount.
    const Json& value = m(record, name);
    return value.is_null() ? Json(-1) : Json(LobbyManager::hundredths(W::toNumber(value)));
}

}  // namespace

// NaN and infinity are caught first because llround has no defined result for them. Rounding
// matters for ordinary amounts too: 0.29 * 100 is 28.999999999999996 in a double, which rounds to
// 29 but would be cut to 28 by a cast.
std::int64_t LobbyManager::hundredths(double amount) {
    if (!std::isfinite(amount)) {
        platform::trace("bura", QStringLiteral("an amount that is no number sent as any (-1)"));
        return -1;
    }
    // Here -1 is a marker and not an amount; without this line it would be sent as -100. The exact
    // comparison works because a double holds -1 exactly.
    if (amount == -1) return -1;
    return std::llround(amount * 100);
}

// --- Requests ---

void LobbyManager::defaultfilterUpdate() {
    const auto lobby = lobbyProxy();
    // With offset 0 lobbyFilter clears the stored tables when the page arrives, so the new list
    // replaces the old one.
    if (lobby) lobby->loadOffset = 0;
    Json p = Json::object();
    put(p, P::GAME_TYPE, gameTypeOf(lobby));
    put(p, P::FREE, -1);
    put(p, P::IS_ROYAL_BURA, -1);
    put(p, P::SCORE, Json::array({-1, -1, -1, -1, -1}));
    put(p, P::THREE_OF_A_KIND, -1);
    put(p, P::MIN_BET, -1);
    put(p, P::MAX_BET, -1);
    put(p, P::SIZE, 10);
    put(p, P::PAGE_NUMBER, 0);
    ServerCommunication::instance().send(OpCodes::FILTER, p);
}

void LobbyManager::filterUpdate(const Json& filter) {
    const auto lobby = lobbyProxy();
    const int index = W::toInt(m(filter, "index"));
    // Both -1 and 0 give offset 0, and the reply replaces the list. An index of 20 gives offset
    // 20, and the reply is added to the rows already held.
    if (lobby) lobby->loadOffset = index > 0 ? index : 0;
    Json score = m(filter, "score");
    if (!score.is_array()) score = Json::array({1, 3, 5, 7, 11});
    Json p = Json::object();
    put(p, P::GAME_TYPE, gameTypeOf(lobby));
    put(p, P::FREE, hundredthsOf(filter, "free"));
    put(p, P::IS_ROYAL_BURA, m(filter, "royalBura").is_null() ? -1 : W::toInt(m(filter, "royalBura")));
    put(p, P::SCORE, score);
    put(p, P::THREE_OF_A_KIND, m(filter, "threeOfKind").is_null() ? -1 : W::toInt(m(filter, "threeOfKind")));
    put(p, P::MIN_BET, hundredthsOf(filter, "minBet"));
    put(p, P::MAX_BET, hundredthsOf(filter, "maxBet"));
    put(p, P::SIZE, m(filter, "itemCount").is_null() ? 20 : W::toInt(m(filter, "itemCount")));
    // The index goes out as given, so -1 reaches the server as -1 although the stored offset is 0.
    put(p, P::PAGE_NUMBER, index);
    ServerCommunication::instance().send(OpCodes::FILTER, p);
}

void LobbyManager::createNewTable(const Json& create) {
    const double stake = W::toNumber(m(create, "minBet"));
    // The negative test also stops -1, which hundredths would let through as "any", a value that
    // makes no sense as the stake of a new table. A stake of 5 passes and is sent as 500.
    if (!std::isfinite(stake) || stake < 0) {
        platform::trace("bura", QStringLiteral("create table: the stake is no amount, nothing sent"));
        return;
    }
    Json p = Json::object();
    put(p, P::GAME_TYPE, W::toInt(m(create, "gameType")));
    put(p, P::IS_ROYAL_BURA, W::toBool(m(create, "royalBura")) ? 1 : 0);
    put(p, P::OPERATOR_ID, 1);
    put(p, P::SCORE, W::toInt(m(create, "scores")));
    put(p, P::THREE_OF_A_KIND, W::toBool(m(create, "threeOfAKind")) ? 1 : 0);
    put(p, P::MIN_BET, hundredths(stake));
    put(p, P::TIME, W::toInt(m(create, "time")));
    ServerCommunication::instance().send(OpCodes::CREATE_TABLE, p);
}

void LobbyManager::joinToTable(const QString& tableId) {
    bool ok = false;
    // The conversion fails on empty text, on text such as "12a" and on a number too large for int,
    // so one flag covers all three. Spaces around the number are accepted.
    const int id = tableId.trimmed().toInt(&ok);
    if (!ok) {
        platform::trace("bura", QStringLiteral("join table: the table id is no whole number, nothing sent"));
        return;
    }
    Json p = Json::object();
    put(p, P::TABLE_ID, id);
    // A second tap before the reply would send the owner of another table an ask too.
    if (!ServerCommunication::instance().sendOnce(OpCodes::JOIN_TABLE, p)) return;
    // Stored only once the request has really gone out, so a refused second tap cannot point the
    // session at another table. MessageManager::sendWaitCancel later reads this id to withdraw the
    // ask.
    if (const auto session = Access::userSessionProxy()) session->tableID = QString::number(id);
    MessageManager::updateBallance();
}

// Unlike createNewTable, which spreads its values over numbered keys, the table travels as one
// nested record with named fields under a single numbered key.
void LobbyManager::reNewTable(const Json& rematch) {
    Json table = Json::object();
    table["GameTypeId"] = W::toInt(m(rematch, "gameType"));
    table["RoyalBura"] = W::toBool(m(rematch, "royalBura")) ? 1 : 0;
    table["Score"] = W::toInt(m(rematch, "scores"));
    const double stake = W::toNumber(m(rematch, "minBet"));
    // JSON has no way to write NaN or infinity, so such a stake becomes 0 and the request still
    // goes out. The value is not multiplied by 100.
    table["Stake"] = std::isfinite(stake) ? stake : 0.0;
    table["ThreeOfAKind"] = W::toBool(m(rematch, "threeOfAKind")) ? 1 : 0;
    table["Time"] = W::toInt(m(rematch, "time"));
    Json p = Json::object();
    put(p, P::REMATCH_TABLE, table);
    ServerCommunication::instance().send(OpCodes::REMATCH_NEW_GAME, p);
}

void LobbyManager::chooseMode(int tab) {
    if (tab != 0 && tab != 1) return;
    // Tab 0 stores type 1 and tab 1 stores type 2. Nothing is sent here: the rows on screen change
    // with the next filter request.
    if (const auto lobby = lobbyProxy()) lobby->gameType = tab + 1;
}

// These names must match, letter for letter, the ones that MessageManager::tournamentFilter
// compares.
std::optional<QString> LobbyManager::tournamentFilterName(int tab) {
    switch (tab) {
        case 0:
            return QStringLiteral("all2");
        case 1:
            return QStringLiteral("regular");
        case 2:
            return QStringLiteral("guaranteed");
        case 3:
            return QStringLiteral("freeRoll");
        case 4:
            return QStringLiteral("sitAndGo");
        default:
            return std::nullopt;
    }
}

void LobbyManager::selectTournamentFilter(int tab) {
    const auto name = tournamentFilterName(tab);
    if (!name) {
        platform::trace("bura", QStringLiteral("tournament tab %1 does not exist").arg(tab));
        return;
    }
    if (ILobbyView* view = Access::lobbyView()) view->chooseTournamentTab(tab);
    // The four state flags have no effect for these names, since tournamentFilter replaces the
    // state list with -1 values for all five of them. The last argument is read only for the type
    // "filter".
    MessageManager::tournamentFilter(*name, true, true, true, true, QString());
}

// --- Replies and events ---

void LobbyManager::joinLobby(const Json& d) {
    const auto game = Access::gameproxy();
    const auto session = Access::userSessionProxy();
    if (!game || !session) return;
    game->ballance = money(m(d, "balance"));
    // The page around the app offers a deposit; the lobby opens all the same.
    if (game->ballance <= 0) {
        WindowManager::raiseOnStage(QStringLiteral("REQUEST_BALLANCE"));
    }
    const QString userName = W::toText(m(d, "userName"));
    // An empty name keeps the one already known, because joinGame and restartGame read it later.
    if (!userName.isEmpty()) session->userName = userName;
    game->currency = W::toInt(m(d, "currentCurrency"));
    game->currencyLimits = m(d, "currencyLimits");
    game->createTableLimits = m(d, "createTableLimits");
    game->rankList = m(d, "rankList");
    game->playerRank = m(d, "firstPlayerRank");
    game->vipPoints = W::toInt(m(d, "vipPoints"));
    game->ratingPoints = W::toInt(m(d, "ratingPoints"));
    game->accountStar = W::toInt(m(d, "accountStar"));
    if (const auto lobby = lobbyProxy()) {
        // Cleared even when the new list cannot be read, so registrations of an earlier login do
        // not remain.
        lobby->regTournaments.clear();
        if (const auto ids = W::toIntList(m(d, "registeredInTournament"))) lobby->regTournaments = *ids;
    }
    if (ILobbyView* view = Access::lobbyView()) view->updateLimits(game->limits(), game->createTableLimits);
    // Both lists are asked for once the game facts are stored; their replies fill the grids later,
    // after the lobby has been shown.
    defaultfilterUpdate();
    selectTournamentFilter(0);
    if (const auto mediator = Access::gameMediator()) mediator->showLobby();
    MessageManager::updateBallance();
}

void LobbyManager::lobbyFilter(const Json& d) {
    const auto lobby = lobbyProxy();
    if (!lobby) return;
    if (lobby->loadOffset == 0) lobby->tables.clear();
    const Json& page = rowList(m(d, "tables"), "tables");
    for (const Json& row : page)
        if (isOpenTable(row)) lobby->tables.put(row);
    tablesChanged();
    // The view gets the number of rows the server sent, skipped ones included. With 20 rows of
    // which 3 are full, the store takes 17 but the view is told 20.
    if (ILobbyView* view = Access::lobbyView())
        view->tablePageArrived(lobby->loadOffset, static_cast<int>(page.size()));
    MessageManager::updateBallance();
}

void LobbyManager::createTable(const Json& d) {
    bool ok = false;
    // Only the success of the conversion counts. The number itself is dropped, and the whole reply
    // goes on to createTableInstance.
    W::toText(m(d, "tableID")).toInt(&ok);
    if (!ok) {
        platform::trace("bura", QStringLiteral("create table reply without a table id; the lobby stays"));
        return;
    }
    if (const auto mediator = Access::gameMediator()) mediator->showLoading(false);
    WindowManager::createTableInstance(d);
    MessageBoxManager::hideMessage();
    MessageManager::updateBallance();
}

void LobbyManager::joinTableResponce(const Json& d) {
    // This reply does not open the table. The loading screen and the join-pending form stay up
    // while the host decides, and rejectedByTableHost takes them down on a refusal.
    if (const auto mediator = Access::gameMediator()) mediator->showLoading(true);
    MessageBoxManager::showJoinGameMessage(d);
    MessageManager::updateBallance();
}

void LobbyManager::updateTournamentFilter(const Json& d) {
    const auto lobby = lobbyProxy();
    if (!lobby) return;
    // There is no offset for tournaments: a reply carries the full list of its tab, so the old
    // rows go first.
    lobby->tournaments.clear();
    for (const Json& row : rowList(m(d, "tournamentInfo"), "tournamentInfo"))
        if (isListedTournament(row)) lobby->tournaments.put(row);
    tournamentsChanged();
}

void LobbyManager::convertResponce(const Json& d) {
    const auto game = Access::gameproxy();
    if (!game) return;
    // The figure is only stored; the lobby shows it at the next MessageManager::updateBallance.
    // The same holds for updateBallance below.
    game->ballance = money(m(d, "balance"));
    game->vipPoints = W::toInt(m(d, "vipPoints"));
}

void LobbyManager::newTable(const Json& d) {
    const auto lobby = lobbyProxy();
    const Json& row = m(d, "table");
    if (!lobby || !row.is_object()) return;
    putTable(*lobby, row);
    MessageManager::updateBallance();
}

void LobbyManager::rejectedByTableHost(const Json&) {
    if (const auto mediator = Access::gameMediator()) mediator->showLobby();
    MessageBoxManager::hideMessage();
    MessageManager::updateBallance();
}

void LobbyManager::updateTable(const Json& d) {
    const auto lobby = lobbyProxy();
    if (!lobby) return;
    for (const Json& row : rowList(m(d, "table"), "updated tables")) {
        const auto id = lobby->tables.idOf(row);
        // Rows that are not held are skipped, so a change of a table outside the current filter
        // does not bring it into the grid.
        if (!id || !lobby->tables.holds(*id)) continue;
        putTable(*lobby, row);
    }
    MessageManager::updateBallance();
}

void LobbyManager::updateBallance(const Json& d) {
    if (const auto game = Access::gameproxy()) game->ballance = money(m(d, "balance"));
}

void LobbyManager::vipPoints(const Json& d) {
    if (const auto game = Access::gameproxy()) game->vipPoints = W::toInt(m(d, "vipPoints"));
}

void LobbyManager::ratingPoints(const Json& d) {
    if (const auto game = Access::gameproxy()) game->ratingPoints = W::toInt(m(d, "ratingPoints"));
}

void LobbyManager::updateRegOnTournament(const Json& d) {
    const auto lobby = lobbyProxy();
    if (!lobby) return;
    const int id = W::toInt(m(d, "tournamentID"));
    // Appending does not look for a duplicate, but removeAll takes out every copy, so one
    // withdrawal clears an id that was stored twice.
    if (W::toBool(m(d, "bool")))
        lobby->regTournaments.append(id);
    else
        lobby->regTournaments.removeAll(id);
}

void LobbyManager::tournamentRow(const Json& d) {
    const auto lobby = lobbyProxy();
    const Json& row = m(d, "tournamentInfo");
    if (!lobby || !row.is_object()) return;
    putTournament(*lobby, row);
}

void LobbyManager::updateTournamentRow(const Json& d) {
    const auto lobby = lobbyProxy();
    const Json& row = m(d, "tournamentInfo");
    if (!lobby || !row.is_object()) return;
    const auto id = lobby->tournaments.idOf(row);
    if (!id || id->isEmpty() || *id == u"0" || !lobby->tournaments.holds(*id)) {
        platform::trace(
            "bura",
            QStringLiteral("a change of tournament %1, which is not listed: ignored").arg(id.value_or(QString())));
        return;
    }
    // A listed tournament whose new state falls outside 1 to 5 is removed by this call rather than
    // redrawn.
    putTournament(*lobby, row);
    tournamentsChanged();
}

void LobbyManager::removeTournamentRow(int tournamentId) {
    const auto lobby = lobbyProxy();
    const QString id = QString::number(tournamentId);
    // Because of this check the view hears only of tournaments that were really in the store.
    if (!lobby || !lobby->tournaments.holds(id)) return;
    lobby->tournaments.remove(id);
    if (ILobbyView* view = Access::lobbyView()) view->tournamentRemoved(id);
}

void LobbyManager::resetView() {
    if (ILobbyView* view = Access::lobbyView()) view->showLobby();
}

}  // namespace bura
