/*
 * Registers the three models, then runs the installed creator with the start-up body, so the
 * creator can already look the models up.
 */
#include "games/backgammon_game/controller/CommandOfStartUp.h"

#include <memory>

#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {
CommandOfStartUp::MediatorCreator& mediatorCreator() {
    // Built on first use, so a creator can be installed at any time before start-up.
    static CommandOfStartUp::MediatorCreator creator;
    return creator;
}
}  // namespace

void CommandOfStartUp::setApplicationMediatorCreator(MediatorCreator creator) {
    mediatorCreator() = std::move(creator);
}

void CommandOfStartUp::execute(const platform::Notification& notification) {
    platform::Facade& bus = facade();
    bus.registerProxy(std::make_shared<ModelOfGameBoard>());
    bus.registerProxy(std::make_shared<ModelOfCheckerPlace>());
    bus.registerProxy(std::make_shared<ModelOfGame>());
    // Calling an empty std::function would throw.
    if (mediatorCreator()) mediatorCreator()(notification.body());
}

}  // namespace bg
