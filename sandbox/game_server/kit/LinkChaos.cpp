/*
 * Schedules one link drop when a moment passes the filters for name, count and chance, and carries
 * it out from a timer. moment() sets m_pending, which turns further moments away until drop()
 * clears it or the connection is deleted. Random draws are made in call order, so an added or
 * removed draw shifts the later ones for a given seed.
 */
#include "kit/LinkChaos.h"

#include "kit/ServerLog.h"

namespace sandbox::kit {

const QStringList& LinkChaos::momentNames() {
    static const QStringList names = {QStringLiteral("turn"),      QStringLiteral("replay"),
                                      QStringLiteral("offer"),     QStringLiteral("form"),
                                      QStringLiteral("match-end"), QStringLiteral("lobby-page")};
    return names;
}

bool LinkChaos::readMoments(const QString& text, QStringList* moments, QString* unknown) {
    moments->clear();
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name == QLatin1String("all")) {
            *moments = momentNames();
            // Reading goes on after "all", so an unknown name behind it still fails the whole
            // text.
            continue;
        }
        if (!momentNames().contains(name)) {
            if (unknown) *unknown = name;
            return false;
        }
        if (!moments->contains(name)) moments->append(name);
    }
    return true;
}

// The moment names are taken from m_settings because the parameter has been moved from by then;
// m_settings must stay declared ahead of m_moments and m_random.
LinkChaos::LinkChaos(ChaosSettings settings, ServerLog& log)
    : m_settings(std::move(settings)),
      m_moments(m_settings.moments.begin(), m_settings.moments.end()),
      m_log(log),
      m_random(m_settings.seed) {}

bool LinkChaos::moment(const QString& name, ClientConnection* link, const QString& where) {
    if (!link || !m_moments.contains(name) || m_pending) return false;
    if (m_settings.maxDrops > 0 && m_drops >= m_settings.maxDrops) return false;
    // At 30 percent the draws 0 to 29 let the drop through; at 100 no draw is made.
    if (m_settings.percent < 100 && m_random.below(100) >= m_settings.percent) return false;
    // The + 1 makes delayMs itself reachable: 200 gives 0 to 200.
    const int delay = m_settings.delayMs > 0 ? m_random.below(m_settings.delayMs + 1) : 0;
    m_pending = link;
    m_pendingWhere = QStringLiteral("%1 %2").arg(name, where);
    // Later, never inside the caller: the moment's own messages go out first.
    m_timer.callLater(delay, [this] { drop(); });
    return true;
}

void LinkChaos::drop() {
    ClientConnection* link = m_pending;
    m_pending = nullptr;
    // The link may have closed or been deleted during the delay; such a drop does not count
    // towards maxDrops.
    if (!link || !link->isOpen()) return;
    ++m_drops;
    m_log.line(QStringLiteral("chaos drop %1 at %2").arg(m_drops).arg(m_pendingWhere));
    link->close();
}

}  // namespace sandbox::kit
