/*
 * Sends the tournament requests of a lobby session and turns its replies and events into list
 * changes, model updates and notifications. Joining the lobby asks for the list of the selected
 * type; rows go to ControllerOfTournaments, while details, players and games go out as
 * notifications. The id of the tournament last opened in detail is kept in the model, and a later
 * change event for that id asks for its info again. Balance and rank events are left to the table
 * side when the session carries both.
 */
#include "games/backgammon_lobby/connection/TournamentSide.h"

#include "games/backgammon_lobby/connection/GameOpening.h"
#include "games/backgammon_lobby/connection/LobbyLinks.h"
#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ReplyFields.h"
#include "games/backgammon_lobby/controller/ControllerOfTournaments.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/EventCodes.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/enums/OpCodes.h"
#include "games/backgammon_lobby/enums/Status.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "link/diagnostics/FlashLogSender.h"
#include "link/utils/ModuleId.h"
#include "platform/bus/Facade.h"

namespace bglobby {

using link::Json;
using F = ReplyFields;

namespace {

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

Json idFields(int tournamentId) {
    Json fields = Json::object();
    fields["TournamentId"] = tournamentId;
    return fields;
}

// Extends the id fields with the window of a page. Games and players use the same shape and differ
// only in the operation code.
Json pageFields(int tournamentId, int index, int count) {
    Json fields = idFields(tournamentId);
    fields["Index"] = index;
    fields["Count"] = count;
    return fields;
}

// Takes the record by value because the state is written into it before it goes out. The popup
// opens in every case, even without a model or an id; those only decide whether a state is added.
void detailsReply(Json record) {
    const auto lobby = LobbySession::model();
    if (lobby && F::has(record, "TournamentId")) {
        const int id = F::integer(record, "TournamentId");
        // Remembered so that INVALIDATE_TOURNAMENT can tell whether the changed tournament is the
        // one last opened in detail.
        lobby->selectedDetailsTournamentId = id;
        for (const Json& row : lobby->tournamentRowsBig()) {
            // A row without a usable id reads as -1 and not 0, so it cannot match an id that
            // itself fell back to 0.
            if (F::integer(row, "TournamentId", -1) != id) continue;
            // The state comes from the list row and replaces one in the reply; a row that has none
            // gives "Announced". When no row matches, the record goes out as it came.
            record["State"] = F::has(row, "State") ? row["State"] : Json("Announced");
            break;
        }
    }
    notify(Notifications::ACTION_OPEN_TOURNAMENT_DETAILS_POPUP, record);
}

// One reply feeds two listeners: the whole record updates the info, then the nested
// "TournamentInfo" sets the buttons. If that member is missing, both numbers of the second body
// are 0.
void infoReply(const Json& record) {
    notify(Notifications::UPDATE_TOURNAMENT_INFO, record);
    const Json info = F::value(record, "TournamentInfo");
    notify(Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE,
           RegistrationStatusBody{F::integer(info, "RegistrationStatus"), F::integer(info, "TournamentId")});
}

}  // namespace

// As with the other requests here, the result of send is not looked at: a request that could not
// go out is not repeated, and no state is left waiting for it.
void TournamentSide::getTournaments(LobbySession& session, int type) {
    Json fields = Json::object();
    fields["TournamentType"] = type;
    session.send(OpCodes::GET_TOURNAMENTS, fields);
}

void TournamentSide::getTournamentDetails(LobbySession& session, int tournamentId) {
    session.send(OpCodes::GET_TOURNAMENT_DETAILS, idFields(tournamentId));
}

void TournamentSide::getTournamentInfo(LobbySession& session, int tournamentId) {
    session.send(OpCodes::GET_TOURNAMENT_INFO, idFields(tournamentId));
}

// Registering and leaving share one operation; the flag tells them apart.
void TournamentSide::registerOnTournament(LobbySession& session, int tournamentId, bool isRegister) {
    Json fields = idFields(tournamentId);
    fields["IsRegistration"] = isRegister;
    session.send(OpCodes::REGISTER_ON_TOURNAMENT, fields);
}

void TournamentSide::getTournamentGamesInfo(LobbySession& session, int tournamentId, int index, int count) {
    session.send(OpCodes::GET_TOURNAMENT_GAMES_INFO, pageFields(tournamentId, index, count));
}

void TournamentSide::getTournamentPlayersInfo(LobbySession& session, int tournamentId, int index, int count) {
    session.send(OpCodes::GET_TOURNAMENT_PLAYERS_INFO, pageFields(tournamentId, index, count));
}

// Opens the game by link and sends nothing over the session itself; the session only supplies the
// mode for the link. Unlike TableSide::joinTable(), it neither checks for nor sets a hold on table
// requests.
void TournamentSide::openTournamentGame(LobbySession& session, const QString& tableId, int status) {
    const bool opened = GameOpening::open(
        LobbyLinks::tournamentGameLink(status, tableId, session.role().twoServerMode()), QStringLiteral("tournament game"));
    // Sent over the table session's link, which the launcher has usually closed by now.
    if (opened && !session.role().full()) {
        link::FlashLogSender::instance(link::ModuleId::BackgammonLobby)
            .sendMessage(QStringLiteral("D Opening Tournament Table: ") + tableId);
    }
}

// The model may be missing here: notifications and controller calls still go out, and only the
// steps that read the model adapt.
void TournamentSide::onReply(LobbySession& session, int operationCode, const Json& record) {
    const auto lobby = LobbySession::model();
    switch (operationCode) {
        case OpCodes::JOIN_LOBBY:
            notify(Notifications::ACTION_CLOSE_POPUP);
            // Without a model the type -1 is asked for. The request goes out before a possible
            // swap of tabs, so the list is already on its way when the tab shows.
            getTournaments(session, lobby ? lobby->selectedTournamentType() : -1);
            // In Config -1 stands for no tournament; any other id brings the tournaments tab to
            // the front.
            if (Config::instance().tournamentId != -1) notify(Notifications::ACTION_SWAP_TAB_TO_TOURNAMENTS);
            break;
        // Both lists arrive under "Tournaments" and take the same path into the controller.
        case OpCodes::GET_TOURNAMENTS:
        case OpCodes::GET_MY_TOURNAMENTS:
            ControllerOfTournaments::instance().parseTournaments(F::value(record, "Tournaments"));
            break;
        case OpCodes::GET_TOURNAMENT_DETAILS:
            detailsReply(record);
            break;
        case OpCodes::GET_TOURNAMENT_INFO:
            infoReply(record);
            break;
        case OpCodes::REGISTER_ON_TOURNAMENT:
            // Updated only when the field is there, since a missing number would read as a balance
            // of 0.
            if (F::has(record, "Balance")) session.updateBalance(F::number(record, "Balance"));
            // Sent without a body, so the listener must know by itself which tournament it shows.
            notify(Notifications::ACTION_TOURNAMENT_DETAILS_TOGGLE_REGISTER);
            break;
        case OpCodes::GET_TOURNAMENT_GAMES_INFO:
            notify(Notifications::ACTION_TOURNAMENT_GAMES_INFO_RECEIVED, record);
            break;
        case OpCodes::GET_TOURNAMENT_PLAYERS_INFO:
            notify(Notifications::ACTION_TOURNAMENT_PLAYERS_INFO_RECEIVED, record);
            break;
        case OpCodes::GET_MY_TICKETS:
            notify(Notifications::ACTION_MY_TICKETS_RECEIVED, record);
            break;
        default:
            break;
    }
}

// The model is tested case by case and not up front as in TableSide::onEvent(), because most
// events need only the controller or the listeners.
void TournamentSide::onEvent(LobbySession& session, int eventCode, const Json& record) {
    const auto lobby = LobbySession::model();
    switch (eventCode) {
        case EventCodes::NEW_BALANCE:
            // A session with both sides handles it once, on its table side.
            if (session.role().tables || !lobby) break;
            // Falls back to the current values, so a partial event does not reset the balance or
            // the rank to 0.
            session.updateBalance(F::number(record, "Balance", lobby->userBalance()));
            lobby->userRank(F::integer(record, "Rank", lobby->userRank()));
            notify(Notifications::UPDATE_USER_RANK, lobby->userRank());
            break;
        case EventCodes::START_TOURNAMENT_GAME:
            // The server starts the game: the link opens at once, with no request from the player.
            openTournamentGame(session, F::id(record, "TableId"), Status::JOIN_TOURNAMENT_GAME);
            break;
        case EventCodes::NEW_TOURNAMENT_ROW:
            ControllerOfTournaments::instance().addRows(F::list(record, "Tournament"));
            break;
        case EventCodes::INVALIDATE_TOURNAMENT: {
            // The list row is handled first, then the details. If the changed tournament is 42 and
            // 42 was the last one opened in detail, its info is asked for again, and infoReply()
            // refreshes the texts and buttons.
            const Json tournament = F::value(record, "Tournament");
            ControllerOfTournaments::instance().invalidateRow(tournament);
            const int id = F::integer(tournament, "TournamentId", -1);
            // An event without an id reads as -1, which is ruled out so that it can never match
            // the stored selection.
            if (lobby && id != -1 && lobby->selectedDetailsTournamentId == id) getTournamentInfo(session, id);
            break;
        }
        case EventCodes::REMOVE_TOURNAMENT:
            // The fallback of -1 keeps an event without an id from naming tournament 0.
            ControllerOfTournaments::instance().removeTournament(F::integer(record, "TournamentId", -1));
            break;
        case EventCodes::ADD_TOURNAMENT_PLAYER_INFO:
            notify(Notifications::ACTION_TOURNAMENT_DETAILS_ADD_USER, record);
            break;
        case EventCodes::UPDATE_TOURNAMENT_PLAYER_INFO:
            notify(Notifications::ACTION_TOURNAMENT_DETAILS_UPDATE_USER, record);
            break;
        case EventCodes::ADD_TOURNAMENT_GAME_INFO:
            notify(Notifications::ACTION_TOURNAMENT_DETAILS_ADD_GAME, record);
            break;
        case EventCodes::UPDATE_TOURNAMENT_GAME_INFO:
            notify(Notifications::ACTION_TOURNAMENT_DETAILS_UPDATE_GAME, record);
            break;
        case EventCodes::REJOIN_TOURNAMENT_GAME:
            notify(Notifications::ACTION_TOURNAMENT_DETAILS_REJOIN_GAME, record);
            break;
        case EventCodes::UPDATE_REGISTRATION_BUTTON:
            // Same body as in infoReply(), status first and id second. Both are integers, so
            // swapping them would go unnoticed.
            notify(Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE,
                   RegistrationStatusBody{F::integer(record, "RegistrationStatus"), F::integer(record, "TournamentId")});
            break;
        default:
            break;
    }
}

}  // namespace bglobby
