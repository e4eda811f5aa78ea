/*
 * Puts the table on the module's root once and returns it to a clean state when the module leaves.
 * build() adds the display objects, registers the resize proxy and two mediators on the bus, then
 * points the session's hooks at them. The hooks find their mediator by name on each call and do
 * nothing if it is not registered. reset() itself unregisters nothing, so while TableMediator
 * stays on the bus a later build() returns at once.
 */
#include "games/domino_game/view/TableScreen.h"

#include <memory>

#include "games/domino_game/connection/ServerCommunication.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/model/ResizeProxy.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/view/TableMediator.h"
#include "games/domino_game/view/UserSettingsMediator.h"
#include "link/utils/SChannel.h"
#include "link/utils/Sounds.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"

namespace dom {

namespace {
// Its address is the key that groups the tweens; the value is not read.
char kTweenOwner = 0;

std::shared_ptr<UserSettingsMediator> matchFlow() {
    return platform::Facade::getInstance().retrieveMediator<UserSettingsMediator>(UserSettingsMediator::NAME);
}
}  // namespace

const void* TableScreen::tweenOwner() {
    return &kTweenOwner;
}

void TableScreen::reset() {
    // Tweens and delayed calls end first, so none of them can write to a view after it has been
    // cleared.
    platform::tweens().killAllOf(tweenOwner());
    platform::Facade& bus = platform::Facade::getInstance();
    bus.sendNotification(ApplicationFacade::GLOBAL_RESET);
    GameController::instance().forgetTable();
    if (const auto table = bus.retrieveProxy<TableProxy>(TableProxy::NAME)) {
        table->setIsOpponentDisconnected(false);
        table->setGameOver(false);
        table->resetGamblers();
    }
}

void TableScreen::build(platform::DisplayObject* root) {
    platform::DisplayObjectContainer* container = root ? root->asContainer() : nullptr;
    platform::Facade& bus = platform::Facade::getInstance();
    // TableMediator on the bus is the sign that the screen exists. Without this test a second call
    // would stack another background and container on the root.
    if (!container || bus.hasMediator(TableMediator::NAME)) return;

    auto background = platform::art().create(QStringLiteral("VisualOfBackground"));
    container->addChild(background);
    // Added after the background, so the table is drawn over it.
    auto table = std::make_shared<platform::Sprite>();
    container->addChild(table);
    // Both live as long as the process; the proxy and mediators keep raw pointers to them.
    static std::shared_ptr<platform::DisplayObject> keptBackground;
    static std::shared_ptr<platform::Sprite> keptTable;
    keptBackground = background;
    keptTable = table;

    auto resize = std::make_shared<ResizeProxy>(root->stage(), table.get(), background.get());
    bus.registerProxy(resize);
    const TableRequests requests = TableRequests::session();
    auto tableMediator = std::make_shared<TableMediator>(table.get(), requests, tweenOwner());
    bus.registerMediator(tableMediator);
    bus.registerMediator(std::make_shared<UserSettingsMediator>(table.get(), requests, tweenOwner()));
    // Runs after both mediators are registered, so that they are on the bus for the first layout.
    resize->initResize();

    SessionHooks& hooks = ServerCommunication::instance().hooks();
    hooks.openWaitingPopup = [](int seconds, const QString& key) {
        if (const auto m = matchFlow()) m->openWaitingPopup(seconds, key);
    };
    hooks.openWaitingPopupWithAnimation = [](const QString& key) {
        if (const auto m = matchFlow()) m->openWaitingPopupWithAnimation(key);
    };
    hooks.removeWaitingGambler = [](const QString& name) {
        if (const auto m = matchFlow()) m->removeWaitingGambler(name);
    };
    hooks.openJoinRequestPopup = [] {
        // openPopUp() reads the asking player's name from UserSessionProxy and opens nothing when
        // it is empty, so the name has to be set before this hook is called.
        if (const auto m = matchFlow()) m->openPopUp();
    };
    hooks.openWaitForDoubleAnswerPopup = [] {
        if (const auto m = matchFlow()) m->openWaitForDoubleAnswerPopup();
    };
    hooks.changeSkinTo = [](int style) {
        if (const auto m = platform::Facade::getInstance().retrieveMediator<TableMediator>(TableMediator::NAME))
            m->changeSkinTo(style);
    };
    hooks.openFailurePopup = [](const QString& key) {
        if (const auto m = matchFlow()) m->openFailurePopup(key);
    };
    hooks.playJoinRequestSound = [] {
        link::SChannel::instance(link::ModuleId::DominoGame)
            .playSound(link::Sounds::instance(link::ModuleId::DominoGame).gameRequestSound());
    };
}

}  // namespace dom
