/*
 * Ties the lobby's life to the launcher and the stage. The first hosting goes through firstInit(),
 * which loads the texts and then connects, while startUp() runs once on the first stage. A later
 * hosting goes through initialize(), which arms reShow() to connect when the entry is back on a
 * stage. removal() undoes the running parts each time, and both connect paths share the one timer
 * it stops.
 */
#include "games/backgammon_lobby/entry/BackgammonLobby.h"

#include <QSysInfo>

#include "games/backgammon_lobby/commands/CommandOfStartUp.h"
#include "games/backgammon_lobby/connection/ModuleEvents.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/mediator/MediatorOfApplicationMob.h"
#include "games/backgammon_lobby/model/Config.h"
#include "launcher/HostedApp.h"
#include "link/resources/GameResourcesManager.h"
#include "link/resources/ModuleTexts.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
#include "platform/display/StageLifecycle.h"
#include "platform/tween/Tweens.h"

namespace bglobby {

namespace {

link::GameResourcesManager& texts() {
    return link::GameResourcesManager::instance(link::ModuleId::BackgammonLobby);
}

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Listener keys apart from the first-display one.
char kReShowKey = 0;
// The addresses of the keys tell the listeners apart, not their values, so the two must stay
// separate variables, and a listener has to be removed with the key it was added under.
char kRemovalKey = 0;

}  // namespace

// startUp() runs once, but the removal listener stays on, so each later removal is cleaned up too.
BackgammonLobby::BackgammonLobby() {
    platform::runOnceOnStage(*this, [this] { startUp(); });
    addEventListener(platform::eventTypes::removedFromStage, &kRemovalKey,
                     [this](platform::Event&) { removal(); });
}

BackgammonLobby::~BackgammonLobby() {
    // The text store outlives this object, and the completion callback of firstInit() captures
    // this. Dropping the listeners keeps a late completion from reaching a destroyed lobby.
    texts().removeEventListeners(this);
}

std::unique_ptr<launcher::IApp> BackgammonLobby::create() {
    return std::make_unique<launcher::HostedApp<BackgammonLobby>>();
}

void BackgammonLobby::firstInit(const launcher::Flashvars& flashvars) {
    Config& config = Config::instance();
    // The flashvars go into Config first, because the load below reads ROOT and lang from it.
    config.copyFlashvars(flashvars);
    // The store completes also when a file fails or times out, so the lobby never waits forever.
    link::loadModuleTexts(texts(), this,
                          {config.ROOT, config.lang, flashvars.value(QStringLiteral("appLocales"))},
                          [this] { connectLater(); });
}

// Loads no texts and does not connect: it switches the locale and waits for the next addedToStage,
// which runs reShow().
void BackgammonLobby::initialize(const launcher::Flashvars& flashvars) {
    Config& config = Config::instance();
    config.copyFlashvars(flashvars);
    texts().setLocale(config.lang);
    addEventListener(platform::eventTypes::addedToStage, &kReShowKey, [this](platform::Event&) { reShow(); });
}

// Replaces the whole windowVersion, including the one startUp() writes, so whichever runs last
// stands.
void BackgammonLobby::identifyBrowserVersion(const QString& version) {
    Config& config = Config::instance();
    config.windowVersion =
        QStringLiteral("Browser:") + version + QStringLiteral(" Application version: ") + config.version;
}

// The delay runs on a member timer so that removal() can cancel it: an entry taken off within 500
// ms does not connect.
void BackgammonLobby::connectLater() {
    // A pending connect is replaced, so two completions in a row connect once.
    m_connect.callLater(CONNECT_DELAY_MS, [] { ServerCommunication::instance().connectToAll(); });
}

void BackgammonLobby::startUp() {
    platform::Facade& bus = platform::Facade::getInstance();
    // The screen's tweens go under this entry, the owner that removal() kills.
    CommandOfStartUp::setApplicationMediatorCreator([owner = static_cast<const void*>(this)](const std::any& body) {
        // The pointer form of any_cast gives null for a body of another type instead of throwing,
        // so a wrong body ends in the quiet return below.
        auto* const* root = std::any_cast<platform::DisplayObject*>(&body);
        auto* container = root && *root ? (*root)->asContainer() : nullptr;
        if (!container || !container->stage()) return;
        platform::Facade& facade = platform::Facade::getInstance();
        // The mediator of an earlier start goes first, which frees the name for the one bound to
        // this container.
        facade.removeMediator(MediatorOfApplicationMob::NAME);
        facade.registerMediator(std::make_shared<MediatorOfApplicationMob>(container, owner));
    });
    bus.registerCommand<CommandOfStartUp>(CommandOfStartUp::STARTUP);
    // The cast is needed: any_cast matches the exact type, so a body holding a BackgammonLobby*
    // would be refused by the creator above. The creator and the command must both be in place
    // before this is sent.
    bus.sendNotification(CommandOfStartUp::STARTUP, static_cast<platform::DisplayObject*>(this));
    ModuleEvents::sender().setStage(stage());
    Config& config = Config::instance();
    config.windowVersion = QStringLiteral("Mobile:zezezoziv: ") + QStringLiteral("Qt ") +
                           QString::fromLatin1(qVersion()) + QStringLiteral(" OperatingSystem: ") +
                           QSysInfo::prettyProductName() + QStringLiteral(" Application version: ") +
                           config.version;
    notify(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
}

void BackgammonLobby::reShow() {
    // Removes itself, so one initialize() gives one reconnect; another re-show needs another
    // initialize().
    removeEventListener(platform::eventTypes::addedToStage, &kReShowKey);
    notify(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
    connectLater();
}

void BackgammonLobby::removal() {
    // Stopped first, so that a pending connect cannot fire after the disconnect at the end.
    m_connect.stop();
    // Only the lobby's own tweens: the launcher's go on.
    platform::Tweens::instance().killAllOf(this);
    notify(Notifications::RESET);
    // Follows RESET, so the popup opens on views already reset, and it is skipped when no stage is
    // left to show it.
    if (stage()) notify(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
    ServerCommunication::instance().disconnectAll();
}

}  // namespace bglobby
