/*
 * Connects the bus with the tournament list in both directions. Most notifications become a call
 * on the view, with rows or an id taken from the body. The full list is the exception, as it is
 * read from the lobby model. A double click goes the other way and becomes a details request to
 * the server.
 */
#include "games/backgammon_lobby/mediator/MediatorOfTournamentGrids.h"

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/TournamentViewGrids.h"
#include "kit/datagrid/RowClick.h"
#include "platform/Trace.h"
#include "platform/bus/Notification.h"

namespace bglobby {

MediatorOfTournamentGrids::MediatorOfTournamentGrids(TournamentViewGrids* view)
    : platform::Mediator(NAME, view), m_view(view) {}

QStringList MediatorOfTournamentGrids::listNotificationInterests() const {
    return {
        Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED, Notifications::EVENT_NEW_TOURNAMENT_ROW_RECEIVED,
        Notifications::EVENT_REMOVE_TOURNAMENT_ROW,          Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW,
        Notifications::RESET_TOURNAMENT_CHOSEN_ROW,          Notifications::RESET,
        Notifications::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED};
}

void MediatorOfTournamentGrids::handleNotification(const platform::Notification& notification) {
    const QString& name = notification.name();
    if (name == Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED) {
        // The body is not read here, so the model must hold the new rows before this notification
        // is sent. Without a model the list stays as it is.
        const auto lobby = LobbySession::model();
        if (lobby) m_view->newTables(lobby->tournamentRowsBig());
    } else if (name == Notifications::EVENT_NEW_TOURNAMENT_ROW_RECEIVED) {
        if (const auto* body = notification.bodyAs<std::vector<link::Json>>()) m_view->addRows(*body);
    } else if (name == Notifications::EVENT_REMOVE_TOURNAMENT_ROW) {
        // Tournament rows are removed by an int id, where the table list uses text; a body of
        // another type is ignored.
        if (const int* id = notification.bodyAs<int>()) m_view->removeRow(*id);
    } else if (name == Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW) {
        if (const auto* body = notification.bodyAs<TournamentRowBody>()) m_view->invalidateRow(body->row);
    } else if (name == Notifications::RESET_TOURNAMENT_CHOSEN_ROW) {
        m_view->resetTournamentChosenRow();
    } else if (name == Notifications::RESET) {
        // Only the view is emptied here; the rows held by the model are not touched.
        m_view->removeAllRow();
    } else if (name == Notifications::ACTION_TOURNAMENT_ROW_DOUBLE_CLICKED) {
        const auto* body = notification.bodyAs<kit::RowClick>();
        // The flag stays false when there is no body and when the row id is not a whole number, so
        // one test covers both. Row id "12" asks for tournament 12, while "12a" is only traced.
        bool ok = false;
        const int id = body ? body->rowId.toInt(&ok) : 0;
        if (ok)
            ServerCommunication::instance().getTournamentDetails(id);
        else
            platform::trace("bglobby", "tournament grid: a double click on a row without a tournament id");
    }
}

}  // namespace bglobby
