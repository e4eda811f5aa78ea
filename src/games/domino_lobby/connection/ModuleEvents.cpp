/*
 * The sender is built on the first call and reused by every later one.
 */
#include "games/domino_lobby/connection/ModuleEvents.h"

namespace domlobby {

launcher::ExternalEventSender& ModuleEvents::sender() {
    static launcher::ExternalEventSender sender(launcher::ExternalEventSettings::dominoLobby());
    return sender;
}

}  // namespace domlobby
