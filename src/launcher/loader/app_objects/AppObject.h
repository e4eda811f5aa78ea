#pragma once

#include <QSize>
#include <QString>

#include <pugixml.hpp>

#include <functional>

#include "launcher/loader/DownloadChain.h"
#include "launcher/loader/app_objects/AppBanner.h"
#include "launcher/loader/app_objects/AppConfig.h"
#include "launcher/loader/app_objects/AppContent.h"
#include "launcher/loader/app_objects/AppIcon.h"
#include "launcher/loader/app_objects/AppLocales.h"

namespace launcher {

class AppLoader;
class ParameterBlock;

// One app entry: its configuration, icon, banner, locale texts and module hosting. Its content
// step downloads what a newer server document names, then reads everything back from the
// cache; the entry is loaded once its locale texts, banner and icon have all been read. Failed
// or missing files are traced and left out, so the step always ends. A cache file that is
// missing or broken and whose server address the local document kept is fetched again once
// before it is read, which repairs a start whose downloads failed.
class AppObject {
public:
    using Report = std::function<void()>;

    AppObject(Report report, AppLoader& loader);
    AppObject(const AppObject&) = delete;
    AppObject& operator=(const AppObject&) = delete;

    // False (traced) when the entry is refused; a refused entry is dropped by its caller.
    bool setLocalConfig(pugi::xml_node entry) { return m_config.setLocalConfig(entry); }
    bool setGlobalConfig(pugi::xml_node entry) { return m_config.setGlobalConfig(entry); }
    // Hands the settings to the hosting, runs the download chain, then reads the cache.
    void finalizeConfigUpdate();

    void setLanguage(const QString& code) { m_content.setLanguage(code); }
    void setOffset(int offset) { m_content.setOffset(offset); }
    void setUserInfo(const QString& user, const platform::SecretText& sessionKey, bool realMoney) {
        m_content.setUserInfo(user, sessionKey, realMoney);
    }
    void setExternalEventListener(AppContent::ExternalEventListener listener) {
        m_content.setExternalEventListener(std::move(listener));
    }

    // Start the entry's `launcher` content key, or another key with launch-link overrides.
    bool getDefaultObject(AppContent::StartCallback callback);
    bool getObjectWithParams(const QString& contentKey, AppContent::StartCallback callback,
                             const ParameterBlock& parameters);

    QString appName() const { return m_config.appName(); }
    QSize appSize() const { return m_config.appSize(); }
    bool showBanners() const { return m_config.showBanners(); }
    pugi::xml_node additionalWindowConfig() const { return m_config.additionalWindows(); }
    const AppIcon& image() const { return m_icon; }
    AppBanner& banner() { return m_banner; }
    bool loaded() const { return m_loaded; }
    pugi::xml_node localXML() const { return m_config.localXML(); }
    const AppConfig& config() const { return m_config; }
    const AppLocales& locales() const { return m_locales; }
    const AppContent& content() const { return m_content; }

private:
    void readContent();
    void readParts();
    void partDone();

    AppLoader& m_loader;
    Report m_report;
    AppConfig m_config;
    AppIcon m_icon;
    AppBanner m_banner;
    AppLocales m_locales;
    AppContent m_content;
    DownloadChain m_chain;
    bool m_repairTried = false;
    bool m_loaded = false;
};

}  // namespace launcher
