#pragma once

#include "link/codec/Json.h"

namespace bura {

// Routes the tournament replies and events to the lobby's tournaments list and to the tournament
// screen, and builds the screen's registration request. Reads the state at the moment of the call.
class TournamentManager {
public:
    // Events for the lobby's tournaments list
    static void newTournamentCreated(const link::Json& d);
    // Closes an open message box first, as a removal does.
    static void tournamentUpdated(const link::Json& d);
    static void removeTournament(const link::Json& d);
    static void tournamentCountDown(const link::Json&) {}

    // Replies for the tournament screen: its players' and tables' lists.
    static void tournamentPlayersUpdate(const link::Json& d);
    static void tournamentTablesUpdate(const link::Json& d);

    // Request 33 for the tournament: registers, or cancels the registration. The session's table
    // id becomes the tournament's first, so the info asked for after the reply is this one's.
    // A tournament id of 0 or less sends nothing.
    static void sendRegistration(int tournamentId, bool isRegistering);
};

}  // namespace bura
