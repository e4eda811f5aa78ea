/*
 * Ties the lobby's life to the stage. Launch settings are copied into Config, and entering the
 * stage runs startSequence, which begins loading the texts and, after START_DELAY_MS, runs the
 * startup command and connects to the servers. Leaving the stage cancels a start still waiting and
 * disconnects.
 */
#include "games/domino_lobby/entry/DominoLobby.h"

#include <QSysInfo>

#include "games/domino_lobby/commands/CommandOfStartUp.h"
#include "games/domino_lobby/connection/ModuleEvents.h"
#include "games/domino_lobby/connection/ServerCommunication.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/MessageBoxModel.h"
#include "launcher/HostedApp.h"
#include "link/resources/GameResourcesManager.h"
#include "link/resources/ModuleTexts.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace domlobby {

namespace {

link::GameResourcesManager& texts() {
    return link::GameResourcesManager::instance(link::ModuleId::DominoLobby);
}

// The addresses of these two serve as listener keys, so they must stay separate objects; their
// values are not used.
char kAddedKey = 0;
char kRemovalKey = 0;

}  // namespace

DominoLobby::DominoLobby() {
    addEventListener(platform::eventTypes::addedToStage, &kAddedKey, [this](platform::Event&) { startSequence(); });
    addEventListener(platform::eventTypes::removedFromStage, &kRemovalKey, [this](platform::Event&) { removal(); });
}

DominoLobby::~DominoLobby() {
    // The text manager is shared and was given this object as a key in startSequence, so its
    // listeners have to go before the object does.
    texts().removeEventListeners(this);
}

std::unique_ptr<launcher::IApp> DominoLobby::create() {
    return std::make_unique<launcher::HostedApp<DominoLobby>>();
}

void DominoLobby::firstInit(const launcher::Flashvars& flashvars) {
    Config::instance().copyFlashvars(flashvars);
    // Off the stage, the start is left to the addedToStage listener set in the constructor.
    if (stage()) startSequence();
}

void DominoLobby::initialize(const launcher::Flashvars& flashvars) {
    MessageBoxModel::instance().hideMessage();
    Config::instance().copyFlashvars(flashvars);
}

void DominoLobby::reOpen(const QString& link) {
    platform::Facade::getInstance().sendNotification(Notifications::ACTION_OPEN_POPUP_IS_BLOCKED, link);
}

void DominoLobby::identifyBrowserVersion(const QString& version) {
    Config& config = Config::instance();
    // Replaces the text that startSequence sets; whichever of the two runs last stands.
    config.windowVersion =
        QStringLiteral("Browser: ") + version + QStringLiteral(" Application version: ") + config.version;
}

void DominoLobby::startSequence() {
    Config& config = Config::instance();
    config.stage = stage();
    MessageBoxModel::instance().hideMessage();
    ModuleEvents::sender().setStage(stage());
    // The lobby does not wait for the texts: they follow when they come.
    link::loadModuleTexts(texts(), this, {config.ROOT, config.LANG, config.LOCALES}, [] {});
    m_start.callLater(START_DELAY_MS, [this] {
        platform::Facade& bus = platform::Facade::getInstance();
        // The command is registered before its notification is sent, as otherwise nothing would
        // answer it. Connecting comes last, after the startup notification has been sent.
        bus.registerCommand<CommandOfStartUp>(CommandOfStartUp::STARTUP);
        // The cast fixes the type stored in the body: a reader asking for a DisplayObject pointer
        // would not find one if a DominoLobby pointer were stored.
        bus.sendNotification(CommandOfStartUp::STARTUP, static_cast<platform::DisplayObject*>(this));
        ServerCommunication::instance().connectToAllServer();
    });
    config.windowVersion = QStringLiteral("Mobile:Qt: ") + QString::fromLatin1(qVersion()) +
                           QStringLiteral(" OperatingSystem: ") + QSysInfo::prettyProductName() +
                           QStringLiteral(" Application version: ") + config.version;
}

void DominoLobby::removal() {
    // A lobby hidden before its start ran does not connect behind the next module's back.
    m_start.stop();
    ServerCommunication::instance().disconnectFromAllServer();
    // Hidden last, so that a message put up during the disconnect goes too.
    MessageBoxModel::instance().hideMessage();
}

}  // namespace domlobby
