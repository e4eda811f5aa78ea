/*
 * Creates the sender on the first call and returns the same object afterwards.
 */
#include "games/backgammon_lobby/connection/ModuleEvents.h"

namespace bglobby {

launcher::ExternalEventSender& ModuleEvents::sender() {
    static launcher::ExternalEventSender sender(launcher::ExternalEventSettings::backgammonLobby());
    return sender;
}

}  // namespace bglobby
