#pragma once

#include "kit/lobby/ControllerOfTournaments.h"
#include "kit/lobby/TournamentRowSettings.h"

namespace bglobby {

// The backgammon lobby's tournament rows: one list, ModelOfLobby::tournamentRowsBig, of
// records marked with `id` = "TournamentId" as a whole number. A new record of a held
// tournament replaces its row; a changed one replaces every held row with its id, and
// "RegistrationFinished" or "Active" closes the details tab's registration.
class ControllerOfTournaments {
public:
    ControllerOfTournaments() = delete;
    static kit::ControllerOfTournaments& instance();
    static kit::TournamentRowSettings settings();
};

}  // namespace bglobby
