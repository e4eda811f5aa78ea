#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "launcher/loader/app_objects/ContentItem.h"

namespace launcher {

class ContentCache;

// An entry's locale texts, read from the cache in document order, and the appLocales document
// built from them. A file that is missing or not UTF-8 is traced and left out, so the part
// always finishes.
class AppLocales {
public:
    void setItems(std::vector<ContentItem> items) { m_items = std::move(items); }
    const std::vector<ContentItem>& items() const { return m_items; }

    void readFromCache(const ContentCache& cache);
    bool loaded() const { return m_loaded; }
    const std::vector<std::pair<QString, QString>>& texts() const { return m_texts; }

    // "<locales>", one element per text named by its language code, "</locales>"; each text
    // with only &, < and > escaped, so a reader that keeps line ends gets the file back.
    QString locales() const { return document(m_texts); }
    static QString document(const std::vector<std::pair<QString, QString>>& texts);
    static QString escape(const QString& text);
    // The file's text, or nullopt when it is not valid UTF-8.
    static std::optional<QString> decode(const QByteArray& bytes);

private:
    std::vector<ContentItem> m_items;
    std::vector<std::pair<QString, QString>> m_texts;
    bool m_loaded = false;
};

}  // namespace launcher
