/*
 * Parses locale texts into one flat hash and looks single texts up again. Adding, removing and
 * finding all build their hash key through slot(), so a text is found only under the exact
 * language, bundle and key it was filed with.
 */
#include "link/resources/LocaleTexts.h"

#include <QStringView>

namespace link {

QString LocaleTexts::slot(const QString& language, const QString& bundle, const QString& key) {
    // The separator cannot occur in a language code or bundle name of ours; a key may hold
    // anything, so it goes last.
    return language + QChar(0) + bundle + QChar(0) + key;
}

bool LocaleTexts::addLocaleText(const QString& language, const QString& bundle, const QString& text) {
    if (text.size() > kMaxTextChars) return false;
    const QStringView all(text);
    qsizetype start = 0;
    while (start <= all.size()) {
        qsizetype end = all.indexOf(u"\r\n", start);
        if (end < 0) end = all.size();
        const QStringView line = all.mid(start, end - start);
        // Steps over both characters of the line end. After the last line end equals the size, so
        // start becomes size + 2 and the loop stops.
        start = end + 2;
        if (line.isEmpty()) continue;
        const qsizetype first = line.indexOf(u'=');
        if (first < 0) {
            m_texts.remove(slot(language, bundle, line.toString()));
            continue;
        }
        const QStringView rest = line.mid(first + 1);
        const qsizetype second = rest.indexOf(u'=');
        // "a=b=c" files "b" under "a". "a=" files an empty text, which find() returns as a value,
        // not as nullopt.
        m_texts.insert(slot(language, bundle, line.left(first).toString()),
                       (second < 0 ? rest : rest.left(second)).toString());
    }
    return true;
}

std::optional<QString> LocaleTexts::find(const QString& language, const QString& bundle,
                                         const QString& key) const {
    const auto it = m_texts.constFind(slot(language, bundle, key));
    if (it == m_texts.cend()) return std::nullopt;
    return *it;
}

}  // namespace link
