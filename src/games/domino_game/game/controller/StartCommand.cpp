/*
 * Puts the player proxy and the table model on the bus if they are missing, then hands the display
 * root to the builder.
 */
#include "games/domino_game/game/controller/StartCommand.h"

#include <memory>

#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "platform/bus/Facade.h"

namespace dom {

namespace {
StartCommand::ScreenBuilder& screenBuilder() {
    static StartCommand::ScreenBuilder builder;
    return builder;
}
}  // namespace

void StartCommand::setScreenBuilder(ScreenBuilder builder) {
    screenBuilder() = std::move(builder);
}

void StartCommand::execute(const platform::Notification& notification) {
    platform::Facade& bus = platform::Facade::getInstance();
    if (!bus.retrieveProxy<UserSessionProxy>(UserSessionProxy::NAME))
        bus.registerProxy(std::make_shared<UserSessionProxy>());
    if (!bus.retrieveProxy<TableProxy>(TableProxy::NAME)) bus.registerProxy(std::make_shared<TableProxy>());
    // The pointer form of any_cast gives null instead of throwing when the body holds another
    // type, so without a root or builder only the proxies are set up.
    platform::DisplayObject* const* root = std::any_cast<platform::DisplayObject*>(&notification.body());
    if (root && *root && screenBuilder()) screenBuilder()(*root);
}

}  // namespace dom
