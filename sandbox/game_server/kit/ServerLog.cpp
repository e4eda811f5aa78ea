/*
 * Hands each line to the sink first and then, unless quiet, writes it as UTF-8 to the open file or
 * standard output.
 */
#include "kit/ServerLog.h"

#include <cstdio>

namespace sandbox::kit {

bool ServerLog::open(const QString& path) {
    if (path.isEmpty()) {
        m_file.reset();
        return true;
    }
    // The new file replaces the old one only once it has opened, so a failure leaves the earlier
    // destination in use.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    m_file = std::move(file);
    return true;
}

void ServerLog::line(const QString& text) {
    if (m_sink) m_sink(text);
    if (m_quiet) return;
    const QByteArray bytes = text.toUtf8() + '\n';
    if (m_file) {
        m_file->write(bytes);
        m_file->flush();
    } else {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fflush(stdout);
    }
}

QString ServerLog::field(const QString& value, int maxLength) {
    // Cutting first is enough, since each replacement below swaps one character for one.
    QString text = value.left(maxLength);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QLatin1Char('"'))
            c = QLatin1Char('?');
    return text;
}

}  // namespace sandbox::kit
