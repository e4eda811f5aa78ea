#pragma once

#include <vector>

#include "link/codec/Json.h"

namespace domlobby {

// Bodies of the row notifications. The others carry a wrapped row (link::Json), a list of
// wrapped rows (std::vector<link::Json>) or an id (int for tournaments).

// EVENT_NEW_ROW_RECEIVED.
struct NewRowsBody {
    std::vector<link::Json> rows;
    bool isGame = true;
};

// ACTION_TOGGLE_BUTTONS_TO and ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE.
struct ToggleBody {
    int tournamentId = 0;
    bool visible = false;
};

}  // namespace domlobby
