#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "link/resources/LocaleTexts.h"
#include "link/resources/ResourceSettings.h"
#include "platform/EventDispatcher.h"

namespace link {

class ResourceLoader;

// What the modules' text stores share: the texts of every language, the bundle and language
// lists, the current language, and loading from the appLocales document or from locale files.
// A subclass applies its registered labels after each load (applyAll).
//
// A document or file that cannot be read is traced and leaves the texts it had; "complete"
// still comes, so a module waiting for its texts always goes on.
class LocaleTextStore : public platform::EventDispatcher {
public:
    inline static const QString COMPLETE = QStringLiteral("complete");
    inline static const QString CHANGE = QStringLiteral("change");

    explicit LocaleTextStore(ResourceSettings settings);
    ~LocaleTextStore() override;

    const ResourceSettings& settings() const { return m_settings; }

    // Appends a bundle name; a name added twice is loaded twice.
    void addResource(const QString& name);
    const QStringList& resources() const { return m_bundles; }
    void setLanguages(const QStringList& languages) { m_languages = languages; }
    const QStringList& languages() const { return m_languages; }
    // The current language code; "" while none is set.
    QString locale() const { return m_locale.value_or(QString()); }
    bool hasLocale() const { return m_locale.has_value(); }

    // The module's base path (its Config's ROOT); nullopt when unset.
    void setRoot(std::optional<QString> root) { m_root = std::move(root); }
    // Where relative locale paths are fetched from (the module's own location).
    void setModuleLocation(const QUrl& location) { m_moduleLocation = location; }
    QString localeFilePath(const QString& language, const QString& bundle) const;
    QUrl localeFileUrl(const QString& language, const QString& bundle) const;

    // Reads the texts of every listed language from the appLocales document, applies every
    // record and dispatches COMPLETE before returning.
    void loadResourcesLocally(const QString& res);
    // Fetches one locale file per (language, bundle); after the last one has arrived or
    // failed, applies every record and dispatches COMPLETE.
    void loadResources();
    bool isLoading() const { return !m_loaders.empty(); }

    // The text of (current language, bundle, key); "" when there is none.
    QString getString(const QString& resourceName, const QString& key) const;
    // nullopt when there is none (an empty text is a text).
    std::optional<QString> findString(const QString& resourceName, const QString& key) const;

protected:
    void setCurrentLocale(const QString& locale) { m_locale = locale; }
    void clearTexts() { m_texts.clear(); }
    // Applies every registered label, in registration order.
    virtual void applyAll() = 0;

    // Drops the records of destroyed labels, then calls apply on each remaining record in order.
    // An apply (through a label's listener or a callback) may register or drop labels, so the
    // walk goes over a snapshot and skips the records dropped meanwhile.
    template <class Record, class Apply>
    static void applyLiveRecords(std::vector<std::unique_ptr<Record>>& records, Apply apply) {
        std::erase_if(records, [](const std::unique_ptr<Record>& r) { return !r->object(); });
        std::vector<const Record*> snapshot;
        snapshot.reserve(records.size());
        for (const auto& record : records) snapshot.push_back(record.get());
        for (const Record* record : snapshot) {
            const bool present =
                std::any_of(records.begin(), records.end(),
                            [record](const std::unique_ptr<Record>& r) { return r.get() == record; });
            if (present) apply(*record);
        }
    }

private:
    struct PendingFile;
    void fileArrived(ResourceLoader* loader, const QString* failure);
    void finishLoad();

    ResourceSettings m_settings;
    LocaleTexts m_texts;
    QStringList m_bundles;
    QStringList m_languages;
    std::optional<QString> m_locale;
    std::optional<QString> m_root;
    QUrl m_moduleLocation;
    std::vector<std::unique_ptr<PendingFile>> m_loaders;
    int m_received = 0;
};

}  // namespace link
