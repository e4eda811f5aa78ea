#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "launcher/LauncherEnvironment.h"
#include "launcher/loader/app_objects/AppContent.h"
#include "platform/Secret.h"

namespace platform {
class HttpLoader;
}

namespace launcher {

class AppFactory;
class AppObject;
class ConfigManager;
class ContentCache;
class ParameterBlock;

// The launcher's facade over its configuration and app entries. Operations addressed to every
// entry visit them in document order; an operation on a name uses the first entry of that
// name and does nothing when there is none.
class AppLoader {
public:
    // Creates the ConfigManager, which starts reading at once.
    AppLoader(std::function<void()> configLoaded, std::function<void()> configError,
              LauncherEnvironment environment);
    ~AppLoader();
    AppLoader(const AppLoader&) = delete;
    AppLoader& operator=(const AppLoader&) = delete;

    void setUserInfos(const QString& user, const platform::SecretText& sessionKey, bool realMoney,
                      const QString& defaultGame);
    void setLanguage(const QString& code);
    void setOffset(int offset);
    void setConfigOffset();

    // Both return false, running no callback, when nothing was started.
    bool getDefaultObject(const QString& entryName, AppContent::StartCallback callback);
    bool getObjectWithParams(const QString& entryName, const QString& contentKey,
                             AppContent::StartCallback callback, const ParameterBlock& parameters);
    // (0, 0) when no entry has the name.
    QSize getAppSize(const QString& entryName) const;
    AppObject* getAppByName(const QString& entryName) const;
    std::vector<AppObject*> appConfigs() const;

    QString defaultApp() const;
    bool showButtonsInApp() const;
    bool multiWindow() const;
    QString langugage() const;
    QString defaultParamApp() const { return m_defaultGame; }
    QString dynamicUser() const { return m_user; }

    // The content key of the module instance created last; cleared by an invoke with arguments.
    const QString& activeGame() const { return m_activeGame; }
    void setActiveGame(const QString& contentKey) { m_activeGame = contentKey; }

    ConfigManager& configManager() const { return *m_configManager; }
    const LauncherEnvironment& environment() const { return m_environment; }
    ContentCache& cache() const { return *m_cache; }
    platform::HttpLoader& http() const;
    AppFactory& factory() const;

private:
    LauncherEnvironment m_environment;
    std::unique_ptr<ContentCache> m_cache;
    QString m_user;
    platform::SecretText m_sessionKey;
    bool m_realMoney = false;
    QString m_defaultGame;
    QString m_activeGame;
    std::unique_ptr<ConfigManager> m_configManager;
};

}  // namespace launcher
