/*
 * Drives startup from the first invoke: it creates the loader, waits for its configuration
 * callback, then builds the view and the LogicManager. Invokes can arrive at any stage, so
 * m_invoke holds the latest values and the later objects are null until their stage is reached.
 */
#include "launcher/Main.h"

#include "launcher/LogicManager.h"
#include "launcher/loader/AppLoader.h"
#include "launcher/view/ILauncherScreen.h"
#include "launcher/view/ILauncherView.h"

namespace launcher {

Main::Main(ILauncherScreen& screen, LauncherEnvironment environment)
    : m_screen(screen), m_environment(std::move(environment)) {
    m_screen.prepareStage();
    m_maximumSize = m_screen.fullScreenSize();
}

Main::~Main() = default;

void Main::onInvoke(const QStringList& arguments) {
    m_screen.setNoConnectionVisible(false);
    // Values of an earlier invoke do not carry over; an invoke without arguments goes back to the
    // defaults.
    m_invoke = InvokeArgument();
    if (!arguments.isEmpty()) {
        // Clearing the active game lets the check below open the default entry again. An invoke
        // without arguments leaves a running module alone.
        if (m_appLoader) m_appLoader->setActiveGame(QString());
        m_invoke = InvokeArgument::parse(arguments.first());
    }
    if (!m_appLoader) {
        m_screen.addPreloader();
        m_screen.addNoConnectionBox();
        m_screen.setOnStageResize([this] { onResize(); });
        m_appLoader = std::make_unique<AppLoader>([this] { onConfigLoaded(); }, [this] { onConfigError(); },
                                                  m_environment);
    } else {
        m_appLoader->setUserInfos(m_invoke.userName, m_invoke.sessionKey, m_invoke.realMoney,
                                  m_invoke.defaultGame);
        if (m_logicManager && m_appLoader->activeGame().isEmpty()) m_logicManager->loadDefaultOrShowIcons();
    }
    onResize();
}

void Main::onConfigLoaded() {
    m_mainView = &m_screen.createMainView(m_maximumSize);
    // This must come before start, which reads the default game and may open its module at once.
    m_appLoader->setUserInfos(m_invoke.userName, m_invoke.sessionKey, m_invoke.realMoney,
                              m_invoke.defaultGame);
    m_logicManager = std::make_unique<LogicManager>(*m_mainView, *m_appLoader, m_maximumSize);
    m_logicManager->start();
    onResize();
}

void Main::onConfigError() {
    m_screen.setNoConnectionVisible(true);
}

void Main::onResize() {
    if (m_mainView && m_mainView->isOnDisplay()) {
        const QSize screenSize = m_screen.fullScreenSize();
        m_mainView->resize(screenSize.width(), screenSize.height());
    }
    m_screen.centerIndicators();
}

}  // namespace launcher
