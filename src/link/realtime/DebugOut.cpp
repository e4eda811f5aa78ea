/*
 * Filters debug texts and passes the remaining ones to a log file, the trace log, or both. The
 * public debug calls each test their own flag first and then meet in deliver, which alone touches
 * the outputs. debugEvent goes through debug and so obeys DEBUG_DEVELOPER.
 */
#include "link/realtime/DebugOut.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include "platform/Clock.h"
#include "platform/Trace.h"

namespace link {

DebugOut::DebugOut(Token) {
    const QString path = qEnvironmentVariable("LINK_DEBUG_LOG");
    if (!path.isEmpty()) setChannelFile(path);
}

// Defined here because the header only forward-declares QFile, and unique_ptr needs the complete
// type to delete it.
DebugOut::~DebugOut() = default;

DebugOut& DebugOut::getInstance() {
    // Built on the first call, which is also the only time the environment variable is read.
    static DebugOut instance{Token()};
    return instance;
}

bool DebugOut::isActive() const {
    // Answers for debug() only: requests and responses follow their own flags even when
    // DEBUG_DEVELOPER is off.
    return DEBUG_DEVELOPER && (m_channel || mUseTrace);
}

void DebugOut::setChannelFile(const QString& path) {
    // The old file closes first, so a path that can't be opened leaves the file log off.
    m_channel.reset();
    if (path.isEmpty()) return;
    auto file = std::make_unique<QFile>(path);
    if (file->open(QIODevice::Append | QIODevice::Text)) m_channel = std::move(file);
}

void DebugOut::deliver(const QString& method, const QString& text) {
    try {
        if (m_channel) {
            // Requests and responses are marked; plain lines go as they are.
            const QString prefix =
                method == QLatin1String("showText") ? QString() : method + QLatin1Char(' ');
            // The multi-argument arg() fills all places in one pass, so a "%2" inside the text
            // stays as it is.
            const QString stamped =
                QStringLiteral("%1%2\n[at %3(%4)]\n")
                    .arg(prefix, text,
                         QDateTime::fromMSecsSinceEpoch(platform::clock().wallClockMs()).toString(),
                         QString::number(platform::clock().getTimer()));
            m_channel->write(stamped.toUtf8());
            m_channel->flush();
        }
        if (mUseTrace) platform::trace("link", text);
    } catch (...) {
        // The developer log costs at most its line.
    }
}

void DebugOut::debug(const QString& line) {
    if (!DEBUG_DEVELOPER) return;
    deliver(QStringLiteral("showText"), line);
}

void DebugOut::setDebugLevel(bool requests, bool responses, bool developer) {
    DEBUG_REQUESTS = requests;
    DEBUG_RESPONSES = responses;
    DEBUG_DEVELOPER = developer;
}

void DebugOut::debugRequest(const QString& text) {
    if (!DEBUG_REQUESTS || text.contains(QLatin1String("GetEvents"))) return;
    deliver(QStringLiteral("showRequest"), text);
}

void DebugOut::debugResponse(const QString& text) {
    if (!DEBUG_RESPONSES) return;
    // Matches "<events/>", "<events />" and "<events> </events>", but not an element with content.
    static const QRegularExpression emptyEvents(QStringLiteral("<events\\s*/>|<events>\\s*</events>"));
    if (text.contains(QLatin1String("GetEvents")) && text.contains(emptyEvents)) return;
    deliver(QStringLiteral("showResponse"), text);
}

void DebugOut::debugEvent(const std::vector<std::pair<QString, QString>>& properties) {
    debug(QStringLiteral("Quillet received an event, eventObj contains:"));
    for (const auto& [name, value] : properties) debug(name + QStringLiteral(": ") + value);
}

}  // namespace link
