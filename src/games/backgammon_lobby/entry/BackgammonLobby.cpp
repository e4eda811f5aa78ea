#include "games/backgammon_lobby/entry/BackgammonLobby.h"

#include <QSysInfo>

#include "games/backgammon_lobby/commands/CommandOfStartUp.h"
#include "games/backgammon_lobby/connection/ModuleEvents.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/model/Config.h"
#include "link/resources/GameResourcesManager.h"
#include "link/resources/ResourceSettings.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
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
char kRemovalKey = 0;

// The launcher owns its IApp through a unique pointer; the display tree needs a shared one.
class HostedModule : public launcher::IApp {
public:
    void firstInit(const launcher::Flashvars& flashvars) override { m_module->firstInit(flashvars); }
    void initialize(const launcher::Flashvars& flashvars) override { m_module->initialize(flashvars); }
    platform::DisplayObject* displayRoot() override { return m_module.get(); }

private:
    std::shared_ptr<BackgammonLobby> m_module = std::make_shared<BackgammonLobby>();
};

}  // namespace

BackgammonLobby::BackgammonLobby() {
    if (stage()) {
        startUp();
    } else {
        addEventListener(platform::eventTypes::addedToStage, this, [this](platform::Event&) {
            removeEventListener(platform::eventTypes::addedToStage, this);
            startUp();
        });
    }
    addEventListener(platform::eventTypes::removedFromStage, &kRemovalKey, [this](platform::Event&) { removal(); });
}

BackgammonLobby::~BackgammonLobby() {
    texts().removeEventListeners(this);
}

std::unique_ptr<launcher::IApp> BackgammonLobby::create() {
    return std::make_unique<HostedModule>();
}

void BackgammonLobby::firstInit(const launcher::Flashvars& flashvars) {
    Config& config = Config::instance();
    config.copyFlashvars(flashvars);
    link::GameResourcesManager& store = texts();
    store.addResource(QStringLiteral("resources"));
    store.setLanguages({link::kEnglish, link::kRussian, link::kGeorgian});
    store.setRoot(config.ROOT.isEmpty() ? std::nullopt : std::optional<QString>(config.ROOT));
    store.setLocale(config.lang);
    // One listener however often firstInit comes; each "complete" connects anew.
    store.removeEventListeners(this);
    // The store completes also when a file fails or times out, so the lobby never waits forever.
    store.addEventListener(link::LocaleTextStore::COMPLETE, this, [this](platform::Event&) { connectLater(); });
    const QString locales = flashvars.value(QStringLiteral("appLocales"));
    if (!locales.isEmpty()) {
        store.loadResourcesLocally(locales);  // completes at once
    } else {
        store.loadResources();
    }
}

void BackgammonLobby::initialize(const launcher::Flashvars& flashvars) {
    Config& config = Config::instance();
    config.copyFlashvars(flashvars);
    texts().setLocale(config.lang);
    addEventListener(platform::eventTypes::addedToStage, &kReShowKey, [this](platform::Event&) { reShow(); });
}

void BackgammonLobby::identifyBrowserVersion(const QString& version) {
    Config& config = Config::instance();
    config.windowVersion =
        QStringLiteral("Browser:") + version + QStringLiteral(" Application version: ") + config.version;
}

void BackgammonLobby::connectLater() {
    // A pending connect is replaced, so two completions in a row connect once.
    m_connect.callLater(CONNECT_DELAY_MS, [] { ServerCommunication::instance().connectToAll(); });
}

void BackgammonLobby::startUp() {
    if (m_started) return;
    m_started = true;
    platform::Facade& bus = platform::Facade::getInstance();
    bus.registerCommand<CommandOfStartUp>(CommandOfStartUp::STARTUP);
    bus.sendNotification(CommandOfStartUp::STARTUP, static_cast<platform::DisplayObject*>(this));
    ModuleEvents::sender().setStage(stage());
    Config& config = Config::instance();
    config.windowVersion = QStringLiteral("Mobile:zezezoziv: ") + QStringLiteral("Qt ") +
                           QString::fromLatin1(qVersion()) + QStringLiteral(" OperatingSystem: ") +
                           QSysInfo::prettyProductName() + QStringLiteral(" Application version: ") + config.version;
    notify(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
}

void BackgammonLobby::reShow() {
    removeEventListener(platform::eventTypes::addedToStage, &kReShowKey);
    notify(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
    connectLater();
}

void BackgammonLobby::removal() {
    m_connect.stop();
    // Only the lobby's own tweens: the launcher's go on.
    platform::Tweens::instance().killAllOf(this);
    notify(Notifications::RESET);
    if (stage()) notify(Notifications::ACTION_OPEN_WAITING_POPUP, QStringLiteral("words.connectingToServer"));
    ServerCommunication::instance().disconnectAll();
}

}  // namespace bglobby
