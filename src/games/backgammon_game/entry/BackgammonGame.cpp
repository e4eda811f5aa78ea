/*
 * Ties the table module to the launcher, the display and the session. The constructor wires up the
 * shared singletons and the stage listeners, and firstInit copies the launch values, loads the
 * texts and connects once they are there. The first time on a stage runs startUp. For a reused
 * module, initialize adds a listener that reconnects on each later showing, and each removal from
 * the stage runs the table reset.
 */
#include "games/backgammon_game/entry/BackgammonGame.h"

#include <QSysInfo>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/IHostPage.h"
#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/controller/CommandOfStartUp.h"
#include "games/backgammon_game/controller/TableReset.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/model/Config.h"
#include "launcher/HostedApp.h"
#include "link/resources/GameResourcesManager.h"
#include "link/resources/ModuleTexts.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
#include "platform/display/StageLifecycle.h"

namespace bg {

namespace {

link::GameResourcesManager& texts() {
    return link::GameResourcesManager::instance(link::ModuleId::BackgammonGame);
}

void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Listener keys of the reuse and removal subscriptions, apart from the start-up one.
char kReuseKey = 0;
// Only the addresses of these two variables matter: they tell the listeners apart, and the values
// are never read.
char kRemovalKey = 0;

}  // namespace

BackgammonGame::BackgammonGame() {
    DataStringParser::instance().setContext(&m_boardStrings);
    CommandOfStartUp::setApplicationMediatorCreator(&MediatorOfApplication::registerFor);
    // The session gets its texts through this function and so needs no knowledge of the resource
    // manager.
    ServerCommunication::instance().setTextSource(
        [](const QString& bundle, const QString& key) { return texts().getString(bundle, key); });
    platform::runOnceOnStage(*this, [this] { startUp(); });
    addEventListener(platform::eventTypes::removedFromStage, &kRemovalKey,
                     [this](platform::Event&) { removal(); });
}

BackgammonGame::~BackgammonGame() {
    // The text loading in firstInit was given this object as its key, so its listeners must not
    // outlive it.
    texts().removeEventListeners(this);
    // Cleared only while it still points at this object's context, so one attached later by
    // another instance stays in place.
    if (DataStringParser::instance().context() == &m_boardStrings)
        DataStringParser::instance().setContext(nullptr);
}

std::unique_ptr<launcher::IApp> BackgammonGame::create() {
    return std::make_unique<launcher::HostedApp<BackgammonGame>>();
}

void BackgammonGame::firstInit(const launcher::Flashvars& flashvars) {
    Config& config = Config::instance();
    // Must come before the text loading, which reads ROOT and lang from the config.
    config.copyFlashvars(flashvars);
    ServerCommunication::instance().launchValuesCopied();
    link::loadModuleTexts(texts(), this,
                          {config.ROOT, config.lang, flashvars.value(QStringLiteral("appLocales"))},
                          [] { ServerCommunication::instance().connectToServer(); });
}

void BackgammonGame::initialize(const launcher::Flashvars& flashvars) {
    // Launch values without a UserName leave the config from the previous showing untouched.
    if (flashvars.contains(QStringLiteral("UserName"))) {
        Config::instance().copyFlashvars(flashvars);
        ServerCommunication::instance().launchValuesCopied();
    }
    // One subscription however often the module is reused.
    addEventListener(platform::eventTypes::addedToStage, &kReuseKey, [](platform::Event&) {
        // The session connects before the views hear that the module is back.
        ServerCommunication::instance().connectToServer();
        notify(notes::APPLICATION_LOADED_AGAIN);
    });
}

void BackgammonGame::identifyBrowserVersion(const QString& version) {
    Config& config = Config::instance();
    config.windowVersion =
        QStringLiteral("Browser:") + version + QStringLiteral(" Application version: ") + config.version;
}

void BackgammonGame::startUp() {
    Config& config = Config::instance();
    // The tween engine carries tint and curved paths without plugins.
    ModuleEvents::sender().setStage(stage());
    // Set before the start-up command is sent, so the command can already find the module through
    // the config.
    config.main = this;

    platform::Facade& bus = platform::Facade::getInstance();
    bus.registerCommand<CommandOfStartUp>(CommandOfStartUp::STARTUP);
    // The body is held by its exact type, so the receiver must read it as a DisplayObject pointer,
    // not as a BackgammonGame pointer.
    bus.sendNotification(CommandOfStartUp::STARTUP, static_cast<platform::DisplayObject*>(this));

    if (IHostPage* page = ServerCommunication::instance().hostPage()) {
        // Builds "name=status|table": cookie name c, status 2 and table 7 give "c=2|7".
        page->call(QStringLiteral("setCookie"), config.cookieName() + QLatin1Char('=') +
                                                    QString::number(config.status) + QLatin1Char('|') +
                                                    config.tableId);
        // Registered before the question is asked, since the page's answer arrives through this
        // callback.
        page->addCallback(QStringLiteral("identifyBrowserVersion"), &BackgammonGame::identifyBrowserVersion);
        page->call(QStringLiteral("getBrowserVersion"));
    } else {
        // Without a host page nobody reports a version, so the text is put together from Qt and
        // the system.
        config.windowVersion = QStringLiteral("Mobile:zezezoziv: ") + QStringLiteral("Qt ") +
                               QString::fromLatin1(qVersion()) + QStringLiteral(" OperatingSystem: ") +
                               QSysInfo::prettyProductName() + QStringLiteral(" Application version: ") +
                               config.version;
    }
}

void BackgammonGame::removal() {
    TableReset::leaveDisplay();
}

}  // namespace bg
