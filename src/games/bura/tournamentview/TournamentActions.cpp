/*
 * Connects the tournament screen's three callbacks to the module's static managers. The
 * registration callback passes on the tournament id and a flag, true to register and false to
 * unregister.
 */
#include "games/bura/tournamentview/TournamentActions.h"

#include "games/bura/game/GameManager/TournamentManager.h"
#include "games/bura/game/GameManager/WindowManager.h"

namespace bura::tournament {

TournamentActions TournamentActions::standard() {
    TournamentActions a;
    a.registration = [](int id, bool isRegistering) {
        TournamentManager::sendRegistration(id, isRegistering);
    };
    a.rejoin = [] { WindowManager::reJoinTable3(); };
    a.gotoLobby = [] { WindowManager::gotoLobby(); };
    return a;
}

}  // namespace bura::tournament
