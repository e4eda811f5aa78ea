#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include "kit/ClientConnection.h"
#include "kit/RandomSource.h"
#include "platform/Clock.h"

namespace sandbox::kit {

class ServerLog;

// Tests: which moments of a person's game drop the link, and how often.
struct ChaosSettings {
    // Moment names ("turn", "replay", "offer", "form", "match-end", "lobby-page"); "all" is every
    // one. Empty: no link ever drops.
    QStringList moments;
    quint64 seed = 1;   // the drops' own source, apart from the deal's and the dice's
    int percent = 100;  // the chance of a drop at each listed moment
    int delayMs = 0;    // a drop comes a seeded 0 to delayMs after its moment
    int maxDrops = 0;   // 0: no limit
};

// Drops a person's link at the moments a game server names, chosen or by chance from a seed of
// its own, so that a run of a whole match drops where a test asked and the same way each time.
// One drop waits at a time: moments while one waits are let pass. Every game server's table
// calls moment() where its person reaches one of the named moments.
class LinkChaos {
public:
    static const QStringList& momentNames();
    // The settings from option texts: "turn,offer" and the like; false with the unknown name.
    static bool readMoments(const QString& text, QStringList* moments, QString* unknown);

    LinkChaos(ChaosSettings settings, ServerLog& log);

    bool enabled() const { return !m_moments.isEmpty(); }
    // A person reached the moment on that link; true when its drop is now on its way.
    bool moment(const QString& name, ClientConnection* link, const QString& where);
    int drops() const { return m_drops; }

private:
    void drop();

    ChaosSettings m_settings;
    QSet<QString> m_moments;
    ServerLog& m_log;
    RandomSource m_random;
    QPointer<ClientConnection> m_pending;
    QString m_pendingWhere;
    platform::ScopedTimer m_timer;
    int m_drops = 0;
};

}  // namespace sandbox::kit
