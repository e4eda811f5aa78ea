/*
 * Adapts the kit's shared tournament-row controller to this lobby. settings() fills a record of
 * names, flags and callbacks, and instance() builds the one controller from it. The rows stay in
 * ModelOfLobby; the callbacks reach them through the facade, and the notification bodies are built
 * here as the structs of RowBodies.h.
 */
#include "games/backgammon_lobby/controller/ControllerOfTournaments.h"

#include <memory>

#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "kit/lobby/TournamentTypes.h"
#include "link/codec/JsonFields.h"
#include "platform/bus/Facade.h"

namespace bglobby {

// The static is built on the first call, so the settings are read once and every caller shares one
// controller.
kit::ControllerOfTournaments& ControllerOfTournaments::instance() {
    static kit::ControllerOfTournaments controller{settings()};
    return controller;
}

kit::TournamentRowSettings ControllerOfTournaments::settings() {
    using F = link::JsonFields;
    kit::TournamentRowSettings s;
    s.traceTag = "bglobby";
    // The model is looked up on each call, not captured, so the controller can be created before
    // ModelOfLobby is registered. Without a model the result is null.
    s.rows = []() -> kit::TournamentRowSettings::Rows* {
        auto model = platform::Facade::getInstance().retrieveProxy<ModelOfLobby>(ModelOfLobby::NAME);
        return model ? &model->heldTournamentRows() : nullptr;
    };
    // Works on a copy, so the received record keeps its own fields. An "id" already in it is
    // overwritten by the TournamentId.
    s.makeRow = [](const link::Json& record) {
        link::Json row = record;
        row["id"] = F::integer(F::member(record, "TournamentId"));
        return row;
    };
    s.startDate = [](const link::Json& row) { return F::text(row, "StartDate"); };
    s.stateField = "State";
    s.addReplacesHeld = true;
    s.changeEveryHeldRow = true;
    s.listChanged = Notifications::EVENT_NEW_TOURNAMENT_TABLES_RECIEVED;
    s.rowChanged = Notifications::EVENT_INVALIDATE_TOURNAMENT_ROW;
    s.rowChangedBody = [](const link::Json& row) -> std::any { return TournamentRowBody{row}; };
    s.rowRemoved = Notifications::EVENT_REMOVE_TOURNAMENT_ROW;
    s.registrationClosed = Notifications::ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE;
    s.closesRegistration = [](const QString& state) {
        return state == kit::TournamentTypes::REG_FINISHED || state == kit::TournamentTypes::ACTIVE;
    };
    // Field order matters in these two bodies: tournament 17 gives {0, 17} here, status first,
    // while the refresh body below starts with the id.
    s.registrationClosedBody = [](int id) -> std::any { return RegistrationStatusBody{0, id}; };
    s.refreshToggle = Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE;
    s.refreshToggleBody = [](int id, bool visible) -> std::any { return RefreshToggleBody{id, visible}; };
    return s;
}

}  // namespace bglobby
