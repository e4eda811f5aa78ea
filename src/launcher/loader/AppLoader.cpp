/*
 * Gives the launcher one place to reach the configuration, the cache and the app entries. The
 * ConfigManager owns the entries, and calls made here are passed to one of them by name or to all
 * in turn. The invoke's user values are also kept here, apart from the configuration. Since the
 * entry list comes from the ConfigManager, values sent to all entries reach only those it holds at
 * that moment.
 */
#include "launcher/loader/AppLoader.h"

#include "launcher/AppFactory.h"
#include "launcher/loader/ConfigManager.h"
#include "launcher/loader/ContentCache.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "platform/net/HttpLoader.h"

namespace launcher {

AppLoader::AppLoader(std::function<void()> configLoaded, std::function<void()> configError,
                     LauncherEnvironment environment)
    : m_environment(std::move(environment)), m_cache(std::make_unique<ContentCache>(*m_environment.storage)) {
    // Created last, in the body, because it receives this object and starts reading at once: the
    // environment and cache are ready by then. m_configManager itself is still null until the
    // constructor call returns, so nothing that goes through it may be used before that.
    m_configManager = std::make_unique<ConfigManager>(m_environment.serverDocumentUrl,
                                                      std::move(configLoaded), std::move(configError), *this);
}

// Defined here because the unique pointers need the complete ContentCache and ConfigManager types,
// which the header only declares.
AppLoader::~AppLoader() = default;

platform::HttpLoader& AppLoader::http() const {
    return m_environment.http ? *m_environment.http : platform::httpLoader();
}

AppFactory& AppLoader::factory() const {
    return m_environment.factory ? *m_environment.factory : AppFactory::instance();
}

void AppLoader::setUserInfos(const QString& user, const platform::SecretText& sessionKey, bool realMoney,
                             const QString& defaultGame) {
    m_user = user;
    m_sessionKey = sessionKey;
    m_realMoney = realMoney;
    m_defaultGame = defaultGame;
    // Entries added later do not receive these values, so the call has to be repeated once the
    // configuration has loaded.
    for (const auto& entry : m_configManager->apps()) entry->setUserInfo(user, sessionKey, realMoney);
}

void AppLoader::setLanguage(const QString& code) {
    for (const auto& entry : m_configManager->apps()) entry->setLanguage(code);
}

void AppLoader::setOffset(int offset) {
    for (const auto& entry : m_configManager->apps()) entry->setOffset(offset);
}

void AppLoader::setConfigOffset() {
    setOffset(m_configManager->yOffset());
}

bool AppLoader::getDefaultObject(const QString& entryName, AppContent::StartCallback callback) {
    AppObject* entry = getAppByName(entryName);
    return entry && entry->getDefaultObject(std::move(callback));
}

bool AppLoader::getObjectWithParams(const QString& entryName, const QString& contentKey,
                                    AppContent::StartCallback callback, const ParameterBlock& parameters) {
    AppObject* entry = getAppByName(entryName);
    return entry && entry->getObjectWithParams(contentKey, std::move(callback), parameters);
}

QSize AppLoader::getAppSize(const QString& entryName) const {
    const AppObject* entry = getAppByName(entryName);
    return entry ? entry->appSize() : QSize(0, 0);
}

AppObject* AppLoader::getAppByName(const QString& entryName) const {
    return m_configManager->entry(entryName);
}

// The pointers do not own the entries and are valid only as long as the ConfigManager keeps them.
std::vector<AppObject*> AppLoader::appConfigs() const {
    std::vector<AppObject*> entries;
    for (const auto& entry : m_configManager->apps()) entries.push_back(entry.get());
    return entries;
}

QString AppLoader::defaultApp() const {
    return m_configManager->defaultApp();
}

bool AppLoader::showButtonsInApp() const {
    return m_configManager->showButtonsInApp();
}

bool AppLoader::multiWindow() const {
    return m_configManager->multiWindow();
}

QString AppLoader::langugage() const {
    return m_configManager->language();
}

}  // namespace launcher
