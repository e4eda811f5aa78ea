/*
 * Brings the lobby up on the bus: the model first, then the promotion, then the application
 * mediator. The promotion step runs on every start, also when model and mediator are already
 * registered.
 */
#include "games/domino_lobby/commands/CommandOfStartUp.h"

#include <memory>

#include "games/domino_lobby/controller/ControllerOfTables.h"
#include "games/domino_lobby/extra/Promotion.h"
#include "games/domino_lobby/mediator/MediatorOfApplication.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace domlobby {

void CommandOfStartUp::execute(const platform::Notification& notification) {
    platform::Facade& bus = platform::Facade::getInstance();
    if (!bus.hasProxy(ModelOfLobby::NAME)) bus.registerProxy(std::make_shared<ModelOfLobby>());
    ControllerOfTables::instance().promotion(
        [] {
            // Config is read when the table controller calls this, not at start-up.
            const Config& config = Config::instance();
            return ControllerOfTables::PromotionContext{config.promotionVisible, config.userName,
                                                        config.promotionCurrentPlayerURL(), config.pointsURL()};
        },
        &Promotion::loadOnce);
    if (bus.hasMediator(MediatorOfApplication::NAME)) return;
    // The pointer form of any_cast gives null on another type instead of throwing. The body must
    // hold exactly a DisplayObject*; a pointer to a derived class does not match.
    platform::DisplayObject* const* module = std::any_cast<platform::DisplayObject*>(&notification.body());
    if (!module) {
        platform::trace("domlobby", QStringLiteral("start-up without the module object"));
        return;
    }
    bus.registerMediator(std::make_shared<MediatorOfApplication>(*module));
}

}  // namespace domlobby
