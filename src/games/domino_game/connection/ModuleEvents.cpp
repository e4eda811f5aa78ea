/*
 * Builds the sender on first use and hands out that one afterwards.
 */
#include "games/domino_game/connection/ModuleEvents.h"

namespace dom {

launcher::ExternalEventSender& ModuleEvents::sender() {
    static launcher::ExternalEventSender sender(launcher::ExternalEventSettings::dominoGame());
    return sender;
}

}  // namespace dom
