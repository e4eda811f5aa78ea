/*
 * Takes decoded server messages and hands each one to the manager operation for its code, with one
 * table for replies and another for events. The step after a login is decided here: WindowManager
 * stores a window type in the session and reconnects, and the login reply then reads that type to
 * pick the next request. The replies to those requests come back through the same reply table.
 * Nothing is kept in this class itself; the state it touches lives in the session and game
 * proxies.
 */
#include "games/bura/game/GameManager/ServerManager.h"

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/game/GameManager/DisplayManager.h"
#include "games/bura/game/GameManager/LobbyManager.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/GameManager/TournamentManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/utils/connection/op/EventCodes.h"
#include "games/bura/utils/connection/op/OpCodes.h"

namespace bura {

using M = MessageManager;
using L = LobbyManager;
using O = OpCodes;
using E = EventCodes;

// Runs on each login reply, so also after every reconnect made by WindowManager. The session's
// windowType must already hold the wanted screen, because it alone selects the request sent next.
// Without a session nothing happens, and the game's isViewChange flag stays set.
void ServerManager::afterLogin(const link::Json& data, int linkId) {
    const auto session = Access::userSessionProxy();
    if (!session) return;
    // Kept in the session because TournamentManager::sendRegistration puts it into its request
    // later.
    session->operatorId = WireValues::toInt(WireValues::member(data, "operatorID"));
    // The new window type's first login reply ends a screen switch: its notices show again.
    if (const auto game = Access::gameproxy()) game->isViewChange = false;
    ServerCommunication& s = ServerCommunication::instance();
    // The type survives the disconnect because it is held in the session and not by the link.
    // After joinTable, for example, it is GAME, so joinGame goes out and its reply reaches
    // M::joinGame. Only the lobby request needs the link id.
    switch (session->windowType) {
        case Config::LOBBY:
            s.joinLobby(linkId);
            break;
        case Config::GAME:
            s.joinGame();
            break;
        // A table rejoin and a tournament rejoin send the same request; the two types differ only
        // in who set them.
        case Config::GAME_REJOIN:
        case Config::TOURNAMENT_REJOIN:
            s.reJoinGame();
            break;
        case Config::TOURNAMENT:
            s.joinTournament();
            break;
        // The tournament screen is filled by three separate replies: the info goes to
        // MessageManager, the players and tables to TournamentManager. Each is handled on its own,
        // so none here waits for another.
        case Config::TOURNAMENT_WINDOW:
            s.requestTournamentInfo();
            s.requestTournamentPlayers();
            s.requestTournamentTables();
            break;
        // A window type without a case sends no request after its login.
        default:
            break;
    }
}

// The owner agreed: the event names its table where it carries one, not the last one asked.
void ServerManager::startConfirmed(const link::Json& d) {
    // An id above 0 replaces the session's table id: 57 is stored as "57". With 0 or less the
    // earlier id stays and the join still goes ahead.
    const int id = WireValues::toInt(WireValues::member(d, "tableID"));
    // Has to come before joinTable, which resets and reconnects but sets no table id of its own.
    if (const auto session = Access::userSessionProxy(); session && id > 0) session->tableID = QString::number(id);
    WindowManager::joinTable();
}

// The link id matters only to the login reply; the other handlers get the body alone or nothing. A
// new reply code needs a case here, or it falls to the default and is dropped.
void ServerManager::serverResponces(int code, const link::Json& d, int linkId) {
    switch (code) {
        case O::AUTHENTIFICATION: afterLogin(d, linkId); break;
        case O::MOVE: M::moveResponce(d); break;
        case O::PASS: M::passResponce(d); break;
        case O::OFFER_ACTION: M::sendDoubleResponce(d); break;
        case O::JOIN_GAME: M::joinGame(d); break;
        // These four replies share one handler, which is given the body but not the code, so it
        // cannot tell them apart by code.
        case O::OFFER_CONFIRMATION:
        case O::RESTART_CONFIRMATION:
        case O::REMATCH_GAME:
        case O::CHANGE_RULES_AGAIN: M::offerConfirmationResponce(d); break;
        case O::REJOIN_TABLE: M::reJoinToTable(d); break;
        case O::TOURNAMENT_REGISTRATION: M::onTournamentUpdate(d); break;
        case O::TOURNAMENT_INFO: M::setTournamentInfo(d); break;
        case O::REMATCH_NEW_GAME: M::rematchNewGameResponce(d); break;
        case O::TOP_20: DisplayManager::top20(); break;
        case O::JOIN_TOURNAMENT: M::joinTournament(d); break;
        case O::JOIN_LOBBY: L::joinLobby(d); break;
        case O::FILTER: L::lobbyFilter(d); break;
        case O::CREATE_TABLE: L::createTable(d); break;
        case O::JOIN_TABLE: L::joinTableResponce(d); break;
        case O::TOURNAMENT_FILTER: L::updateTournamentFilter(d); break;
        case O::CONVERT: L::convertResponce(d); break;
        case O::TOURNAMENT_PLAYERS: TournamentManager::tournamentPlayersUpdate(d); break;
        case O::TOURNAMENT_TABLE: TournamentManager::tournamentTablesUpdate(d); break;
        default: break;
    }
}

// The link id is left unnamed because no event uses it; it stays in the signature so that both
// tables are called the same way.
void ServerManager::serverEvents(int code, const link::Json& d, int) {
    switch (code) {
        case E::BALANCE_UPDATE: M::ballanceUpdate(d); break;
        case E::NEW_HAND: M::newHand(d); break;
        // Passes a fixed false and drops the event's body, unlike the leave event below, which
        // hands its body on.
        case E::USER_JOIN: M::userLeave(false); break;
        case E::USER_LEAVE: M::userLeft(d); break;
        case E::WIN: M::win(d); break;
        case E::MOVE_ACTION: M::moveAction(d); break;
        case E::GAMBLER_CARD: M::gamblerCards(d); break;
        case E::PASS_ACTION: M::passAction(d); break;
        case E::FINISHED: M::finished(d); break;
        case E::OFFER: M::doubleOffer(d); break;
        case E::OFFER_CONFIRMED: M::offerConfirmed(d); break;
        case E::IS_BURA: M::isBura(d); break;
        case E::START_CONFIRMED: startConfirmed(d); break;
        case E::START_GAME_OFFER: M::startGameOffer(d); break;
        case E::TABLE_INFO: M::tableInfo(d); break;
        case E::SUB_WIN: M::subWin(d); break;
        case E::TIME_BANK: M::timeBank(d); break;
        case E::START_TIMER: M::startTimer(d); break;
        case E::FINISH_FORM: M::finishForm(d); break;
        case E::RIVAL_NOT_AGREE: M::rivalNotAgrees(d); break;
        case E::PLAY_AGAIN: M::restartGame(d); break;
        case E::USERLIST_LEFT:
        case E::USER_LEFT_CONF: M::removeFromWaitList(d); break;
        case E::CONNECTION: DisplayManager::connection(); break;
        // The address of the body is passed so that joinTournament takes the table id from the
        // event; called without a record it would keep the session's current one.
        case E::TOURNAMENT_START:
        case E::OPEN_TOURNAMENT: WindowManager::joinTournament(&d); break;
        case E::PLAY_AGAIN_REOFFER: M::newGameRules(d); break;
        case E::TOURNAMENT_INVALIDATE: M::invalidateTournamentInfo(d); break;
        // Ends in WindowManager::gotoLobby, so the event brings the player back to the lobby
        // through a full reset and a new login.
        case E::CLOSE_TAB: WindowManager::closeWindow(); break;
        case E::KICKED: M::kickedFromTournament(); break;
        case E::ACTIVE_TABLES: M::enableActiveTables(); break;
        case E::TAB_OPENED: WindowManager::closeTabBlockMessage(); break;
        case E::USER_LEFT_YOU_WON: MessageBoxManager::showYouWonMessage(); break;
        case E::SESSION_UPDATE: M::sessionUpdate(d); break;
        case E::CANCEL_JOIN_REQUEST: M::cancellJoinRequest(d); break;
        case E::NEW_TABLE: L::newTable(d); break;
        case E::DONT_WANT_PLAY: L::rejectedByTableHost(d); break;
        case E::UPDATE_TABLE: L::updateTable(d); break;
        case E::UPDATE_BALLANCE: L::updateBallance(d); break;
        case E::VIP: L::vipPoints(d); break;
        case E::RATING: L::ratingPoints(d); break;
        case E::TOURNAMENT_REG_INFO: L::updateRegOnTournament(d); break;
        case E::NEW_TOURNAMENT: TournamentManager::newTournamentCreated(d); break;
        case E::UPD_TOURNAMENT: TournamentManager::tournamentUpdated(d); break;
        case E::REMOVE_TOURNAMENT: TournamentManager::removeTournament(d); break;
        case E::TOURNAMENT_COUNTDOWN: TournamentManager::tournamentCountDown(d); break;
        default: break;
    }
}

}  // namespace bura
