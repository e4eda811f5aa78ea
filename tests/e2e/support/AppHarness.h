#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "content_server/ContentServer.h"
#include "launcher/AppFactory.h"
#include "platform/display/Stage.h"
#include "platform/net/QtHttpLoader.h"
#include "support/SandboxGameServer.h"
#include "support/WaitFor.h"

namespace launcher {
class LauncherScreen;
class Main;
}  // namespace launcher
namespace platform {
class DisplayObject;
class FileStorage;
}  // namespace platform

namespace e2e {

// The launcher wired as the app wires it, with one game module registered, the sandbox content
// and game servers in-process, and pointer events on the stage: what every module's end-to-end
// harness starts from.
class AppHarness {
public:
    AppHarness();
    virtual ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // The game server first (a test may seat other players before the app starts), then the
    // content server with these document values, the module's creator under its entry name and
    // the launcher at that size.
    bool startGameServer(const testing_support::SandboxGameServer::Options& options, QString* error);
    bool startLauncher(const QString& entry, launcher::AppFactory::Creator creator,
                       const std::map<QString, QString>& documentValues, QSize size, QString* error);
    // The launcher alone, against servers another process runs: the content server's address,
    // the CA that signs it, the app-storage folder and the player's login.
    bool startLauncherAgainst(const QString& entry, launcher::AppFactory::Creator creator, const QString& contentUrl,
                              const QString& caFile, const QString& storagePath, const QString& user,
                              const QString& key, QSize size, QString* error);
    void stop();
    // A further module the entry opens (a lobby's table), registered before startLauncher.
    void addModule(const QString& entry, launcher::AppFactory::Creator creator);

    testing_support::SandboxGameServer& games() { return *m_games; }
    platform::Stage& stage() { return *m_stage; }
    launcher::LauncherScreen& screen() { return *m_screen; }

    QPointF centreOf(const platform::DisplayObject& object) const;
    void settle(int ms = 30);
    void click(QPointF at, platform::Stage::MouseButton button = platform::Stage::MouseButton::Left);
    void click(const platform::DisplayObject& object) { click(centreOf(object)); }
    void drag(QPointF from, QPointF to);
    // The icon panel's icon at that index, in the content document's order.
    void tapIcon(int index);
    // Picks a language on the launcher's flag bar: "ru_RU", "en_US" or "ka_GE".
    void pickLanguage(const QString& locale);

protected:
    std::unique_ptr<testing_support::SandboxGameServer> m_games;
    std::shared_ptr<platform::Stage> m_stage;

private:
    sandbox::ContentServer m_content;
    platform::QtHttpLoader m_http;
    QTemporaryDir m_storageDir;
    std::unique_ptr<platform::FileStorage> m_storage;
    launcher::AppFactory m_factory;
    std::unique_ptr<launcher::LauncherScreen> m_screen;
    std::unique_ptr<launcher::Main> m_main;
};

}  // namespace e2e
