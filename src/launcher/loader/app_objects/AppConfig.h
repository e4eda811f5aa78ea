#pragma once

#include <QSize>
#include <QString>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <vector>

#include "launcher/loader/app_objects/ContentItem.h"

namespace launcher {

class ContentCache;

// An entry's configuration: its local copy (the element the local document stores, with cache
// paths) and, for an entry of a newer server document, its server copy. Settings come from the
// server copy when there is one; appName and the cache paths always from the local copy.
// An entry whose name or paths would leave the content cache is refused as a whole; saved cache
// paths of a storage folder since copied, moved or linked are taken under the current root.
class AppConfig {
public:
    // Attribute beside a cache path in the local copy that keeps the file's server address.
    static constexpr const char* repairAttribute = "serverURL";

    explicit AppConfig(const ContentCache& cache);
    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;

    // False (traced) when the entry is refused; the config is then left empty.
    bool setLocalConfig(pugi::xml_node entry);
    bool setGlobalConfig(pugi::xml_node entry);

    QString appName() const { return m_appName; }
    pugi::xml_node localXML() const { return m_local.document_element(); }
    bool hasServerCopy() const { return static_cast<bool>(m_server.document_element()); }

    QString launcher() const;
    pugi::xml_node flashVars() const { return settings().child("flashVars"); }
    pugi::xml_node virtualFlashVars() const { return settings().child("virtualFlashVars"); }
    pugi::xml_node additionalWindows() const { return settings().child("additionalWindows"); }
    QSize appSize() const;
    bool showBanners() const;

    const ContentItem& icon() const { return m_icon; }
    const std::vector<ContentItem>& banners() const { return m_banners; }
    // Content keys in document order; serverAddress and cachePath both hold the module name.
    const std::vector<ContentItem>& contentKeys() const { return m_contentKeys; }
    const std::map<QString, QString>& appUrls() const { return m_appUrls; }
    const std::vector<ContentItem>& locales() const { return m_locales; }

private:
    pugi::xml_node settings() const { return hasServerCopy() ? m_server.document_element() : localXML(); }
    bool refuse(const QString& why);
    void clear();
    bool readName(pugi::xml_node entry);
    void readContentKeys(pugi::xml_node entry);
    bool readLocalItem(pugi::xml_node element, ContentItem& item);
    void rebaseSourceRoot(pugi::xml_node entry);

    const ContentCache& m_cache;
    pugi::xml_document m_local;
    pugi::xml_document m_server;
    QString m_appName;
    ContentItem m_icon;
    std::vector<ContentItem> m_banners;
    std::vector<ContentItem> m_contentKeys;
    std::map<QString, QString> m_appUrls;
    std::vector<ContentItem> m_locales;
};

}  // namespace launcher
