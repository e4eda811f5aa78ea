/*
 * Starts an entry's modules and passes their events on. getApp looks up the module name for a
 * content key, takes a free App from the key's pool or creates a module, and hands over freshly
 * built flashvars before running the callback. The config, addresses, user values, language,
 * offset and locales are read at that moment, so they must be set before the start and later
 * changes reach a module only at its next start.
 */
#include "launcher/loader/app_objects/AppContent.h"

#include <exception>

#include "launcher/AppFactory.h"
#include "launcher/IApp.h"
#include "launcher/Main.h"
#include "launcher/ModuleNames.h"
#include "launcher/loader/XmlText.h"
#include "launcher/windows/ExternalEvent.h"
#include "launcher/windows/ParameterBlock.h"
#include "platform/Trace.h"

namespace launcher {

namespace {

bool hasElementChild(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) return true;
    }
    return false;
}

// Runs a module's start call; false (traced) when it throws.
template <typename Call>
bool startModule(const QString& entryName, const QString& contentKey, const char* what, Call&& call) {
    // The failure text is filled in only by a catch block, so the trace below is reached only
    // after an exception.
    QString failure;
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown exception");
    }
    platform::trace("launcher", QStringLiteral("%1 of content key \"%2\" of \"%3\" failed: %4")
                                    .arg(QString::fromUtf8(what), contentKey, entryName, failure));
    return false;
}

}  // namespace

AppContent::AppContent(AppFactory& factory, std::function<void(const QString&)> moduleCreated)
    : m_factory(factory), m_moduleCreated(std::move(moduleCreated)) {}

// The nodes are handles into the config's documents, not copies. Those documents must live as long
// as flashvars() may be called, and setConfig must be called again after they are refilled.
void AppContent::setConfig(pugi::xml_node flashVars, pugi::xml_node virtualFlashVars,
                           const QString& entryName, bool bannerFlag) {
    m_flashVars = flashVars;
    m_virtualFlashVars = virtualFlashVars;
    m_entryName = entryName;
    m_bannerFlag = bannerFlag;
}

void AppContent::setUserInfo(const QString& user, const platform::SecretText& sessionKey, bool realMoney) {
    m_user = user;
    m_sessionKey = sessionKey;
    m_realMoney = realMoney;
}

// Later assignments replace earlier ones, which gives the layers their rank: an override can
// replace even a fixed key such as "platform", and a fixed key replaces a list item of the same
// name.
Flashvars AppContent::flashvars(const ParameterBlock* overrides) const {
    Flashvars vars;
    for (pugi::xml_node item : (m_realMoney ? m_flashVars : m_virtualFlashVars).children()) {
        if (item.type() != pugi::node_element) continue;
        const QString key = XmlText::name(item);
        // A "field" attribute asks for a live value and the element's own text is ignored. An
        // unknown field name adds no key at all.
        if (pugi::xml_attribute field = item.attribute("field")) {
            const QString source = QString::fromUtf8(field.value());
            if (source == u"user") {
                vars[key] = m_user;
            } else if (source == u"sess") {
                vars[key] = m_sessionKey.reveal();
            } else if (source == u"lang") {
                vars[key] = m_language;
            }
        } else {
            // An item holding only text gives that text, so <a>x</a> becomes "x"; one with an
            // element inside, such as <a><b/></a>, is passed as markup including its own tag.
            vars[key] = hasElementChild(item) ? XmlText::markup(item) : XmlText::text(item);
        }
    }
    vars[QStringLiteral("yOffset")] = QString::number(m_offset);
    vars[QStringLiteral("platform")] = QStringLiteral("3");
    vars[QStringLiteral("appPlatform")] = QString::number(Main::platform);
    vars[QStringLiteral("launcher")] = QString::fromUtf8(Main::launcherVersion);
    vars[QStringLiteral("appLocales")] = m_locales;
    if (overrides) {
        for (const auto& [key, value] : overrides->entries()) vars[key] = value;
    }
    return vars;
}

bool AppContent::getApp(const QString& contentKey, StartCallback callback, const ParameterBlock* overrides) {
    m_callback = callback;
    const auto source = m_appUrls.find(contentKey);
    if (source == m_appUrls.end() || !ModuleNames::isModuleName(source->second)) {
        platform::trace(
            "launcher",
            QStringLiteral("content key \"%1\" of \"%2\" names no module").arg(contentKey, m_entryName));
        return false;
    }
    // The first start of a key creates its pool, which stays even if that start fails.
    auto& pool = m_pools[contentKey];
    if (!pool) pool = std::make_unique<AppPool>(contentKey);

    App* app = pool->freeApp();
    if (app) {
        IApp& module = app->app();
        // When initialize throws, the App stays in its pool and only this start fails.
        if (!startModule(m_entryName, contentKey, "initialize",
                         [&] { module.initialize(flashvars(overrides)); }))
            return false;
    } else {
        IApp* module = m_factory.getApp(source->second);
        if (!module) return false;
        // The module joins the pool only after firstInit succeeds, so one that failed there is not
        // picked up by a later start.
        if (!startModule(m_entryName, contentKey, "firstInit",
                         [&] { module->firstInit(flashvars(overrides)); }))
            return false;
        // The handler captures this object, so it must outlive any event delivered to the App.
        app = &pool->addApp(
            std::make_unique<App>(*module, [this](platform::Event& event) { onExternalEvent(event); }));
        if (m_moduleCreated) m_moduleCreated(contentKey);
    }
    // The local copy runs: the callback may start another key of this entry, replacing m_callback.
    if (callback) callback(m_bannerFlag, m_entryName, *app);
    return true;
}

void AppContent::onExternalEvent(platform::Event& event) {
    auto* external = dynamic_cast<ExternalEvent*>(&event);
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so one test covers both a wrong event class and a wrong payload.
    const EventRecord* record = external ? std::any_cast<EventRecord>(&external->param) : nullptr;
    if (!record) {
        platform::trace("launcher",
                        QStringLiteral("\"%1\" without an event record ignored").arg(event.type()));
        return;
    }
    if (m_externalEventListener) m_externalEventListener(m_entryName, *record);
}

// Uses find, since indexing the map would add an empty entry. Null means that the key has not
// reached pool creation yet.
const AppPool* AppContent::pool(const QString& contentKey) const {
    const auto found = m_pools.find(contentKey);
    return found == m_pools.end() ? nullptr : found->second.get();
}

}  // namespace launcher
