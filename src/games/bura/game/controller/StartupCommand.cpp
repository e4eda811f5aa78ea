/*
 * Start-up fills the bus in a fixed order: proxies, then the mediator, then the two commands, so
 * the model is in place before the mediator is constructed. The builder and the stage size are
 * function-local statics returned by reference, so whatever the caller stores in them before the
 * run is what the mediator receives.
 */
#include "games/bura/game/controller/StartupCommand.h"

#include <memory>

#include "games/bura/game/controller/LobbyCommand.h"
#include "games/bura/game/controller/TableCommand.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/LobbyProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "platform/bus/Facade.h"

namespace bura {

ViewSet::Builder& StartupCommand::viewBuilder() {
    static ViewSet::Builder builder;
    return builder;
}

GameMediator::StageSize& StartupCommand::stageSize() {
    static GameMediator::StageSize size;
    return size;
}

void StartupCommand::execute(const platform::Notification& notification) {
    platform::Facade& bus = platform::Facade::getInstance();
    // Each name is looked up first, so a repeated start-up keeps the existing proxy and the state
    // it holds.
    if (!bus.hasProxy(UserSessionProxy::NAME)) bus.registerProxy(std::make_shared<UserSessionProxy>());
    if (!bus.hasProxy(LobbyProxy::NAME)) bus.registerProxy(std::make_shared<LobbyProxy>());
    if (!bus.hasProxy(GameProxy::NAME)) bus.registerProxy(std::make_shared<GameProxy>());
    // With a mediator already present, a new root object, builder or stage size has no effect.
    if (!bus.hasMediator(GameMediator::NAME))
        bus.registerMediator(std::make_shared<GameMediator>(notification.body(), viewBuilder(), stageSize()));
    bus.registerCommand<TableCommand>(TABLE_COMMAND);
    bus.registerCommand<LobbyCommand>(LOBBY_COMMAND);
}

}  // namespace bura
