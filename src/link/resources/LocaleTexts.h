#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace link {

// Texts of every language at once, by (language, bundle, key), read from locale texts.
//
// Locale text format: lines end with "\r\n" (a lone "\n" stays inside its line); a line is a key,
// "=" and a text. The key is everything before the first "=", the text everything up to a
// second "=", which drops the rest; nothing is trimmed. A line without "=" takes its key's text
// away; empty lines define nothing. Loading adds and overwrites, never clears.
class LocaleTexts {
public:
    // Longer locale texts are refused whole (outside input).
    static constexpr qsizetype kMaxTextChars = 4 * 1024 * 1024;

    // Files the lines of one locale text under (language, bundle). Returns false, filing
    // nothing, when the text is over the limit.
    bool addLocaleText(const QString& language, const QString& bundle, const QString& text);

    // nullopt when the key has no text (never given one, or taken away by a line without "=").
    std::optional<QString> find(const QString& language, const QString& bundle, const QString& key) const;
    void clear() { m_texts.clear(); }
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    static QString slot(const QString& language, const QString& bundle, const QString& key);

    QHash<QString, QString> m_texts;
};

}  // namespace link
