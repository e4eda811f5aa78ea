/*
 * Brings the launcher configuration from disk and server into force and starts the app entries.
 * The constructor reads the local document, builds entries from it and sends the server request. A
 * failed answer goes to serverFailed, whose timer leads back to fetchServer; a good one may
 * replace entries and documents in onServerDocument and then reaches startContent. From there the
 * entries' reports gather in onEntryReport until all are loaded. m_apps, m_local and the progress
 * flags are shared by all these steps.
 */
#include "launcher/loader/ConfigManager.h"

#include "launcher/loader/AppLoader.h"
#include "launcher/loader/ContentCache.h"
#include "launcher/loader/XmlText.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "platform/Trace.h"

namespace launcher {

// m_local needs a starting value because ConfigDocument has no default constructor; readLocal then
// settles it. The entries must be built before the fetch, since onServerDocument judges the local
// state by m_apps and m_localRefused.
ConfigManager::ConfigManager(QUrl serverDocumentUrl, std::function<void()> configLoaded,
                             std::function<void()> configError, AppLoader& loader)
    : m_serverUrl(std::move(serverDocumentUrl)),
      m_configLoaded(std::move(configLoaded)),
      m_configError(std::move(configError)),
      m_loader(loader),
      m_local(ConfigDocument::defaultDocument()) {
    readLocal();
    m_apps = buildEntries(m_local, false, &m_localRefused);
    fetchServer();
}

// The pending request's callback holds this, so it must not outlive the object.
ConfigManager::~ConfigManager() {
    if (m_fetching) m_loader.http().abort(m_request);
}

const QString& ConfigManager::Path() const {
    return m_loader.cache().path();
}

void ConfigManager::readLocal() {
    ContentCache& cache = m_loader.cache();
    QString error;
    std::optional<ConfigDocument> local;
    if (!cache.existsRelative(localFileName)) {
        error = QStringLiteral("missing");
    } else if (const auto bytes = cache.readRelative(localFileName)) {
        local = ConfigDocument::fromLocalFile(*bytes, &error);
    } else {
        error = QStringLiteral("unreadable");
    }
    if (local) {
        // Read before the move below empties local. If the file could not be read, m_remembered
        // stays empty and a later merge writes "null" for these texts.
        m_remembered = local->remembered();
        m_local = std::move(*local);
        return;
    }
    platform::trace(
        "launcher",
        QStringLiteral("local configuration %1: %2; the default document is used").arg(localFileName, error));
    m_local = ConfigDocument::defaultDocument();
    // Saved at once so that the next start finds a readable file, with version "0".
    save(m_local);
}

std::vector<std::unique_ptr<AppObject>> ConfigManager::buildEntries(const ConfigDocument& document,
                                                                    bool fromServer, size_t* refused) {
    std::vector<std::unique_ptr<AppObject>> entries;
    const std::vector<pugi::xml_node> elements = document.apps();
    for (pugi::xml_node element : elements) {
        // Counts accepted entries, not elements: with 205 elements of which 5 are refused, 200 are
        // taken and nothing is cut. The check fires only when a further element follows the last
        // one allowed.
        if (entries.size() == maxEntries) {
            platform::trace("launcher",
                            QStringLiteral("%1 configuration names %2 app entries; only the first %3 "
                                           "are taken")
                                .arg(fromServer ? QStringLiteral("server") : QStringLiteral("local"),
                                     QString::number(elements.size()), QString::number(maxEntries)));
            break;
        }
        auto entry = std::make_unique<AppObject>([this] { onEntryReport(); }, m_loader);
        const bool accepted = fromServer ? entry->setGlobalConfig(element) : entry->setLocalConfig(element);
        if (accepted) {
            entries.push_back(std::move(entry));
        } else if (refused) {
            ++*refused;
        }
    }
    return entries;
}

void ConfigManager::fetchServer() {
    platform::HttpRequest request;
    request.url = m_serverUrl;
    request.maxBodyBytes = XmlText::maxDocumentBytes;
    request.timeoutMs = m_loader.environment().downloadTimeoutMs;
    request.sameHostRedirects = true;
    m_fetching = true;
    m_request = m_loader.http().get(request, [this](const platform::HttpResult& result) {
        // The flag drops before the result is handled, so a repeated call is ignored and the
        // destructor does not abort a finished request.
        if (!m_fetching) return;
        m_fetching = false;
        onServerDocument(result);
    });
}

// Runs for each failed attempt, so the error callback can fire many times. The retry is armed
// before the callback runs.
void ConfigManager::serverFailed(const QString& why) {
    platform::trace("launcher", QStringLiteral("server document %1: %2; trying again in %3 ms")
                                    .arg(m_serverUrl.toString(), why,
                                         QString::number(m_loader.environment().serverRetryPauseMs)));
    m_retry.callLater(m_loader.environment().serverRetryPauseMs, [this] { fetchServer(); });
    if (m_configError) m_configError();
}

void ConfigManager::onServerDocument(const platform::HttpResult& result) {
    if (!result.ok || result.status < 200 || result.status >= 300) {
        serverFailed(
            QStringLiteral("fetch failed (status %1): %2").arg(QString::number(result.status), result.error));
        return;
    }
    QString error;
    auto server = ConfigDocument::fromXml(result.body, &error);
    if (!server) {
        serverFailed(error);
        return;
    }
    const bool newer = ConfigDocument::isNewerVersion(server->version(), m_local.version());
    // With equal versions, three local elements and one refused, the entries are still rebuilt. If
    // the server offers no entries, the local ones that could be read are kept.
    const bool localLost = (m_localRefused > 0 || m_apps.empty()) && !server->apps().empty();
    if (newer || localLost) {
        if (newer) {
            platform::trace("launcher",
                            QStringLiteral("server configuration version \"%1\" is newer than \"%2\"")
                                .arg(server->version(), m_local.version()));
        } else {
            platform::trace("launcher",
                            QStringLiteral("%1 of the local app entries could not be read; the entries "
                                           "are rebuilt from the server document")
                                .arg(QString::number(m_localRefused)));
        }
        // Destroys the previous entries, so pointers taken earlier from entry() or apps() become
        // invalid. Entries refused here are not counted.
        m_apps = buildEntries(*server, true);
        std::vector<pugi::xml_node> localCopies;
        for (const auto& entry : m_apps) localCopies.push_back(entry->localXML());
        m_local = ConfigDocument::merged(*server, localCopies, m_remembered);
        save(m_local);
        // Moved only after the merge has read it, and before the flag is set, because config()
        // dereferences m_server once the flag is true. The move hands over the same tree, so node
        // handles into it remain valid.
        m_server = std::move(server);
        m_serverInForce = true;
    }
    startContent();
}

// A failed write does not stop the start: the configuration in memory is used, and the next start
// compares versions against the older file.
void ConfigManager::save(const ConfigDocument& document) {
    if (!m_loader.cache().writeRelative(localFileName, document.toLocalFile())) {
        platform::trace("launcher", QStringLiteral("local configuration not saved; the previous file stays"));
    }
}

void ConfigManager::startContent() {
    // Must be set before the entries run, or reports made during finalizeConfigUpdate would be
    // ignored.
    m_contentStarted = true;
    for (size_t index = 0; index < m_apps.size(); ++index) m_apps[index]->finalizeConfigUpdate();
    // Covers the case in which no entry reports later, above all an empty list, which counts as
    // loaded at once.
    onEntryReport();
}

void ConfigManager::onEntryReport() {
    if (!m_contentStarted || m_loadedReported) return;
    for (const auto& entry : m_apps) {
        if (!entry->loaded()) return;
    }
    // Set before the callback so that a report arriving during it cannot fire it again.
    m_loadedReported = true;
    if (m_configLoaded) m_configLoaded();
}

AppObject* ConfigManager::entry(const QString& appName) const {
    for (const auto& app : m_apps) {
        if (app->appName() == appName) return app.get();
    }
    return nullptr;
}

}  // namespace launcher
