/*
 * Turns an entry element into checked settings and content lists. setLocalConfig reads a stored
 * entry whose texts are already cache paths, while setGlobalConfig takes a server entry and
 * rewrites its local copy from addresses to cache paths. Both start from an empty state and read
 * the name first, because the cache paths are built from it. Any refusal empties the whole config
 * again, so no half-filled lists remain.
 */
#include "launcher/loader/app_objects/AppConfig.h"

#include "launcher/loader/ContentCache.h"
#include "launcher/loader/XmlText.h"
#include "launcher/loader/app_objects/CachePaths.h"
#include "platform/Trace.h"

namespace launcher {

namespace {

// The children are gathered before the caller's loop starts, so the loop may remove an element
// from the document, as setGlobalConfig does with unusable locales. Text and comment nodes are
// left out.
std::vector<pugi::xml_node> elementChildren(pugi::xml_node parent) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element) children.push_back(child);
    }
    return children;
}

void setRepairAddress(pugi::xml_node element, const QString& address) {
    // An attribute already present is reused, so an element never gains a second one from here.
    pugi::xml_attribute attribute = element.attribute(AppConfig::repairAttribute);
    if (!attribute) attribute = element.append_attribute(AppConfig::repairAttribute);
    attribute.set_value(address.toUtf8().constData());
}

