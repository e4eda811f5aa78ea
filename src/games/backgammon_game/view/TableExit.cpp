/*
 * Looks up the host page on each call, so the way out is chosen at the moment of leaving and not
 * stored beforehand.
 */
#include "games/backgammon_game/view/TableExit.h"

#include <QString>

#include "games/backgammon_game/connection/IHostPage.h"
#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/ServerCommunication.h"

namespace bg {

void TableExit::leave() {
    if (IHostPage* page = ServerCommunication::instance().hostPage()) {
        page->call(QStringLiteral("window.close"));
    } else {
        ModuleEvents::sender().backToLobby();
    }
}

}  // namespace bg
