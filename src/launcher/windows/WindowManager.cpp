/*
 * Turns a module's event record into the start of further content. setLoader hooks onAppEvent into
 * the entries; onAppEvent finds the matching window item, parses the link, picks the target entry
 * and asks the loader for the app, which the callback hands to the view. Events are ignored until
 * a loader is set, while the view is looked up only when the app arrives.
 */
#include "launcher/windows/WindowManager.h"

#include <QStringList>

#include "launcher/loader/AppLoader.h"
#include "launcher/loader/XmlText.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/view/ILauncherView.h"
#include "platform/Trace.h"

namespace launcher {

void WindowManager::setLoader(AppLoader& loader) {
    m_loader = &loader;
    // Hooks just the entries present now. The handlers capture this, so the manager must outlive
    // their use.
    for (AppObject* entry : loader.appConfigs()) {
        entry->setExternalEventListener(
            [this](const QString& entryName, const EventRecord& record) { onAppEvent(entryName, record); });
    }
}

void WindowManager::onAppEvent(const QString& entryName, const EventRecord& record) {
    if (!m_loader) return;
    AppObject* entry = m_loader->getAppByName(entryName);
    if (!entry) return;
    QString contentKey;
    bool matched = false;
    for (pugi::xml_node item : entry->additionalWindowConfig().children()) {
        if (item.type() != pugi::node_element) continue;
        // The split trims nothing, so a space after a comma would count as part of the name.
        const QStringList names = XmlText::childText(item, "events").split(u',');
        if (names.contains(record.EventName)) {
            contentKey = XmlText::text(item.child("params").child("content"));
            matched = true;
            break;
        }
    }
    // Kept apart from contentKey, since an item may list the event and still have an empty content
    // key.
    if (!matched) return;
    const ParameterBlock parameters = parseParams(record.EventParams);
    QString targetEntry = entryName;
    if (record.EventName == QLatin1String("backToLobby")) {
        if (AppObject* home = homeOf(*entry, contentKey)) {
            targetEntry = home->appName();
            contentKey = home->config().launcher();
        }
    }
    m_loader->getObjectWithParams(
        targetEntry, contentKey,
        [this](bool bannerFlag, const QString& name, App& app) {
            if (m_view) m_view->addAppObject(app, name, bannerFlag, m_loader->getAppSize(name));
        },
        parameters);
}

// A table entry's own lobby content would start the lobby with the table's flashvars, its
// server among them: the lobby another entry's icon opens is the one to return to.
AppObject* WindowManager::homeOf(AppObject& entry, const QString& contentKey) const {
    // Compares what the keys map to, not the keys: if this entry's contentKey maps to U, the first
    // other entry whose launcher key maps to U is returned.
    const auto& urls = entry.config().appUrls();
    const auto module = urls.find(contentKey);
    if (module == urls.end()) return nullptr;
    const auto own = urls.find(entry.config().launcher());
    if (own != urls.end() && own->second == module->second) return nullptr;
    for (AppObject* other : m_loader->appConfigs()) {
        if (other == &entry) continue;
        const auto& otherUrls = other->config().appUrls();
        const auto otherOwn = otherUrls.find(other->config().launcher());
        if (otherOwn != otherUrls.end() && otherOwn->second == module->second) return other;
    }
    return nullptr;
}

ParameterBlock WindowManager::parseParams(const QString& link) {
    ParameterBlock block;
    if (link.size() > maxLinkLength) {
        // The empty block equals that of a link without "?", so onAppEvent still starts the
        // content, with no overrides.
        platform::trace("launcher", QStringLiteral("launch link of %1 characters refused").arg(link.size()));
        return block;
    }
    const qsizetype first = link.indexOf(u'?');
    if (first < 0) return block;
    const qsizetype second = link.indexOf(u'?', first + 1);
    // For "x?a=1&b=2=3?c=4" the query is "a=1&b=2=3", which gives a=1 and b=2.
    const QString query = second < 0 ? link.mid(first + 1) : link.mid(first + 1, second - first - 1);
    for (const QString& piece : query.split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals <= 0) continue;
        const QString key = piece.left(equals);
        const qsizetype end = piece.indexOf(u'=', equals + 1);
        const QString value = end < 0 ? piece.mid(equals + 1) : piece.mid(equals + 1, end - equals - 1);
        // With 256 keys stored, a known key may still change its value, but the first new key ends
        // the loop, later repeats included.
        if (!block.contains(key) && block.size() >= maxLinkKeys) {
            platform::trace(
                "launcher",
                QStringLiteral("launch link has more than %1 keys; the rest are skipped").arg(maxLinkKeys));
            break;
        }
        if (!block.set(key, value)) {
            platform::trace(
                "launcher",
                QStringLiteral("launch link key \"%1\" is not an element name; skipped").arg(key.left(64)));
        }
    }
    return block;
}

}  // namespace launcher