// Text that is not wholly a number gives 0: "640" gives 640, while "640px", an empty text or a
// missing element gives 0.
int integerText(pugi::xml_node element) {
    bool ok = false;
    const int value = XmlText::text(element).toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

AppConfig::AppConfig(const ContentCache& cache) : m_cache(cache) {}

bool AppConfig::refuse(const QString& why) {
    // The trace must come before clear(), which empties m_appName.
    platform::trace("launcher", QStringLiteral("app entry \"%1\" refused: %2").arg(m_appName, why));
    clear();
    return false;
}

void AppConfig::clear() {
    m_local.reset();
    m_server.reset();
    m_appName.clear();
    m_icon = {};
    m_banners.clear();
    m_contentKeys.clear();
    m_appUrls.clear();
    m_locales.clear();
}

bool AppConfig::readName(pugi::xml_node entry) {
    m_appName = XmlText::childText(entry, "appName");
    if (!CachePaths::isSafeSegment(m_appName))
        return refuse(QStringLiteral("its appName cannot name a cache directory"));
    return true;
}

// A repeated key stays in m_contentKeys each time in document order, while m_appUrls keeps only
// its last module.
void AppConfig::readContentKeys(pugi::xml_node entry) {
    for (pugi::xml_node source : elementChildren(entry.child("appSources"))) {
        const QString key = XmlText::name(source);
        const QString module = XmlText::text(source);
        m_contentKeys.push_back({key, module, module, {}});
        m_appUrls[key] = module;
    }
}

// An empty text is accepted and leaves the item without a cache path. False means that the cache
// could not place the saved path under its root, and the caller then refuses the entry.
bool AppConfig::readLocalItem(pugi::xml_node element, ContentItem& item) {
    item.repairAddress = QString::fromUtf8(element.attribute(repairAttribute).value()).trimmed();
    const QString saved = XmlText::text(element);
    if (saved.isEmpty()) return true;
    const auto path = m_cache.rebased(saved, m_appName);
    if (!path) return false;
    item.cachePath = *path;
    item.serverAddress = item.cachePath;
    // The new path is written back, so the local copy agrees with the item.
    if (*path != saved) XmlText::setText(element, *path);
    return true;
}

void AppConfig::rebaseSourceRoot(pugi::xml_node entry) {
    pugi::xml_node root = entry.child("flashVars").child("root");
    const auto sourceRoot = CachePaths::sourceRoot(m_appName);
    if (!root || !sourceRoot) return;
    const QString saved = XmlText::text(root);
    // If the source root were "a/b", a saved "/old/a/b" would be replaced by the current absolute
    // path, but "/old/xa/b" would stay, because the slash before the root must match too.
    const QString current = m_cache.absolute(*sourceRoot);
    // Only the form this code saves: a root of the entry's source folder under another cache root.
    if (saved != current && saved.endsWith(u'/' + *sourceRoot)) XmlText::setText(root, current);
}

// The entry must belong to another document, because clear() resets m_local before the copy is
// made. All rewriting is done on the copy and leaves the caller's element as it was.
bool AppConfig::setLocalConfig(pugi::xml_node entry) {
    clear();
    m_local.append_copy(entry);
    pugi::xml_node local = localXML();
    if (!readName(local)) return false;
    if (!readLocalItem(local.child("bannerURL"), m_icon))
        return refuse(QStringLiteral("its icon lies outside the content cache"));
    for (pugi::xml_node image : elementChildren(local.child("appLobbyIcon"))) {
        ContentItem item{XmlText::name(image), {}, {}, {}};
        if (!readLocalItem(image, item))
            return refuse(QStringLiteral("a banner image lies outside the content cache"));
        m_banners.push_back(item);
    }
    for (pugi::xml_node language : elementChildren(local.child("languages"))) {
        ContentItem item{XmlText::name(language), {}, {}, {}};
        if (!XmlText::isElementName(item.name))
            return refuse(QStringLiteral("a language code is not a plain name"));
        if (!readLocalItem(language, item))
            return refuse(QStringLiteral("a locale file lies outside the content cache"));
        m_locales.push_back(item);
    }
    rebaseSourceRoot(local);
    readContentKeys(local);
    return true;
}

// The server copy keeps the addresses as sent, and the local copy gets cache paths plus the
// address as an attribute. As with setLocalConfig, the entry must not come from this object's own
// documents.
bool AppConfig::setGlobalConfig(pugi::xml_node entry) {
    clear();
    m_server.append_copy(entry);
    m_local.append_copy(entry);
    pugi::xml_node server = m_server.document_element();
    pugi::xml_node local = localXML();
    if (!readName(local)) return false;

    const QString iconAddress = XmlText::childText(server, "bannerURL");
    // Without an icon address m_icon stays empty and the element is left untouched.
    if (!iconAddress.isEmpty()) {
        const auto relative = CachePaths::iconPath(m_appName, CachePaths::extensionOf(iconAddress));
        if (!relative) return refuse(QStringLiteral("its icon address would leave the content cache"));
        m_icon = {{}, iconAddress, m_cache.absolute(*relative), {}};
        pugi::xml_node element = local.child("bannerURL");
        XmlText::setText(element, m_icon.cachePath);
        setRepairAddress(element, iconAddress);
    }

    const auto sourceRoot = CachePaths::sourceRoot(m_appName);
    if (!sourceRoot) return refuse(QStringLiteral("its source directory would leave the content cache"));
    // Both copies need the root, because flashVars() reads the server copy while the local one is
    // what gets stored. Nodes are handles, so the copies in this list still edit the two
    // documents.
    for (pugi::xml_node copy : {local, server}) {
        pugi::xml_node list = copy.child("flashVars");
        if (!list) list = copy.append_child("flashVars");
        pugi::xml_node root = list.child("root");
        if (!root) root = list.append_child("root");
        XmlText::setText(root, m_cache.absolute(*sourceRoot));
    }

    readContentKeys(local);

    for (pugi::xml_node language : elementChildren(local.child("languages"))) {
        const QString code = XmlText::name(language);
        const QString address = XmlText::text(language);
        const auto rest = CachePaths::localeRest(address);
        // An unusable language costs only itself, whereas a path that would leave the cache,
        // tested below, refuses the entire entry.
        if (!XmlText::isElementName(code) || !rest) {
            platform::trace("launcher",
                            QStringLiteral("app entry \"%1\": locale item %2 (%3) skipped: no language code "
                                           "or no \"locale\" in its address")
                                .arg(m_appName, code, address));
            // Removed so that the local copy does not keep a server address where a cache path is
            // expected.
            language.parent().remove_child(language);
            continue;
        }
        const auto relative = CachePaths::localePath(m_appName, *rest);
        if (!relative) return refuse(QStringLiteral("a locale address would leave the content cache"));
        m_locales.push_back({code, address, m_cache.absolute(*relative), {}});
        XmlText::setText(language, m_locales.back().cachePath);
        setRepairAddress(language, address);
    }

    for (pugi::xml_node image : elementChildren(local.child("appLobbyIcon"))) {
        const QString name = XmlText::name(image);
        const QString address = XmlText::text(image);
        // An image without an address still gets a cache path, with "jpg" as its extension, but no
        // repair attribute, since there is no address to keep.
        const QString extension =
            address.isEmpty() ? QStringLiteral("jpg") : CachePaths::extensionOf(address);
        const auto relative = CachePaths::bannerPath(m_appName, name, extension);
        if (!relative) return refuse(QStringLiteral("a banner address would leave the content cache"));
        m_banners.push_back({name, address, m_cache.absolute(*relative), {}});
        XmlText::setText(image, m_banners.back().cachePath);
        if (!address.isEmpty()) setRepairAddress(image, address);
    }
    return true;
}

QString AppConfig::launcher() const {
    return XmlText::childText(settings(), "launcher");
}

// A width or height that is missing or not a number comes back as 0, so callers must expect that.
QSize AppConfig::appSize() const {
    return {integerText(settings().child("width")), integerText(settings().child("height"))};
}

// A missing element counts as false, and so do "1" and "TRUE".
bool AppConfig::showBanners() const {
    return XmlText::isTrue(XmlText::childText(settings(), "showButtons"));
}

}  // namespace launcher
