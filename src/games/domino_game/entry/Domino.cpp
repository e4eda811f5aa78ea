/*
 * Ties the table module's life to the stage it stands on. Start values go into the shared Config,
 * then the texts load, and only their completion connects the session and creates the version
 * label. The first time on a stage runs the start command; later additions to a stage reconnect
 * through the listener set in initialize, and removal takes the session and views down again.
 * Config, ServerCommunication and the notification bus are shared singletons, so their state
 * outlives a single showing.
 */
#include "games/domino_game/entry/Domino.h"

#include <QSysInfo>

#include "games/domino_game/Config.h"
#include "games/domino_game/connection/ModuleEvents.h"
#include "games/domino_game/connection/ServerCommunication.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/StartCommand.h"
#include "games/domino_game/game/model/ResizeProxy.h"
#include "games/domino_game/view/TableScreen.h"
#include "launcher/HostedApp.h"
#include "link/resources/GameResourcesManager.h"
#include "link/resources/ModuleTexts.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
#include "platform/display/StageLifecycle.h"
#include "platform/display/TextField.h"

namespace dom {

namespace {

link::GameResourcesManager& texts() {
    return link::GameResourcesManager::instance(link::ModuleId::DominoGame);
}

// Only the addresses of these three matter: they identify listeners, so one can be removed later
// without keeping its callback. They must stay separate objects.
char kReuseKey = 0;
char kRemovalKey = 0;
char kLabelKey = 0;

}  // namespace

Domino::Domino() {
    // Set before startUp can send STARTUP, so the builder is already in place when StartCommand
    // runs.
    StartCommand::setScreenBuilder(&TableScreen::build);
    platform::runOnceOnStage(*this, [this] { startUp(); });
    addEventListener(platform::eventTypes::removedFromStage, &kRemovalKey,
                     [this](platform::Event&) { removal(); });
}

Domino::~Domino() {
    // The resize callback captures this, so it must be gone before the object is. The raw label
    // pointer is likewise withdrawn from the text manager before the shared pointer releases it.
    followStageForLabel(false);
    if (m_versionLabel) texts().unregisterObject(m_versionLabel.get());
    texts().removeEventListeners(this);
}

std::unique_ptr<launcher::IApp> Domino::create() {
    return std::make_unique<launcher::HostedApp<Domino>>();
}

void Domino::firstInit(const launcher::Flashvars& flashvars) {
    Config& config = Config::instance();
    // Copied first because the text loader below is given ROOT and LANG from Config.
    config.copyFlashvars(flashvars);
    link::loadModuleTexts(texts(), this,
                          {config.ROOT, config.LANG, flashvars.value(QStringLiteral("appLocales"))},
                          [this] {
                              ServerCommunication::instance().connectToServer();
                              addVersionLabel();
                          });
}

void Domino::addVersionLabel() {
    // A repeated text-loaded callback keeps the existing label.
    if (m_versionLabel) return;
    m_versionLabel = std::make_shared<platform::TextField>();
    m_versionLabel->setSelectable(false);
    m_versionLabel->setMouseEnabled(false);
    platform::TextFormat white;
    white.color = 0xFFFFFF;
    m_versionLabel->setDefaultTextFormat(white);
    texts().registerObject(m_versionLabel.get(), 12);
    m_versionLabel->setText(Config::instance().version);
    // Measured after the text is set; the 5 extra units leave room around it.
    m_versionLabel->setWidth(m_versionLabel->textWidth() + 5);
    m_versionLabel->setHeight(m_versionLabel->textHeight() + 5);
    addChild(m_versionLabel);
    placeVersionLabel();
}

void Domino::followStageForLabel(bool on) {
    // The stage is held as a raw pointer, so its life token is checked before the pointer is used.
    // Dropping the old listener first also keeps a change of stage from leaving two behind.
    if (m_labelStage && !m_labelStageLife.expired())
        m_labelStage->removeEventListener(platform::eventTypes::resize, &kLabelKey);
    m_labelStage = nullptr;
    if (!on || !stage()) return;
    m_labelStage = stage();
    m_labelStageLife = stage()->lifeToken();
    stage()->addEventListener(platform::eventTypes::resize, &kLabelKey, [this](platform::Event&) { placeVersionLabel(); });
    placeVersionLabel();
}

void Domino::placeVersionLabel() {
    platform::Stage* s = stage();
    if (!m_versionLabel || !s) return;
    // Above the table built after it.
    addChild(m_versionLabel);
    // A stage of 800 by 600 with a label of 60 by 20 puts it at 739, 579, one unit from both
    // edges.
    m_versionLabel->setPosition(s->stageWidth() - m_versionLabel->width() - 1,
                                s->stageHeight() - m_versionLabel->height() - 1);
}

void Domino::initialize(const launcher::Flashvars& flashvars) {
    // Without a "UserName" the values copied earlier stay in force.
    if (flashvars.contains(QStringLiteral("UserName"))) Config::instance().copyFlashvars(flashvars);
    // One subscription however often the module is reused.
    addEventListener(platform::eventTypes::addedToStage, &kReuseKey, [this](platform::Event&) {
        ModuleEvents::sender().setStage(stage());
        if (const auto resize = platform::Facade::getInstance().retrieveProxy<ResizeProxy>(ResizeProxy::NAME))
            resize->setStage(stage());
        ServerCommunication::instance().connectToServer();
        followStageForLabel(true);
    });
}

void Domino::identifyBrowserVersion(const QString& version) {
    Config& config = Config::instance();
    config.windowVersion =
        QStringLiteral("Browser:") + version + QStringLiteral(" Application version: ") + config.version;
}

void Domino::startUp() {
    ModuleEvents::sender().setStage(stage());
    platform::Facade& bus = platform::Facade::getInstance();
    // The command must be registered before the notification goes out, or nothing would answer it.
    bus.registerCommand<StartCommand>(ApplicationFacade::STARTUP);
    bus.sendNotification(ApplicationFacade::STARTUP, static_cast<platform::DisplayObject*>(this));

    Config& config = Config::instance();
    const SessionHooks& hooks = ServerCommunication::instance().hooks();
    // In a web page the version arrives later through identifyBrowserVersion; in the app it is
    // composed at once. Both paths write windowVersion.
    if (hooks.pageCall) {
        hooks.pageCall(QStringLiteral("getBrowserVersion"), {QStringLiteral("Domino")});
    } else {
        config.windowVersion =
            QStringLiteral("Mobile:") + QStringLiteral("Qt ") + QString::fromLatin1(qVersion()) +
            QStringLiteral(": ") + QString::fromLatin1(qVersion()) + QStringLiteral(" OperatingSystem: ") +
            QSysInfo::prettyProductName() + QStringLiteral(" Application version: ") + config.version;
    }
    followStageForLabel(true);
}

void Domino::removal() {
    ServerCommunication& session = ServerCommunication::instance();
    // The closing message goes out only while the refresh confirmation is active, and before
    // leaveDisplay ends the session's part.
    if (session._isRefreshConfirmListenStarted) {
        session.tableClosingIsStarted();
        session.stopRefreshConfirm();
    }
    session._isRefreshConfirmListenStarted = false;
    platform::Facade& bus = platform::Facade::getInstance();
    if (const auto resize = bus.retrieveProxy<ResizeProxy>(ResizeProxy::NAME)) resize->reset();
    followStageForLabel(false);
    TableScreen::reset();
    session.leaveDisplay();
}

}  // namespace dom
