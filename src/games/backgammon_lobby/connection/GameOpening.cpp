/*
 * Dispatches a launch link as a module event, or reports the refusal and asks for a popup when
 * there is no link.
 */
#include "games/backgammon_lobby/connection/GameOpening.h"

#include "games/backgammon_lobby/connection/LobbyDiagnostics.h"
#include "games/backgammon_lobby/connection/ModuleEvents.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "platform/bus/Facade.h"

namespace bglobby {

// True means the event was dispatched, not that a game has opened. The text in what goes only into
// the diagnostic message.
bool GameOpening::open(const std::optional<QString>& link, const QString& what) {
    if (!link) {
        LobbyDiagnostics::reportError(QStringLiteral("%1 not opened: its launch link was refused").arg(what));
        platform::Facade::getInstance().sendNotification(Notifications::ACTION_OPEN_SIMPLE_POPUP,
                                                         QStringLiteral("words.unknownError"));
        return false;
    }
    ModuleEvents::sender().dispatchEvent(QStringLiteral("openGame"), *link);
    return true;
}

}  // namespace bglobby
