#pragma once

#include <vector>

#include "link/codec/Json.h"

namespace bglobby {

// Bodies of the row notifications the controllers send. EVENT_REMOVE_ROW carries the table id
// as a QString, EVENT_REMOVE_TOURNAMENT_ROW the tournament id as an int.

// EVENT_NEW_TABLES_RECIEVED and EVENT_NEW_ROW_RECEIVED.
struct TableRowsBody {
    std::vector<link::Json> rows;
    bool isGame = true;
};

// EVENT_INVALIDATE_TOURNAMENT_ROW.
struct TournamentRowBody {
    link::Json row;
};

// ACTION_TOURNAMENT_DETAILS_CHANGE_BUTTONS_STATE.
struct RegistrationStatusBody {
    int registrationStatus = 0;
    int tournamentId = 0;
};

// ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE.
struct RefreshToggleBody {
    int tournamentId = 0;
    bool visible = false;
};

}  // namespace bglobby
