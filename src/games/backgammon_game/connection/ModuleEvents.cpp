/*
 * Creates the shared event sender on first use and returns it afterwards.
 */
#include "games/backgammon_game/connection/ModuleEvents.h"

namespace bg {

launcher::ExternalEventSender& ModuleEvents::sender() {
    static launcher::ExternalEventSender sender(launcher::ExternalEventSettings::backgammonGame());
    return sender;
}

}  // namespace bg
