/*
 * Takes the module from its first display through every hide and re-show. The first start stores
 * the start values, waits for the stage, wires the window hooks, the bus and the texts, then
 * continues in onTextsComplete, which fills the session, builds the views and connects. Start
 * values land in static Config fields and two shared proxies, so they are applied before
 * connectToServer is called. A re-show skips the wiring and connects at the next addition to the
 * stage.
 */
#include "games/bura/entry/Bura.h"

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/connection/ServerCommunication.h"
#include "games/bura/entry/ResizeProxy.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/DisplayManager.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/MessageManager.h"
#include "games/bura/game/GameManager/RoomManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/game/view/ILobbyView.h"
#include "games/bura/game/view/IMessageBox.h"
#include "games/bura/utils/Utils.h"
#include "launcher/HostedApp.h"
#include "launcher/windows/ExternalEventSender.h"
#include "launcher/windows/ExternalEventSettings.h"
#include "link/resources/ResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
#include "platform/display/StageLifecycle.h"

namespace bura {

namespace {

// The address of each variable identifies a listener registration; its value is never read.
// Separate addresses let one listener be removed without touching the others.
char kRemovalKey = 0;
char kReshowKey = 0;
char kTextsKey = 0;

link::ResourcesManager& texts() {
    return link::ResourcesManager::instance();
}

QString value(const launcher::Flashvars& flashvars, const char* key) {
    return flashvars.value(QString::fromLatin1(key));
}

// Missing or non-numeric text gives 0, since toInt returns 0 on failure: "5000" becomes 5000,
// "50a" becomes 0. A caller that must tell a missing value from a real 0 tests present first.
int integer(const launcher::Flashvars& flashvars, const char* key) {
    return value(flashvars, key).trimmed().toInt();
}

bool present(const launcher::Flashvars& flashvars, const char* key) {
    return !value(flashvars, key).isEmpty();
}

}  // namespace

Bura::Bura() {
    // Off the stage nothing of the module keeps running: no link, no reconnect check, no countdown,
    // no pending return to the lobby (it would open the links of a hidden module).
    addEventListener(platform::eventTypes::removedFromStage, &kRemovalKey, [](platform::Event&) {
        DelayedReturn::instance().cancel();
        // The cancel has to go out before closeConnection disposes the link pair, because a
        // request without a link is dropped.
        if (MessageBoxManager::showsWaitingForm()) MessageManager::sendWaitCancel();
        closeConnection();
        DisplayManager::StopTimers();
        if (IMessageBox* box = Access::messageBox()) box->stopCountdowns();
    });
}

Bura::~Bura() {
    // This hook captures the module, so a call after destruction would reach a dead object if it
    // stayed set.
    WindowManager::stageEvent() = {};
    // The texts' one-shot listener holds this module.
    texts().removeEventListener(link::LocaleTextStore::COMPLETE, &kTextsKey);
}

std::unique_ptr<launcher::IApp> Bura::create() {
    return std::make_unique<launcher::HostedApp<Bura>>();
}

launcher::ExternalEventSender& Bura::events() {
    static launcher::ExternalEventSender sender(launcher::ExternalEventSettings::bura());
    return sender;
}

void Bura::firstInit(const launcher::Flashvars& flashvars) {
    // A second first start of a live instance is a re-show: one set of views and registrations.
    if (m_started) {
        initialize(flashvars);
        return;
    }
    // Stored rather than passed on, because startUp may run later, once there is a stage, and
    // onTextsComplete needs the values later still.
    m_flashvars = flashvars;
    platform::runOnceOnStage(*this, [this] { startUp(); });
}

void Bura::startUp() {
    // Two firstInit calls before the module reaches the stage both find m_started false; this test
    // lets just one start-up through, working with the values stored last.
    if (m_started) return;
    m_started = true;
    if (present(m_flashvars, "root")) Config::ROOT = value(m_flashvars, "root");
    if (present(m_flashvars, "language")) Config::LANGUAGE = value(m_flashvars, "language");
    events().setStage(stage());
    WindowManager::externalEvent() = [](const QString& name, const QString& link) {
        events().dispatchEvent(name, link);
    };
    WindowManager::stageEvent() = [this](const QString& type) {
        if (platform::Stage* s = stage()) s->dispatchEvent(type);
    };

    platform::Facade& bus = platform::Facade::getInstance();
    // Set before STARTUP is sent, so the command can already ask for the size. Off the stage it
    // yields no value rather than a size of zero.
    StartupCommand::stageSize() = [this]() -> std::optional<QSizeF> {
        const platform::Stage* s = stage();
        if (!s) return std::nullopt;
        return QSizeF(s->stageWidth(), s->stageHeight());
    };
    bus.registerCommand<StartupCommand>(StartupCommand::STARTUP);
    bus.sendNotification(StartupCommand::STARTUP, static_cast<platform::DisplayObject*>(this));
    bus.registerProxy(std::make_shared<ResizeProxy>(stage()));

    link::ResourcesManager& store = texts();
    if (!store.resources().contains(QStringLiteral("resources")))
        store.addResource(QStringLiteral("resources"));
    store.setLanguages({QStringLiteral("ka_GE"), QStringLiteral("en_US"), QStringLiteral("ru_RU")});
    // Registered ahead of the load, so a COMPLETE raised during loadResourcesLocally is not
    // missed. The handler removes itself first, so a later COMPLETE does not repeat the
    // first-start steps.
    store.addEventListener(link::LocaleTextStore::COMPLETE, &kTextsKey, [this](platform::Event&) {
        texts().removeEventListener(link::LocaleTextStore::COMPLETE, &kTextsKey);
        onTextsComplete();
    });
    if (present(m_flashvars, "appLocales")) store.loadResourcesLocally(value(m_flashvars, "appLocales"));
}

void Bura::onTextsComplete() {
    const auto session = Access::userSessionProxy();
    if (!session) return;
    if (present(m_flashvars, "UserName")) {
        session->windowType = Config::LOBBY;
        // Written even when the value is missing, which puts the static offset back to 0;
        // setFlashvars changes it for a non-empty value only.
        Config::yOffset = integer(m_flashvars, "yOffset");
        setFlashvars(m_flashvars);
    } else {
        applyDeveloperAccount();
    }
    // Without a user name the views are not built and no link is opened, yet the locale below is
    // still set.
    if (!session->userName.isEmpty()) {
        if (const auto mediator = Access::gameMediator()) mediator->initVisualElements();
        ServerCommunication::instance().connectToServer();
    }
    texts().setLocale(Config::LANGUAGE);
}

// Used when the start values carry no UserName. Both links get the same server address and differ
// by port; windowType is not set here and keeps what the session holds.
void Bura::applyDeveloperAccount() {
    const auto session = Access::userSessionProxy();
    const auto game = Access::gameproxy();
    if (!session || !game) return;
    const DeveloperAccount& dev = Config::developer;
    session->operatorId = dev.operatorId;
    session->userName = dev.userName;
    session->setTokenId(dev.sessionKey);
    session->gameServerName = dev.applicationName;
    session->gameServerIp = dev.serverAddress;
    session->tournamentServerIp = dev.serverAddress;
    session->gamePort = dev.gamePort;
    session->tournamentPort = dev.tournamentPort;
    session->policyId = dev.policyPort;
    session->tableID = dev.tableID;
    session->accountURL = dev.accountURL;
    game->dominoURL = QStringLiteral("domino");
    game->nardiURL = QStringLiteral("nardi");
    game->sekaURL.clear();
    game->showButtons = true;
}

// The resets come before setFlashvars, so they cannot wipe the new values. Connecting waits for
// the next addedToStage, because leaving the stage disposed the earlier link pair.
void Bura::initialize(const launcher::Flashvars& flashvars) {
    m_flashvars = flashvars;
    if (const auto game = Access::gameproxy()) game->reset();
    if (ILobbyView* lobby = Access::lobbyView()) lobby->showLobby();
    RoomManager::resetView();
    setFlashvars(flashvars);
    addEventListener(platform::eventTypes::addedToStage, &kReshowKey, [this](platform::Event&) {
        // One connection per call: without this removal, each later addition to the stage would
        // run the handler again.
        removeEventListener(platform::eventTypes::addedToStage, &kReshowKey);
        events().setStage(stage());
        if (const auto mediator = Access::gameMediator()) mediator->showLoading(true);
        ServerCommunication::instance().connectToServer();
        if (present(m_flashvars, "language")) Config::LANGUAGE = value(m_flashvars, "language");
        texts().setLocale(Config::LANGUAGE);
    });
}

// Without a UserName the call ends after root and language, leaving session and game as they were.
// Past that point, account, server and table fields are overwritten even when missing, so no
// GameServerPort gives port 0. Values tested with present keep their earlier content instead, so
// no accountURL leaves the previous one in place.
void Bura::setFlashvars(const launcher::Flashvars& f) {
    if (present(f, "root")) Config::ROOT = value(f, "root");
    if (present(f, "language")) Config::LANGUAGE = value(f, "language");
    if (!present(f, "UserName")) return;
    const auto session = Access::userSessionProxy();
    const auto game = Access::gameproxy();
    if (!session || !game) return;
    session->userName = value(f, "UserName");
    if (present(f, "yOffset")) Config::yOffset = integer(f, "yOffset");
    session->operatorId = integer(f, "OperatorID");
    session->setTokenId(value(f, "SessionKey"));
    session->policyId = integer(f, "GameServerPolicyID");
    session->windowType = integer(f, "windowType");
    session->tableID = value(f, "TableId");
    session->gameServerName = value(f, "GameServerName");
    session->gameServerIp = value(f, "GameServerIP");
    session->gamePort = integer(f, "GameServerPort");
    session->tournamentServerIp = value(f, "TournamentServerIP");
    session->tournamentPort = integer(f, "TournamentServerPort");
    if (present(f, "CID")) game->CID = value(f, "CID");
    if (present(f, "launcher")) Config::launcher = value(f, "launcher");
    if (present(f, "platform")) Config::platform = integer(f, "platform");
    if (present(f, "homePage")) session->homePage = value(f, "homePage");
    if (present(f, "accountURL")) session->accountURL = value(f, "accountURL");
    if (present(f, "enableConvert")) session->convert = Utils::stringToBool(value(f, "enableConvert"));
    if (present(f, "showRating")) session->showRating = Utils::stringToBool(value(f, "showRating"));
    if (present(f, "enableRoomCreate"))
        session->enableRoomCreate = Utils::stringToBool(value(f, "enableRoomCreate"));
    if (present(f, "backgammonURL")) game->nardiURL = value(f, "backgammonURL");
    if (present(f, "dominoURL")) game->dominoURL = value(f, "dominoURL");
    if (present(f, "sekaURL")) game->sekaURL = value(f, "sekaURL");
    if (present(f, "showButtons")) game->showButtons = Utils::stringToBool(value(f, "showButtons"));
}

// Disposing also drops the cipher key, so the next show starts without the old session's key.
void Bura::closeConnection() {
    ServerCommunication::instance().dispose();
}

}  // namespace bura
