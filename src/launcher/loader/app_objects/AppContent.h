#pragma once

#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>

#include "launcher/Flashvars.h"
#include "launcher/loader/app_objects/AppPool.h"
#include "launcher/windows/EventRecord.h"
#include "platform/Secret.h"

namespace launcher {

class AppFactory;
class ParameterBlock;

// An entry's module hosting: its flashvars lists and content keys, the values that feed the
// flashvars, and one pool of Apps per content key. Starting a key hands the module its
// flashvars (firstInit for a new App, initialize for a free one) and then the App to the
// callback, all before getApp returns.
class AppContent {
public:
    using StartCallback = std::function<void(bool bannerFlag, const QString& entryName, App& app)>;
    using ExternalEventListener = std::function<void(const QString& entryName, const EventRecord& record)>;

    static constexpr int initialOffset = 63;

    // moduleCreated is told the content key whenever a new module App joins a pool.
    AppContent(AppFactory& factory, std::function<void(const QString& contentKey)> moduleCreated);
    AppContent(const AppContent&) = delete;
    AppContent& operator=(const AppContent&) = delete;

    void setConfig(pugi::xml_node flashVars, pugi::xml_node virtualFlashVars, const QString& entryName,
                   bool bannerFlag);
    void setAppUrls(std::map<QString, QString> contentKeys) { m_appUrls = std::move(contentKeys); }
    void setUserInfo(const QString& user, const platform::SecretText& sessionKey, bool realMoney);
    void setLanguage(const QString& code) { m_language = code; }
    void setOffset(int offset) { m_offset = offset; }
    void setLocales(const QString& appLocales) { m_locales = appLocales; }
    void setExternalEventListener(ExternalEventListener listener) {
        m_externalEventListener = std::move(listener);
    }

    // Starts a content key. Returns false, running no callback, when the key names no module,
    // the module cannot be created, or its firstInit/initialize throws (traced).
    bool getApp(const QString& contentKey, StartCallback callback, const ParameterBlock* overrides = nullptr);

    // The three layers: the list for the money mode, the fixed keys, then the overrides.
    Flashvars flashvars(const ParameterBlock* overrides = nullptr) const;

    // The "externalEvent" listener of this entry's Apps: forwards the record with the entry name.
    void onExternalEvent(platform::Event& event);

    const AppPool* pool(const QString& contentKey) const;
    const QString& entryName() const { return m_entryName; }
    int offset() const { return m_offset; }

private:
    AppFactory& m_factory;
    std::function<void(const QString&)> m_moduleCreated;
    pugi::xml_node m_flashVars;
    pugi::xml_node m_virtualFlashVars;
    QString m_entryName;
    bool m_bannerFlag = false;
    std::map<QString, QString> m_appUrls;
    QString m_user;
    platform::SecretText m_sessionKey;
    bool m_realMoney = false;
    QString m_language;
    int m_offset = initialOffset;
    QString m_locales;
    std::map<QString, std::unique_ptr<AppPool>> m_pools;
    ExternalEventListener m_externalEventListener;
    StartCallback m_callback;
};

}  // namespace launcher
