#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "launcher/loader/ConfigDocument.h"
#include "platform/Clock.h"
#include "platform/net/HttpLoader.h"

namespace launcher {

class AppLoader;
class AppObject;

// The launcher configuration: the local document ("_config.properties" in the content cache)
// and the server document fetched at every start until a fetch succeeds. A newer server
// version replaces the entries, is merged into the local document and saved; then every entry
// runs its content step, and the configuration-loaded callback runs once, when all are loaded.
// When the local document lost entries it could not read (or has none) while the server
// document offers some, the entries are rebuilt from the server document and fetched again,
// so a start never ends on an empty panel for want of a readable local copy.
class ConfigManager {
public:
    static inline const QString localFileName = QStringLiteral("_config.properties");
    // Far above any real panel: a document naming more is cut there (traced).
    static constexpr size_t maxEntries = 200;

    // Reads the local document and builds its entries at once, then fetches the server
    // document; the callbacks run later, from the event loop.
    ConfigManager(QUrl serverDocumentUrl, std::function<void()> configLoaded,
                  std::function<void()> configError, AppLoader& loader);
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // The content cache's directory.
    const QString& Path() const;
    // The configuration in force: the server document when it was newer, else the local one.
    const ConfigDocument& config() const { return m_serverInForce ? *m_server : m_local; }
    const ConfigDocument& localDocument() const { return m_local; }

    QString defaultApp() const { return config().defaultApp(); }
    bool showButtonsInApp() const { return config().showButtonsInApp(); }
    bool multiWindow() const { return config().multiWindow(); }
    int yOffset() const { return m_local.yOffset(); }
    QString language() const { return m_local.language(); }
    QString userName() const { return m_local.userName(); }
    bool autoLogin() const { return m_local.autoLogin(); }

    const std::vector<std::unique_ptr<AppObject>>& apps() const { return m_apps; }
    // The first entry of that name, or nullptr.
    AppObject* entry(const QString& appName) const;
    bool isLoaded() const { return m_loadedReported; }

private:
    void readLocal();
    std::vector<std::unique_ptr<AppObject>> buildEntries(const ConfigDocument& document, bool fromServer,
                                                         size_t* refused = nullptr);
    void fetchServer();
    void onServerDocument(const platform::HttpResult& result);
    void serverFailed(const QString& why);
    void save(const ConfigDocument& document);
    void startContent();
    void onEntryReport();

    QUrl m_serverUrl;
    std::function<void()> m_configLoaded;
    std::function<void()> m_configError;
    AppLoader& m_loader;
    ConfigDocument m_local;
    std::optional<ConfigDocument> m_server;
    bool m_serverInForce = false;
    std::optional<ConfigDocument::Remembered> m_remembered;
    std::vector<std::unique_ptr<AppObject>> m_apps;
    size_t m_localRefused = 0;
    bool m_fetching = false;
    platform::HttpRequestId m_request = 0;
    platform::ScopedTimer m_retry;
    bool m_contentStarted = false;
    bool m_loadedReported = false;
};

}  // namespace launcher
