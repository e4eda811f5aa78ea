/*
 * Runs the launcher in the test's process on a stage of its own and operates it with pointer
 * events. startGameServer() comes first when a sandbox game server is wanted; startLauncher() then
 * starts the content server and passes its address on to startLauncherAgainst(), which builds the
 * storage, stage, screen and launcher and hands over the login. The pointer helpers need the
 * stage, and the icon and flag taps also need the main view, so they may be used only after a
 * successful start.
 */
#include "AppHarness.h"

#include "launcher/Main.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/LobbyLangBar.h"
#include "launcher/views/MainView.h"
#include "platform/bus/Facade.h"
#include "platform/storage/FileStorage.h"

namespace e2e {

using testing_support::waitFor;

AppHarness::AppHarness() = default;

AppHarness::~AppHarness() {
    stop();
}

bool AppHarness::startGameServer(const testing_support::SandboxGameServer::Options& options,
                                             QString* error) {
    m_games = std::make_unique<testing_support::SandboxGameServer>(options);
    if (!m_games->started()) *error = m_games->error();
    return m_games->started();
}

bool AppHarness::startLauncher(const QString& entry, launcher::AppFactory::Creator creator,
                               const std::map<QString, QString>& documentValues, QSize size, QString* error) {
    sandbox::ContentServerSettings settings;
    settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    settings.localeRoot = QStringLiteral(SANDBOX_LOCALE_DIR);
    settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
    settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
    settings.documentValues = documentValues;
    // The content server must be running before the launcher is built, since its base URL goes
    // into the launcher's environment.
    if (!m_content.start(settings, error)) return false;
    return startLauncherAgainst(entry, creator, m_content.baseUrl(), QStringLiteral(SANDBOX_CERT_DIR "/ca.crt"),
                                m_storageDir.path(), testing_support::SandboxGameServer::userName(),
                                testing_support::SandboxGameServer::sessionKey(), size, error);
}

bool AppHarness::startLauncherAgainst(const QString& entry, launcher::AppFactory::Creator creator,
                                      const QString& contentUrl, const QString& caFile, const QString& storagePath,
                                      const QString& user, const QString& key, QSize size, QString* error) {
    // Set before the launcher exists, because the launcher loads through this same loader.
    if (!m_http.setTrustedCaFile(caFile)) {
        *error = QStringLiteral("the sandbox CA is unreadable");
        return false;
    }
    // As the app registers it.
    m_factory.registerCreator(entry, creator);
    m_storage = std::make_unique<platform::FileStorage>(storagePath);
    m_stage = std::make_shared<platform::Stage>(size.width(), size.height());
    m_screen = std::make_unique<launcher::LauncherScreen>(*m_stage);
    launcher::LauncherEnvironment environment;
    // The environment carries plain pointers to members of this harness. They are declared before
    // m_main, so they are destroyed after it.
    environment.storage = m_storage.get();
    environment.http = &m_http;
    environment.factory = &m_factory;
    environment.serverDocumentUrl = QUrl(contentUrl + QStringLiteral("/promotions/MOBILE_PROD/apps3.properties"));
    m_main = std::make_unique<launcher::Main>(*m_screen, environment);
    // The login goes in as one argument of the form user=NAME/session=KEY.
    m_main->onInvoke({QStringLiteral("user=%1/session=%2").arg(user, key)});
    // The resize below and the later taps dereference the main view, so the start counts as failed
    // if it has not appeared within 30 seconds.
    if (!waitFor([this] { return m_screen->mainView() != nullptr; }, 30'000)) {
        *error = QStringLiteral("the launcher showed no main view");
        return false;
    }
    m_screen->mainView()->resize(size.width(), size.height());
    return true;
}

void AppHarness::addModule(const QString& entry, launcher::AppFactory::Creator creator) {
    m_factory.registerCreator(entry, creator);
}

// The launcher goes before the screen it was built on, and the shared facade is cleared last. The
// destructor calls this again after an explicit stop, when both pointers are already null and
// resetting them does nothing.
void AppHarness::stop() {
    m_main.reset();
    m_screen.reset();
    platform::Facade::getInstance().reset();
}

QPointF AppHarness::centreOf(const platform::DisplayObject& object) const {
    return object.getBounds(m_stage.get()).center();
}

void AppHarness::settle(int ms) {
    waitFor([] { return false; }, ms);
}

void AppHarness::click(QPointF at, platform::Stage::MouseButton button) {
    m_stage->pointerMove(at);
    m_stage->pointerDown(at, button);
    m_stage->pointerUp(at, button);
}

void AppHarness::drag(QPointF from, QPointF to) {
    m_stage->pointerMove(from);
    m_stage->pointerDown(from);
    for (int step = 1; step <= 6; ++step) m_stage->pointerMove(from + (to - from) * step / 6.0);
    m_stage->pointerUp(to);
}

void AppHarness::tapIcon(int index) {
    launcher::AppsLobbyView& panel = m_screen->mainView()->iconPanel();
    // With three icons, index 3 is out of range and no tap is sent. The caller gets no error and
    // notices only that nothing opens.
    if (panel.iconContainer().numChildren() <= index) return;
    click(centreOf(*panel.iconContainer().getChildAt(index)));
}

void AppHarness::pickLanguage(const QString& locale) {
    // A locale without a flag on the bar leaves the language as it was.
    if (platform::DisplayObject* flag = m_screen->mainView()->flagBar().flag(locale)) click(*flag);
}

}  // namespace e2e
