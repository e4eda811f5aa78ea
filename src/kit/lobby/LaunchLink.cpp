/*
 * Collects key and value pairs in the order they are added and joins them behind the page only
 * when the text is asked for, which is also when the values are checked.
 */
#include "kit/lobby/LaunchLink.h"

#include "platform/Trace.h"

namespace kit {

LaunchLink& LaunchLink::add(const QString& key, const QString& value) {
    m_pairs.emplace_back(key, value);
    return *this;
}

// An empty value passes and gives "key=". Other_Control covers tabs, line breaks and U+007F.
bool LaunchLink::isSafeValue(const QString& value) {
    for (const QChar c : value) {
        if (c == QLatin1Char('&') || c == QLatin1Char('=') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            return false;
        if (c.category() == QChar::Other_Control) return false;
    }
    return true;
}

std::optional<QString> LaunchLink::text() const {
    // The "?" is there even without pairs.
    QString link = m_page + QLatin1Char('?');
    bool first = true;
    for (const auto& [key, value] : m_pairs) {
        if (!isSafeValue(value)) {
            platform::trace(m_traceTag, QStringLiteral("launch link refused: the value of %1 holds a separator "
                                                      "or a control character")
                                           .arg(key));
            return std::nullopt;
        }
        if (!first) link += QLatin1Char('&');
        first = false;
        link += key + QLatin1Char('=') + value;
    }
    return link;
}

}  // namespace kit
