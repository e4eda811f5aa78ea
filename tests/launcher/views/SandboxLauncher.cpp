/*
 * Builds one real launcher against a local content server and shares it among the view tests.
 * instance() starts it on first use, start() wires server, storage, module factory, stage and Main
 * together and waits for the main view, and a global test environment deletes it at the end. Tests
 * then use showAt() to lay out and render, and reset() to return to the icon panel at its top.
 */
#include "SandboxLauncher.h"

#include <gtest/gtest.h>

#include "launcher/loader/AppLoader.h"
#include "launcher/views/AppsLobbyView.h"
#include "support/WaitFor.h"

namespace launcher_views_test {

namespace {

// Null until the first instance() call and again after TearDown().
SandboxLauncher* shared = nullptr;

// Builds the launcher before the first test and takes it down before QApplication ends.
class SandboxEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete shared;
        shared = nullptr;
    }
};

// Needed only for its initializer, which registers the environment before main() runs. The test
// framework takes ownership of the object, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SandboxEnvironment);

SandboxLauncher* start() {
    auto* run = new SandboxLauncher;
    sandbox::ContentServerSettings settings;
    settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    settings.localeRoot = QStringLiteral(SANDBOX_LOCALE_DIR);
    settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
    settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
    // A failed step returns the half-built launcher with `failure` filled in instead of ending the
    // program. `started` is set only further down, so tests must check it before using the view.
    if (!run->server.start(settings, &run->failure)) return run;
    if (!run->http.setTrustedCaFile(QStringLiteral(SANDBOX_CERT_DIR "/ca.crt"))) {
        run->failure = QStringLiteral("CA file unreadable");
        return run;
    }
    run->storage = std::make_unique<platform::FileStorage>(run->storageDir.path());
    // The factory's caller owns the module; `bura` is a plain pointer to the latest one and is
    // valid only as long as that owner keeps it. Capturing `run` works because the launcher stays
    // at one heap address.
    run->factory.registerCreator(QStringLiteral("Bura"), [run] {
        auto module = std::make_unique<ViewFakeModule>();
        run->bura = module.get();
        return module;
    });

    run->stage = std::make_shared<platform::Stage>(1920, 1080);
    run->screen = std::make_unique<launcher::LauncherScreen>(*run->stage);
    launcher::LauncherEnvironment environment;
    // The environment carries plain pointers into `run`, so storage, HTTP loader and factory must
    // stay alive as long as Main uses them.
    environment.storage = run->storage.get();
    environment.http = &run->http;
    environment.factory = &run->factory;
    environment.serverDocumentUrl =
        QUrl(run->server.baseUrl() + QStringLiteral("/promotions/MOBILE_PROD/apps3.properties"));
    run->main = std::make_unique<launcher::Main>(*run->screen, environment);
    run->main->onInvoke({});
    // The main view appears only once loading is done, so its presence is the sign that the start
    // succeeded.
    run->started = testing_support::waitFor([run] { return run->screen->mainView() != nullptr; }, 30'000);
    if (!run->started) run->failure = QStringLiteral("the launcher did not finish loading");
    return run;
}

}  // namespace

SandboxLauncher& SandboxLauncher::instance() {
    // A failed start is kept as well, so later tests see the same failure at once instead of
    // waiting again.
    if (!shared) shared = start();
    return *shared;
}

QImage SandboxLauncher::showAt(int width, int height) {
    stage->setSize(width, height);
    // The stage only reports a change of size; a test may have laid the view out at another.
    view().resize(width, height);
    QImage shot = stage->renderToImage();
    // Setting the variable to a folder keeps each picture there, such as shot-1920x1080.png; a
    // later picture of the same size replaces it.
    if (qEnvironmentVariableIsSet("VIEW_TEST_SHOTS"))
        shot.save(QStringLiteral("%1/shot-%2x%3.png")
                      .arg(qEnvironmentVariable("VIEW_TEST_SHOTS"))
                      .arg(width)
                      .arg(height));
    return shot;
}

std::vector<launcher::AppObject*> SandboxLauncher::entries() const {
    return main->appLoader()->appConfigs();
}

void SandboxLauncher::reset() {
    view().onLobbyClick();
    // Lets a glide that is still running finish first; otherwise it could move the icons again
    // after they are put back to 0.
    clock.advance(2000);
    view().iconPanel().iconContainer().setY(0);
}

bool near(QColor actual, QColor expected, int tolerance) {
    // Each channel is judged alone and the limit is included: with tolerance 10, 200 against 210
    // passes and 211 fails. Alpha is not compared.
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

}  // namespace launcher_views_test
