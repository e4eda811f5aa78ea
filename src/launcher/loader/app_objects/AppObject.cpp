/*
 * Takes an entry from its merged configuration to content read from the cache.
 * finalizeConfigUpdate() fills the parts and starts the downloads; the chain's callback enters
 * readContent(), which may run the chain a second time for repairs before readParts() reads the
 * locale texts, banners and icon. partDone() follows each of these reads, marks the entry loaded
 * and reports.
 */
#include "launcher/loader/app_objects/AppObject.h"

#include "launcher/loader/AppLoader.h"
#include "launcher/loader/ContentCache.h"
#include "launcher/loader/ContentCheck.h"

namespace launcher {

namespace {

using Kind = ContentCheck::Kind;

// Images are judged by their header only: decoding every entry's files at start is what a
// document of many entries cannot afford.
bool isUsable(const ContentCache& cache, const ContentItem& item, Kind kind) {
    if (kind == Kind::Image) {
        const auto file = cache.localFile(item.cachePath);
        return file && ContentCheck::imageHeader(*file).has_value();
    }
    const auto bytes = cache.read(item.cachePath);
    return bytes && ContentCheck::isUsable(kind, *bytes);
}

}  // namespace

// The loader is kept by reference, here and in the hosting callback, so it must outlive the entry.
AppObject::AppObject(Report report, AppLoader& loader)
    : m_loader(loader),
      m_report(std::move(report)),
      m_config(loader.cache()),
      m_content(loader.factory(), [&loader](const QString& contentKey) { loader.setActiveGame(contentKey); }),
      m_chain(loader.http(), loader.cache(), loader.environment().downloadTimeoutMs) {}

// The parts receive their items before the chain starts, because readParts() relies on them
// whenever the chain calls back.
void AppObject::finalizeConfigUpdate() {
    m_content.setConfig(m_config.flashVars(), m_config.virtualFlashVars(), m_config.appName(),
                        m_config.showBanners());
    m_content.setAppUrls(m_config.appUrls());
    m_icon.setItem(m_config.icon());
    m_banner.setEntryName(m_config.appName());
    m_banner.setItems(m_config.banners());
    m_locales.setItems(m_config.locales());

    std::vector<DownloadChain::Item> downloads;
    auto add = [&downloads](const ContentItem& item, Kind kind) {
        if (item.needsDownload()) downloads.push_back({item.serverAddress, item.cachePath, kind});
    };
    add(m_config.icon(), Kind::Image);
    for (const ContentItem& item : m_config.banners()) add(item, Kind::Image);
    for (const ContentItem& item : m_config.contentKeys()) add(item, Kind::Text);
    for (const ContentItem& item : m_config.locales()) add(item, Kind::Text);
    // An empty list is passed as well, since reading starts only from this callback.
    m_chain.run(std::move(downloads), [this] { readContent(); });
}

void AppObject::readContent() {
    std::vector<DownloadChain::Item> repairs;
    if (!m_repairTried) {
        const ContentCache& cache = m_loader.cache();
        auto check = [&](const ContentItem& item, Kind kind) {
            // A repair needs both an address to fetch from and a cache path to write to; an item
            // lacking either is left as it is.
            if (!item.repairAddress.isEmpty() && !item.cachePath.isEmpty() && !isUsable(cache, item, kind)) {
                repairs.push_back({item.repairAddress, item.cachePath, kind});
            }
        };
        for (const ContentItem& item : m_config.locales()) check(item, Kind::Text);
        for (const ContentItem& item : m_config.banners()) check(item, Kind::Image);
        check(m_config.icon(), Kind::Image);
    }
    // Set even when nothing needed repair, so a later pass goes straight to reading.
    m_repairTried = true;
    if (repairs.empty()) {
        readParts();
    } else {
        // Continues with readParts(), not readContent(), so files whose repair failed are not
        // checked again and the step still ends.
        m_chain.run(std::move(repairs), [this] { readParts(); });
    }
}

void AppObject::readParts() {
    const ContentCache& cache = m_loader.cache();
    m_locales.readFromCache(cache);
    partDone();
    m_banner.readFromCache(cache);
    partDone();
    m_icon.readFromCache(cache);
    partDone();
}

void AppObject::partDone() {
    // The icon is read last, so on the first pass this holds only at the third call. The locale
    // document is handed over before the report, so a listener that sees loaded() finds the texts
    // already set.
    if (!m_loaded && m_locales.loaded() && m_banner.loaded() && m_icon.loaded()) {
        m_loaded = true;
        m_content.setLocales(m_locales.locales());
    }
    // Runs after each part, so one pass reports three times; the receiver has to ask loaded() to
    // know whether the entry is complete.
    if (m_report) m_report();
}

bool AppObject::getDefaultObject(AppContent::StartCallback callback) {
    return m_content.getApp(m_config.launcher(), std::move(callback));
}

bool AppObject::getObjectWithParams(const QString& contentKey, AppContent::StartCallback callback,
                                    const ParameterBlock& parameters) {
    return m_content.getApp(contentKey, std::move(callback), &parameters);
}

}  // namespace launcher
