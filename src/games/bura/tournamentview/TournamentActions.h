#pragma once

#include <functional>

namespace bura::tournament {

// What the tournament screen's controls ask of the module; standard() goes to the module's
// managers, tests record instead.
struct TournamentActions {
    std::function<void(int tournamentId, bool isRegistering)> registration;
    std::function<void()> rejoin;
    std::function<void()> gotoLobby;

    static TournamentActions standard();
};

}  // namespace bura::tournament
