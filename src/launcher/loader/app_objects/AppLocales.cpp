/*
 * Collects locale texts from the cache and joins them into one markup document. readFromCache()
 * keeps only the files that decode, as pairs of name and text; document() later turns the names
 * into elements and escapes the texts.
 */
#include "launcher/loader/app_objects/AppLocales.h"

#include <QStringDecoder>

#include "launcher/loader/ContentCache.h"
#include "platform/Trace.h"

namespace launcher {

void AppLocales::readFromCache(const ContentCache& cache) {
    m_texts.clear();
    for (const ContentItem& item : m_items) {
        const auto bytes = cache.read(item.cachePath);
        if (!bytes) continue;
        auto text = decode(*bytes);
        if (!text) {
            platform::trace("launcher",
                            QStringLiteral("locale file %1 is not UTF-8 text; left out").arg(item.cachePath));
            continue;
        }
        m_texts.emplace_back(item.name, std::move(*text));
    }
    m_loaded = true;
}

QString AppLocales::document(const std::vector<std::pair<QString, QString>>& texts) {
    QString document = QStringLiteral("<locales>");
    for (const auto& [code, text] : texts) {
        // The code goes in unescaped, so it must be usable as an element name; a text "a<b"
        // becomes "a&lt;b" between its tags.
        document += u'<' + code + u'>' + escape(text) + QStringLiteral("</") + code + u'>';
    }
    document += QStringLiteral("</locales>");
    return document;
}

QString AppLocales::escape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        // One pass over the source text, so the "&" of an inserted "&lt;" is not escaped again.
        if (c == u'&') {
            escaped += QStringLiteral("&amp;");
        } else if (c == u'<') {
            escaped += QStringLiteral("&lt;");
        } else if (c == u'>') {
            escaped += QStringLiteral("&gt;");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<QString> AppLocales::decode(const QByteArray& bytes) {
    // Stateless: a text cut inside a letter is an error, not a letter held back for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    // The conversion runs when the result becomes a QString, so the error state is meaningful only
    // after that.
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace launcher
