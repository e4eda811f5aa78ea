/*
 * Registers the lobby model, then passes the notification body to the installed callback, which
 * must therefore be set before execute runs.
 */
#include "games/backgammon_lobby/commands/CommandOfStartUp.h"

#include <memory>

#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "platform/bus/Facade.h"

namespace bglobby {

namespace {
CommandOfStartUp::MediatorCreator& mediatorCreator() {
    static CommandOfStartUp::MediatorCreator creator;
    return creator;
}
}  // namespace

void CommandOfStartUp::setApplicationMediatorCreator(MediatorCreator creator) {
    mediatorCreator() = std::move(creator);
}

void CommandOfStartUp::execute(const platform::Notification& notification) {
    // operatorId is read from Config at this moment, so Config has to be filled before the command
    // runs.
    facade().registerProxy(std::make_shared<ModelOfLobby>(Config::instance().operatorId));
    if (mediatorCreator()) mediatorCreator()(notification.body());
}

}  // namespace bglobby
