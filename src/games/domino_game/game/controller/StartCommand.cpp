#include "games/domino_game/game/controller/StartCommand.h"

#include <memory>

#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "platform/bus/Facade.h"

namespace dom {

void StartCommand::execute(const platform::Notification&) {
    platform::Facade& bus = platform::Facade::getInstance();
    if (!bus.retrieveProxy<UserSessionProxy>(UserSessionProxy::NAME))
        bus.registerProxy(std::make_shared<UserSessionProxy>());
    if (!bus.retrieveProxy<TableProxy>(TableProxy::NAME)) bus.registerProxy(std::make_shared<TableProxy>());
}

}  // namespace dom
