/*
 * Starts the real table on a private stage for each test and takes it down again. The constructor
 * empties the global bus, puts the root on the stage and sends the start-up notification, which
 * registers the mediators and models that the accessors look up. The bus, the configuration and
 * the event sender are process-wide, so the destructor detaches them from this fixture's objects
 * before those are destroyed.
 */
#include "TableFixture.h"

#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/controller/CommandOfStartUp.h"
#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/popups/PopupOfWaitingWithTime.h"
#include "launcher/windows/EventRecord.h"
#include "launcher/windows/ExternalEvent.h"
#include "platform/bus/Facade.h"

namespace bgtest {

TableFixture::TableFixture() {
    platform::Facade& bus = platform::Facade::getInstance();
    bus.reset();
    bg::Config::instance().xOffset = 0;
    bg::Config::instance().main = root.get();
    stage->addChild(root);
    stage->addEventListener(launcher::ExternalEvent::EXTERNAL_EVENT, this, [this](platform::Event& event) {
        if (auto* external = dynamic_cast<launcher::ExternalEvent*>(&event)) {
            // The pointer form of any_cast gives null for another type, so external events without
            // a record are skipped instead of throwing.
            if (const auto* record = std::any_cast<launcher::EventRecord>(&external->param))
                moduleEvents << record->EventName;
        }
    });
    bg::ModuleEvents::sender().setStage(stage.get());
    bg::CommandOfStartUp::setApplicationMediatorCreator(&bg::MediatorOfApplication::registerFor);
    bus.registerCommand<bg::CommandOfStartUp>(bg::CommandOfStartUp::STARTUP);
    // std::any matches the exact type stored, so the root is sent as a DisplayObject pointer; a
    // Sprite pointer would not be found under the base type.
    bus.sendNotification(bg::CommandOfStartUp::STARTUP, static_cast<platform::DisplayObject*>(root.get()));
}

TableFixture::~TableFixture() {
    bg::PopupOfWaitingWithTime::forgetInstance();
    bg::ModuleEvents::sender().setStage(nullptr);
    bg::Config::instance().main = nullptr;
    platform::Facade::getInstance().reset();
}

// The mediator exists only after start-up and until the bus is reset, so this must not be called
// outside that span.
bg::MediatorOfApplication& TableFixture::application() const {
    return *platform::Facade::getInstance().retrieveMediator<bg::MediatorOfApplication>(
        bg::MediatorOfApplication::NAME);
}

bg::ViewOfRightField& TableFixture::rightField() const {
    return *application().rightField();
}

bg::ModelOfGame& TableFixture::game() const {
    return *platform::Facade::getInstance().retrieveProxy<bg::ModelOfGame>(bg::ModelOfGame::NAME);
}

void TableFixture::send(const QString& name, std::any body) const {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

void TableFixture::click(const platform::DisplayObject& object) const {
    // The bounds are taken in stage coordinates at the moment of the call, so an object still
    // sliding is hit where it stands now.
    const QPointF centre = object.getBounds(stage.get()).center();
    stage->pointerMove(centre);
    stage->pointerDown(centre);
    stage->pointerUp(centre);
}

}  // namespace bgtest
