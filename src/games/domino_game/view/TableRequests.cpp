/*
 * Binds the table's requests to the running session: the game server connection, the module's log
 * sender and its module events. The lambdas capture nothing and fetch their singleton at the time
 * of the call, so the returned struct can be copied into several mediators.
 */
#include "games/domino_game/view/TableRequests.h"

#include "games/domino_game/connection/ModuleEvents.h"
#include "games/domino_game/connection/ServerCommunication.h"
#include "link/diagnostics/FlashLogSender.h"

namespace dom {

TableRequests TableRequests::session() {
    TableRequests r;
    r.gamblerAction = [](const StoneVO& stone) { ServerCommunication::instance().gamblerAction(stone); };
    r.getDominoFromReserve = [](int slot) { ServerCommunication::instance().getDominoFromReserve(slot); };
    r.joinGameAnswer = [](const QString& name, bool yes) {
        ServerCommunication::instance().joinGameAnswer(name, yes);
    };
    r.playAgain = [](const QString& name, bool yes) { ServerCommunication::instance().playAgain(name, yes); };
    r.requestDouble = [](int value) { ServerCommunication::instance().requestDouble(value); };
    r.doubleResponse = [](bool accept, bool reDouble) {
        // The popups choose accept and reDouble; the third argument is fixed at 0 for them.
        ServerCommunication::instance().doubleResponse(accept, reDouble, 0);
    };
    r.diagnostic = [](const QString& line) {
        link::FlashLogSender::instance(link::ModuleId::DominoGame).sendMessage(line);
    };
    r.leaveTable = [] {
        // The hook is looked up at the moment of leaving, so a pageCall set after session() was
        // called still counts.
        const SessionHooks& hooks = ServerCommunication::instance().hooks();
        if (hooks.pageCall)
            hooks.pageCall(QStringLiteral("window.close"), {});
        else
            ModuleEvents::sender().backToLobby();
    };
    return r;
}

}  // namespace dom
