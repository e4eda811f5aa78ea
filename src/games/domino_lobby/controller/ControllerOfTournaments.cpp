/*
 * Fits the shared kit::ControllerOfTournaments to the domino lobby. settings fills in the three
 * row lists, the readers of wrapped rows, the notification names and the makers of their bodies;
 * instance builds one controller from them on its first call. The lists are given as functions
 * that look up the model when called, so the settings can be made before a model is registered.
 */
#include "games/domino_lobby/controller/ControllerOfTournaments.h"

#include <memory>

#include "games/domino_lobby/controller/CellRows.h"
#include "games/domino_lobby/controller/RowBodies.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "kit/lobby/TournamentTypes.h"
#include "platform/bus/Facade.h"

namespace domlobby {

namespace {

using Rows = kit::TournamentRowSettings::Rows;

// Gives null while no model is registered. The pointer does not own the list: the local shared_ptr
// ends with the call, so the model must be kept alive elsewhere. Ask again rather than store the
// pointer.
template <typename Member>
std::function<Rows*()> listIn(Member member) {
    return [member]() -> Rows* {
        auto model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
        return model ? &((*model).*member) : nullptr;
    };
}

}  // namespace

kit::ControllerOfTournaments& ControllerOfTournaments::instance() {
    static kit::ControllerOfTournaments controller{settings()};
    return controller;
}

kit::TournamentRowSettings ControllerOfTournaments::settings() {
    kit::TournamentRowSettings s;
    s.traceTag = "domlobby";
    s.rows = listIn(&ModelOfLobby::tournamentRowsBig);
    s.openRows = listIn(&ModelOfLobby::tournamentRowsSmall);
    s.sitAndGoRows = listIn(&ModelOfLobby::sagRows);
    s.makeRow = [](const link::Json& record) { return CellRows::wrapTournamentRow(record); };
    // This and the next reader get wrapped rows, so they go through CellRows::value; reading the
    // field directly would give the cell record.
    s.startDate = [](const link::Json& row) { return CellRows::text(CellRows::value(row, "StartDate")); };
    s.sitAndGoOrder = [](const link::Json& row) { return CellRows::text(CellRows::value(row, "Status")); };
    s.stateField = "Status";
    s.listChanged = Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED;
    s.rowChanged = Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW;
    // std::any keeps the exact type, so a listener has to cast this body to link::Json.
    s.rowChangedBody = [](const link::Json& row) -> std::any { return row; };
    s.rowRemoved = Notifications::EVENT_REMOVE_TOURNAMENT_ROW;
    s.openRowChanged = Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW_SMALL;
    s.openRowRemoved = Notifications::EVENT_REMOVE_TOURNAMENT_ROW_SMALL;
    s.openRowAdded = Notifications::EVENT_ADD_INVALIDATED_TOUR_TO_SMALL;
    // ControllerOfSaG sends these same three notifications, so their bodies have to keep the same
    // form in both places.
    s.sitAndGoListChanged = Notifications::EVENT_NEW_SAG_TABLES_RECIEVED;
    s.sitAndGoRowChanged = Notifications::EVENT_INVALIDATE_SAG_ROW;
    s.sitAndGoRowRemoved = Notifications::EVENT_REMOVE_SAG_ROW;
    s.registrationClosed = Notifications::ACTION_TOGGLE_BUTTONS_TO;
    // An empty or unknown state closes the registration as well, since the test is for the one
    // open state.
    s.closesRegistration = [](const QString& state) { return state != kit::TournamentTypes::REG_OPENED; };
    s.registrationClosedBody = [](int id) -> std::any { return ToggleBody{id, false}; };
    s.refreshToggle = Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE;
    s.refreshToggleBody = [](int id, bool visible) -> std::any { return ToggleBody{id, visible}; };
    return s;
}

}  // namespace domlobby
