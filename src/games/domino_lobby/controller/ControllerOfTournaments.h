#pragma once

#include "kit/lobby/ControllerOfTournaments.h"
#include "kit/lobby/TournamentRowSettings.h"

namespace domlobby {

// The domino lobby's tournament rows, cell-wrapped, in three lists of ModelOfLobby:
// tournamentRowsBig (every type but sit-and-go), tournamentRowsSmall (announced or open for
// registration, any type) and sagRows (sit-and-go, sorted by their "Status" text, largest
// first). Any state but "RegistrationOpened" closes the details tab's registration.
class ControllerOfTournaments {
public:
    ControllerOfTournaments() = delete;
    static kit::ControllerOfTournaments& instance();
    static kit::TournamentRowSettings settings();
};

}  // namespace domlobby
