/*
 * Fills the text table by one of two routes: reading an XML document within the call, or fetching
 * a file for each pair of language and bundle. Both routes walk the language and bundle lists, so
 * these must be set before a load, as must the root and module location when files are fetched.
 * Both end in finishLoad, even when some input failed. Lookups then go through the current locale.
 */
#include "link/resources/LocaleTextStore.h"

#include "link/resources/AppLocalesDocument.h"
#include "link/resources/ResourceLoader.h"
#include "platform/Trace.h"

namespace link {

namespace {
constexpr const char* kTrace = "resources";
}

// Keeps the bundle name next to its loader, so that an arriving file can be stored under the right
// bundle.
struct LocaleTextStore::PendingFile {
    std::unique_ptr<ResourceLoader> loader;
    QString bundle;
};

LocaleTextStore::LocaleTextStore(ResourceSettings settings) : m_settings(std::move(settings)) {}

// Defined here because destroying the list of pending files needs the complete types of
// PendingFile and ResourceLoader.
LocaleTextStore::~LocaleTextStore() = default;

void LocaleTextStore::addResource(const QString& name) {
    m_bundles.append(name);
}

QString LocaleTextStore::localeFilePath(const QString& language, const QString& bundle) const {
    return link::localeFilePath(m_settings.rootRule, m_root, language, bundle);
}

QUrl LocaleTextStore::localeFileUrl(const QString& language, const QString& bundle) const {
    // A relative path is resolved against the module's location, while an absolute URL comes out
    // unchanged.
    return m_moduleLocation.resolved(QUrl(localeFilePath(language, bundle)));
}

void LocaleTextStore::loadResourcesLocally(const QString& res) {
    if (!res.isEmpty()) {
        QString error;
        const auto entries = AppLocalesDocument::parse(res, &error);
        if (!entries) {
            platform::trace(kTrace, QStringLiteral("appLocales document not read: %1").arg(error));
        } else {
            // An entry's text is added once under each listed bundle, so with three bundles it is
            // added three times. Entries of unlisted languages are skipped.
            for (const QString& language : std::as_const(m_languages)) {
                for (const QString& bundle : std::as_const(m_bundles)) {
                    for (const AppLocalesDocument::Entry& entry : *entries) {
                        if (entry.language != language) continue;
                        if (!m_texts.addLocaleText(language, bundle, entry.text))
                            platform::trace(
                                kTrace, QStringLiteral("appLocales text of %1 is too long").arg(language));
                    }
                }
            }
        }
    }
    finishLoad();
}

void LocaleTextStore::loadResources() {
    // A new load replaces one still in flight, whose files would otherwise count twice.
    m_loaders.clear();
    m_received = 0;
    for (const QString& language : std::as_const(m_languages)) {
        for (const QString& bundle : std::as_const(m_bundles)) {
            auto pending = std::make_unique<PendingFile>();
            pending->bundle = bundle;
            pending->loader = std::make_unique<ResourceLoader>();
            pending->loader->setLang(language);
            // The raw pointer identifies the loader when its event arrives; the list keeps
            // ownership.
            ResourceLoader* loader = pending->loader.get();
            loader->addEventListener(ResourceLoader::COMPLETE, this,
                                     [this, loader](platform::Event&) { fileArrived(loader, nullptr); });
            loader->addEventListener(ResourceLoader::IO_ERROR, this, [this, loader](platform::Event& event) {
                const QString reason = event.data().toString();
                fileArrived(loader, &reason);
            });
            m_loaders.push_back(std::move(pending));
        }
    }
    // With no languages or no bundles no arrival would ever come, so the load is finished here.
    if (m_loaders.empty()) {
        finishLoad();
        return;
    }
    // Start only after every loader is listed: a loader's completion never runs inside get(),
    // but the list must be whole before the first arrival counts.
    for (const auto& pending : m_loaders)
        pending->loader->load(localeFileUrl(pending->loader->lang(), pending->bundle));
}

void LocaleTextStore::fileArrived(ResourceLoader* loader, const QString* failure) {
    const PendingFile* file = nullptr;
    for (const auto& pending : m_loaders) {
        if (pending->loader.get() == loader) file = pending.get();
    }
    // An event from a loader that is no longer listed must not count toward the current load.
    if (!file) return;
    if (failure) {
        platform::trace(
            kTrace, QStringLiteral("locale file %1 not fetched: %2").arg(loader->url().toString(), *failure));
    } else if (!m_texts.addLocaleText(loader->lang(), file->bundle, loader->data())) {
        platform::trace(kTrace, QStringLiteral("locale file %1 is too long").arg(loader->url().toString()));
    }
    // Failed and overlong files count too, so two languages with three bundles finish at the sixth
    // outcome, whatever it was.
    ++m_received;
    if (m_received == static_cast<int>(m_loaders.size())) {
        // Dropping the loader whose event is being delivered is safe: dispatch works on a snapshot.
        m_loaders.clear();
        // Runs after the list is emptied, so a COMPLETE listener sees isLoading() as false and can
        // start another load without having its loaders cleared.
        finishLoad();
    }
}

void LocaleTextStore::finishLoad() {
    // Labels are updated before the event, so listeners find them already showing the new texts.
    applyAll();
    dispatchEvent(COMPLETE);
}

QString LocaleTextStore::getString(const QString& resourceName, const QString& key) const {
    // Merges "no text" with "empty text"; findString tells them apart.
    return findString(resourceName, key).value_or(QString());
}

std::optional<QString> LocaleTextStore::findString(const QString& resourceName, const QString& key) const {
    if (!m_locale) return std::nullopt;
    return m_texts.find(*m_locale, resourceName, key);
}

}  // namespace link
